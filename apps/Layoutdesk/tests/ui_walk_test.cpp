// The label editor as a person reaches it: a walk by taps from the home
// page, from a label begun by typing (also zoomed in until it is wider than
// the view, and scrolled), from labels with a barcode, a picture and a shape
// added through the object panel, from a label made from a template, from a
// quick label opened by its number, from a font imported off a USB drive, an
// enterprise network in the printer's Wi-Fi and the Chinese input on a
// system that offers it, and on a printer that prints
// a host's job or has an engine fault. A popup that shows only while a tap's
// work runs (the print status, a font's progress) counts as reached by that
// tap. The dialogs the walk does not show are named here with the reason; a
// dialog that stops being reached fails the test.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace {

// One tap from each start state (the first screen, labels with objects,
// and the hubs a tap or more in: the menu and its popups, the print popup
// and its settings, the panels of a text's ring) is what the tests' time
// allows; the dialogs further in are named with the way there.
void ExpectWalk(const char* language) {
    testsupport::WalkOptions options;
    options.depth = 1;
    options.language = language;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk =
        testsupport::WalkUserInterface(testsupport::WalkProgramNamed("layoutdesk"), options);
    for (const std::string& problem : walk.problems) ADD_FAILURE() << problem;

    const std::map<unsigned, const char*> notByThisWalk = {
        {7215, "the test settings: only the main window's user-group settings open them, which no control does"},
        {7299, "the network set-up's Wi-Fi Direct page: the popup's four page buttons show the other pages only"},
        {9371, "the store upgrade's copy: shown at the start after a system upgrade when a USB drive holds a store "
               "upgrade; the printer restarts as it ends, before any tap"},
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

TEST(LayoutdeskWalk, TheEditorsDialogsAndPanelsAreReachedByTaps) { ExpectWalk(""); }

// The same screens in German read as the English ones.
TEST(LayoutdeskWalk, TheEditorsDialogsAndPanelsReadWholeInGerman) { ExpectWalk("German"); }

}  // namespace
