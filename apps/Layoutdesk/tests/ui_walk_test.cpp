// The label editor as a person reaches it: a walk by taps from the home
// page, from a label begun by typing and from a label with a barcode added
// through the object panel. The dialogs the walk does not show are named
// here with the reason; a dialog that stops being reached fails the test.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace {

// One tap from each start state is what the tests' time allows;
// `ui-walk --program layoutdesk --depth 2` shows these two taps in.
constexpr const char* kTwoTapsIn = "two taps in: ui-walk --depth 2 shows it";
// Not shown by the walk two taps deep either; see the gallery's map.
constexpr const char* kFurther = "further in than two taps, or behind a printer state the walk does not set up";

TEST(LayoutdeskWalk, TheEditorsDialogsAndPanelsAreReachedByTaps) {
    testsupport::WalkOptions options;
    options.depth = 1;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk =
        testsupport::WalkUserInterface(testsupport::WalkProgramNamed("layoutdesk"), options);
    for (const std::string& problem : walk.problems) ADD_FAILURE() << problem;

    std::map<unsigned, const char*> notByThisWalk;
    for (unsigned id : {6094u, 7123u, 7124u, 7125u, 7126u, 7131u, 7133u, 7214u, 7217u, 7219u, 7282u, 7285u, 7286u,
                        9240u, 9241u, 9244u, 9367u, 9368u})
        notByThisWalk[id] = kTwoTapsIn;
    for (unsigned id : {133u,  7081u, 7132u, 7215u, 7283u, 7284u, 7290u, 7291u, 7292u, 7294u, 7295u, 7296u, 7297u,
                        7298u, 7299u, 7300u, 7301u, 7302u, 9004u, 9121u, 9122u, 9175u, 9176u, 9177u, 9178u, 9233u,
                        9236u, 9242u, 9243u, 9250u, 9365u, 9369u, 9370u, 9371u, 9442u, 9523u, 9543u, 9544u, 9545u,
                        9583u})
        notByThisWalk[id] = kFurther;
    std::set<unsigned> expected;
    for (const auto& [id, reason] : notByThisWalk) expected.insert(id);
    EXPECT_EQ(walk.unreached, expected);
    // The home page, its launcher and popups; the text and barcode panels
    // with the panels of their rings one arrow away; the object panel.
    for (unsigned id : {102u, 132u, 7000u, 7001u, 7004u, 7135u, 7136u, 7218u, 7289u, 7134u, 7220u, 9235u})
        EXPECT_TRUE(walk.reached.count(id)) << "dialog or panel " << id << " is no longer reached by taps";
}

}  // namespace
