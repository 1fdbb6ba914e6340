// The print speed and advanced print settings popups over a scripted
// printer: what they show of the printer's values and what they send back.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_print.h"
#include "oveditor/popup_print_advanced.h"
#include "oveditor/popup_print_speed.h"
#include "popup_fixture.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::KeyPress;
using display::steps::TapOn;
using hostlayer::PrinterState;

// Compares whole commands, so the speed must match to the last digit and a command with further
// text does not count.
bool Sent(const std::vector<std::string>& commands, const std::string& command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// Needs no editor window: the popups open over the plain full-screen dialog of the base fixture.
class PrintSpeed : public oveditor_test::PopupTest {};

// Speed k is enabled when k * 1000 does not exceed the installed media speed: 3000 allows 1 to 3,
// 0 allows none, 9000 allows all five. The check mark follows the printer's own speed instead, so
// 2000 checks button 2 even where it is disabled, and 7000 has no button to check.
TEST_F(PrintSpeed, TheInstalledMediaLimitsTheSpeeds) {
    const struct {
        const char* name;
        int installed;
        int speed;
        std::vector<bool> enabled;  // speeds 1 to 5
        int checked;                // 0: none
    } cases[] = {
        {"media 3000", 3000, 2000, {true, true, true, false, false}, 2},
        {"media 0", 0, 2000, {false, false, false, false, false}, 2},
        {"media 9000", 9000, 7000, {true, true, true, true, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The printer's values are set before the popup is constructed, so it finds them whenever
        // it first asks.
        link->SetValues([&](PrinterState& s) {
            s.installedMediaSpeed = c.installed;
            s.printSpeed = c.speed;
        });
        std::vector<display::ScriptStep> steps;
        for (int k = 1; k <= 5; ++k) {
            // The button ids are consecutive, with speed 1 at kFirstSpeedId, hence the - 1.
            steps.push_back(Is(PopupPrintSpeed::kFirstSpeedId + k - 1, "enabled", c.enabled[k - 1]));
            steps.push_back(Is(PopupPrintSpeed::kFirstSpeedId + k - 1, "checked", k == c.checked));
        }
        // The script has to end by closing the popup, because DoModal returns only then. For the
        // same reason it is attached before DoModal is called.
        steps.push_back(TapOn(IDCANCEL));
        Script(steps);
        PopupPrintSpeed popup(&main);
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_FALSE(Sent(link->Commands(), "SetPrintSpeed " + std::to_string(c.speed)))
            << "Cancel sends nothing";
    }
}

TEST_F(PrintSpeed, TheChosenSpeedGoesToThePrinterOnOK) {
    link->SetValues([](PrinterState& s) {
        s.installedMediaSpeed = 3000;
        s.printSpeed = 2000;
    });
    // The third button stands for 3000, which the installed media just allows. It differs from the
    // printer's 2000, so the command can only come from the tap.
    Script({TapOn(PopupPrintSpeed::kFirstSpeedId + 2), TapOn(IDOK)});
    PopupPrintSpeed popup(&main);
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(Sent(link->Commands(), "SetPrintSpeed 3000"));
    EXPECT_EQ(GetCEPrinterObject()->GetPrintSpeed(), 3000);
}

// The advanced settings over the editor's main window and its label model.
class PrintAdvanced : public oveditor_test::EditorTest {};

// A range of 0.3 gives ten intervals of 0.03 around 1.0, from 0.85 at step 0 to 1.15 at step 10.
// Densities outside are held at the ends, so 0.8 gives 0 and 1.2 gives 10. Between steps the
// nearer one wins: 0.895 lies midway between 0.88 and 0.91 and stays at step 1, while 0.896 goes
// to step 2.
TEST_F(PrintAdvanced, TheDensityChoosesItsStep) {
    const struct {
        double density;
        int step;
    } cases[] = {{1.0, 5}, {0.8, 0}, {1.2, 10}, {0.88, 1}, {0.895, 1}, {0.896, 2}};
    // Must come before main is dereferenced for the popups below.
    OpenMainWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(PopupPrintAdvanced::StepOfDensity(c.density, 0.3), c.step);
        link->SetValues([&](PrinterState& s) { s.density = c.density; });
        std::vector<display::ScriptStep> steps;
        // Looks at the whole row of buttons, so a second checked button would fail as well as a
        // missing one.
        for (int k = 0; k < PopupPrintAdvanced::kSteps; ++k)
            steps.push_back(Is(PopupPrintAdvanced::kStepIds[k], "checked", k == c.step));
        steps.push_back(TapOn(IDCANCEL));
        // The wait gives the popup time on the simulated clock to open before the first check
        // looks for its controls.
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        screen.Attach(steps, {}, false);
        PopupPrintAdvanced popup(&*main);
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
    // Not a number belongs to no step, and the result is -1 rather than one of the ends.
    EXPECT_EQ(PopupPrintAdvanced::StepOfDensity(std::nan(""), 0.3), -1);
}

// Step 6 is 0.85 + 6 * 0.03 = 1.03. The offset is left untouched in the popup, so OK must write
// back the value it showed.
TEST_F(PrintAdvanced, OKSendsTheChosenDensityAndKeepsTheOffsets) {
    OpenMainWindow();
    link->SetValues([](PrinterState& s) { s.density = 1.0; });
    OrviaSettings()->m_fHorzLabelOffset = 0.1f;
    screen.Attach({display::steps::WaitMs(10), display::steps::TextIs(PopupPrintAdvanced::kHorizontalId, u"0.1"),
                   TapOn(PopupPrintAdvanced::kStepIds[6]), TapOn(IDOK)},
                  {}, false);
    PopupPrintAdvanced popup(&*main);
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_NEAR(GetCEPrinterObject()->PrinterDensity(), 1.03, 1e-9);
    EXPECT_FLOAT_EQ(OrviaSettings()->m_fHorzLabelOffset, 0.1f);
    OrviaSettings()->m_fHorzLabelOffset = 0.0f;
}

// The offsets show and are entered in the label's unit, are stored in
// inches, and are refused beyond 8.4 mm or 0.33 inch with the range message.
TEST_F(PrintAdvanced, OffsetsFollowTheUnitAndTheirRange) {
    OpenMainWindow();
    const struct {
        const char* name;
        int unit;  // 1: metric
        float stored;
        const char16_t* shown;
        const char16_t* entered;
        const char16_t* refusal;  // none: accepted
        float after;
    } cases[] = {
        {"2.54 mm", 1, 0.1f, u"2.54", u"5.08", nullptr, 0.2f},
        {"8.5 mm", 1, 0.1f, u"2.54", u"8.5", u"Enter a number between -8.4 and 8.4", 0.1f},
        {"0.34 inch", 0, 0.0f, u"0", u"0.34", u"Enter a number between -0.3 and 0.3", 0.0f},
        {"-0.33 inch", 0, 0.0f, u"0", u"-0.33", nullptr, -0.33f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unit and stored offset are set before the popup is constructed, since both decide the
        // text it shows.
        main->Renderbase()->GetVInterface()->GetDocumentSettings()->SetUofM(c.unit);
        OrviaSettings()->m_fHorzLabelOffset = c.stored;
        std::vector<display::ScriptStep> steps = {display::steps::WaitMs(10),
                                                  display::steps::TextIs(PopupPrintAdvanced::kHorizontalId, c.shown),
                                                  TapOn(PopupPrintAdvanced::kHorizontalId), KeyPress(VK_END)};
        // With the caret at the end, one backspace per shown character empties the field, four for
        // "2.54". Otherwise the entry would be added to the old text.
        for (std::size_t k = 0; k < std::u16string_view(c.shown).size(); ++k) steps.push_back(KeyPress(VK_BACK));
        steps.push_back(display::steps::Type(c.entered));
        steps.push_back(TapOn(IDOK));
        // The refusal opens a message over the settings popup. The first OK closes only the
        // message, and the settings popup is still open, so it needs its own Cancel. That is why
        // DoModal returns IDCANCEL in these cases.
        if (c.refusal) {
            steps.push_back(display::steps::WaitMs(10));
            steps.push_back(display::steps::TextIs(OVErrorMsgDlg::kTextId, c.refusal));
            steps.push_back(TapOn(IDOK));
            steps.push_back(display::steps::WaitMs(10));
            steps.push_back(TapOn(IDCANCEL));
        }
        screen.Attach(steps, {}, false);
        PopupPrintAdvanced popup(&*main);
        EXPECT_EQ(popup.DoModal(), c.refusal ? IDCANCEL : IDOK);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(OrviaSettings()->m_fHorzLabelOffset, c.after);
    }
    // Back to inches and a zero offset, the values the other tests here count on.
    main->Renderbase()->GetVInterface()->GetDocumentSettings()->SetUofM(0);
    OrviaSettings()->m_fHorzLabelOffset = 0.0f;
}

TEST_F(PrintAdvanced, ThePrintPopupsAdvancedButtonOpensTheAdvancedSettings) {
    OpenMainWindow();
    // Two modal popups are nested, and this one script runs through both. The first Cancel closes
    // the advanced settings, the check then finds the print popup still there, and the second
    // Cancel ends the outer DoModal.
    screen.Attach({display::steps::WaitMs(10), TapOn(PopupPrint::kAdvanced), display::steps::WaitMs(10),
                   Is(PopupPrintAdvanced::kStepIds[0], "visible", true), TapOn(IDCANCEL), display::steps::WaitMs(10),
                   Is(PopupPrint::kAdvanced, "visible", true), TapOn(IDCANCEL)},
                  {}, false);
    PopupPrint popup(&*main);
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

}  // namespace
