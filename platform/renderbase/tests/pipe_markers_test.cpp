// Pipe markers laid out as label objects: the parts in order along the
// marker, inside the tape and apart from each other, and the path through
// the data-too-long callback.
#include "renderbase/pipe_markers.h"

#include <gtest/gtest.h>

#include "app/clist.h"
#include "model_fixture.h"

namespace pipe_markers_test {

using namespace renderbase;

// Width and length vary by test, while the text height stays at 0.25, so whether a legend fits
// depends on its characters and the marker's length.
MarkerInfo Tape(double width, double length) {
    MarkerInfo info;
    info.tapeWidth = width;
    info.markerLength = length;
    info.textHeight = 0.25;
    info.background = RGB(255, 200, 0);
    info.textColour = RGB(0, 0, 0);
    return info;
}

std::vector<MarkerPart> Parts(const MarkerLayout& layout) {
    std::vector<MarkerPart> parts;
    for (const MarkerElement& e : layout.elements) parts.push_back(e.part);
    return parts;
}

// Every part but the band lies inside the tape, in order along it, apart.
void ExpectLaidOut(const MarkerLayout& layout) {
    // The ASSERT guards the access to elements[0] below. It leaves only this helper; the calling
    // test goes on.
    ASSERT_FALSE(layout.elements.empty());
    EXPECT_EQ(layout.elements[0].rect, CRect(0, 0, layout.length, layout.width));
    // Holds the right edge of the part before. The band covers the whole marker and is left out by
    // starting at index 1; parts may touch but not overlap.
    long lastRight = 0;
    for (std::size_t i = 1; i < layout.elements.size(); ++i) {
        const CRect& r = layout.elements[i].rect;
        SCOPED_TRACE(i);
        EXPECT_GT(r.Width(), 0);
        EXPECT_GE(r.left, lastRight);
        EXPECT_LE(r.right, layout.length);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.bottom, layout.width);
        // Top and bottom adding up to the width means equal margins: on a width of 1000, a part
        // from 100 to 900 passes.
        EXPECT_EQ(r.top + r.bottom, layout.width) << "centred across the tape";
        lastRight = r.right;
    }
}

TEST(PipeMarkerLayout, PartsInOrderInsideTheTape) {
    using P = MarkerPart;
    // Expected are the parts in order along the marker, band first, and the rotations of the
    // arrows alone, in the same order.
    struct Case {
        const char* name;
        MarkerContent content;
        std::vector<MarkerPart> parts;
        std::vector<int> arrowRotations;
    };
    // Rotation 0 is an arrow to the right and 180 one to the left. Without a given direction the
    // arrow before the legend points left and the one after it right, both away from the legend; a
    // given direction turns all arrows the same way.
    const Case cases[] = {
        {"legend alone", {.legend = u"WATER"}, {P::kBand, P::kLegend}, {}},
        {"arrows both ways", {.legend = u"GAS", .arrowBefore = true, .arrowAfter = true},
         {P::kBand, P::kArrow, P::kLegend, P::kArrow}, {180, 0}},
        {"arrows to the right",
         {.legend = u"AIR", .arrows = ArrowDirection::kRight, .arrowBefore = true, .arrowAfter = true},
         {P::kBand, P::kArrow, P::kLegend, P::kArrow}, {0, 0}},
        {"arrow back after", {.legend = u"OIL", .arrows = ArrowDirection::kLeft, .arrowAfter = true},
         {P::kBand, P::kLegend, P::kArrow}, {180}},
        {"pictures after the legend",
         {.legend = u"STEAM", .comment = u"12 bar", .graphics = {CString(u"\\a.png"), CString(u"\\b.png")}},
         {P::kBand, P::kLegend, P::kPicture, P::kPicture}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarkerLayout layout = LayOutLegendMarker(Tape(1.0, 8.0), c.content, false);
        EXPECT_FALSE(layout.TooLong());
        EXPECT_EQ(Parts(layout), c.parts);
        ExpectLaidOut(layout);
        std::vector<int> rotations;
        for (const MarkerElement& e : layout.elements)
            if (e.part == MarkerPart::kArrow) rotations.push_back(e.rotation);
        EXPECT_EQ(rotations, c.arrowRotations);
    }
}

// The same content is laid out twice. The fixed marker reports in needed the length it lacks room
// for, and the lengthened one must come out at exactly that length.
TEST(PipeMarkerLayout, ALongLegendIsTooLongUntilLengthened) {
    const MarkerContent content{.legend = u"CHILLED WATER RETURN LINE", .arrowBefore = true, .arrowAfter = true};
    const MarkerLayout fixed = LayOutLegendMarker(Tape(0.5, 2.0), content, false);
    EXPECT_TRUE(fixed.TooLong());
    const MarkerLayout longer = LayOutLegendMarker(Tape(0.5, 2.0), content, true);
    EXPECT_FALSE(longer.TooLong());
    EXPECT_EQ(longer.length, fixed.needed);
    ExpectLaidOut(longer);
}

TEST(PipeMarkerLayout, SymbolTapesRepeatTheirSymbol) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const MarkerLayout layout = LayOutSymbolMarker(Tape(1.0, 6.0), CString(u"\\sym.png"), kind);
        ExpectLaidOut(layout);
        // Squares of 0.8 inch with 0.25 inch between them in 5.8 inches: 5.
        ASSERT_EQ(layout.elements.size(), 6u);
        // Five squares and four gaps take 5 * 0.8 + 4 * 0.25 = 5.0 inches; a sixth would need
        // 6.05, more than the 5.8 there are. The sixth element counted above is the band at index
        // 0.
        for (std::size_t i = 1; i < layout.elements.size(); ++i) {
            // Kind 0 repeats the arrow and ignores the file it was given; kind 1 repeats the
            // picture from that file.
            EXPECT_EQ(layout.elements[i].part, kind == 0 ? MarkerPart::kArrow : MarkerPart::kPicture);
            EXPECT_EQ(layout.elements[i].file, kind == 0 ? CString() : CString(u"\\sym.png"));
        }
    }
}

