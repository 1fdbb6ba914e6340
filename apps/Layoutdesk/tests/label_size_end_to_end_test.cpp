// Size & Orientation on the whole printer, worked by taps and typing on the
// headless screen and each page printed and read back: a size set on the
// home page is the size of the next label, shown again by the popup and
// the status bar, and kept over a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_language_clock.h"
#include "renderbase/vinterface.h"

namespace label_size_end_to_end_test {

using display::ScriptStep;
using namespace display::steps;

class SizeAndOrientation : public layoutdesk_test::EndToEndTest {
protected:
    // Menu, then the steps into the popups it opens.
    void FromMenu(std::vector<ScriptStep> steps) {
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }
    void Millimetres() {
        FromMenu({TapOn(OVMainMenu::kSetup), WaitMs(10), TapOn(PopupSetupLayoutdesk::kLocalizationId), WaitMs(10),
                  TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)});
    }
};

// Menu > Size & Orientation on the home page before any label, in inches
// and in millimetres: the popup shows the size again, the status bar says
// it before and after a restart, and the label typed next prints that long.
TEST_F(SizeAndOrientation, ASizeSetOnTheHomePageIsTheNextLabels) {
    const struct {
        const char* name;
        bool millimetres;
        std::u16string length;  // as typed and shown
        std::u16string width;   // typed as a custom width, empty: the supply's
        const char* status;
        double lengthInches;
    } cases[] = {{"2 in, the supply's width", false, u"2.000", u"", "Label Size: 2.00 x 4.00", 2.0},
                 {"50 mm by 25 mm", true, u"50.000", u"25.000", "Label Size: 50.00 x 25.00", 50 / 25.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.millimetres) Millimetres();
        if (!window_->OnHomePage()) Home();
        ASSERT_TRUE(window_->OnHomePage());
        std::vector<ScriptStep> set = {TapOn(OVMainMenu::kLabelButton0)};
        if (!c.width.empty())
            set.insert(set.end(), {TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                                   TapOn(PopupLabelWidth::kCustomModeId), Type(c.width), TapOn(IDOK), WaitMs(10)});
        set.insert(set.end(), {TapOn(PopupLabelOptions::kFixedId), Type(c.length), TapOn(IDOK)});
        FromMenu(set);
        ASSERT_TRUE(window_->OnHomePage());
        const std::string status = StatusText();
        EXPECT_EQ(status, c.status);

        // Shown again, also after a restart; the status bar says the same.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            std::vector<ScriptStep> shown = {TapOn(OVMainMenu::kLabelButton0),
                                             Is(PopupLabelOptions::kFixedId, "checked", true),
                                             TextIs(PopupLabelOptions::kLengthEditId, c.length)};
            if (!c.width.empty()) shown.push_back(TextIs(PopupLabelOptions::kWidthTextId, c.width));
            shown.push_back(TapOn(IDCANCEL));
            FromMenu(shown);
            EXPECT_EQ(StatusText(), status);
            if (start == 1) RestartEditor();
            Settle();
        }

        // The label typed next is that size and prints that long.
        screen_.Text(u"NEXT");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        EXPECT_EQ(StatusText(), status);
        const auto page = Print();
        ASSERT_TRUE(page);
        const double dpi = GetEditorVInterface()->GetPrinterDPI();
        EXPECT_NEAR(page->Height(), c.lengthInches * dpi, 1.0);
    }
}

// Set Label Width > Set Custom Width in inches, on the 4-inch head: a
// width in another unit or wider than the head is refused with the range
// message, the popup stays open and the label options keep their width.
TEST_F(SizeAndOrientation, ACustomWidthNotInInchesOrWiderThanTheHeadIsRefused) {
    const struct {
        const char* name;
        std::u16string typed;
        std::u16string message;
    } cases[] = {{"millimetres typed", u"25mm", u"Enter a number between 0.1 and 4.0"},
                 {"wider than the head", u"25", u"Enter a number between 0.10 and 4.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size"),
                  TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId),
                  Type(c.typed), TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                  TextIs(OVErrorMsgDlg::kTextId, c.message), TapOn(IDOK),
                  Is(PopupLabelWidth::kWidthEditId, "visible", true), TapOn(IDCANCEL), WaitMs(10),
                  TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size"), TapOn(IDCANCEL)});
    }
}

}  // namespace label_size_end_to_end_test
