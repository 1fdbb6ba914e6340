// The label width popup on a 4-inch media: the standard widths and their
// texts, the mode it opens in, the width read back after OK, the picture of
// labels across the media while typing, and the range messages.
#include <gtest/gtest.h>

#include "objects_fixture.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/popup_label_width.h"
#include "renderbase/vinterface.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::Type;
using display::steps::WaitMs;

class LabelWidth : public objects_test::ObjectsTest {
protected:
    LabelWidth() {
        // The supply is 4 inches across (300 dpi, 1200 dots, no margins),
        // and so is the label, square, with the head across the label.
        EXPECT_EQ(Model().GetPrinterDPI(), 300u);
        Model().SetPrinterOrient(TRUE);
        Label(4.0f, 4.0f, true);
    }
    void Metric(bool on) { Model().GetDocumentSettings()->SetUofM(on ? 1 : 0); }
};

TEST_F(LabelWidth, WidthsAreNamedByTheStandardWidthTheyEqual) {
    const struct {
        const char* name;
        bool metric;
        float width;
        const char16_t* text;
    } cases[] = {
        {"the media width", false, 4.0f, u"Match Media Size"},
        {"half", false, 2.0f, u"2.000 (2 Up)"},
        {"a third, within the tolerance", false, 1.3335f, u"1.333 (3 Up)"},
        {"a quarter", false, 1.0f, u"1.000 (4 Up)"},
        {"no standard width", false, 1.5f, u"1.500"},
        {"just beyond the tolerance", false, 2.002f, u"2.002"},
        {"half in millimetres", true, 50.8f, u"50.800 (2 Up)"},
        {"the media in millimetres", true, 101.6f, u"Match Media Size"},
        {"inches on a metric label", true, 2.0f, u"2.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Metric(c.metric);
        EXPECT_EQ(PopupLabelWidth::LabelWidthText(c.width).Str(), c.text);
    }
}

TEST_F(LabelWidth, AStandardWidthOpensTheListAndTheThirdRowGivesThreeDecimals) {
    PopupLabelWidth popup(Main());
    popup.Width(4.0f);
    // The list's third button is the third row: 1.333 (3 Up).
    Script({Is(PopupLabelWidth::kListModeId, "checked", true),
                     Is(PopupLabelWidth::kCustomModeId, "checked", false),
                     Is(PopupLabelWidth::kWidthEditId, "enabled", false),
                     TextIs(PopupLabelWidth::kWidthEditId, u"4.000"), TapOn(OVListBox::kFirstButtonId + 2),
                     TextIs(PopupLabelWidth::kWidthEditId, u"1.333"), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(popup.Width(), 1.333f);
}

TEST_F(LabelWidth, AnyOtherWidthOpensCustomAndTheListThenMatchesTheMedia) {
    PopupLabelWidth popup(Main());
    popup.Width(2.5f);
    Script({Is(PopupLabelWidth::kCustomModeId, "checked", true),
                     Is(PopupLabelWidth::kWidthEditId, "enabled", true),
                     TextIs(PopupLabelWidth::kWidthEditId, u"2.500"), TapOn(PopupLabelWidth::kListModeId),
                     Is(PopupLabelWidth::kWidthEditId, "enabled", false),
                     TextIs(PopupLabelWidth::kWidthEditId, u"4.000"), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(popup.Width(), 4.0f);
}

// Switched from a standard width to a custom one, the list lights no row:
// the width typed is what OK takes. Back in list mode the width's row lights
// again.
TEST_F(LabelWidth, ACustomWidthLeavesNoRowOfTheListLit) {
    PopupLabelWidth popup(Main());
    popup.Width(4.0f);
    const int matchMedia = OVListBox::kFirstButtonId;
    Script({Is(matchMedia, "checked", true), TapOn(PopupLabelWidth::kCustomModeId),
            Is(PopupLabelWidth::kWidthEditId, "enabled", true), Is(matchMedia, "checked", false),
            Is(matchMedia + 1, "checked", false), Type(u"2.5"), Is(matchMedia, "checked", false),
            TapOn(PopupLabelWidth::kListModeId), Is(matchMedia, "checked", true), TapOn(IDCANCEL)});
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

TEST_F(LabelWidth, ThePictureShowsHowManyLabelsFitWhileTyping) {
    PopupLabelWidth popup(Main());
    popup.Width(2.5f);
    ASSERT_TRUE(popup.Create(PopupLabelWidth::kTemplateId, Main()));
    const struct {
        const char16_t* typed;
        UINT picture;
    } cases[] = {
        {u"4.5", 3308},  {u"4", 3308},   {u"2.01", 3308}, {u"2", 3309},   {u"1.5", 3309},
        {u"1.335", 3309}, {u"1.2", 3310}, {u"1.0005", 3311}, {u"0.8", 3311},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.typed));
        popup.GetDlgItem(PopupLabelWidth::kWidthEditId)->SetWindowText(c.typed);
        screen.RunUntilIdle();
        EXPECT_EQ(PictureOf(popup, PopupLabelWidth::kPictureId), c.picture);
    }
    popup.DestroyWindow();
}

TEST_F(LabelWidth, OutOfRangeAndNonNumbersAreToldWithTheirDecimals) {
    const struct {
        const char* name;
        bool metric;
        const char16_t* typed;
        const char16_t* message;
    } cases[] = {
        {"too wide", false, u"4.1", u"Enter a number between 0.10 and 4.00"},
        {"too narrow", false, u"0.05", u"Enter a number between 0.10 and 4.00"},
        {"not a number", false, u"abc", u"Enter a number between 0.1 and 4.0"},
        {"too wide in millimetres", true, u"102", u"Enter a number between 2.54 and 101.60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Metric(c.metric);
        PopupLabelWidth popup(Main());
        popup.Width(1.5f);
        // The custom width opens selected, so typing replaces it; the
        // message keeps the popup open.
        Script({Type(c.typed), TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                         TextIs(OVErrorMsgDlg::kTextId, c.message), TapOn(IDOK), Is(IDOK, "visible", true),
                         TapOn(IDCANCEL)});
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
}

}  // namespace
