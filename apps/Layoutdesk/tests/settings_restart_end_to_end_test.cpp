// Settings a person makes through the editor's set-up pages on the whole
// printer: each takes effect, is still set after the editor starts again,
// and leaves every other setting as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "hostlayer/printer_state.h"
#include "launcher/qpx_sample.h"
#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_list_box.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_language_clock.h"
#include "oveditor/popup_print.h"
#include "oveditor/popup_printing_setup.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "platform/gdi/picture.h"
#include "renderbase/vinterface.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/socket_client.h"

namespace settings_restart_end_to_end_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

// What a person set anywhere, gathered to see that one setting leaves the
// others alone.
struct Settings {
    bool metric = false;
    std::vector<int> printOptions;
    std::vector<int> printing;  // overprint, supply saver, print and cut boundary
    std::string language;
    int sleepTimeout = 0;
    std::string textFont;
    int textSize = 0;
    std::int64_t printSpeed = 0;
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    out << (s.metric ? "mm" : "inches") << " options";
    for (int o : s.printOptions) out << ' ' << o;
    out << " printing";
    for (int p : s.printing) out << ' ' << p;
    return out << " language " << s.language << " sleep " << s.sleepTimeout << " font " << s.textFont << ' '
               << s.textSize << " speed " << s.printSpeed;
}

class SettingsOverRestart : public layoutdesk_test::EndToEndTest {
protected:
    Settings Now() {
        VInterface* model = GetEditorVInterface();
        Settings s;
        s.metric = model->IsMetricScale() != 0;
        int options[6] = {};
        model->GetPrintOptions(options);
        s.printOptions.assign(std::begin(options), std::end(options));
        s.printing = {model->GetOverprint(), model->GetSupplySaver(), model->GetPrintLabelBoundary(),
                      model->GetCutLabelBoundary()};
        s.language = app::ToUtf8(OrviaSettings()->LanguagePrefix().Str());
        s.sleepTimeout = window_->GetSleepTimeout();
        s.textFont = app::ToUtf8(model->GetDefaultFontName().Str());
        s.textSize = model->GetNewTextPointSize();
        s.printSpeed = hostlayer::LoadPrinterState().printSpeed;
        return s;
    }
    // A new Custom Label of a fixed length of 2.5 inches with a filled
    // circle half an inch wide an inch in from its top left corner, so that
    // it has something to print.
    void LabelWithACircle() {
        StartLabelType(u"Custom Label", {});
        Play({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2.5"), TapOn(IDOK)},
             [&] { window_->DoMenuButton(); });
        ASSERT_NE(PanelHotshape::CreateNewHotShapeObject(103, CRect(1000, 1000, 1500, 1500), 0, false), nullptr);
        GetEditorVInterface()->DeselectAll();
    }
    // Menu, Setup, then the steps on the set-up page.
    void OnSetupPage(std::vector<ScriptStep> steps) {
        steps.insert(steps.begin(), TapOn(OVMainMenu::kSetup));
        Play(std::move(steps), [&] { window_->DoMenuButton(); });
    }
};

TEST_F(SettingsOverRestart, TheUnitChosenInLocalizationStandsOverTheRegionsUnit) {
    const Settings before = Now();
    // The other unit than the region's.
    const int chosen = before.metric ? PopupSetupLocalization::kInchesId : PopupSetupLocalization::kMillimetresId;
    OnSetupPage({TapOn(PopupSetupLayoutdesk::kLocalizationId), TapOn(chosen), TapOn(IDOK)});
    Settings expected = before;
    expected.metric = !before.metric;
    EXPECT_EQ(Now(), expected);

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        RestartEditor();
        EXPECT_EQ(Now(), expected);
        OnSetupPage({TapOn(PopupSetupLayoutdesk::kLocalizationId), Is(chosen, "checked", true), TapOn(IDCANCEL),
                     TapOn(IDCANCEL)});
    }
}

