// The keyed registry of properties.
#include "framework/subscription_registry.h"

#include <gtest/gtest.h>

namespace {

// The group comes first here, as in the "group:identifier" keys, while MakeStringProperty takes
// the identifier before the group.
std::shared_ptr<Property> Make(const std::string& group, const std::string& id, const std::string& value = "") {
    return MakeStringProperty(value, id, "name " + id, group, "group " + group);
}

// Writes each property as "group:identifier", the form of key that Remove takes, and keeps the
// order of the list.
std::vector<std::string> Ids(const PropertyList& properties) {
    std::vector<std::string> ids;
    for (const auto& p : properties) ids.push_back(p->GroupIdentifier() + ":" + p->Identifier());
    return ids;
}

// The second property has the same key but is another object. Register answers 0 and the first
// stays, which the pointer comparison proves. Find takes the identifier before the group.
TEST(SubscriptionRegistry, RegistersEachPropertyKeyOnce) {
    SubscriptionRegistry registry;
    auto first = Make("G", "P", "first");
    EXPECT_EQ(registry.Register(first), 1);
    EXPECT_EQ(registry.Register(Make("G", "P", "second")), 0);
    EXPECT_EQ(registry.Find("P", "G"), first);
    PropertyList all;
    registry.CollectAll(all);
    EXPECT_EQ(all.size(), 1u);
}

// Other letter case in either part, a leading space or an empty identifier must each miss, so a
// lookup neither folds case nor trims.
TEST(SubscriptionRegistry, FindComparesIdentifiersExactly) {
    SubscriptionRegistry registry;
    auto property = Make("99A61D40-20CE-41EA-A579-EB92C6ED94C6", "DA821DC5-948D-4659-9B52-177E4C102129");
    registry.Register(property);
    struct Case {
        std::string id, group;
        bool found;
    };
    for (const Case& c : std::vector<Case>{
             {"DA821DC5-948D-4659-9B52-177E4C102129", "99A61D40-20CE-41EA-A579-EB92C6ED94C6", true},
             {"da821dc5-948d-4659-9b52-177e4c102129", "99A61D40-20CE-41EA-A579-EB92C6ED94C6", false},
             {"DA821DC5-948D-4659-9B52-177E4C102129", "99a61d40-20ce-41ea-a579-eb92c6ed94c6", false},
             {" DA821DC5-948D-4659-9B52-177E4C102129", "99A61D40-20CE-41EA-A579-EB92C6ED94C6", false},
             {"", "99A61D40-20CE-41EA-A579-EB92C6ED94C6", false},
         }) {
        EXPECT_EQ(registry.Find(c.id, c.group) != nullptr, c.found) << c.id << " / " << c.group;
    }
}

// Group B is registered as 2, 1, 3 and must come back in that order, while the full list is sorted
// by the whole key and gives 1, 2, 3.
TEST(SubscriptionRegistry, CollectsGroupsInRegistrationOrderAndAllInKeyOrder) {
    SubscriptionRegistry registry;
    for (auto [group, id] : std::vector<std::pair<std::string, std::string>>{
             {"B", "2"}, {"A", "9"}, {"B", "1"}, {"AB", "0"}, {"B", "3"}}) {
        registry.Register(Make(group, id));
    }
    PropertyList group;
    registry.CollectForKey("B", group);
    EXPECT_EQ(Ids(group), (std::vector<std::string>{"B:2", "B:1", "B:3"}));
    PropertyList none;
    // An unknown group adds nothing to the list and is not an error.
    registry.CollectForKey("C", none);
    EXPECT_TRUE(none.empty());
    PropertyList all;
    registry.CollectAll(all);
    // "A:" sorts before "AB:" because ':' (0x3A) is below 'B' (0x42).
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"A:9", "AB:0", "B:1", "B:2", "B:3"}));
}

TEST(SubscriptionRegistry, RemoveLeavesTheGroupAndItsOtherProperties) {
    SubscriptionRegistry registry;
    auto kept = Make("G", "1");
    auto gone = Make("G", "2");
    registry.Register(kept);
    registry.Register(gone);
    // The weak pointer tells whether the object still lives without keeping it alive. Once the
    // local pointer is reset, only a reference left in the registry could hold it.
    std::weak_ptr<Property> watch = gone;
    registry.Remove("G:2");
    // Removing a key that was never registered must change nothing.
    registry.Remove("G:does-not-exist");
    EXPECT_EQ(registry.Find("2", "G"), nullptr);
    EXPECT_TRUE(registry.HasGroup("G"));
    PropertyList group;
    registry.CollectForKey("G", group);
    EXPECT_EQ(group, PropertyList{kept});
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "the registry still holds the removed property";
    // The key is free again.
    EXPECT_EQ(registry.Register(Make("G", "2")), 1);
}

// "Job 1" is also the beginning of "Job 12", so group names have to be compared as a whole and not
// as prefixes.
TEST(SubscriptionRegistry, RemoveGroupTakesEveryPropertyOfTheGroupOnly) {
    SubscriptionRegistry registry;
    registry.Register(Make("Job 1", "a"));
    registry.Register(Make("Job 1", "b"));
    registry.Register(Make("Job 12", "a"));
    // Only the part before the colon selects the group. The rest names no registered property, and
    // both "a" and "b" still go.
    registry.RemoveGroup("Job 1:whatever follows the colon");
    EXPECT_FALSE(registry.HasGroup("Job 1"));
    EXPECT_TRUE(registry.HasGroup("Job 12"));
    PropertyList all;
    registry.CollectAll(all);
    EXPECT_EQ(Ids(all), std::vector<std::string>{"Job 12:a"});
}

}  // namespace
