// The whole look on the headless screen: a full-screen main window with
// themed buttons, statics, edits, a paged list and the picture grid, then a
// popup that dims it. The screenshots go to the test's working folder
// (showcase_main.png, showcase_popup.png) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cimage.h"
#include "ovcontrols/fader.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_category_list.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_static.h"
#include "ovcontrols/popup_under_construction.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace {

namespace fs = std::filesystem;
using ovcontrols_test::Bind;
using ovcontrols_test::BindButton;
using ovcontrols_test::ScreenRect;

// A main window that dims itself under popups, as the program's does.
class FadedMain : public CEMainWnd {
public:
    FadedMain() : CEMainWnd(0, true, nullptr) {}
    // Opens a window that is visible from the start and attaches the fader last, because the fader
    // takes this window as its owner. The template size is in dialog units, not pixels: 534 wide
    // here, while the test below places buttons as far right as x = 790.
    void Open() {
        app::DialogTemplate screen;
        screen.size = CSize(534, 296);
        screen.style = WS_POPUP | WS_VISIBLE;
        CreateIndirect(screen, nullptr);
        BackColor(OrviaSettings()->Theme.PanelBackColor);
        fader.Create(this);
    }
    using CEControl::Enabled;
    // Hands each enable or disable to the fader together with this window's own count. The using
    // line above is needed because an override hides the other overloads of the same name in the
    // base class, such as the getter.
    void Enabled(bool enable) override { OVBackgroundFader::OwnerEnabled(*this, fader, disableCount, enable); }

    OVBackgroundFader fader;
    int disableCount = 0;
};

// Takes screen coordinates and reads what has been painted so far, so callers run the screen until
// idle first.
COLORREF At(int x, int y) { return app::Screen()->PixelAt(x, y); }

// Thumbnails: the picture file itself, loaded at its size.
bool LoadThumbnail(const CString& path, int, CImage* image) { return image->Load(path) == S_OK; }

class Showcase : public ::testing::Test {
protected:
    // The members are built before this body runs, so the device folder and the screen already
    // exist when the resources are copied. The copying comes before the modules are attached and
    // the bitmap library is loaded.
    Showcase() {
        const fs::path source(PRINTER_SOURCE_DIR);
        ovcontrols_test::CopyResources("OVControls", source / "OVControls/resources/OVControls");
        ovcontrols_test::CopyResources("OVBitmaps", source / "OVBitmaps/resources/OVBitmaps");
        app::AttachModules();
        bitmaps = LoadLibrary(u"OVBitmaps.dll");
        // A picture folder: the bitmap library's pictures as one category.
        fs::create_directories(root / "Windows/Graphics/Buttons");
        // The iterator does not go into subfolders and copy_file does not copy a folder, so the
        // images folder must hold plain files only.
        for (const auto& entry : fs::directory_iterator(source / "OVBitmaps/resources/OVBitmaps/images"))
            fs::copy_file(entry.path(), root / "Windows/Graphics/Buttons" / entry.path().filename());
    }
    // Undoes the constructor in reverse: the library goes before the modules are detached, and
    // only then do the screen and the folder go.
    ~Showcase() override {
        FreeLibrary(bitmaps);
        app::DetachModules();
    }

    testsupport::DeviceRootFolder root{"showcase"};
    display::HeadlessScreen screen;
    HINSTANCE bitmaps = nullptr;
};

