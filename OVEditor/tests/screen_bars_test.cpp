// The editor screen's menu bar, main menu and status bar, on the editor's
// main window.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/messages.h"
#include "app/window_api.h"
#include "display/script.h"
#include "hostlayer/ce_resizer.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/popup_help_info.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/popup_import.h"
#include "renderbase/label.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::WaitMs;
using hostlayer::PrinterState;
using oveditor_test::Utf8;

// The import popup's title.
constexpr int kImportTitle = 9291;

// An image source can hold something other than a resource id. Such an image gives 0, which
// matches none of the ids expected in these tests, so it shows up as a failed comparison and not
// as an exception.
UINT ImageId(const widgetset::ImageSource& image) {
    const UINT* id = std::get_if<UINT>(&image);
    return id ? *id : 0;
}

// The order is normal, down, disabled; the tables below fill it by position.
struct Faces {
    UINT normal, down, disabled;
};

// All three faces are compared even when the first differs. A failure is reported at the lines in
// here, so callers name the button with a trace first.
void ExpectFaces(const CEThreeStateButton& button, const Faces& faces) {
    EXPECT_EQ(ImageId(button.Image(CEThreeStateButton::kStateNormal)), faces.normal);
    EXPECT_EQ(ImageId(button.Image(CEThreeStateButton::kStateDown)), faces.down);
    EXPECT_EQ(ImageId(button.Image(CEThreeStateButton::kStateDisabled)), faces.disabled);
}

// The window is not opened here, because some tests must change the window or the settings file
// before it is created.
class ScreenBars : public oveditor_test::EditorTest {};

// --- menu bar ---