// The callback is a plain function pointer and cannot carry state, so the answer to give and the
// number of calls pass through these globals.
int g_answer = 0;
int g_asked = 0;
int AnswerDataTooLong(int& result) {
    ++g_asked;
    result = g_answer;
    return 1;
}

class PipeMarkerTest : public ModelTest {
protected:
    // Sets up a marker of 0.5 by 2.0 with a text height of 0.25. g_asked outlives the fixture and
    // is reset for each test; g_answer is not, so a test that expects the question sets it first.
    PipeMarkerTest() {
        model_->m_pDataTooLongCallback = &AnswerDataTooLong;
        model_->SetDuctlabelType(0);
        model_->SetDuctlabelInfo(u".5", 0.5, 2.0, 0.25, u"", u"", u"Yellow", RGB(255, 200, 0), u"Black", 0, 0, 0);
        g_asked = 0;
    }
};

// The blocks share one model and build on each other: the second checks that the label of the
// first is untouched, and g_asked keeps counting through them.
TEST_F(PipeMarkerTest, TheBuildersMakeObjectsAndAskWhenTheDataIsTooLong) {
    CStringList none;
    {
        SCOPED_TRACE("fits");
        EXPECT_EQ(model_->CreateStandardDuctlabel(nullptr, u"GAS", u"", none, u"", 2, 1, 1, 0), 1);
        EXPECT_EQ(g_asked, 0);
        const Label& label = model_->Doc().Current();
        // The sizes are in thousandths: 0.5 becomes 500 and 2.0 becomes 2000. The marker's length
        // is held in cy.
        EXPECT_EQ(label.Record().size, CSize(500, 2000));
        EXPECT_FALSE(label.Record().portrait);
        std::vector<int> types;
        for (const auto& object : label.Objects()) types.push_back(object->GetType());
        // Band, arrow, legend, arrow: the same order as in the layout, now as object types.
        EXPECT_EQ(types, (std::vector<int>{101, 107, kTextObjectType, 107}));
        EXPECT_EQ(label.Objects()[0]->Record().colour, RGB(255, 200, 0));
        EXPECT_EQ(dynamic_cast<const VDrawRichText&>(*label.Objects()[2]).PlainText(), u"GAS");
    }
    const CString longLegend(u"CHILLED WATER RETURN LINE");
    {
        SCOPED_TRACE("too long, edit");
        g_answer = 1;
        // Answer 1 makes the builder give up with 2. The four objects counted below are still
        // those of the GAS marker.
        EXPECT_EQ(model_->CreateRollformDuctlabel(nullptr, longLegend, u"", none), 2);
        EXPECT_EQ(g_asked, 1);
        EXPECT_EQ(model_->Doc().Current().Objects().size(), 4u) << "the label is left as it was";
    }
    {
        SCOPED_TRACE("too long, lengthen");
        g_answer = 2;
        EXPECT_EQ(model_->CreateStandardDuctlabel(nullptr, longLegend, u"", none, u"", 2, 1, 1, 0), 1);
        EXPECT_EQ(g_asked, 2);
        // Answer 2 lets the builder go on and return 1, with the label grown beyond its set length
        // of 2000.
        EXPECT_GT(model_->Doc().Current().Record().size.cy, 2000);
    }
    {
        SCOPED_TRACE("cut out around the arrows");
        int unused = 0, mode = -1;
        model_->SetDuctlabelCutOut(u"", u"", 1, 0);
        EXPECT_EQ(model_->GetDuctlabelCutOut(u"", u"", unused, mode), model_->Doc().CurrentPosition());
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(model_->CreateSymbolsDuctlabel(nullptr, u"", 1.0, 0, 0), 1);
        // With mode 1 the cut mark must be on every arrow and on nothing else, so the band has to
        // stay without it.
        for (const auto& object : model_->Doc().Current().Objects())
            EXPECT_EQ(object->Record().cut, object->GetType() == 107);
    }
}

