// The label editor as a person reaches it: a walk by taps from the home
// page, from a label begun by typing (also zoomed in until it is wider than
// the view, and scrolled), from labels with a barcode, a picture and a shape
// added through the object panel, from a label made from a template, and on
// a printer that prints a host's job or has an engine fault. The dialogs
// the walk does not show are named here with the reason; a dialog that
// stops being reached fails the test.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace {

// One tap from each start state is what the tests' time allows; the
// dialogs two taps in are named with the taps that show them
// (`ui-walk --program layoutdesk --depth 2` shows them); those further in
// are named with the way there.
constexpr const char* kMenuSetup = "Menu, Setup";
constexpr const char* kSetupPopup = "three taps: Menu, Setup, then its button";
constexpr const char* kNetwork = "the network set-up's pages: Menu, Setup, Network, then a page's tab";
constexpr const char* kWireless = "a wireless network's security: Menu, Setup, Network, Wireless, a network";
constexpr const char* kXYCut = "the XY cutter's settings: Print, Advanced Settings, XY Cut, then its button";
constexpr const char* kPrintSetting = "Print, Advanced Settings, then its button";

TEST(LayoutdeskWalk, TheEditorsDialogsAndPanelsAreReachedByTaps) {
    testsupport::WalkOptions options;
    options.depth = 1;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk =
        testsupport::WalkUserInterface(testsupport::WalkProgramNamed("layoutdesk"), options);
    for (const std::string& problem : walk.problems) ADD_FAILURE() << problem;

    const std::map<unsigned, const char*> notByThisWalk = {
        {133, "the quick-label return button: shown while a quick label started from More Label Types, Quick "
              "Labels, a label, is open (four taps)"},
        {6094, "text: More Options, Date/Time (the Date/Time box is under construction)"},
        {7123, kMenuSetup},
        {7124, "text: More Options, then the next arrow"},
        {7125, "Menu, Size & Orientation"},
        {7126, "text: More Options, Serial"},
        {7131, "Custom Label, Serial & Date/Time"},
        {7132, "the date/time popup of a text or barcode whose data source is Date/Time: Set Data Source first "
               "(three taps or more)"},
        {7133, "Menu, Frame"},
        {7215, kSetupPopup},
        {7217, "barcode: More Options, Exact Size & Position"},
        {7219, "Menu, More Tools"},
        {7282, "barcode: Change Barcode, Set Data Source"},
        {7283, kSetupPopup},
        {7284, kSetupPopup},
        {7285, "More Label Types, Customize"},
        {7286, "More Label Types, Quick Labels"},
        {7292, "Menu, Size & Orientation, the width (three taps)"},
        {7294, kSetupPopup},
        {7295, kNetwork},
        {7296, kNetwork},
        {7297, kNetwork},
        {7298, kNetwork},
        {7299, kNetwork},
        {7300, kWireless},
        {7301, kWireless},
        {7302, kWireless},
        {9004, kXYCut},
        {9236, "the print status: shown while a job prints after Print, Start Print; the walk's tap ends as it ends"},
        {9240, "Print, Advanced Settings"},
        {9241, "Menu, Info"},
        {9242, kSetupPopup},
        {9243, kSetupPopup},
        {9244, "Menu, Open File"},
        {9250, "Menu, Save File, New Category (three taps)"},
        {9365, kSetupPopup},
        {9367, "Menu, Import"},
        {9368, "Print, Preview"},
        {9370, "Menu, Import, the fonts (three taps)"},
        {9371, "the store upgrade's copy: shown at the start when a USB drive holds a store upgrade"},
        {9523, "the Chinese input method's popup: only while the language is Chinese (a language setting)"},
        {9543, kXYCut},
        {9544, kPrintSetting},
        {9545, kPrintSetting},
        {9583, "the network set-up's list of choices: Menu, Setup, Network, a page's list (four taps or more)"},
    };
    std::string lost, found;
    for (unsigned id : walk.unreached)
        if (!notByThisWalk.count(id)) lost += " " + std::to_string(id);
    for (const auto& [id, reason] : notByThisWalk)
        if (!walk.unreached.count(id)) found += " " + std::to_string(id);
    EXPECT_EQ(lost, "") << "no longer reached by taps";
    EXPECT_EQ(found, "") << "reached by taps now: take them off the list";
    // The home page, its launcher and popups; the text and barcode panels
    // with the panels of their rings one arrow away; the object panel; the
    // colour picker of the spot-colour ribbon; the picture, shape (printed
    // or cut by the XY cutter) and template panels; the host job's on-line
    // status and the engine fault's message; the handles round a selected
    // object after the tool panel's Size (rotate, resize, stretch right and
    // down) and the label view's four scroll arrows.
    for (unsigned id : {102u, 132u, 7000u, 7001u, 7004u, 7135u, 7136u, 7218u, 7289u, 7134u, 7220u, 9235u, 9442u, 7081u,
                        7290u, 7291u, 7214u, 9233u, 9234u, 9175u, 9176u, 9177u, 9178u, 9121u, 9122u, 9123u, 9124u})
        EXPECT_TRUE(walk.reached.count(id)) << "dialog or panel " << id << " is no longer reached by taps";
}

}  // namespace