// Print Label Boundary and Cut at end of job, chosen in Printing: the
// printed label shows its outline, and both are still chosen after a
// restart, with nothing else changed.
TEST_F(SettingsOverRestart, ThePrintingChoicesAreKeptAndTheBoundaryIsPrinted) {
    const Settings before = Now();
    OnSetupPage({TapOn(PopupSetupLayoutdesk::kPrintingId), TapOn(PopupSetupPrinting::kPrintBoundaryId),
                 TapOn(PopupSetupPrinting::kCutAtEndId), TapOn(IDOK), TapOn(IDCANCEL)});
    Settings expected = before;
    expected.printOptions[2] = 1;  // cut at the end of the job
    expected.printing[2] = 1;      // print label boundary
    expected.printing[3] = 0;
    EXPECT_EQ(Now(), expected);

    RestartEditor();
    EXPECT_EQ(Now(), expected);
    OnSetupPage({TapOn(PopupSetupLayoutdesk::kPrintingId), Is(PopupSetupPrinting::kPrintBoundaryId, "checked", true),
                 Is(PopupSetupPrinting::kCutAtEndId, "checked", true), TapOn(IDCANCEL), TapOn(IDCANCEL)});

    // The label printed: its outline, and nothing between it and the circle.
    LabelWithACircle();
    Play({TapOn(IDOK)}, [&] { window_->ExecuteEditorCommand(2, 0); });
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << printer_.Launcher().Output();
    std::string error;
    const auto page = gdi::LoadPicture(printer_.PrintedPictures()[0], &error);
    ASSERT_TRUE(page) << error;
    const auto ink = [&](int x, int y) {
        const gdi::ColourRef c = page->PixelAt(x, y);
        return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128;
    };
    const int w = page->Width(), h = page->Height();
    ASSERT_GT(w, 600);
    ASSERT_GT(h, 600);
    for (int x = 0; x < w; x += 7) {
        EXPECT_TRUE(ink(x, 0)) << "top " << x;
        EXPECT_TRUE(ink(x, h - 1)) << "bottom " << x;
    }
    for (int y = 0; y < h; y += 7) {
        EXPECT_TRUE(ink(0, y)) << "left " << y;
        EXPECT_TRUE(ink(w - 1, y)) << "right " << y;
    }
    // Inside the outline, a band two thirds of an inch wide stays bare
    // (the circle lies further in), and the circle is printed.
    int band = 0, inside = 0;
    for (int y = 10; y < h - 10; ++y)
        for (int x = 10; x < w - 10; ++x) {
            const bool inBand = y < 200 || y >= h - 200 || x < 200 || x >= w - 200;
            (inBand ? band : inside) += ink(x, y);
        }
    EXPECT_EQ(band, 0);
    EXPECT_GT(inside, 0) << "the circle";
}

// Dots of a screen shot that are not black: none on a dark screen.
int LitDots(const std::filesystem::path& shot) {
    std::string error;
    const auto picture = gdi::LoadPicture(shot, &error);
    EXPECT_TRUE(picture) << shot << ": " << error;
    if (!picture) return -1;
    int lit = 0;
    for (int y = 0; y < picture->Height(); y += 4)
        for (int x = 0; x < picture->Width(); x += 4) lit += picture->PixelAt(x, y) != gdi::kBlack;
    return lit;
}

// The lines of a settings file that start with `key` (or all the others).
std::vector<std::string> Lines(const std::filesystem::path& file, const std::string& key, bool withKey) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if ((line.rfind(key, 0) == 0) == withKey) lines.push_back(line);
    }
    return lines;
}

