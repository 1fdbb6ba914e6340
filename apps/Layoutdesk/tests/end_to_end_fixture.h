#pragma once
// The label editor on the whole printer run by its launcher, over the
// printer object's live link on the real clock: the main dialog on the
// headless screen, the shipped label types and program-folder data in
// place, the launcher's label types by name, and the steps a person takes
// most: starting a label type, going home, printing and reading the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/clock.h"
#include "app/cwin_app.h"
#include "app/locale.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "layoutdesk/layoutdesk_app.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_status_bar.h"
#include "platform/device_root.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_label.h"
#include "renderbase/vinterface.h"
#include "testsupport/launched_printer.h"
#include "testsupport/program_on_printer.h"
#include "testsupport/waiting.h"
#include "ui_test_support/fresh_settings.h"
#include "ui_test_support/script_failures.h"
#include "ui_test_support/scroll_arrows.h"

namespace layoutdesk_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

// Whether a pixel of the screen or a page is ink: darker than mid grey.
inline bool IsInk(gdi::ColourRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }

// The smallest rectangle holding the pixels of a part of a picture for
// which `counts`(x, y) is true (empty: none).
template <class Counts>
CRect BoundsWhere(const CRect& part, const Counts& counts) {
    CRect found;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            if (!counts(x, y)) continue;
            if (found.IsRectEmpty()) found = CRect(x, y, x + 1, y + 1);
            found.left = std::min<long>(found.left, x), found.right = std::max<long>(found.right, x + 1);
            found.top = std::min<long>(found.top, y), found.bottom = std::max<long>(found.bottom, y + 1);
        }
    return found;
}

// The smallest rectangle holding the ink of a part of a picture (empty:
// none); `pixelAt`(x, y) gives the picture's pixels.
template <class PixelAt>
CRect InkBox(const CRect& part, const PixelAt& pixelAt) {
    return BoundsWhere(part, [&](int x, int y) { return IsInk(pixelAt(x, y)); });
}

// The ink of a whole page.
inline CRect PageInk(const gdi::Bitmap& page) {
    return InkBox(CRect(0, 0, page.Width(), page.Height()), [&](int x, int y) { return page.PixelAt(x, y); });
}

// A printed page turned a quarter, clockwise or the other way, written as a
// picture file (empty when the page cannot be read): a landscape label's
// lines run along the supply, down the page.
inline std::filesystem::path TurnedPage(const std::filesystem::path& file, bool clockwise) {
    std::string error;
    const auto page = gdi::LoadPicture(file, &error);
    if (!page) return {};
    const auto turned = gdi::Bitmap::Create(page->Height(), page->Width(), 32);
    for (int y = 0; y < page->Height(); ++y)
        for (int x = 0; x < page->Width(); ++x)
            turned->SetPixel(clockwise ? page->Height() - 1 - y : y, clockwise ? x : page->Width() - 1 - x,
                             page->PixelAt(x, y));
    const auto turnedFile = barcode_test_support::ScratchFolder() / (clockwise ? "turned-cw.png" : "turned-ccw.png");
    turned->WritePng(turnedFile);
    return turnedFile;
}

// The label's sheet on the screen: all that the label view paints besides
// its background (empty: none).
inline CRect LabelSheetOnScreen() {
    const CRect view(*app::ScreenRect(app::FindControl(nullptr, OVPanelLabel::kLabelViewId)));
    return BoundsWhere(view, [](int x, int y) {
        return app::Screen()->PixelAt(x, y) != ui_test_support::kLabelViewBackground;
    });
}

// The open label's size, in thousandths of an inch.
inline CSize LabelSize() {
    CSize label;
    GetEditorVInterface()->GetLabelSize(0, label, 0, 0, nullptr, 0);
    return label;
}

