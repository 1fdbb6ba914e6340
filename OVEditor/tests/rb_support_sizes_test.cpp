// The support functions over sizes: the printable area a label gives its
// objects, the size checks for cutting and for that area, the selected
// text's font, auto size and scaling, data-source kinds and template prompts.
#include <gtest/gtest.h>

#include "hostlayer/printer_state.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using hostlayer::PrinterState;
using oveditor_test::Utf8;

// A 4-inch, 300-dpi head with a quarter inch unprintable at each side.
class LabelSizes : public oveditor_test::EditorTest {
protected:
    LabelSizes() {
        link->SetValues([](PrinterState& s) {
            s.dpi = 300;
            s.rasterWidth = 1200;
            s.margins = "75,0,75,0";
        });
        OpenMainWindow();
        Model().UpdatePrinterStatus(1);
    }
    VInterface& Model() { return *main->Renderbase()->GetVInterface(); }
    renderbase::LabelRecord& Label() { return Model().Doc().Current().Record(); }
    VDrawObj* Add(int type, const CRect& rect) {
        return Model().CreateNewObject(type, rect, Model().GetNextFreeObjectId(), 1);
    }
    VDrawRichText* AddText(const char16_t* text, int size) {
        auto* object = dynamic_cast<VDrawRichText*>(Add(117, CRect(100, 100, 1100, 400)));
        if (object) object->Text().runs = {{text, u"Arial", size}};
        return object;
    }
};