// The sleep time-out chosen in Clock Settings takes effect at once: once
// that long has passed without a touch, the screen goes dark and the
// editor goes home, asking first about the unsaved label; the touch that
// lights the screen again answers nothing. "Never" keeps the screen lit
// and the label open past the longest time-out. The editor started again
// keeps the choice: it sleeps or stays lit the same way, and a key typed
// on the dark home page only lights it. Each run is the whole editor on the
// printer, headless on its simulated clock, worked by a script of taps.
TEST_F(SettingsOverRestart, TheSleepTimeOutDarkensTheScreenUntilTheNextTouch) {
    const struct {
        const char* name;
        int row;  // in the time-out list
        int seconds;
    } cases[] = {{"5 Minutes", 1, 300}, {"Never", 0, 0}};
    // Longer than the longest time-out offered, an hour.
    constexpr std::int64_t kPastEveryTimeOutMs = 3700 * 1000;
    const std::filesystem::path folder = printer_.Root() / "sleep";
    std::filesystem::create_directories(folder);
    const std::filesystem::path systemSettings = printer_.Root() / "Store" / "SystemSettings.ini";
    const auto runEditor = [&](const std::string& name, const std::string& steps) {
        const std::filesystem::path script = folder / (name + ".script");
        std::ofstream(script) << steps;
        testsupport::ChildProcess editor(testsupport::BuiltProgram("Layoutdesk"), {},
                                         {{"PRINTER_DEVICE_ROOT", printer_.Root().string()},
                                          {"PRINTER_DISPLAY", "headless:" + script.string()}});
        ASSERT_TRUE(editor.started());
        EXPECT_EQ(editor.Wait(), 0) << editor.Output();
        EXPECT_EQ(editor.Output().find(name + ".script:"), std::string::npos) << editor.Output();
    };
    const auto tap = [](int id) { return "tap " + std::to_string(id) + "\nwait 300\n"; };
    const auto check = [](int id, bool visible) {
        return "check " + std::to_string(id) + " visible " + (visible ? "yes" : "no") + "\n";
    };
    const auto shot = [&](const char* name) { return "shot " + (folder / name).string() + "\n"; };
    // Home asks about the label still open, and No leaves it.
    const std::string homeAskingAboutTheLabel =
        tap(OVMenuBar::kHomeButtonId) + check(IDNO, true) + tap(IDNO) + check(PanelLauncher::kCaptionId, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto othersBefore = Lines(systemSettings, "SleepTimeout=", false);
        ASSERT_FALSE(othersBefore.empty());
        const std::int64_t past = c.seconds ? c.seconds * 1000 + 1000 : kPastEveryTimeOutMs;
        // Menu > Setup > Clock Settings, the time-out, OK; a label typed.
        std::ostringstream first;
        first << "wait 500\n"
              << tap(OVMenuBar::kMenuButtonId) << tap(OVMainMenu::kSetup) << tap(PopupSetupLayoutdesk::kClockId)
              << tap(OVListBox::kFirstButtonId + c.row) << tap(IDOK) << tap(IDCANCEL) << "text \"Pipe\"\nwait 300\n"
              << "wait " << past << "\n"
              << shot("first.png");
        if (c.seconds) {
            // The save question waits on the dark screen; a touch on its
            // No lights the screen and leaves it; the next answers it.
            first << check(IDNO, true) << "tap " << IDNO << "\n"
                  << shot("woken.png") << check(IDNO, true) << tap(IDNO) << check(PanelLauncher::kCaptionId, true);
        } else {
            first << homeAskingAboutTheLabel;
        }
        runEditor("first", first.str());
        EXPECT_EQ(LitDots(folder / "first.png") > 0, c.seconds == 0);
        if (c.seconds) {
            EXPECT_GT(LitDots(folder / "woken.png"), 0);
        }
        // Kept in the system settings, beside everything else as it was.
        EXPECT_EQ(Lines(systemSettings, "SleepTimeout=", true),
                  std::vector<std::string>{"SleepTimeout=" + std::to_string(c.seconds)});
        EXPECT_EQ(Lines(systemSettings, "SleepTimeout=", false), othersBefore);

        // Started again: the same time-out; typing on the dark home page
        // lights it and starts no label, on the lit one it starts a label.
        std::ostringstream again;
        again << "wait 500\nwait " << past << "\n" << shot("again.png") << "text \"Pipe\"\nwait 300\n"
              << shot("again-woken.png") << (c.seconds ? check(PanelLauncher::kCaptionId, true) : homeAskingAboutTheLabel);
        runEditor("again", again.str());
        EXPECT_EQ(LitDots(folder / "again.png") > 0, c.seconds == 0);
        EXPECT_GT(LitDots(folder / "again-woken.png"), 0);
    }
}