TEST_F(ScreenBars, MenuBarButtonsTakeTheirFacesAndPlaces) {
    auto& window = OpenMainWindow();
    OVMenuBar& bar = *window.MenuBar();
    const OVSettings* settings = OrviaSettings();
    EXPECT_EQ(ImageId(bar.BackgroundImage()), 5043u);
    // The case holds a reference to the button itself, so the table is valid only while the window
    // and its bar exist. One alignment serves both the text and the image.
    struct Case {
        const char* name;
        OVThreeStateButton& button;
        Faces faces;
        CRect bounds;
        CEControl::Alignment_t alignment;
    };
    const Case cases[] = {
        {"menu", bar.MenuButton(), {5062, 5063, 5061}, settings->MenuBarCaptionRect, CEControl::ALIGN_CENTER},
        {"print", bar.PrintButton(), {5052, 5047, 5048}, settings->MenuBarRightButtonsRect, CEControl::ALIGN_RIGHT},
        {"home", bar.HomeButton(), {5049, 5050, 5051}, settings->MenuBarLeftButtonsRect, CEControl::ALIGN_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFaces(c.button, c.faces);
        EXPECT_EQ(c.button.Bounds(), c.bounds);
        EXPECT_EQ(c.button.TextAlignment(), c.alignment);
        EXPECT_EQ(c.button.ImageAlignment(), c.alignment);
    }
    EXPECT_EQ(bar.MenuButton().ForeColor(), settings->Theme.MainMenuButtonTextColor);
    EXPECT_EQ(bar.MenuButton().DownTextColor(), settings->Theme.MainMenuButtonDownTextColor);
    EXPECT_EQ(bar.MenuButton().DisabledTextColor(), settings->Theme.MainMenuButtonDisabledTextColor);
}

// Home follows the program's flag alone. Print is usable when the program allows it or a job can
// be cancelled, and the menu button is off only during a preview. The last case shows that the
// three are independent: Home off, Print on because of the job, menu off because of the preview.
TEST_F(ScreenBars, MenuBarFollowsThePreviewThePrinterAndTheProgram) {
    auto& window = OpenMainWindow();
    OVMenuBar& bar = *window.MenuBar();
    struct Case {
        bool home, print, cancellableJob, preview;
        bool homeOn, printOn, menuOn;
    };
    const Case cases[] = {
        {true, true, false, false, true, true, true},
        {false, false, false, false, false, false, true},
        // A job that may be cancelled keeps Print usable.
        {true, false, true, false, true, true, true},
        {true, true, false, true, true, true, false},
        {false, false, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.home << c.print << c.cancellableJob << c.preview);
        window.enableHome = c.home;
        window.printEnabled = c.print;
        link->SetValues([&](PrinterState& s) {
            // The queue holds a job in every case and only the active jobs vary. The second case
            // therefore shows that a queued job alone does not enable Print.
            s.printQueue = 1;
            s.activeJobs = c.cancellableJob ? 1 : 0;
        });
        // This call has to come after the flags and printer values are set, since the bar takes
        // them over when it is refreshed.
        window.DoingPrintPreview(c.preview);  // brings the screen parts up to date
        EXPECT_EQ(bar.HomeButton().Enabled(), c.homeOn);
        EXPECT_EQ(bar.PrintButton().Enabled(), c.printOn);
        EXPECT_EQ(bar.MenuButton().Enabled(), c.menuOn);
    }
}

// --- main menu ---

class MainMenu : public ScreenBars {
protected:
    // Runs the menu with the steps; its result.
    INT_PTR RunMenu(std::vector<display::ScriptStep> steps) {
        OVMainMenu menu(&*main);
        // The steps must be attached before DoModal, which returns only once the menu has closed;
        // they run while it is open.
        screen.Attach(std::move(steps), {}, false);
        const INT_PTR result = menu.DoModal();
        // A step that fails does not change the menu's result, so the failures are checked on
        // their own.
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        return result;
    }
};

// An action button ends the menu with 1, whatever the action does. Info and Import open popups in
// place of a recorded call: their extra steps check that the popup is visible and cancel it, and
// the result is still 1.
TEST_F(MainMenu, EachButtonAsksTheProgramAndTheMenuCloses) {
    auto& window = OpenMainWindow();
    struct Case {
        int button;
        std::vector<std::string> calls;
        std::vector<display::ScriptStep> more;  // steps in what the action opens
    };
    // Calls are compared by their whole text, so the space at the end of the DoOpenFile entry
    // counts.
    const Case cases[] = {
        {OVMainMenu::kNewFile, {"DoNewFile"}, {}},
        {OVMainMenu::kOpenFile, {"DoOpenFile "}, {}},
        {OVMainMenu::kSaveFile, {"DoSaveFile"}, {}},
        {OVMainMenu::kDeleteFile, {"DoDeleteFile"}, {}},
        {OVMainMenu::kLabelButton0, {"DoLabelButton 0"}, {}},
        {OVMainMenu::kLabelButton1, {"DoLabelButton 1"}, {}},
        {OVMainMenu::kLabelButton2, {"DoLabelButton 2"}, {}},
        {OVMainMenu::kSetup, {"DoPreferencesSetup"}, {}},
        {OVMainMenu::kMoreTools, {"DoMoreOptions"}, {}},
        {OVMainMenu::kHome, {"DoHomeButton"}, {}},
        {OVMainMenu::kInfo, {}, {Is(PopupInfo::kApplicationBoxId, "visible", true), TapOn(IDCANCEL)}},
        {OVMainMenu::kImport, {}, {Is(kImportTitle, "visible", true), TapOn(IDCANCEL)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        window.calls.clear();
        std::vector<display::ScriptStep> steps{WaitMs(10), TapOn(c.button)};
        steps.insert(steps.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(RunMenu(steps), 1);
        std::vector<std::string> calls;
        // Opening the menu sets up its label buttons, which is recorded too but is not part of the
        // action. Only calls that begin with that name are dropped; any other unexpected call
        // stays in the list and fails the comparison.
        for (const auto& call : window.calls)
            if (call.rfind("SetupLabelButton", 0) != 0) calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
    }

    // Cancel closes without an action.
    window.calls.clear();
    // IDCANCEL and not 1 comes back, so a caller can tell a cancelled menu from a chosen action.
    // The actions the window records in the table above start with Do, which makes that prefix
    // enough to show that none ran.
    EXPECT_EQ(RunMenu({WaitMs(10), TapOn(IDCANCEL)}), IDCANCEL);
    EXPECT_EQ(window.CallsOf("Do"), std::vector<std::string>{});
}

// On a label made from a template, New does not reach DoNewFile. One command is posted to the
// editor instead, carrying the last template folder so that the selector opens there. The menu
// closes with 1 as for other actions.
TEST_F(MainMenu, NewFileOnATemplateLabelOpensTheTemplateSelectorInItsFolder) {
    auto& window = OpenMainWindow();
    window.CurLabelIsFromTemplate(true);
    OrviaSettings()->LastTemplateFolder = u"\\Store\\Templates\\Pipes";
    EXPECT_EQ(RunMenu({WaitMs(10), TapOn(OVMainMenu::kNewFile)}), 1);
    EXPECT_EQ(window.CallsOf("DoNewFile"), std::vector<std::string>{});
    ASSERT_EQ(window.CallsOf("PostEditorCommand").size(), 1u);
    EXPECT_EQ(window.lastCommand.Command(), CProgramCommand::RUN_TEMPLATE_SELECTOR);
    EXPECT_EQ(Utf8(window.lastCommand.CommandString()), "\\Store\\Templates\\Pipes");
    // The folder is emptied again so that the settings do not keep this test's path.
    OrviaSettings()->LastTemplateFolder.Empty();
}

// The program's count decides how many label buttons are set up and shown, from the first on. The
// menu has three of them, so a count of 5 gives the same result as 3.
TEST_F(MainMenu, LabelButtonsShowAndActOnlyAsTheProgramSetsThemUp) {
    auto& window = OpenMainWindow();
    struct Case {
        int count;
        bool visible[3];
    };
    const Case cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {3, {true, true, true}},
                          {5, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        window.labelButtons = c.count;
        window.calls.clear();
        OVMainMenu menu(&window);
        // The menu is created without a modal loop here, so the test can inspect and touch it
        // while it is open. The tests below that look at the menu do the same and must destroy it
        // themselves.
        menu.Create(OVMainMenu::kTemplateId, &window);
        screen.RunUntilIdle();
        // Set-up calls are expected for exactly the visible buttons and in their order; a call for
        // a hidden button would make the lists differ.
        std::vector<std::string> setUp;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bool(menu.LabelButton(i).IsWindowVisible()), c.visible[i]) << i;
            if (c.visible[i]) setUp.push_back("SetupLabelButton " + std::to_string(i));
        }
        EXPECT_EQ(window.CallsOf("SetupLabelButton"), setUp);
        // A label button that was not set up does nothing when touched,
        // even once shown.
        for (int i = 0; i < 3; ++i) {
            if (c.visible[i]) continue;
            // A hidden button cannot be touched, so it is forced into sight first. What is tested
            // is that showing it does not make it work.
            menu.LabelButton(i).Visible(true);
            screen.RunUntilIdle();
            // The tap needs screen coordinates, so the centre is taken from the window's place on
            // the screen and not from the button's bounds in the menu.
            const auto rect = app::ScreenRect(menu.LabelButton(i).m_hWnd);
            screen.Tap((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
        }
        EXPECT_EQ(window.CallsOf("DoLabelButton"), std::vector<std::string>{});
        // A working label button closes the menu, so a menu still open is the second sign, beside
        // the empty call list, that the touch was ignored.
        EXPECT_TRUE(::IsWindow(menu.m_hWnd)) << "the menu is still open";
        // Each case builds its own menu. The old one is destroyed and its messages are worked off
        // before the object goes out of scope and the next is created.
        menu.DestroyWindow();
        screen.RunUntilIdle();
    }
}

// What the program does not offer appears in two ways: Save and the first label button stay in
// place but are disabled, while setup, more tools and import are hidden. The home page disables
// Home and the second label button and leaves the third usable.
TEST_F(MainMenu, EnabledAndShownAsTheProgramSays) {
    auto& window = OpenMainWindow();
    struct Case {
        const char* name;
        bool homePage, save, firstLabel, setup, moreTools, import;
    };
    const Case cases[] = {
        {"all", false, true, true, true, true, true},
        {"home page", true, true, true, true, true, true},
        {"nothing offered", false, false, false, false, false, false},
        {"home page, first label button off", true, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are set before the menu is created because nothing in the test refreshes it
        // afterwards.
        window.onHomePage = c.homePage;
        window.enableSave = c.save;
        window.enableFirstLabelButton = c.firstLabel;
        window.showPreferences = c.setup;
        window.showMoreOptions = c.moreTools;
        window.showImport = c.import;
        OVMainMenu menu(&window);
        menu.Create(OVMainMenu::kTemplateId, &window);
        screen.RunUntilIdle();
        // The window functions return an int where any nonzero value means true. Turning it into a
        // bool makes the comparison with the flags exact.
        auto enabled = [&](int id) { return bool(menu.GetDlgItem(id)->IsWindowEnabled()); };
        auto shown = [&](int id) { return bool(menu.GetDlgItem(id)->IsWindowVisible()); };
        EXPECT_EQ(enabled(OVMainMenu::kLabelButton1), !c.homePage);
        EXPECT_EQ(enabled(OVMainMenu::kHome), !c.homePage);
        EXPECT_TRUE(enabled(OVMainMenu::kLabelButton2));
        EXPECT_EQ(enabled(OVMainMenu::kLabelButton0), c.firstLabel);
        EXPECT_EQ(enabled(OVMainMenu::kSaveFile), c.save);
        EXPECT_EQ(shown(OVMainMenu::kSetup), c.setup);
        EXPECT_EQ(shown(OVMainMenu::kMoreTools), c.moreTools);
        EXPECT_EQ(shown(OVMainMenu::kImport), c.import);
        // These four buttons depend on none of the flags, so they must be shown and usable even in
        // the case where nothing is offered.
        for (int id : {OVMainMenu::kNewFile, OVMainMenu::kOpenFile, OVMainMenu::kDeleteFile, OVMainMenu::kInfo}) {
            EXPECT_TRUE(shown(id)) << id;
            EXPECT_TRUE(enabled(id)) << id;
        }
        menu.DestroyWindow();
        screen.RunUntilIdle();
    }
}

TEST_F(MainMenu, ButtonsShowTheirFacesWithTheTextAtTheBottom) {
    auto& window = OpenMainWindow();
    OVMainMenu menu(&window);
    menu.Create(OVMainMenu::kTemplateId, &window);
    screen.RunUntilIdle();
    struct Case {
        int id;
        Faces faces;
    };
    const Case cases[] = {
        {OVMainMenu::kNewFile, {5081, 5082, 5083}},      {OVMainMenu::kOpenFile, {5084, 5085, 5086}},
        {OVMainMenu::kSaveFile, {5087, 5088, 5077}},     {OVMainMenu::kDeleteFile, {5078, 5079, 5080}},
        {OVMainMenu::kLabelButton0, {5147, 5146, 5145}}, {OVMainMenu::kLabelButton1, {5144, 5143, 5142}},
        {OVMainMenu::kLabelButton2, {5138, 5137, 5136}}, {OVMainMenu::kSetup, {5075, 5076, 5074}},
        {OVMainMenu::kMoreTools, {5132, 5131, 5130}},    {OVMainMenu::kInfo, {5141, 5140, 5139}},
        {OVMainMenu::kImport, {5135, 5134, 5133}},       {OVMainMenu::kHome, {5150, 5149, 5148}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* button = dynamic_cast<CEThreeStateButton*>(menu.GetDlgItem(c.id));
        // The menu returns a plain window, which may be missing or of another class. The test
        // stops here in that case, as the next lines use the pointer.
        ASSERT_NE(button, nullptr);
        ExpectFaces(*button, c.faces);
        EXPECT_TRUE(button->BottomJustified());
    }
    EXPECT_EQ(menu.HelpHeader(), 9256);
    EXPECT_EQ(menu.HelpBody(), 9257);
    menu.DestroyWindow();
}

TEST_F(MainMenu, DividerLinesPartTheColumnsAndTheBottomRow) {
    auto& window = OpenMainWindow();
    OVMainMenu menu(&window);
    menu.Create(OVMainMenu::kTemplateId, &window);
    // The whole menu is marked for repainting, and the run that follows paints it; the pixels read
    // below come from that finished picture.
    menu.Invalidate(TRUE);
    screen.RunUntilIdle();
    const COLORREF line = OrviaSettings()->Theme.PopupBorderColor;
    const COLORREF back = menu.BackColor();
    // With equal colours a probe could not tell a line from the background, so the test would
    // prove nothing.
    ASSERT_NE(line, back);
    CRect client;
    menu.GetClientRect(&client);
    // A point of the menu's client area on the screen.
    auto pixel = [&](int x, int y) {
        // The surface covers the whole screen, so a point in the menu has to be moved by the
        // menu's position before it is read.
        POINT at{x, y};
        menu.ClientToScreen(&at);
        return screen.Surface().PixelAt(at.x, at.y);
    };
    // The positions are given in layout units and scaled to the actual screen, so that the probes
    // meet the lines at other screen sizes too.
    const int x1 = CEResizer::XToActual(154), x2 = CEResizer::XToActual(308), y = CEResizer::YToActual(356);
    // The lines must fall inside the client area; otherwise the probes would read pixels that do
    // not belong to the menu.
    ASSERT_LT(x2, client.right);
    ASSERT_LT(y, client.bottom);
    struct Probe {
        const char* where;
        int x, y;
        COLORREF colour;
    };
    // The column lines are probed halfway down to the row line, and the row line near both ends to
    // show that it spans the menu. Four pixels below it the first column line must have ended.
    const Probe probes[] = {
        {"first column line", x1, y / 2},       {"second column line", x2, y / 2},
        {"row line, left", 2, y},               {"row line, right", client.right - 2, y},
        {"no column line below the row line", x1, y + 4}, {"beside the first line", x1 + 3, 4},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        // The first letter of the probe's name selects the expected colour: names starting with n
        // or b expect the background, all others the line colour. A new probe has to be named to
        // suit.
        EXPECT_EQ(pixel(p.x, p.y), p.where[0] == 'n' || p.where[0] == 'b' ? back : line);
    }
    menu.DestroyWindow();
}

// --- status bar ---

TEST_F(ScreenBars, GaugesSwitchAtTheLowSupplyShareAndShowTheSupplyNumbers) {
    auto& window = OpenMainWindow();
    OVStatusBar& bar = *window.StatusBar();
    struct Case {
        bool numbers;
        const char* media;
        const char* ribbon;
    };
    const Case cases[] = {{true, "B-4061", "R-77"}, {false, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        // The numbers are set in both cases, so the empty texts in the second come from the
        // missing supply-number flag and not from missing numbers.
        link->SetValues([&](PrinterState& s) {
            s.hasSupplyNumbers = c.numbers ? 1 : 0;
            s.mediaNumber = 4061;
            s.ribbonNumber = 77;
        });
        // The ribbon's starting and remaining amounts come first, then the media's. The switch
        // value is 15% of the starting amount: 150 of 1000 and 300 of 2000. The ribbon at 400 is
        // above its value, the media at 250 below.
        bar.UpdateSupplyIndicators(1000, 400, 2000, 250);
        EXPECT_EQ(bar.RibbonGauge().Lowest(), 0);
        EXPECT_EQ(bar.RibbonGauge().Highest(), 1000);
        EXPECT_EQ(bar.RibbonGauge().FullEmptySwitchValue(), 150);
        EXPECT_EQ(bar.RibbonGauge().Value(), 400);
        EXPECT_EQ(bar.MediaGauge().Highest(), 2000);
        EXPECT_EQ(bar.MediaGauge().FullEmptySwitchValue(), 300);
        EXPECT_EQ(bar.MediaGauge().Value(), 250);
        EXPECT_EQ(Utf8(bar.MediaGauge().Text()), c.media);
        EXPECT_EQ(Utf8(bar.RibbonGauge().Text()), c.ribbon);
    }
    // 15% of 7 is 1.05: truncated.
    bar.UpdateSupplyIndicators(7, 7, 7, 7);
    EXPECT_EQ(bar.RibbonGauge().FullEmptySwitchValue(), 1);
}

// The amounts are compared with what the model reports, not with fixed numbers. This checks that
// the window passes each of the four to the right gauge, and that the supply numbers arrive with
// them.
TEST_F(ScreenBars, TheMainWindowFeedsTheGaugesFromTheLabelModel) {
    auto& window = OpenMainWindow();
    link->SetValues([](PrinterState& s) {
        s.hasSupplyNumbers = 1;
        s.mediaNumber = 4062;
        s.ribbonNumber = 12;
    });
    window.UpdateSupplyIndicators();
    OVStatusBar& bar = *window.StatusBar();
    VInterface& model = *window.Renderbase()->GetVInterface();
    EXPECT_EQ(bar.RibbonGauge().Highest(), model.GetPrinterRibbonStarting());
    EXPECT_EQ(bar.RibbonGauge().Value(), model.GetPrinterRibbonRemaining());
    EXPECT_EQ(bar.MediaGauge().Highest(), model.GetPrinterSupplyStarting());
    EXPECT_EQ(bar.MediaGauge().Value(), model.GetPrinterSupplyRemaining());
    EXPECT_EQ(Utf8(bar.MediaGauge().Text()), "B-4062");
    EXPECT_EQ(Utf8(bar.RibbonGauge().Text()), "R-12");
}

TEST_F(ScreenBars, StatusBarPlacesItsParts) {
    auto& window = OpenMainWindow();
    window.UpdateControls(false);
    OVStatusBar& bar = *window.StatusBar();
    const OVSettings* settings = OrviaSettings();
    EXPECT_EQ(bar.Bounds(), settings->StatusBarRect);
    EXPECT_EQ(ImageId(bar.BackgroundImage()), OVStatusBar::kBackgroundEnabled);
    EXPECT_EQ(bar.MediaGauge().Bounds(), settings->MediaGaugeRect);
    EXPECT_EQ(bar.RibbonGauge().Bounds(), settings->RibbonGaugeRect);
    EXPECT_EQ(bar.Caption().ForeColor(), settings->Theme.StatusLabelCaptionTextColor);
    EXPECT_TRUE(bar.Caption().IsWindowVisible());
    // The caption button exists only if the window asks for it before it is created, so callers
    // must expect a null pointer here.
    EXPECT_EQ(bar.CaptionButton(), nullptr);
    // The indicator is a button that is kept disabled, which makes the disabled face the one that
    // shows.
    EXPECT_FALSE(bar.CapsLockIndicator().Enabled());
    EXPECT_EQ(ImageId(bar.CapsLockIndicator().Image(CEThreeStateButton::kStateDisabled)), 5154u);
    EXPECT_EQ(ImageId(bar.IMESwitch().Image(CEThreeStateButton::kStateDown)), 5268u);
    // Without the input method the switch is hidden.
    EXPECT_FALSE(bar.IMESwitch().IsWindowVisible());
}

TEST_F(ScreenBars, LabelSizeFollowsTheLengthKindTheOrientationAndTheMargins) {
    auto& window = OpenMainWindow();
    OVStatusBar& bar = *window.StatusBar();
    VInterface& model = *window.Renderbase()->GetVInterface();
    // The text gives the label as it lies on the screen: a landscape label shows the first number
    // of its size first, a portrait one the second. So 3000 by 2000 in landscape and 2000 by 3000
    // in portrait both read 3.00 x 2.00.
    struct Case {
        const char* name;
        CSize size;  // across the supply, along it (thousandths of an inch)
        bool portrait, unlimited;
        const char* margins;  // the printer's, in dots at 300 dpi: left, top, right, bottom
        bool dieCut, withObject, homePage, customApplication;
        const char* text;
    };
    // Margins 0.1, 0.2, 0.3, 0.4 inch: the label grows by 0.1 + 0.2 along
    // and 0.3 + 0.4 across; a fixed length grows by the printer's margins
    // along it unless the printer takes die-cut labels.
    const char* kMargins = "30,60,90,120";
    // A label of automatic length shows its width beside "Auto", never the
    // length it was last set to.
    const Case cases[] = {
        {"continuous, empty", {4000, 2250}, false, true, "0,0,0,0", false, false, false, true, "Label Size: 4.00 x Auto"},
        {"continuous, empty, portrait", {2250, 4000}, true, true, "0,0,0,0", false, false, false, true,
         "Label Size: Auto x 2.25"},
        {"fixed", {3000, 2000}, false, false, "0,0,0,0", false, false, false, true, "Label Size: 3.00 x 2.00"},
        {"fixed, portrait", {2000, 3000}, true, false, "0,0,0,0", false, false, false, true, "Label Size: 3.00 x 2.00"},
        {"fixed, margins", {3000, 2000}, false, false, kMargins, false, false, false, true, "Label Size: 3.70 x 2.70"},
        {"fixed, margins, die-cut", {3000, 2000}, false, false, kMargins, true, false, false, true,
         "Label Size: 3.30 x 2.70"},
        {"fixed, portrait, margins", {2000, 3000}, true, false, kMargins, false, false, false, true,
         "Label Size: 3.90 x 2.70"},
        {"fixed, portrait, margins, die-cut", {2000, 3000}, true, false, kMargins, true, false, false, true,
         "Label Size: 3.30 x 2.70"},
        // An automatic length is the length the label prints at: as far as
        // its object reaches, not its set length.
        {"continuous with objects", {4000, 2250}, false, true, "0,0,0,0", false, true, false, true,
         "Label Size: 4.00 x 1.60 (Auto)"},
        {"continuous with objects, portrait", {2250, 4000}, true, true, "0,0,0,0", false, true, false, true,
         "Label Size: 0.50 (Auto) x 2.25"},
        {"continuous with objects, by their extent", {4000, 2250}, false, true, "0,0,0,0", false, true, false, false,
         "Label Size: 4.00 x 1.60 (Auto)"},
        {"continuous with objects, by their extent, portrait", {2250, 4000}, true, true, "0,0,0,0", false, true, false,
         false, "Label Size: 0.50 (Auto) x 2.25"},
        {"continuous with objects, on the home page", {4000, 2250}, false, true, "0,0,0,0", false, true, true, true,
         "Label Size: 4.00 x Auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With margins the second number shown is 2.70 in all four cases. Only the first depends
        // on the die-cut flag: 3.30 with it, and 3.70 or 3.90 without it, by orientation.
        link->SetValues([&](PrinterState& s) {
            s.margins = c.margins;
            s.supplyDieCut = c.dieCut ? 1 : 0;
        });
        // The model takes over the new margins and supply kind here, so this must follow the
        // change of the printer values and precede the refresh of the bar.
        model.UpdatePrinterStatus(1);
        // The label is the same one in every case. Without this an object from one case would
        // still set the automatic length in the next.
        model.DeleteAllLabelObjects();
        renderbase::LabelRecord& label = model.Doc().Current().Record();
        label.standardSize = false;
        label.size = c.size;
        label.pageSize = c.size;
        label.portrait = c.portrait;
        label.unlimitedLength = c.unlimited;
        // The automatic length runs from the label's origin to the object's far edge, not over the
        // object's own size: the right edge at 1600 gives 1.60 in landscape, the bottom edge at
        // 500 gives 0.50 in portrait.
        if (c.withObject) model.CreateNewObject(101, CRect(100, 100, 1600, 500), model.GetNextFreeObjectId(), 0);
        // The home page shows plain Auto even though the label has an object. CustomApplication
        // makes no difference to the text in the paired cases.
        window.onHomePage = c.homePage;
        OrviaSettings()->CustomApplication = c.customApplication;
        bar.UpdateControls(false);
        EXPECT_EQ(Utf8(bar.Text()), c.text);
        EXPECT_EQ(Utf8(bar.Caption().Text()), c.text);
    }
}

TEST_F(ScreenBars, ACaptionButtonTakesTheSizeTextAndOpensTheFirstLabelSetUp) {
    main.emplace();
    // The flag must be set between constructing the window and creating it, since the status bar
    // makes its button during creation. That is why the test carries out the opening steps itself
    // and does not call OpenMainWindow.
    main->statusCaptionIsAButton = true;
    CEPrinter::Create(link);
    theApp.m_pMainWnd = &*main;
    main->Create(oveditor_test::kMainTemplate, nullptr);
    screen.RunUntilIdle();
    OVStatusBar& bar = *main->StatusBar();
    ASSERT_NE(bar.CaptionButton(), nullptr);
    // The plain caption still exists but is hidden. The button starts out over the same rectangle,
    // and the caption's bounds remain the reference for its left edge later.
    EXPECT_FALSE(bar.Caption().IsWindowVisible());
    EXPECT_TRUE(bar.CaptionButton()->IsWindowVisible());
    EXPECT_EQ(bar.CaptionButton()->Bounds(), bar.Caption().Bounds());
    EXPECT_EQ(ImageId(bar.CaptionButton()->Image(CEThreeStateButton::kStateNormal)), 5280u);
    EXPECT_EQ(ImageId(bar.CaptionButton()->Image(CEThreeStateButton::kStateDown)), 5281u);

    bar.UpdateControls(false);
    EXPECT_EQ(Utf8(bar.Text()).rfind("Label Size: ", 0), 0u);
    EXPECT_EQ(bar.Text(), bar.CaptionButton()->Text());
    // The size text goes to one of the two controls only; the hidden caption must stay empty.
    EXPECT_TRUE(bar.Caption().Text().IsEmpty());
    // The button's width follows its text, 38 beyond it, from the caption's
    // left edge.
    const CRect caption = bar.Caption().Bounds();
    // An empty text leaves just the 38 pixels of extra width, which shows the fixed part of the
    // rule by itself.
    bar.Text(CString());
    EXPECT_EQ(bar.CaptionButton()->Bounds(), CRect(caption.left, caption.top, caption.left + 38, caption.bottom));
    bar.Text(CString(u"Label Size: 4.00 x 6.00 in"));
    // Text widths depend on the font, so the two texts are compared with each other and with the
    // bare 38, not with fixed numbers.
    const int longer = bar.CaptionButton()->Width();
    bar.Text(CString(u"Label Size: 4 in"));
    EXPECT_GT(bar.CaptionButton()->Width(), 38);
    EXPECT_LT(bar.CaptionButton()->Width(), longer);
    EXPECT_EQ(bar.CaptionButton()->Bounds().left, caption.left);

    // Calls recorded while the window was opened are dropped, so what is found below comes from
    // the tap. The button leads to the same call as the first label button of the main menu.
    main->calls.clear();
    screen.Run(TapOn(OVStatusBar::kCaptionButtonId));
    EXPECT_EQ(main->CallsOf("DoLabelButton"), std::vector<std::string>{"DoLabelButton 0"});
}

TEST_F(ScreenBars, CapsLockShowsWhileItIsOn) {
    auto& window = OpenMainWindow();
    OVStatusBar& bar = *window.StatusBar();
    // Off comes last, so the test does not leave caps lock on. The indicator is shown or hidden,
    // but stays disabled in both states.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        HostCore::SetCapsLock(on);
        // The key change is worked off first; the bar is then refreshed explicitly so that the
        // check does not depend on when it would update by itself.
        screen.RunUntilIdle();
        bar.UpdateControls(false);
        EXPECT_EQ(bool(bar.CapsLockIndicator().IsWindowVisible()), on);
        EXPECT_FALSE(bar.CapsLockIndicator().Enabled());
    }
}

// The file is written in the constructor, after the base fixture has been built and before a test
// opens the window, so that the window finds input-method support switched on when it starts.
class StatusBarWithPinyin : public ScreenBars {
protected:
    StatusBarWithPinyin() { testsupport::WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\n"); }
};

TEST_F(StatusBarWithPinyin, TheSwitchTurnsTheInputOnAndOffAndStaysUsableOnADisabledBar) {
    auto& window = OpenMainWindow();
    OVStatusBar& bar = *window.StatusBar();
    // If the setting had not been taken over, the switch would be hidden and the checks below
    // would fail for a misleading reason, so the test stops here.
    ASSERT_TRUE(window.IMEEnabled());
    window.UpdateControls(false);
    EXPECT_TRUE(bar.IMESwitch().IsWindowVisible());
    EXPECT_TRUE(bar.IMESwitch().Enabled());

    // A disabled bar keeps its gauges in sight; the switch still works.
    bar.Enabled(false);
    screen.RunUntilIdle();
    EXPECT_FALSE(bar.Enabled());
    EXPECT_TRUE(bar.MediaGauge().IsWindowVisible());
    EXPECT_TRUE(bar.RibbonGauge().IsWindowVisible());
    EXPECT_EQ(ImageId(bar.BackgroundImage()), OVStatusBar::kBackgroundDisabled);
    EXPECT_TRUE(bar.IMESwitch().Enabled());
    // The bar is still disabled during these taps. Each one reverses the state, first on and then
    // off, and the switch's checked look must agree with the window's input state.
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        screen.Run(TapOn(OVStatusBar::kIMESwitchId));
        EXPECT_EQ(window.IMEActive(), active);
        EXPECT_EQ(bar.IMESwitch().Checked(), active);
    }

    // Only the background changes back: the gauges were in sight all along and must remain so.
    bar.Enabled(true);
    EXPECT_TRUE(bar.Enabled());
    EXPECT_TRUE(bar.MediaGauge().IsWindowVisible());
    EXPECT_TRUE(bar.RibbonGauge().IsWindowVisible());
    EXPECT_EQ(ImageId(bar.BackgroundImage()), OVStatusBar::kBackgroundEnabled);
}

}  // namespace
