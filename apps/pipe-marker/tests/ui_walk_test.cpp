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

namespace {

// Wizard pages behind the style and dimensions pages: three and more
// taps in, past the depth the tests' walk goes to within its time
// (`ui-walk --depth 6` shows them).
constexpr const char* kDeeperInTheWizard = "a wizard page three or more taps in, deeper than the tests' walk";
// Pages further along than six taps: the symbol type after a symbol or
// arrow tape's dimensions, the cut-out page after the arrows page.
constexpr const char* kFurtherInTheWizard = "a wizard page further in than six taps";
constexpr const char* kClpOnly = "the CLP comments page belongs to CLP mode, which the program's start sets";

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
               {{132, kFurtherInTheWizard},
                {133, kDeeperInTheWizard},
                {134, kDeeperInTheWizard},
                {137, kDeeperInTheWizard},
                {159, "\"Data Too Long\" shows only for a legend too long for the marker's length"},
                {164, kClpOnly},
                {165, kFurtherInTheWizard}},
               {130, 131, 162});
}

TEST(PipeMarkerWalk, DuctlabelsDialogsAreReachedByTaps) {
    ExpectWalk("ductlabel",
               {{132, kFurtherInTheWizard},
                {133, kDeeperInTheWizard},
                {134, kDeeperInTheWizard},
                {137, kDeeperInTheWizard},
                {159, "\"Data Too Long\" shows only for a legend too long for the marker's length"},
                {167, kFurtherInTheWizard}},
               {130, 131, 166});
}

}  // namespace