// The object's bounds as drawn lie on the open label as it prints, as it
// lies on the view: a landscape label with its length across, one of
// automatic length as long as its objects.
inline void ExpectOnLabel(VDrawObj* object) {
    CRect inside;
    VInterface* model = GetEditorVInterface();
    const CRect bounds = model->GetObjectBoundingRectWithPen(object, 0);
    inside.IntersectRect(bounds, CRect(CPoint(0, 0), renderbase::SeenSheetSize(model->Doc().Current())));
    EXPECT_EQ(inside, bounds) << "an object lies off the label: " << bounds.left << "," << bounds.top << " - "
                              << bounds.right << "," << bounds.bottom;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::StartOnPrinter(printer_));
        ui_test_support::StartFromFreshSettings();  // of the printer's device root
        ASSERT_TRUE(CLayoutdeskApp::InstallShippedLabelTypes());
        ASSERT_TRUE(CLayoutdeskApp::InstallShippedProgramData());
        app::Modules().AddProgram("Layoutdesk");
        app::AttachModules();
        ASSERT_TRUE(testsupport::ConnectToPrinter(printer_, link_));
        BeforeTheEditorStarts();
        window_.emplace();
        app_.m_pMainWnd = &*window_;
        window_->Create(CLayoutdeskDlg::kTemplateId, nullptr);
        screen_.RunUntilIdle();
    }
    // What the device holds when the editor starts, beyond what it ships with.
    virtual void BeforeTheEditorStarts() {}
    void TearDown() override {
        ui_test_support::ExpectNoScriptFailures(screen_);
        if (window_ && window_->GetSafeHwnd()) window_->DestroyWindow();
        screen_.RunUntilIdle();
        testsupport::EndProgram(window_, app_);
    }

    // Runs the action with the steps played into the popups it opens. A
    // popup the steps leave open (a refused value, a step that missed) is
    // closed by the quit that follows the last step, so the test fails
    // rather than hangs.
    void Play(std::vector<display::ScriptStep> steps, const std::function<void()>& action) {
        screen_.Attach(std::move(steps), {}, true);
        action();
        screen_.RunUntilIdle();
        MSG quit;
        const bool leftOpen = PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_FALSE(leftOpen) << "a popup stayed open after the last step";
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }
    // The same without the quit after the last step; a popup the steps
    // leave open still fails the test through the script's own checks.
    void PlayWithoutQuit(std::vector<display::ScriptStep> steps, const std::function<void()>& action) {
        screen_.Attach(std::move(steps), {}, false);
        action();
        screen_.RunUntilIdle();
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }

    // The editor ended and started again on the same printer, as after the
    // printer's restart: what it knows afterwards comes from what it kept.
    void RestartEditor() {
        window_->DestroyWindow();
        screen_.RunUntilIdle();
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // The old window took its printer object with it. As at the start,
        // the new one joins the printer before the window stands: a late
        // announcement of the supply would drop the selection of whatever
        // the test types first.
        window_.reset();
        ASSERT_TRUE(testsupport::ConnectToPrinter(printer_, link_));
        window_.emplace();
        app_.m_pMainWnd = &*window_;
        window_->Create(CLayoutdeskDlg::kTemplateId, nullptr);
        screen_.RunUntilIdle();
    }

    // The launcher's label type of that untranslated name.
    static std::optional<CProgramCommand> LabelType(const char16_t* name) {
        const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
        for (int i = 0; i < available.GetCount(); ++i)
            if (available[i].UntranslatedCommandName() == CString(name)) return available[i];
        return std::nullopt;
    }

    // Starts the label type of that untranslated name from the home page by
    // its launcher button, or through More Label Types when it has none;
    // then plays the steps into the popups it opens.
    void StartLabelType(const char16_t* name, std::vector<ScriptStep> steps) {
        const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
        int index = 0;
        while (index < available.GetCount() && available[index].UntranslatedCommandName() != CString(name)) ++index;
        ASSERT_LT(index, available.GetCount()) << "no label type";
        CString caption = available[index].ButtonText();
        caption.Replace(u"\r\n", u" ");
        int launcher = 0;
        for (int i = 0; i < PanelLauncher::kLauncherButtons; ++i) {
            const HWND button = app::FindControl(nullptr, PanelLauncher::kFirstLauncherId + i);
            CString text;
            if (button) CWnd::FromHandle(button)->GetWindowText(text);
            text.Replace(u"\r\n", u" ");
            if (text == caption) launcher = PanelLauncher::kFirstLauncherId + i;
        }
        if (launcher == 0) {
            ASSERT_LT(index, int(std::size(PopupLabelTypes::kGridIds)));
            steps.insert(steps.begin(), TapOn(PopupLabelTypes::kGridIds[index]));
        }
        const int first = launcher ? launcher : PanelLauncher::kMoreLabelTypesId;
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(first)); });
    }
    // Menu > Setup > Localization > the language list's entry (0 English,
    // 1 German) > OK, then the steps (the answers to what the change asks).
    static constexpr int kEnglish = 0;
    static constexpr int kGerman = 1;
    void ChooseLanguage(int entry, const std::vector<ScriptStep>& then = {}) {
        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                                         TapOn(OVListBox::kFirstButtonId + entry), TapOn(IDOK)};
        steps.insert(steps.end(), then.begin(), then.end());
        FromMenu(std::move(steps));
    }
    // Places in the barcode popup's list of symbologies.
    static constexpr int kCode128Place = 1;
    static constexpr int kQrCodePlace = 5;
    // The barcode popup's steps for a barcode of the symbology at that
    // place of its list, holding the data.
    static std::vector<ScriptStep> BarcodeSteps(int place, const std::u16string& data) {
        return {TapOn(OVListBox::kFirstButtonId + place), Type(data), TapOn(IDOK)};
    }
    // The object panel's Barcode, then the steps into the popups it opens.
    void AddBarcode(std::vector<ScriptStep> steps) {
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        Settle();
    }
    // Menu, then the steps into the popups it opens.
    void FromMenu(std::vector<ScriptStep> steps) {
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }
    // Menu > Size & Orientation: the orientation's button when one is given
    // (PopupLabelOptions::kPortraitId, kLandscapeId), Set Label Width > Set
    // Custom Width with the width when one is given, then Fixed Length with
    // the length, OK.
    void SetFixedLength(const std::u16string& length, const std::u16string& customWidth = {}, int orientation = 0) {
        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0)};
        if (orientation) steps.push_back(TapOn(orientation));
        if (!customWidth.empty())
            steps.insert(steps.end(), {TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                                       TapOn(PopupLabelWidth::kCustomModeId), Type(customWidth), TapOn(IDOK),
                                       WaitMs(10)});
        steps.insert(steps.end(), {TapOn(PopupLabelOptions::kFixedId), Type(length), TapOn(IDOK)});
        FromMenu(std::move(steps));
    }
    // Menu > Size & Orientation > Portrait > OK on the home page: new
    // labels lie portrait, as wide as the supply and as long as their data.
    // For a test that needs some label and reads its screen and its page
    // the way a portrait label lies, its lines running across the supply.
    void NewLabelsPortrait() {
        ASSERT_TRUE(window_->OnHomePage());
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kPortraitId), TapOn(IDOK)});
        ASSERT_TRUE(window_->OnHomePage());
    }
    // Changes every barcode of the label saved as `name` in the person's
    // labels folder, as a label file made elsewhere could have it, and opens
    // the file again through Open File (the newest file comes first).
    void ReopenWithBarcodesEdited(const std::u16string& name, const std::function<void(nlohmann::json&)>& edit) {
        const std::filesystem::path file =
            platform::ToHostPath(app::ToUtf8((OrviaSettings()->MyLabelsFolder + name + u".lbl").Str()));
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        auto label = nlohmann::json::parse(in);
        in.close();
        bool changed = false;
        for (auto& object : label["objects"])
            if (object.contains("barcode")) edit(object["barcode"]), changed = true;
        ASSERT_TRUE(changed) << label.dump(1);
        std::ofstream(file) << label.dump();
        Home();
        FromMenu({TapOn(OVMainMenu::kOpenFile), WaitMs(10), TapOn(OVListBox::kFirstButtonId)});
        ASSERT_FALSE(window_->OnHomePage());
    }
    // Home, leaving the label unsaved.
    void Home() {
        if (GetEditorVInterface()->IsDocumentModified())
            PlayWithoutQuit({WaitMs(10), TapOn(IDNO)}, [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
        else
            screen_.Run(TapOn(OVMenuBar::kHomeButtonId));
    }

    std::string StatusText() {
        CString text;
        window_->StatusBar()->GetDlgItem(OVStatusBar::kCaptionId)->GetWindowText(text);
        return app::ToUtf8(text.Str());
    }
    // What a control of the screen shows.
    std::u16string ControlText(int id) {
        CString text;
        if (HWND control = app::FindControl(nullptr, id)) CWnd::FromHandle(control)->GetWindowText(text);
        return text.Str();
    }
    // The text panel's Size readout, in points.
    int SizeReadout() { return std::atoi(app::ToUtf8(ControlText(PanelText::kSizeId)).c_str()); }
    // The text panel's Size up or down pressed until it greys or the
    // readout stays, or Size down reaches that size.
    void PressSize(int button, int downTo = 0) {
        for (int i = 0; i < 60 && ::IsWindowEnabled(app::FindControl(nullptr, button)); ++i) {
            const int before = SizeReadout();
            screen_.Run(TapOn(button));
            Settle();
            if (SizeReadout() == before || (button == PanelText::kReduceId && SizeReadout() <= downTo)) break;
        }
    }
    // Prints the open label through the print popup and reads the page.
    std::shared_ptr<gdi::Bitmap> Print() {
        const auto before = printer_.PrintedPictures();
        PlayWithoutQuit({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() > before.size(); }))
            << printer_.Launcher().Output();
        for (const auto& picture : printer_.PrintedPictures()) {
            if (std::find(before.begin(), before.end(), picture) != before.end()) continue;
            std::string error;
            auto page = gdi::LoadPicture(picture, &error);
            EXPECT_TRUE(page) << error;
            lastPrinted_ = picture;
            return page;
        }
        return nullptr;
    }
    // Until the refresh that follows a change, and the placeholder it may
    // bring, have come.
    void Settle() {
        screen_.RunUntilIdle();
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return !window_->RefreshPending() && !PanelObject::PlaceholderDue();
        }));
    }
    // The selection's panel of that template, reached by the object panels'
    // next arrow.
    void ShowSelectionPanel(int templateId) {
        for (int i = 0; i < 5 && window_->Controls()->GetActivePanelID() != templateId; ++i) {
            screen_.Run(display::steps::TapOn(OVNavPanel::kNextButtonId));
            Settle();
        }
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), templateId);
    }
    // Where the label view shows the object on the screen.
    static CRect OnScreen(VDrawObj* object) {
        VInterface* model = GetEditorVInterface();
        const CRect bounds = model->GetObjectBoundingRectWithPen(object, 0);
        POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
        model->LogToDevice(corners, 2);
        CRect shown(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        model->GetParentWnd()->ClientToScreen(&shown);
        return shown;
    }
    // A tap on the middle of the object as the label view shows it.
    void TapObject(VDrawObj* object) {
        const CPoint centre = OnScreen(object).CenterPoint();
        screen_.Tap(centre.x, centre.y);
        Settle();
    }

    testsupport::LaunchedPrinter printer_;
    // The picture file of the page Print read last.
    std::filesystem::path lastPrinted_;
    display::HeadlessScreen screen_;
    CLayoutdeskApp app_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    std::optional<CLayoutdeskDlg> window_;
};

}  // namespace layoutdesk_test