TEST_F(LabelSizes, PrintableAreaOfTheLabelAndOfThePrinter) {
    struct Case {
        const char* what;
        bool dieCut, unlimited, portrait, printerArea;
        int margin;
        CRect area;
    };
    // A label 3 inches across and 2 along the feed; the head prints 3.5
    // inches across once the margins are off.
    const Case cases[] = {
        {"continuous: the label less the side margins, lying with its length across", false, true, false, false, 0,
         CRect(0, 0, 2000, 2500)},
        {"continuous, inset by the label margin", false, true, false, false, 10, CRect(10, 10, 1980, 2480)},
        {"die-cut of unlimited length", true, true, false, false, 0, CRect(0, 0, 2500, 2000)},
        {"die-cut of unlimited length, portrait", true, true, true, false, 0, CRect(0, 0, 2000, 2500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label().size = CSize(3000, 2000);
        Label().dieCut = c.dieCut;
        Label().unlimitedLength = c.unlimited;
        Label().portrait = c.portrait;
        OrviaSettings()->LabelMargin = c.margin;
        EXPECT_EQ(RBSupport::GetPrintableLabelArea(c.printerArea), c.area);
    }
    OrviaSettings()->LabelMargin = 0;
    // The printer's area: 1200 - 150 dots across.
    EXPECT_EQ(RBSupport::GetPrintableLabelArea(true).Width(), 3500);
    Label().dieCut = true;
    Label().unlimitedLength = false;
    EXPECT_EQ(RBSupport::GetPrintableLabelArea(false).Width(), 3500);  // a fixed-length die-cut label

    float along = 0, across = 0;
    Label().portrait = false;
    RBSupport::GetPrintableDimensions(along, across);
    EXPECT_FLOAT_EQ(across, 3.5f);
    Label().portrait = true;
    RBSupport::GetPrintableDimensions(along, across);
    EXPECT_FLOAT_EQ(along, 3.5f);
}

// Objects are placed, moved, sized and fitted in the printable area as the
// label lies on the view: a landscape label of fixed or automatic length
// with its length across.
TEST_F(LabelSizes, ThePrintableAreaLiesAsTheLabelDoes) {
    struct Case {
        const char* what;
        bool unlimited, portrait;
        int margin;
        int frame;  // the label frame's line width; 0: no frame
        CRect area;
    };
    // A continuous label 3 inches across and 2 along the feed. A frame line
    // of 10 units is 3 dots at 300 dpi: it and a dot clear of it take 14
    // units off every side.
    const Case cases[] = {
        {"fixed length, portrait", false, true, 0, 0, CRect(0, 0, 2500, 2000)},
        {"fixed length, landscape", false, false, 0, 0, CRect(0, 0, 2000, 2500)},
        {"fixed length, landscape, inset by the label margin", false, false, 10, 0, CRect(10, 10, 1980, 2480)},
        {"fixed length, landscape, inside a frame", false, false, 0, 10, CRect(14, 14, 1986, 2486)},
        {"unlimited length, landscape", true, false, 0, 0, CRect(0, 0, 2000, 2500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label().size = CSize(3000, 2000);
        Label().dieCut = false;
        Label().unlimitedLength = c.unlimited;
        Label().portrait = c.portrait;
        OrviaSettings()->LabelMargin = c.margin;
        LabelBorder frame;
        if (c.frame > 0) {
            frame.style = kLabelBorderFirst;
            frame.width = c.frame;
        }
        Model().SetLabelBorderData(frame);
        EXPECT_EQ(RBSupport::GetPrintableLabelArea(false), c.area);
    }
}

TEST_F(LabelSizes, ObjectsAgainstTheLargestSize) {
    Label().size = CSize(3000, 2000);
    Label().dieCut = false;
    Label().portrait = false;
    EXPECT_FALSE(RBSupport::ObjectIsSmallerThanMaximumSize(4, true));  // nothing selected
    VDrawObj* text = AddText(u"Tall", 12);
    ASSERT_NE(text, nullptr);
    struct Case {
        CRect rect;
        bool heightOnly;
        bool smaller;
    };
    // The landscape label lies with its length across: the area is 2000 x
    // 2500; the tolerance 4.
    const Case cases[] = {
        {CRect(0, 0, 1000, 2503), true, true},   {CRect(0, 0, 1000, 2504), true, false},
        {CRect(0, 0, 2100, 1000), true, true},   {CRect(0, 0, 2100, 1000), false, false},
        {CRect(0, 0, 2003, 2503), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.Width()) + " x " + std::to_string(c.rect.Height()));
        text->Record().rect = c.rect;
        const CRect bounds = RBSupport::GetObjectBoundingRectWithPen(text);
        ASSERT_EQ(bounds.Size(), c.rect.Size());  // a text has no pen round it
        EXPECT_EQ(RBSupport::ObjectIsSmallerThanMaximumSize(4, c.heightOnly), c.smaller);
    }
}

TEST_F(LabelSizes, CutSizesAgainstThePrinterMinimum) {
    link->SetValues([](PrinterState& s) {
        s.minCutTextSize = 250;
        s.minCutShapeSize = 125;
    });
    VDrawRichText* text = AddText(u"Cut", 25);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(RBSupport::TextIsLargerThanMinimumCutSize());  // 250 x 102 / 1000 = 25
    text->Text().runs.front().pointSize = 24;
    EXPECT_FALSE(RBSupport::TextIsLargerThanMinimumCutSize());

    text->Record().cut = true;
    EXPECT_TRUE(RBSupport::CutObjectIsLargerThanMinimumCutSize());  // a cut text by its box
    text->Record().rect = CRect(0, 0, 1000, 100);
    EXPECT_FALSE(RBSupport::CutObjectIsLargerThanMinimumCutSize());
    VDrawObj* shape = Add(101, CRect(0, 0, 1000, 1000));
    ASSERT_NE(shape, nullptr);
    shape->Record().cut = true;
    struct Case {
        int width, height;
        int unit;  // 0 inches, 1 millimetres
        bool larger;
    };
    // The printer cuts shapes above 0.125 inch (3.175 mm) each way.
    const Case cases[] = {
        {126, 126, 0, true}, {125, 500, 0, false}, {500, 125, 0, false}, {126, 126, 1, true}, {125, 126, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " unit " + std::to_string(c.unit));
        Model().GetDocumentSettings()->SetUofM(c.unit);
        shape->Record().rect = CRect(0, 0, c.width, c.height);
        EXPECT_EQ(RBSupport::CutObjectIsLargerThanMinimumCutSize(), c.larger);
    }
    // An object that is not cut needs more than the settings' 24 units.
    Model().GetDocumentSettings()->SetUofM(0);
    shape->Record().cut = false;
    shape->Record().rect = CRect(0, 0, 1, 1);
    ASSERT_LE(RBSupport::GetObjectBoundingRectWithPen(shape).Width(), 24);
    EXPECT_FALSE(RBSupport::CutObjectIsLargerThanMinimumCutSize());
    shape->Record().rect = CRect(0, 0, 300, 300);
    EXPECT_TRUE(RBSupport::CutObjectIsLargerThanMinimumCutSize());
}

TEST_F(LabelSizes, FontSettingsOfTheSelectionOrOfNewTexts) {
    int bold = -1, italic = -1, underline = -1, size = -1;
    CString name;
    Model().SetNewTextPointSize(18);
    RBSupport::GetCurrentFontSettings(bold, italic, underline, size, name);
    EXPECT_EQ(std::vector<int>({bold, italic, underline, size}), std::vector<int>({0, 0, 0, 18}));
    EXPECT_EQ(name, Model().GetDefaultFontName());

    VDrawRichText* text = AddText(u"Styled", 30);
    ASSERT_NE(text, nullptr);
    text->Text().runs = {{u"Styled", u"Tahoma", 30, true, false, true}};
    RBSupport::GetCurrentFontSettings(bold, italic, underline, size, name);
    EXPECT_EQ(std::vector<int>({bold, italic, underline, size}), std::vector<int>({1, 0, 1, 30}));
    EXPECT_EQ(Utf8(name), "Tahoma");
}

TEST_F(LabelSizes, AutoSizeAndFitToBox) {
    EXPECT_FALSE(RBSupport::GetSelectedTextAutosizeAndFitToBox());
    VDrawRichText* text = AddText(u"Fit", 12);
    ASSERT_NE(text, nullptr);
    text->Text().frame = {0, 2, 3, 4, 0, 6};
    RBSupport::SetTextAutoSize(true);
    EXPECT_EQ(text->Text().frame, (std::array<int, 6>{0, 2, 3, 4, 1, 6}));  // only the fifth changes
    EXPECT_FALSE(RBSupport::GetSelectedTextAutosizeAndFitToBox());          // not fitted to its box
    text->Text().frame[0] = 1;
    EXPECT_TRUE(RBSupport::GetSelectedTextAutosizeAndFitToBox());
    RBSupport::SetTextAutoSize(false);
    EXPECT_FALSE(RBSupport::GetSelectedTextAutosizeAndFitToBox());
}

TEST_F(LabelSizes, ScalingAndMaximisingTheSelectedText) {
    Label().size = CSize(3000, 2000);
    Label().dieCut = false;
    Label().portrait = false;
    VDrawRichText* text = AddText(u"Big", 20);
    ASSERT_NE(text, nullptr);
    Model().OpenSelected();
    Model().UndoReset();

    RBSupport::ScaleSelectedText(1.5f, false);
    EXPECT_EQ(text->Text().runs.front().pointSize, 30);
    EXPECT_TRUE(Model().IsSelectedOpen());  // open again afterwards
    EXPECT_FALSE(Model().CanDoEditUndoOnSelected());
    RBSupport::ScaleSelectedText(2.0f, true);
    EXPECT_EQ(text->Text().runs.front().pointSize, 60);
    ASSERT_TRUE(Model().CanDoEditUndoOnSelected());
    Model().EditUndo();
    EXPECT_EQ(dynamic_cast<VDrawRichText*>(Model().GetHeadObject())->Text().runs.front().pointSize, 30);

    // A text higher than the area allows is maximised once; a low one, an
    // empty one or one already maximised stays.
    text = dynamic_cast<VDrawRichText*>(Model().GetHeadObject());
    Model().SetSelectByObject(text);
    text->Text().runs.front().pointSize = 20;
    RBSupport::MaximizeSelectedTextIfNeeded(false);
    EXPECT_EQ(text->Text().runs.front().pointSize, 20);
    EXPECT_FALSE(text->Text().maximize);

    text->Record().rect = CRect(0, 0, 1000, 2600);
    RBSupport::MaximizeSelectedTextIfNeeded(false);
    EXPECT_EQ(text->Text().runs.front().pointSize, 50);
    EXPECT_TRUE(text->Text().maximize);
    RBSupport::MaximizeSelectedTextIfNeeded(false);
    EXPECT_EQ(text->Text().runs.front().pointSize, 50);

    text->Text().maximize = false;
    text->Text().runs.front().text.clear();
    RBSupport::MaximizeSelectedTextIfNeeded(false);
    EXPECT_EQ(text->Text().runs.front().pointSize, 50);
}

// Fitting an open text to the label scales it closed and opens it again:
// the caret stays after the character just typed, so what is typed next
// goes there and not to the end.
TEST_F(LabelSizes, ScalingTheOpenTextKeepsItsCaret) {
    VDrawRichText* text = AddText(u"ABCDE", 40);
    ASSERT_NE(text, nullptr);
    Model().OpenSelected();
    VInterfaceTextProperties& texts = *Model().GetVInterfaceTextProperties();
    texts.SetCaretPos(kSelectSelection, nullptr, 3);
    for (const float factor : {0.9f, 0.8f}) {
        SCOPED_TRACE(factor);
        RBSupport::ScaleSelectedText(factor, false);
        EXPECT_TRUE(Model().IsSelectedOpen());
        EXPECT_EQ(texts.GetCaretPos(kSelectSelection, nullptr), 3);
    }
    Model().SendChar(text, u'x');
    EXPECT_EQ(text->PlainText(), u"ABCxDE");
}

TEST_F(LabelSizes, DataSourceKindsAndTemplatePrompts) {
    struct Case {
        int kind;
        bool dateTime, sequence;
    };
    const Case cases[] = {{kDataSourceConstant, false, false}, {kDataSourceSerial, false, true},
                          {kDataSourceDateTime, true, false}};
    VDrawObj* text = AddText(u"Data", 12);
    ASSERT_NE(text, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        text->Record().dataSource.kind = c.kind;
        EXPECT_EQ(RBSupport::ObjectIsDateTime(), c.dateTime);
        EXPECT_EQ(RBSupport::ObjectIsSequence(), c.sequence);
    }
    Model().DeselectAll();
    EXPECT_FALSE(RBSupport::ObjectIsSequence());

    CString prompt, category;
    Model().SetSelectByObject(text);
    Model().SetObjectUndefined(text, true, u"Pick a sign", u"Arrows");
    EXPECT_FALSE(RBSupport::GetTemplateObjectPromptData(prompt, category));  // not from a template
    main->CurLabelIsFromTemplate(true);
    ASSERT_TRUE(RBSupport::GetTemplateObjectPromptData(prompt, category));
    EXPECT_EQ(Utf8(prompt), "Pick a sign");
    EXPECT_EQ(Utf8(category), "Arrows");
    EXPECT_EQ(Utf8(Model().GetTemplateDirInfo().firstPrompt), "Pick a sign");
    Model().SetObjectUndefined(text, false);
    EXPECT_FALSE(RBSupport::GetTemplateObjectPromptData(prompt, category));
}

TEST_F(LabelSizes, CrossWebSizeLessTheMargins) {
    // The page is 4 in across the supply and 6 in along it: a landscape
    // printer gives the same width across, less its margins along the feed
    // (none), not the page's length.
    Label().pageSize = CSize(4000, 6000);
    Model().SetPrinterOrient(FALSE);
    EXPECT_FLOAT_EQ(RBSupport::CalcCrossWebPageSize(), 4.0f);
    Model().SetPrinterOrient(TRUE);
    EXPECT_FLOAT_EQ(RBSupport::CalcCrossWebPageSize(), 3.5f);  // 4 less two quarters
}

}  // namespace
