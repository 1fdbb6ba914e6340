// The diagnostics program as a technician reaches it: a walk by taps from
// its menu (and from the menu unlocked with the default passcode typed on
// its keypad, and from Preview of the print test menu before anything
// prints) shows every one of its dialogs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace {

void ExpectEveryDialog(const char* language) {
    testsupport::WalkOptions options;
    options.depth = 2;
    options.language = language;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk =
        testsupport::WalkUserInterface(testsupport::WalkProgramNamed("selftest"), options);
    for (const std::string& problem : walk.problems) ADD_FAILURE() << problem;

    EXPECT_EQ(walk.unreached, std::set<unsigned>{});
    // The menu, its sensors, passcode, keyboard, error log, USB test,
    // information, both calibrations, the print tests, their one-band
    // preview and the copy to USB.
    for (unsigned id : {139u, 130u, 131u, 132u, 133u, 134u, 135u, 136u, 137u, 138u, 140u, 142u})
        EXPECT_TRUE(walk.reached.count(id)) << "dialog " << id << " is no longer reached by taps";
}

TEST(SelftestWalk, EveryDialogIsReachedByTaps) { ExpectEveryDialog(""); }

// The same dialogs in German read as the English ones.
TEST(SelftestWalk, EveryDialogReadsWholeInGerman) { ExpectEveryDialog("German"); }

}  // namespace