TEST_F(Showcase, AMainWindowOfEveryControlAndAPopupDimmingIt) {
    // Checked here because gtest's ASSERT macros cannot be used in a constructor.
    ASSERT_NE(bitmaps, nullptr);
    FadedMain main;
    main.Open();

    // The controls are declared after the main window, so C++ destroys these objects before it.
    OVStaticTitle title;
    OVStaticHeader header;
    OVStatic label;
    OVEdit edit;
    OVPasswordEntry password;
    OVBackButton back;
    OVOKButton ok;
    OVCancelButton cancel;
    OVCheckBox box;
    OVGroupBox group;
    Bind(title, main, u"Static", CRect(10, 5, 400, 35), 1, WS_CHILD | WS_VISIBLE, u"Themed controls");
    Bind(group, main, u"Static", CRect(10, 40, 260, 300), 2, WS_CHILD | WS_VISIBLE, u"Entries");
    Bind(header, main, u"Static", CRect(20, 60, 250, 85), 3, WS_CHILD | WS_VISIBLE, u"Label name");
    Bind(edit, main, u"Edit", CRect(20, 90, 250, 125), 4, WS_CHILD | WS_VISIBLE, u"Pipe 12");
    Bind(label, main, u"Static", CRect(20, 135, 250, 160), 5, WS_CHILD | WS_VISIBLE, u"Passcode");
    Bind(password, main, u"Edit", CRect(20, 165, 250, 200), 6, WS_CHILD | WS_VISIBLE, u"123456");
    Bind(box, main, u"Button", CRect(20, 215, 250, 250), 7, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, u"Print frame");
    BindButton(back, main, CRect(10, 400, 85, 467), 8);
    BindButton(cancel, main, CRect(620, 400, 695, 467), IDCANCEL);
    BindButton(ok, main, CRect(715, 400, 790, 467), IDOK);
    back.Text(u"Back");
    cancel.Text(u"Cancel");
    ok.Text(u"OK");

    OVListBox list(OVListBox::kTemplateId, &main, 0);
    list.Create(OVListBox::kTemplateId, &main);
    // MoveWindow takes a width and a height, where the CRects above take right and bottom edges.
    // The columns keep gaps of 10: the group ends at 260, the list covers 270 to 470 and the grid
    // 480 to 790.
    list.MoveWindow(270, 40, 200, 289);
    CStringArray items;
    // One letter for each number: 1 gives "Category A" and 20 gives "Category T".
    for (int i = 1; i <= 20; ++i) items.Add(CString((u"Category " + std::u16string(1, char16_t(u'A' + i - 1))).c_str()));
    list.Items(items, false);
    list.SelectedIndex(2, false);
    list.Visible(true);

    OVPanelGraphicsList grid(70, OVPanelGraphicsList::kTemplateId, &main, 0);
    grid.Create(OVPanelGraphicsList::kTemplateId, &main);
    grid.MoveWindow(480, 40, 310, 289);
    grid.ThumbnailMaker(&LoadThumbnail);
    grid.ShowFileNames(true);
    grid.SetCategoryDir(CString(u"\\Windows\\Graphics\\"));
    CStringArray files;
    for (const auto& entry : fs::directory_iterator(root / "Windows/Graphics/Buttons"))
        files.Add(CString(entry.path().filename().u16string().c_str()));
    // A directory iterator gives its entries in no fixed order, so the names are sorted to keep
    // the screenshot the same from run to run.
    CSortStringArray sorted;
    sorted.Copy(files);
    sorted.Sort();
    grid.SetCategory(CString(u"Buttons"), sorted, false);

    screen.RunUntilIdle();
    const fs::path shots = fs::current_path();
    ASSERT_TRUE(screen.Shot(shots / "showcase_main.png"));
    const COLORREF panel = OrviaSettings()->Theme.PanelBackColor;
    // This point is bare panel: left of the group at x = 10, below its end at y = 300 and above
    // the buttons at y = 400.
    EXPECT_EQ(At(5, 350), panel);

    PopupUnderConstruction popup(nullptr);
    popup.Create(PopupUnderConstruction::kTemplateId, popup.m_pParentWnd);
    screen.RunUntilIdle();
    ASSERT_TRUE(screen.Shot(shots / "showcase_popup.png"));
    EXPECT_TRUE(main.fader.Visible());
    // Dimming halves each channel with integer division, so the default panel of 51, 51, 51 turns
    // into 25, 25, 25.
    EXPECT_EQ(At(5, 350), RGB(GetRValue(panel) / 2, GetGValue(panel) / 2, GetBValue(panel) / 2));
    const CRect inside = ScreenRect(popup);
    // The popup's own colour must show at full strength, which proves that it lies above the
    // dimming.
    EXPECT_EQ(At(inside.left + 5, inside.top + 5), OrviaSettings()->Theme.PopupBackColor);
    popup.DestroyWindow();
    screen.RunUntilIdle();
    EXPECT_FALSE(main.fader.Visible());
    EXPECT_EQ(At(5, 350), panel);
    // The window is closed by hand while the control objects bound to it are still alive.
    main.DestroyWindow();
}

}  // namespace
