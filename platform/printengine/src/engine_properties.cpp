/*
 * Builds the full set of properties that the print engine publishes. Values are first gathered as
 * text in a map keyed by property name, where later entries replace earlier ones: the default
 * table, then the settings' own fields, then the values given by name. Each text is then turned
 * into a property of the kind its vocabulary entry states. The result holds every property in one
 * list, and those the engine works with also as typed pointers to the same objects.
 */
#include "printengine/engine_properties.h"

#include <stdexcept>

namespace printengine {
namespace {

namespace ep = vocabulary::engine_properties;

// The engine's value of each property for a freshly loaded 4 x 6 inch roll
// and a 4.33-inch ribbon (lengths in thousandths of an inch).
struct Default {
    const VocabularyProperty* property;
    const char* value;
};

// The figures depend on each other but nothing computes them, so change them together: height 6000
// + gap 125 = 6125 notch to notch, and width 4000 + two liner offsets of 60 = 4120 liner width.
// Remaining lengths are in thousandths, available ones in whole inches (1200000 and 1200).
const Default kDefaults[] = {
    {&ep::ParameterBlockCode, "1"},
    {&ep::SubstrateMediaType, "1"},
    {&ep::SubstrateYNumber, "4060"},
    {&ep::SubstrateRotation, "0"},
    {&ep::SubstratePartsAcross, "1"},
    {&ep::SubstrateLabelLinerOffsetA, "60"},
    {&ep::SubstrateLabelLinerOffsetB, "60"},
    {&ep::SubstrateWidth, "4000"},
    {&ep::SubstratePrintableWidth, "4000"},
    {&ep::SubstrateHeight, "6000"},
    {&ep::SubstratePrintableHeight, "6000"},
    {&ep::SubstrateLinerWidth, "4120"},
    {&ep::SubstrateVerticalGap, "125"},
    {&ep::SubstrateHorizontalGap, "0"},
    {&ep::SubstrateNotchToNotch, "6125"},
    {&ep::SubstrateXOffset, "0"},
    {&ep::SubstrateYOffset, "0"},
    {&ep::SubstrateRemaining, "1200000"},
    {&ep::SubstrateLabelColor, "16777215"},
    {&ep::SubstrateAvailable, "1200"},
    {&ep::SubstrateLabelRibbon, "0"},
    {&ep::SubstrateSecondaryRibbon, "0"},
    {&ep::SubstratePartNumber, "Y-4060-1"},
    {&ep::OstrelSubstrateVersion, "3"},
    {&ep::SubstrateIsInvalid, "False"},
    {&ep::RibbonColor, "0"},
    {&ep::RibbonWidth, "4330"},
    {&ep::RibbonRemainingMils, "3600000"},
    {&ep::RibbonAvailableInches, "3600"},
    {&ep::RibbonType, "1"},
    {&ep::RibbonYNumber, "4330"},
    {&ep::RibbonPartNumber, "R-4330-1"},
    {&ep::OstrelRibbonVersion, "3"},
    {&ep::RibbonIsInvalid, "False"},
};

// Turns a text into a property of the kind the vocabulary gives; an Action is held as a Bool. A
// null result from any maker becomes an exception, so callers never get a null pointer.
std::shared_ptr<Property> Make(const VocabularyProperty& p, const std::string& value) {
    std::string error;
    std::shared_ptr<Property> made;
    switch (p.kind) {
        case PropertyKind::UInt: made = MakeUIntProperty(value, p.identifier, p.name, p.group.identifier, p.group.name, &error); break;
        case PropertyKind::Bool:
        case PropertyKind::Action: made = MakeBoolProperty(std::string_view(value), p.identifier, p.name, p.group.identifier, p.group.name); break;
        case PropertyKind::String: made = MakeStringProperty(value, p.identifier, p.name, p.group.identifier, p.group.name); break;
        case PropertyKind::Color: made = MakeColorProperty(value, p.identifier, p.name, p.group.identifier, p.group.name, &error); break;
    }
    // Only the UInt and Color makers fill in a reason; for the other kinds the message ends after
    // the colon.
    if (!made) throw std::invalid_argument("\"" + value + "\" is no value for " + p.name + ": " + error);
    return made;
}

const char* YesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

EngineProperties MakeEngineProperties(const EngineSettings& settings) {
    std::map<std::string, std::string> values;  // by property name
    for (const Default& d : kDefaults) values[d.property->name] = d.value;
    values[ep::SubstrateIsGapSensed.name] = YesNo(settings.media == Media::GapSensed);
    values[ep::SubstrateIsEdgeNotched.name] = YesNo(settings.media == Media::EdgeNotched);
    values[ep::SubstrateIsCenterNotched.name] = YesNo(settings.media == Media::CenterNotched);
    // An explicit choice wins over the media. Gap-sensed media gives "False" here, but with
    // continuousSubstrate set to true both this and the gap-sensed property are "True".
    values[ep::SubstrateIsContinuous.name] = YesNo(settings.continuousSubstrate.value_or(settings.media == Media::Continuous));
    values[ep::DrawCutMarks.name] = YesNo(settings.drawCutMarks);
    values[ep::PageWidthInDots.name] = std::to_string(settings.pageWidthDots);
    values[ep::JobFolderToPrint.name] = "NO PAGE";
    values[ep::JobFolderToRemove.name] = "";
    values[ep::ReadyForNextJob.name] = YesNo(settings.asksForJobs);
    values[ep::PrinterErrorNumber.name] = "0";
    values[ep::JobFolderToDrop.name] = "";
    values[ep::JobFolderCutOff.name] = "";

    // Holds the addresses of the vocabulary entries themselves, since the typed pointers below are
    // picked by comparing addresses, not names.
    std::vector<const VocabularyProperty*> owned;
    for (const VocabularyProperty& p : ep::ParameterBlock) owned.push_back(&p);
    for (const VocabularyProperty* p : {&ep::SubstrateIsContinuous, &ep::DrawCutMarks, &ep::PageWidthInDots,
                                        &ep::JobFolderToPrint, &ep::JobFolderToRemove, &ep::ReadyForNextJob,
                                        &ep::PrinterErrorNumber, &ep::JobFolderToDrop,
                                        &ep::JobFolderCutOff})
        owned.push_back(p);

    // Checked against the owned names first, so a misspelt name stops the start instead of being
    // ignored. A value replaces just its own entry: "Substrate Width" set to "5000" leaves the
    // printable width at 4000.
    for (const auto& [name, value] : settings.values) {
        bool known = false;
        for (const VocabularyProperty* p : owned) known |= name == p->name;
        if (!known) throw std::invalid_argument("the engine has no property named \"" + name + "\"");
        values[name] = value;
    }

    EngineProperties made;
    const auto& entry = vocabulary::components::FirmwareDriver;
    made.componentEntry = MakeStringProperty(entry.name, entry.identifier, entry.name,
                                             vocabulary::groups::Components.identifier,
                                             vocabulary::groups::Components.name);
    // Not part of `owned`, so no value given by name changes this entry's text.
    made.all.push_back(made.componentEntry);
    for (const VocabularyProperty* p : owned) {
        // A property that no step above gave a value gets an empty text here, and Make decides
        // whether its kind takes that.
        auto property = Make(*p, values[p->name]);
        // These casts are unchecked: each relies on the vocabulary giving the property the
        // matching kind. If a kind changes there, the field's type and its cast must change too.
        if (p == &ep::JobFolderToPrint) made.jobFolderToPrint = std::static_pointer_cast<StringProperty>(property);
        if (p == &ep::JobFolderToRemove) made.jobFolderToRemove = std::static_pointer_cast<StringProperty>(property);
        if (p == &ep::ReadyForNextJob) made.readyForNextJob = std::static_pointer_cast<BoolProperty>(property);
        if (p == &ep::PageWidthInDots) made.pageWidthInDots = std::static_pointer_cast<UIntProperty>(property);
        if (p == &ep::JobFolderToDrop) made.jobFolderToDrop = std::static_pointer_cast<StringProperty>(property);
        if (p == &ep::JobFolderCutOff) made.jobFolderCutOff = std::static_pointer_cast<StringProperty>(property);
        // Moved last, because the move empties `property` and the casts above still need it.
        made.all.push_back(std::move(property));
    }
    return made;
}

}  // namespace printengine
