// Both pipe-marker programs as a person reaches them: a walk by taps from
// each program's first screen shows its wizard's first pages and the
// popups of its main window; the pages further along the wizard are named
// here with the reason the walk of the tests does not show them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace ui_walk_test {

// Wizard pages behind the style and dimensions pages: three and more
// taps in, past the depth the tests' walk goes to within its time
// (`ui-walk --depth 6` shows them).
constexpr const char* kDeeperInTheWizard = "a wizard page three or more taps in, deeper than the tests' walk";
// The symbol type page follows a Symbol or Arrow Tape's style, tape
// dimensions and contents pages, each left with Next.
constexpr const char* kSymbolType =
    "the symbol type page, after a tape's style, dimensions and contents pages: deeper than the tests' walk";
// The cut-out page follows a Standard marker's style, dimensions, contents,
// legend (a text typed), picture choice and arrows pages.
constexpr const char* kCutOut =
    "the cut-out page, after the legend, picture and arrows pages of a Standard marker: deeper than the tests' walk";
// CLP mode is the document type's: the launcher starts the program with
// "FileExt CPM" for a CLP label type, and the walk starts it plain.
constexpr const char* kClpOnly = "the CLP comments page belongs to CLP mode, which the launcher's CLP label type sets "
                                 "at the start (\"FileExt CPM\"); the walk starts the program plain";

void ExpectWalk(const char* program, const std::map<unsigned, const char*>& notByThisWalk,
                const std::set<unsigned>& mustReach) {
    testsupport::WalkOptions options;
    options.depth = 2;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk =
        testsupport::WalkUserInterface(testsupport::WalkProgramNamed(program), options);
    for (const std::string& problem : walk.problems) ADD_FAILURE() << problem;
    std::set<unsigned> expected;
    for (const auto& [id, reason] : notByThisWalk) expected.insert(id);
    EXPECT_EQ(walk.unreached, expected);
    for (unsigned id : mustReach) EXPECT_TRUE(walk.reached.count(id)) << "dialog " << id << " is no longer reached by taps";
}

TEST(PipeMarkerWalk, EuroDuctlabelsDialogsAreReachedByTaps) {
    ExpectWalk("euroductlabel",
               {{132, kSymbolType},
                {133, kDeeperInTheWizard},
                {134, kDeeperInTheWizard},
                {137, kDeeperInTheWizard},
                {159, "\"Data Too Long\" shows only for a legend too long for the marker's length"},
                {164, kClpOnly},
                {165, kCutOut}},
               {130, 131, 162});
}

TEST(PipeMarkerWalk, DuctlabelsDialogsAreReachedByTaps) {
    ExpectWalk("ductlabel",
               {{132, kSymbolType},
                {133, kDeeperInTheWizard},
                {134, kDeeperInTheWizard},
                {137, kDeeperInTheWizard},
                {159, "\"Data Too Long\" shows only for a legend too long for the marker's length"},
                {167, kCutOut}},
               {130, 131, 166});
}

}  // namespace ui_walk_test