// The rows and cuts the print engine counts into the printer's state file.
struct Lifetime {
    std::int64_t dots = 0;
    std::int64_t cuts = 0;
    bool operator==(const Lifetime&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Lifetime& l) { return out << l.dots << " dots, " << l.cuts << " cuts"; }

Lifetime StoredLifetime() {
    const hostlayer::PrinterState state = hostlayer::LoadPrinterState();
    return {state.lifetimeDots, state.lifetimeCuts};
}

// The heights of the pictures printed since `before`, once there are
// `count` new ones, in the order of their names (a job's pages in order).
std::vector<int> NewPrintedRows(testsupport::LaunchedPrinter& printer, const std::vector<std::filesystem::path>& before,
                                std::size_t count) {
    std::vector<std::filesystem::path> added;
    const auto collect = [&] {
        added.clear();
        for (const auto& picture : printer.PrintedPictures())
            if (std::find(before.begin(), before.end(), picture) == before.end()) added.push_back(picture);
        return added.size() >= count;
    };
    EXPECT_TRUE(WaitUntil(collect)) << printer.Launcher().Output();
    std::vector<int> rows;
    for (const auto& picture : added) {
        std::string error;
        std::shared_ptr<gdi::Bitmap> page;
        // A picture may still be being written.
        EXPECT_TRUE(WaitUntil([&] { return (page = gdi::LoadPicture(picture, &error)) != nullptr; })) << error;
        rows.push_back(page ? page->Height() : 0);
    }
    return rows;
}

// Three labels printed through the print popup and a job of two labels a
// host sends to the printer's TCP port: the printed rows and the cuts (one
// at the end of each of the editor's jobs, one after each of the host's
// labels) reach the lifetime counters once each, which the configuration
// label shows and a restart keeps.
TEST_F(SettingsOverRestart, PrintedLabelsAdvanceTheLifetimeCounters) {
    CEPrinter* printer = GetCEPrinterObject();
    unsigned long cutsBefore = 0, dotsBefore = 0;
    ASSERT_TRUE(printer->GetLifetimeInfo(cutsBefore, dotsBefore));
    LabelWithACircle();
    unsigned long rows = 0;
    for (int printed = 1; printed <= 3; ++printed) {
        SCOPED_TRACE(printed);
        const auto before = printer_.PrintedPictures();
        Play({TapOn(IDOK)}, [&] { window_->ExecuteEditorCommand(2, 0); });
        for (int height : NewPrintedRows(printer_, before, 1)) rows += static_cast<unsigned long>(height);
    }
    const std::vector<qpxsample::Page> hostPages{qpxsample::TextLabel("FROM A HOST 1", 1200, 180),
                                                 qpxsample::TextLabel("FROM A HOST 2", 1200, 90)};
    const auto beforeHost = printer_.PrintedPictures();
    ASSERT_TRUE(testsupport::SendOverTcp(printer_.TcpPort(), qpxsample::Job(hostPages)));
    const auto hostRows = NewPrintedRows(printer_, beforeHost, 2);
    EXPECT_EQ(hostRows, (std::vector<int>{180, 90}));
    for (int height : hostRows) rows += static_cast<unsigned long>(height);

    const unsigned long cuts = cutsBefore + 3 + 2, dots = dotsBefore + rows;
    // The engine counts each page once its picture is written.
    EXPECT_TRUE(WaitUntil([&] { return StoredLifetime() == Lifetime{std::int64_t(dots), std::int64_t(cuts)}; }))
        << StoredLifetime();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        unsigned long cutsNow = 0, dotsNow = 0;
        // After a restart the printer object's new link answers once it has
        // joined the printer.
        ASSERT_TRUE(WaitUntil([&] { return GetCEPrinterObject()->GetLifetimeInfo(cutsNow, dotsNow) != FALSE; }));
        EXPECT_EQ(cutsNow, cuts);
        EXPECT_EQ(dotsNow, dots);
        const std::string text = app::ToUtf8(window_->GenerateConfigLabelText().Str());
        EXPECT_NE(text.find("Cuts Made: " + std::to_string(cuts)), std::string::npos) << text;
        EXPECT_NE(text.find("Printed(ft): " + std::to_string(dots / 300 / 12)), std::string::npos) << text;
        if (start == 1) RestartEditor();
    }
}

// Each cut choice of Printing, chosen by taps, with three copies of a label
// typed into the print popup: the printer cuts after every label, once at
// the end of the job, or not at all, as the cuts the print engine counts
// from the job it was given show.
TEST_F(SettingsOverRestart, TheCutChoiceSaysWhereThreeCopiesAreCut) {
    const struct {
        const char* name;
        int button;
        std::int64_t cuts;
    } cases[] = {
        {"Cut between labels", PopupSetupPrinting::kCutBetweenId, 3},
        {"Cut at end of job", PopupSetupPrinting::kCutAtEndId, 1},
        {"Do not cut", PopupSetupPrinting::kDoNotCutId, 0},
    };
    LabelWithACircle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnSetupPage({TapOn(PopupSetupLayoutdesk::kPrintingId), TapOn(c.button), TapOn(IDOK), TapOn(IDCANCEL)});
        const Lifetime before = StoredLifetime();
        const auto printed = printer_.PrintedPictures();
        PlayWithoutQuit({TapOn(PopupPrint::kCopies), KeyPress(VK_END), KeyPress(VK_BACK), KeyPress(VK_BACK),
                         KeyPress(VK_BACK), Type(u"3"), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        std::int64_t rows = 0;
        for (int height : NewPrintedRows(printer_, printed, 3)) rows += height;
        const Lifetime expected{before.dots + rows, before.cuts + c.cuts};
        EXPECT_TRUE(WaitUntil([&] { return StoredLifetime() == expected; })) << StoredLifetime();
        // Nothing more comes once the job is done.
        ASSERT_TRUE(WaitUntil([&] { return GetCEPrinterObject()->EnableCancelCurrentPrintJob() == FALSE; }));
        EXPECT_EQ(StoredLifetime(), expected);
    }
}

}  // namespace settings_restart_end_to_end_test