// Answers Tahoma whatever face is asked for, but reports it as found only for Arial. The differing
// name makes it visible whether the builder used the callback's font.
int FontByName(LOGFONTW& font, BOOL& found, const CString& face) {
    found = face == CString(u"Arial");
    std::u16string_view wanted = u"Tahoma";
    std::copy(wanted.begin(), wanted.end(), font.lfFaceName);
    return 1;
}

TEST_F(PipeMarkerTest, LegendsTakeTheProgramsFontForTheirFace) {
    CStringList none;
    // Takes the face of the first run of the first text on the label. The fallback is no real face
    // name, so a missing legend fails the comparison with a clear message.
    const auto legendFace = [&] {
        for (const auto& object : model_->Doc().Current().Objects())
            if (auto* text = dynamic_cast<const VDrawRichText*>(object.get())) return text->Text().runs.at(0).face;
        return CString(u"<no legend>");
    };
    ASSERT_EQ(model_->CreateStandardDuctlabel(nullptr, u"GAS", u"", none, u"", 2, 1, 1, 0), 1);
    EXPECT_EQ(legendFace(), CString(u"Arial"));
    // The same marker is built again with only the callback added, so the change of face can come
    // from nothing else.
    model_->m_pFontByNameCallback = &FontByName;
    ASSERT_EQ(model_->CreateStandardDuctlabel(nullptr, u"GAS", u"", none, u"", 2, 1, 1, 0), 1);
    EXPECT_EQ(legendFace(), CString(u"Tahoma"));
}

// A legend of wide capitals, lengthened to fit: as drawn it stays between
// its arrows, in either face, with one line or two.
TEST_F(PipeMarkerTest, ALengthenedLegendIsDrawnClearOfItsArrows) {
    CStringList none;
    model_->SetDuctlabelInfo(u"2.25", 2.25, 12.0, 1.70, u"", u"", u"Yellow", RGB(255, 200, 0), u"Black", 0, 0, 0);
    // The legend at this height may need more than the 12.0 given; answer 2 lets the builder
    // lengthen the marker instead of stopping.
    g_answer = 2;
    const struct {
        const char* name;
        const char16_t* legend;
        const char16_t* comment;
        int (*fontByName)(LOGFONTW&, BOOL&, const CString&);
    } cases[] = {
        {"one line", u"NATURAL GAS", u"", nullptr},
        {"two lines", u"NATURAL GAS", u"MWMWMWMWMWMW", nullptr},
        {"the program's face", u"NATURAL GAS", u"", &FontByName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, with null too, so that no case inherits the font callback of
        // another.
        model_->m_pFontByNameCallback = c.fontByName;
        ASSERT_EQ(model_->CreateStandardDuctlabel(nullptr, c.legend, c.comment, none, u"", 2, 1, 1, 0), 1);
        const auto& objects = model_->Doc().Current().Objects();
        ASSERT_EQ(objects.size(), 4u);
        // The legend is measured as drawn, since its characters can reach beyond the object's box;
        // for the arrows the box is enough. The count of four checked above makes these indices
        // valid.
        const CRect before = objects[1]->GetRect(), legend = objects[2]->DrawnRect(), after = objects[3]->GetRect();
        EXPECT_GE(legend.left, before.right) << "the first arrow covers the legend";
        EXPECT_LE(legend.right, after.left) << "the last arrow covers the legend";
        // Positions along the marker run in x, while the label keeps its length in cy, so the
        // right edge is compared with cy.
        EXPECT_LE(after.right, model_->Doc().Current().Record().size.cy);
    }
}

}  // namespace pipe_markers_test
