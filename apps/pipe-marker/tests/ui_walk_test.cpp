// Both pipe-marker programs as a person reaches them: a walk by taps from
// each program's first screen shows its wizard's first pages and the
// popups of its main window, and the walk's seeds (the pages further along
// the wizard, "Data Too Long" for a legend too long for its marker, and the
// European program's CLP comments page as its launcher's CLP label type
// starts it) show every other dialog of the program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace ui_walk_test {

void ExpectWalk(const char* program, const std::set<unsigned>& mustReach, const char* language = "") {
    testsupport::WalkOptions options;
    options.depth = 2;
    options.language = language;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk =
        testsupport::WalkUserInterface(testsupport::WalkProgramNamed(program), options);
    for (const std::string& problem : walk.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(walk.unreached, std::set<unsigned>{});
    for (unsigned id : mustReach) EXPECT_TRUE(walk.reached.count(id)) << "dialog " << id << " is no longer reached by taps";
}

// The style, dimensions, symbol type, legend, contents, arrows, "Data Too
// Long", the start panel, the preferences, CLP comments and cut-out pages.
TEST(PipeMarkerWalk, EuroDuctlabelsDialogsAreReachedByTaps) {
    ExpectWalk("euroductlabel", {130, 131, 132, 133, 134, 135, 137, 159, 163, 162, 164, 165});
}

TEST(PipeMarkerWalk, DuctlabelsDialogsAreReachedByTaps) {
    ExpectWalk("ductlabel", {130, 131, 132, 133, 134, 135, 137, 159, 162, 166, 167});
}

// The same pages in German read as the English ones.
TEST(PipeMarkerWalk, EuroDuctlabelsDialogsReadWholeInGerman) {
    ExpectWalk("euroductlabel", {130, 131, 132, 133, 134, 135, 137, 159, 163, 162, 164, 165}, "German");
}

TEST(PipeMarkerWalk, DuctlabelsDialogsReadWholeInGerman) {
    ExpectWalk("ductlabel", {130, 131, 132, 133, 134, 135, 137, 159, 162, 166, 167}, "German");
}

}  // namespace ui_walk_test
