// The vocabulary: identifier forms, uniqueness, and the splitting of full
// identifiers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/property_vocabulary.h"

namespace {

namespace v = vocabulary;

// Accepts 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by four hyphens, hence the
// length of 36 and the hyphens at 8, 13, 18 and 23. Lower-case digits are refused because
// identifiers are compared exactly.
bool IsUpperCaseGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// The list is kept by hand: a property added to the vocabulary takes part in the uniqueness check
// only once it is named here.
std::vector<VocabularyProperty> AllProperties() {
    namespace p = v::properties;
    namespace e = v::engine_properties;
    std::vector<VocabularyProperty> all = {
        p::JobHandlerEntry, p::PrintSpoolerEntry, p::PropertyPublishingPeriod, p::ErrorLogFileName,
        p::NameOfPropertyFile, p::NameOfPropertyOverrideFile, p::PropertyLoadingError, p::LoadProperties,
        p::StoreProperties, p::FirmwareVersion, p::FirmwareBuildNumber, p::SdkVersion, p::SdkOsVersion,
        p::CurrentJobNumber, p::StorageLimitedWarning, p::UsbPrnTxTimeout, p::InternalPathToJobs,
        p::ExternalPathToJobs, p::PathToJobs, p::SubstrateCutPosition, p::StorageWarningThreshold,
        p::StorageWarningRecoveryThreshold, p::Exit, e::SubstrateIsContinuous, e::DrawCutMarks, e::PageWidthInDots,
        e::JobFolderToRemove, e::JobFolderToPrint, e::ReadyForNextJob,
    };
    // The parameter block is an array, so its elements are taken over whole and additions to it
    // are covered without a change here.
    all.insert(all.end(), std::begin(e::ParameterBlock), std::end(e::ParameterBlock));
    return all;
}

TEST(PropertyVocabulary, GroupsAndComponentsAreCompleteAndDistinct) {
    // The fixed sizes make adding or removing an entry a deliberate step that includes this test.
    EXPECT_EQ(std::size(v::groups::All), 36u);
    EXPECT_EQ(std::size(v::components::All), 13u);
    std::set<std::string> identifiers, names;
    for (const VocabularyEntry& group : v::groups::All) {
        EXPECT_TRUE(IsUpperCaseGuid(group.identifier)) << group.name;
        // insert reports false in second when the text is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(identifiers.insert(group.identifier).second) << group.name;
        EXPECT_TRUE(names.insert(group.name).second) << group.name;
    }
    // The placeholder for an unknown group must not be the name of a real one, or the two could
    // not be told apart.
    EXPECT_EQ(names.count(v::UnknownGroup), 0u);
    // The sets start afresh, so components are compared only with each other; sharing an
    // identifier with a group is not an error.
    identifiers.clear();
    names.clear();
    for (const VocabularyEntry& component : v::components::All) {
        EXPECT_TRUE(IsUpperCaseGuid(component.identifier)) << component.name;
        EXPECT_TRUE(identifiers.insert(component.identifier).second) << component.name;
        EXPECT_TRUE(names.insert(component.name).second) << component.name;
    }
}

TEST(PropertyVocabulary, EveryPropertyHasAFreshIdentifierAndAKnownGroup) {
    std::set<std::string> groupIdentifiers;
    for (const VocabularyEntry& group : v::groups::All) groupIdentifiers.insert(group.identifier);

    // The key inserted is the property's own identifier without its group, so the same identifier
    // under two groups counts as a duplicate. The map is shared by all three loops, which makes
    // properties, debug zones and job properties distinct from one another too.
    std::map<std::string, std::string> seen;  // full identifier -> name
    for (const VocabularyProperty& property : AllProperties()) {
        EXPECT_TRUE(IsUpperCaseGuid(property.identifier)) << property.name;
        EXPECT_EQ(groupIdentifiers.count(property.group.identifier), 1u) << property.name;
        // On a duplicate, emplace keeps the existing entry and returns it, so the message can name
        // the property that had the identifier first.
        const auto [it, fresh] = seen.emplace(property.identifier, property.name);
        EXPECT_TRUE(fresh) << property.name << " shares its identifier with " << it->second;
    }
    for (const VocabularyEntry& zone : v::debug_zones::All) {
        EXPECT_TRUE(IsUpperCaseGuid(zone.identifier)) << zone.name;
        EXPECT_TRUE(seen.emplace(zone.identifier, zone.name).second) << zone.name;
    }
    for (const VocabularyEntry& job : {v::job_properties::JobId, v::job_properties::ExternalJobStatus,
                                       v::job_properties::JobCreator, v::job_properties::JobName,
                                       v::job_properties::JobTime, v::job_properties::JobExternalId,
                                       v::job_properties::NumberOfPages}) {
        EXPECT_TRUE(IsUpperCaseGuid(job.identifier)) << job.name;
        EXPECT_TRUE(seen.emplace(job.identifier, job.name).second) << job.name;
    }
    EXPECT_EQ(std::size(v::debug_zones::All), 17u);
}

TEST(PropertyVocabulary, ComponentEntriesAreNamedByTheirComponent) {
    EXPECT_STREQ(v::properties::JobHandlerEntry.identifier, "15C182D3-7F25-40AE-AF4E-36DAAD1DA4A4");
    EXPECT_STREQ(v::properties::JobHandlerEntry.name, "Job Handler");
    // The vocabulary's texts are C strings, so they are compared by their characters; EXPECT_EQ
    // would compare addresses.
    EXPECT_STREQ(v::properties::PrintSpoolerEntry.identifier, v::components::PrintSpooler.identifier);
    EXPECT_STREQ(v::properties::PrintSpoolerEntry.group.name, "Components");
}

// Only the first colon separates: "G:P:Q" gives the group "G" and the property "P:Q". Without a
// colon the whole text becomes both parts, so such an identifier looks the same as "X:X" after
// splitting. A colon at either end leaves an empty part.
TEST(PropertyVocabulary, FullIdentifiersSplitAtTheFirstColon) {
    struct Case {
        std::string full;
        std::string group;
        std::string property;
    };
    const Case cases[] = {
        {"G:P", "G", "P"},
        {"G:P:Q", "G", "P:Q"},
        {"NoColon", "NoColon", "NoColon"},
        {":P", "", "P"},
        {"G:", "G", ""},
        {"", "", ""},
        {"Job 7:Job 7", "Job 7", "Job 7"},
    };
    for (const Case& c : cases) {
        const SplitIdentifier split = SplitFullIdentifier(c.full);
        EXPECT_EQ(split.groupIdentifier, c.group) << c.full;
        EXPECT_EQ(split.identifier, c.property) << c.full;
    }
    // Joining puts the group identifier first, the order that splitting expects.
    EXPECT_EQ(FullIdentifier(v::properties::PathToJobs),
              "6883533A-B81A-40AD-8F1A-722A99A3AB41:F7249587-F9EE-41EB-AFC2-62CD8FB2FDEC");
    // Identifiers are compared exactly: a change of letter case names another property.
    EXPECT_NE(FullIdentifier("6883533a-b81a-40ad-8f1a-722a99a3ab41", "f7249587-f9ee-41eb-afc2-62cd8fb2fdec"),
              FullIdentifier(v::properties::PathToJobs));
}

}  // namespace
