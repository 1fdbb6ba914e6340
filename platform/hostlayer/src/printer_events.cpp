/*
 * Turns a change of an engine property's text into the event number a sink is told, or -1 for
 * none; one table decides both which properties the link follows and how each change is judged.
 */
#include "hostlayer/printer_events.h"

#include <cstdlib>

#include "framework/property_vocabulary.h"

namespace hostlayer {
namespace {

namespace ep = vocabulary::engine_properties;

enum class Rule {
    IdentityChange,  // a different supply is loaded
    ErrorNumber,     // the engine's fault: its own number, or cleared
};

struct Entry {
    const VocabularyProperty* property;
    Rule rule;
};

const Entry kTable[] = {
    {&ep::SubstratePartNumber, Rule::IdentityChange},
    {&ep::SubstrateYNumber, Rule::IdentityChange},
    {&ep::RibbonPartNumber, Rule::IdentityChange},
    {&ep::RibbonYNumber, Rule::IdentityChange},
    {&ep::PrinterErrorNumber, Rule::ErrorNumber},
};

// The whole text must be a decimal number: empty text or trailing characters give 0, which the
// caller takes as no fault.
long Number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() || *end ? 0 : value;
}

}  // namespace

int EventForChange(std::string_view propertyIdentifier, const std::string& before, const std::string& after) {
    if (before == after) return -1;
    for (const Entry& entry : kTable) {
        if (propertyIdentifier != entry.property->identifier) continue;
        switch (entry.rule) {
            // Judged per property, so a swap that changes two of them yields two events.
            case Rule::IdentityChange: return kEventSupplyChange;
            case Rule::ErrorNumber: {
                const long number = Number(after);
                if (number >= kFirstErrorEvent) return static_cast<int>(number);
                // "7" to "0" reports cleared; "" to "0" differs as text but both read 0, so it
                // gives -1.
                return number == 0 && Number(before) != 0 ? kEventErrorsCleared : -1;
            }
        }
    }
    return -1;
}

// A row whose property yields no proxy keeps the link from ever counting as connected.
std::vector<const VocabularyProperty*> FollowedProperties() {
    std::vector<const VocabularyProperty*> followed;
    for (const Entry& entry : kTable) followed.push_back(entry.property);
    return followed;
}

}  // namespace hostlayer
