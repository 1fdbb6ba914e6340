// Settings a person makes through the editor's set-up pages on the whole
// printer: each takes effect, is still set after the editor starts again,
// and leaves every other setting as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "hostlayer/printer_state.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/popup_language_clock.h"
#include "oveditor/popup_printing_setup.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "platform/gdi/picture.h"
#include "renderbase/vinterface.h"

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

// Three labels printed through the print popup: the printed rows and the
// cuts (one at the end of each job) reach the lifetime counters, which the
// configuration label shows and a restart keeps.
TEST_F(SettingsOverRestart, PrintedLabelsAdvanceTheLifetimeCounters) {
    CEPrinter* printer = GetCEPrinterObject();
    unsigned long cutsBefore = 0, dotsBefore = 0;
    ASSERT_TRUE(printer->GetLifetimeInfo(cutsBefore, dotsBefore));
    LabelWithACircle();
    unsigned long rows = 0;
    for (std::size_t printed = 1; printed <= 3; ++printed) {
        SCOPED_TRACE(printed);
        Play({TapOn(IDOK)}, [&] { window_->ExecuteEditorCommand(2, 0); });
        ASSERT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() == printed; }))
            << printer_.Launcher().Output();
        std::string error;
        const auto page = gdi::LoadPicture(printer_.PrintedPictures().back(), &error);
        ASSERT_TRUE(page) << error;
        rows += static_cast<unsigned long>(page->Height());
    }
    const unsigned long cuts = cutsBefore + 3, dots = dotsBefore + rows;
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
        if (start == 1) RestartEditor();
    }
}

}  // namespace settings_restart_end_to_end_test
