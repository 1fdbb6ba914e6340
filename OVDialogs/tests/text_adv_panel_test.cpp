// The advanced text and text print/cut panels on the editor's label:
// vertical text keeps its top-left corner, justification is the default of
// new texts too, expanding and condensing start above size 14, Print Text
// raises a small text to the least cut size, and the print/cut panel shows
// the weeding of a cut text or stays disabled where nothing can be cut.
#include "hostlayer/ce_printer.h"
#include "objects_fixture.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovdialogs/text_size_steps.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"

namespace text_adv_panel_test {

using objects_test::ObjectsTest;
using A = PanelTextAdv;
using C = PanelTextCutPrint;

// A text is made and left selected, the panel is shown, and taps then act on the selected text.
// Results are read from the label model through Texts or from the text's rectangle, and the
// buttons are compared after Refresh has let the panel read the model again.
class TextPanels : public ObjectsTest {
protected:
    ~TextPanels() override { DeleteShownPanel(); }

    VDrawObj* NewText(const char16_t* text) {
        VDrawObj* object = PanelText::CreateNewTextObject(text, CRect(500, 500, 3500, 1500), true);
        EXPECT_NE(object, nullptr);
        return object;
    }
    VInterfaceTextProperties& Texts() { return *Model().GetVInterfaceTextProperties(); }
    void SetSize(int size) { Texts().SetTextFontSize(2, nullptr, size, 0, 0.0, true); }
    // Takes the control object attached to the window handle. Neither the handle nor the cast is
    // checked, so a panel must be shown and the id must belong to one of its three-state buttons.
    CEThreeStateButton& Button(int id) {
        return *static_cast<CEThreeStateButton*>(CWnd::FromHandlePermanent(shownPanel->GetDlgItem(id)->m_hWnd));
    }
    bool Enabled(int id) { return shownPanel->GetDlgItem(id)->IsWindowEnabled(); }
    bool Checked(int id) { return static_cast<CEThreeStateCheckboxButton&>(Button(id)).Checked(); }
};

TEST_F(TextPanels, VerticalTextKeepsItsTopLeftCorner) {
    VDrawObj* text = NewText(u"Down");
    ShowPanel<PanelTextAdv>();
    const CRect before = text->GetRect();
    // With a square box the exchange of width and height below could not be seen.
    ASSERT_NE(before.Width(), before.Height());
    Tap(*shownPanel, A::kVerticalId);
    const CRect after = text->GetRect();
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    // The sides change places while the corner stays: a box of 2000 by 1000 would become 1000 by
    // 2000 from the same point.
    EXPECT_EQ(after.Width(), before.Height());
    EXPECT_EQ(after.Height(), before.Width());
    Refresh();
    EXPECT_TRUE(Checked(A::kVerticalId));
    Tap(*shownPanel, A::kVerticalId);
    // The second tap must restore the exact rectangle, so turning back and forth does not let the
    // text drift.
    EXPECT_EQ(text->GetRect(), before);
}

TEST_F(TextPanels, JustificationIsTheTextsAndTheDefaultOfNewTexts) {
    NewText(u"Right");
    ShowPanel<PanelTextAdv>();
    Tap(*shownPanel, A::kRightId);
    EXPECT_EQ(Texts().GetTextAlignmentHorizontal(2, nullptr), kAlignRight);
    EXPECT_EQ(Model().GetDefaultJustification(), kAlignRight);
    // No alignment is set on this second text, so what is read next can only come from the default
    // that the tap on Right left behind.
    NewText(u"Next");
    EXPECT_EQ(Texts().GetTextAlignmentHorizontal(2, nullptr), kAlignRight);
    Refresh();
    EXPECT_TRUE(Checked(A::kRightId));
    EXPECT_FALSE(Checked(A::kLeftId));
    // With no text selected the panel shows no justification at all, even though the default for
    // new texts is still right.
    Model().DeselectAll();
    Refresh();
    EXPECT_FALSE(Enabled(A::kLeftId));
    EXPECT_FALSE(Checked(A::kRightId));
}

TEST_F(TextPanels, ExpandAndCondenseStartAboveSize14) {
    VDrawObj* text = NewText(u"Wide");
    ShowPanel<PanelTextAdv>();
    // The case with 15 must stay last: its size is still in force for the taps below, which need
    // the buttons enabled.
    const struct {
        int size;
        bool enabled;
    } cases[] = {{14, false}, {15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        SetSize(c.size);
        Refresh();
        EXPECT_EQ(Enabled(A::kExpandId), c.enabled);
        EXPECT_EQ(Enabled(A::kCondenseId), c.enabled);
    }
    // One step each way, through the label view's arrow keys.
    const int width = text->GetRect().Width();
    Tap(*shownPanel, A::kExpandId);
    EXPECT_GT(text->GetRect().Width(), width);
    Tap(*shownPanel, A::kCondenseId);
    // One condense step undoes one expand step exactly, with no rounding left in the width.
    EXPECT_EQ(text->GetRect().Width(), width);
    EXPECT_FALSE(Model().GetHandleFlags().canStretch) << "stretching is allowed only for the step";
}

TEST_F(TextPanels, PrintTextRaisesASmallTextToTheLeastCutSize) {
    Cutter(true);
    NewText(u"Small");
    const int least = ovdialogs::MinCutTextSize(CEPrinter::GetMinCutTextSize());
    // Keeps the size set below positive.
    ASSERT_GT(least, 2);
    SetSize(least - 2);
    ShowPanel<PanelTextCutPrint>();
    Refresh();
    EXPECT_FALSE(Enabled(C::kCutId)) << "below the least cut size";
    // Print stays enabled although the text is printed already, since tapping it is what raises
    // the size and so makes Cut available.
    EXPECT_TRUE(Enabled(C::kPrintId));
    Tap(*shownPanel, C::kPrintId);
    EXPECT_EQ(Texts().GetTextFontSize(2, nullptr, 1), least);
    Refresh();
    EXPECT_TRUE(Enabled(C::kCutId));
}

TEST_F(TextPanels, ACutTextShowsItsWeeding) {
    Cutter(true);
    NewText(u"Cut");
    SetSize(ovdialogs::MinCutTextSize(CEPrinter::GetMinCutTextSize()) + 10);
    ShowPanel<PanelTextCutPrint>();
    Refresh();
    Tap(*shownPanel, C::kCutId);
    ShapeAttributes record;
    // This record is reused in the loop below, so cut stays 1 and only the weeding changes from
    // case to case.
    ASSERT_TRUE(Model().GetShapeAttributes(record));
    EXPECT_EQ(record.cut, 1);
    EXPECT_EQ(record.print, 0);
    Refresh();
    const struct {
        const char* name;
        int weeding;
        int checked;  // 0: none
    } cases[] = {{"none", 0, C::kNoWeedingId},
                 {"by line", 1, C::kLineWeedingId},
                 {"by object", 2, C::kObjectWeedingId},
                 {"3 shows no radio", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.keep24 = c.weeding;
        ASSERT_TRUE(Model().SetShapeAttributes(record));
        Refresh();
        for (int id : {C::kNoWeedingId, C::kLineWeedingId, C::kObjectWeedingId}) {
            EXPECT_TRUE(Enabled(id));
            // A checked value of 0 equals none of the three ids, so all three radios must then be
            // off.
            EXPECT_EQ(Checked(id), id == c.checked) << id;
        }
    }
    // A tap writes the weeding.
    Tap(*shownPanel, C::kLineWeedingId);
    // The loop ended with a weeding of 3, so the 1 read here can come only from the tap.
    ASSERT_TRUE(Model().GetShapeAttributes(record));
    EXPECT_EQ(record.keep24, 1);
}

// Each case has one reason of its own: the first takes away the cut capability, the second keeps
// it and changes the face.
TEST_F(TextPanels, NothingToCutLeavesThePrintCutPanelDisabled) {
    const struct {
        const char* name;
        bool canCut;
        const char16_t* face;
    } cases[] = {{"no cut capability", false, u"Arial"}, {"a face without cut outlines", true, u"DejaVu Serif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter(c.canCut);
        // Removes the panel of the case before, so that each case shows a new one under its own
        // cutter setting.
        DeleteShownPanel();
        Model().DeleteAllLabelObjects();
        NewText(u"Text");
        LOGFONT font{};
        // The added 1 copies the terminating null as well. Both names fit the face name array of
        // LOGFONT, which holds 32 characters.
        std::char_traits<char16_t>::copy(font.lfFaceName, c.face, std::char_traits<char16_t>::length(c.face) + 1);
        Texts().SetTextFontName(2, nullptr, &font, 0);
        ShowPanel<PanelTextCutPrint>();
        Refresh();
        for (int id : {C::kHeaderId, C::kCutId, C::kPrintId, C::kNoWeedingId, C::kLineWeedingId,
                       C::kObjectWeedingId, C::kWeedingCaptionId})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(Button(C::kPrintId).Image(CEThreeStateButton::kStateDisabled),
                  widgetset::ImageSource(C::kNoCutImage));
    }
}

}  // namespace text_adv_panel_test
