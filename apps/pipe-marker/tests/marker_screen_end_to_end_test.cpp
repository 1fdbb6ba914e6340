// What the duct-label program's screen shows behind its popups, on the whole
// printer by taps, read back from the headless screen's pixels: the marker
// behind the print popup and the "Save Changes?" question stays as the user
// was looking at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "duct_test_pages.h"
#include "live_printer_rig.h"
#include "ovappres/dialog_picture_select.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_label.h"
#include "page_taps.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/duct_app.h"
#include "pipe_marker/duct_dlg.h"
#include "pipe_marker/marker_panel.h"
#include "platform/gdi/picture.h"
#include "testsupport/temp_folder.h"

namespace marker_screen_end_to_end_test {

namespace gdi = platform::gdi;
using namespace pipemarker;
using namespace display::steps;
using pipe_marker_test::Steps;
using pipe_marker_test::Then;

// The popups stand in the middle of the screen, clear of this much of the
// label view at either end.
constexpr int kEndColumns = 60;

class MarkerScreen : public pipemarker_test::LivePrinterRig<CDuctlabelApp, CDuctlabelDlg> {
protected:
    MarkerScreen() : LivePrinterRig("Ductlabel") {}

    // A Standard marker "WATER" with arrows both ways, tapped through the
    // program's own pages from Create New File.
    void MakeMarker() {
        const bool cuts = app_.Session()->model.AreCutObjectsAllowed() != 0;
        const Steps finish = cuts ? Steps{TapOn(CDialogArrows::kDuctNextId), TapOn(IDOK)} : Steps{TapOn(IDOK)};
        Steps taps{WaitMs(10), TapOn(kStyleStandard), TapOn(OVListBox::kFirstButtonId + 2), TapOn(IDOK), TapOn(IDOK)};
        taps = Then(taps, pipe_marker_test::Legend(u"WATER"));
        taps = Then(taps, {TapOn(DialogPictureSelect::kNextId)});
        taps = Then(taps, finish);
        screen_.Attach(std::move(taps), {}, false);
        screen_.Run(TapOn(MarkerPanel::kNewFileId));
        screen_.RunUntilIdle();
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }
    // The screen while the popup that the tap opens shows, then Cancel.
    std::shared_ptr<gdi::Bitmap> ScreenBehindPopup(int tap, const std::filesystem::path& shot) {
        display::ScriptStep take;
        take.kind = display::ScriptStep::Kind::Shot;
        take.file = shot.string();
        screen_.Attach({WaitMs(10), take, TapOn(IDCANCEL)}, {}, false);
        screen_.Run(TapOn(tap));
        screen_.RunUntilIdle();
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
        std::string error;
        auto picture = gdi::LoadPicture(shot, &error);
        EXPECT_TRUE(picture) << error;
        return picture;
    }
};

TEST_F(MarkerScreen, TheMarkerBehindAPopupStaysAsItWasShown) {
    const duct_test::DuctModuleSearch search;
    Open(std::unique_ptr<duct_test::ScriptedDuctPages>());
    OrviaSettings()->m_bPrintInterrupted = true;
    MakeMarker();
    ASSERT_EQ(app_.Session()->markers.size(), 1u);
    const testsupport::TempFolder folder;
    const CRect view = *app::ScreenRect(window_->LabelArea()->LabelPanel()->GetSafeHwnd());
    const struct {
        const char* name;
        int tap;
    } popups[] = {{"print", OVMenuBar::kPrintButtonId}, {"save changes", OVMenuBar::kHomeButtonId}};
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.name);
        screen_.RunUntilIdle();
        std::vector<COLORREF> before;
        const auto atTheEnds = [&](auto each) {
            for (int y = view.top; y < view.bottom; ++y)
                for (int x = view.left; x < view.right; ++x)
                    if (x < view.left + kEndColumns || x >= view.right - kEndColumns) each(x, y);
        };
        atTheEnds([&](int x, int y) { before.push_back(app::Screen()->PixelAt(x, y)); });
        const auto during = ScreenBehindPopup(popup.tap, folder / (std::string(popup.name) + ".png"));
        ASSERT_TRUE(during);
        // Behind a popup the screen is faded, colour by colour: the same
        // picture, when each colour shown before became one colour and no
        // two became the same.
        std::map<gdi::ColourRef, gdi::ColourRef> faded, unfaded;
        int moved = 0;
        std::size_t i = 0;
        atTheEnds([&](int x, int y) {
            const gdi::ColourRef was = gdi::ColourRef(before[i++]) & 0xFFFFFF, is = during->PixelAt(x, y) & 0xFFFFFF;
            const auto to = faded.emplace(was, is).first, from = unfaded.emplace(is, was).first;
            moved += to->second != is || from->second != was;
        });
        EXPECT_EQ(moved, 0) << "the marker moved at the label view's ends behind the popup";
        EXPECT_FALSE(window_->OnHomePage());
    }
}

}  // namespace marker_screen_end_to_end_test
