// A picture grid's page of twelve thumbnails made from PNG files (the cells
// rebuilt and the first page filled, then drawn), and a full-screen redraw
// of a popup standing over a dimmed main window.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/cimage.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "ovcontrols/fader.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_category_list.h"
#include "ovcontrols/popup_under_construction.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = PRINTER_SOURCE_DIR;

// A device root with the control library's resources and a picture folder
// "Graphics\Buttons" of 24 PNG files.
struct Setting {
    // Fills the device root that the members have already set up: the resources of both modules
    // are copied before AttachModules runs, then the pictures are copied under new names.
    Setting() {
        for (const char* module : {"OVControls", "OVBitmaps"}) {
            const fs::path from = kSource / (std::string(module) + "/resources/" + module);
            fs::create_directories(app::ResourceRoot() / module);
            fs::copy(from, app::ResourceRoot() / module, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        app::AttachModules();
        const fs::path folder = root / "Windows/Graphics/Buttons";
        fs::create_directories(folder);
        int n = 0;
        for (const auto& entry : fs::directory_iterator(kSource / "OVBitmaps/resources/OVBitmaps/images")) {
            if (n == 24) break;
            // The numbers run from 10 to 33, so all names have two digits and sort in number
            // order. n is raised here, which is why the next line subtracts 1 to list the same
            // name.
            fs::copy_file(entry.path(), folder / ("picture " + std::to_string(10 + n++) + ".png"));
            files.Add(CString(("picture " + std::to_string(10 + n - 1) + ".png").c_str()));
        }
    }
    // The body runs before the members are destroyed, so the modules detach while the screen and
    // the device root still exist.
    ~Setting() { app::DetachModules(); }

    // Declared first, so it is made before the screen and removed after it.
    testsupport::DeviceRootFolder root{"benchovcontrols"};
    display::HeadlessScreen screen;
    CStringArray files;
};

// The full-screen main window, dimmed under popups.
class FadedMain : public CEMainWnd {
public:
    FadedMain() : CEMainWnd(0, true, nullptr) {
        app::DialogTemplate screen;
        screen.size = CSize(534, 296);
        screen.style = WS_POPUP | WS_VISIBLE;
        CreateIndirect(screen, nullptr);
        BackColor(RGB(51, 51, 51));
        // The fader is created last because it takes this window, already created, as its owner.
        fader.Create(this);
    }
    using CEControl::Enabled;
    // Hands every change to the fader code together with this window's own disableCount.
    // Overriding one overload hides the others, so the using line above keeps them callable.
    void Enabled(bool enable) override { OVBackgroundFader::OwnerEnabled(*this, fader, disableCount, enable); }

    OVBackgroundFader fader;
    int disableCount = 0;
};

// The grid's callback for making a thumbnail; the number passed is ignored, and any result but
// S_OK counts as a failure.
bool LoadThumbnail(const CString& path, int, CImage* image) { return image->Load(path) == S_OK; }

void BM_GraphicsListPageOfTwelveThumbnails(benchmark::State& state) {
    Setting setting;
    FadedMain main;
    OVPanelGraphicsList grid(80, OVPanelGraphicsList::kTemplateId, &main, 0);
    grid.Create(OVPanelGraphicsList::kTemplateId, &main);
    grid.MoveWindow(0, 0, 400, 300);  // 4 x 3 cells of 80 pixels
    grid.ThumbnailMaker(&LoadThumbnail);
    // Together with the category name "Buttons" this leads to the folder Setting filled.
    grid.SetCategoryDir(CString(u"\\Windows\\Graphics\\"));
    for (auto _ : state) {
        grid.SetCategory(CString(u"Buttons"), setting.files, true);
        // Handles the pending work inside the timed loop, so the drawing is measured and not just
        // the call that sets the category.
        setting.screen.RunUntilIdle();
    }
    // A grid of another size would measure a different amount of work, so the run is then marked
    // as failed.
    if (grid.PageLength() != 12) state.SkipWithError("the grid does not hold 12 cells");
    grid.DestroyWindow();
    main.DestroyWindow();
}
BENCHMARK(BM_GraphicsListPageOfTwelveThumbnails)->Unit(benchmark::kMillisecond);

void BM_FullRedrawOfAPopupOverADimmedMainWindow(benchmark::State& state) {
    Setting setting;
    FadedMain main;
    OVBackButton back;
    OVOKButton ok;
    back.CreateResizable(CRect(10, 400, 85, 467), &main, 1, true);
    ok.CreateResizable(CRect(715, 400, 790, 467), &main, 2, true);
    PopupUnderConstruction popup(nullptr);
    popup.Create(PopupUnderConstruction::kTemplateId, popup.m_pParentWnd);
    // Lets the first drawing finish before timing starts, and before the check that the fader is
    // showing.
    setting.screen.RunUntilIdle();
    if (!main.fader.Visible()) state.SkipWithError("the main window is not dimmed");
    for (auto _ : state) {
        // Main window, fader, popup and the popup's two controls are each marked for repainting;
        // the painting itself happens in RunUntilIdle.
        main.Invalidate();
        main.fader.Invalidate();
        popup.Invalidate();
        for (CWnd* control : {popup.GetDlgItem(IDOK), popup.GetDlgItem(PopupUnderConstruction::kTitleId)})
            control->Invalidate();
        setting.screen.RunUntilIdle();
    }
    // The popup goes first, while the main window it stands over still exists.
    popup.DestroyWindow();
    main.DestroyWindow();
}
BENCHMARK(BM_FullRedrawOfAPopupOverADimmedMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
