#pragma once
// Which print-side change becomes which printer event of the user interface
// (the number posted in wParam of message 0x8800): one table, used by the
// live printer link. The printer object raises the sleep itself.
#include <string>
#include <string_view>
#include <vector>

#include "framework/property_vocabulary.h"

namespace hostlayer {

// Event numbers the print side raises.
inline constexpr int kEventErrorsCleared = 0;
// The jobs the engine holds changed (one handed over, one done with): what
// offers to cancel the job that prints looks again.
inline constexpr int kEventJobsChanged = 2;
inline constexpr int kEventAboutToSleep = 8;
inline constexpr int kEventSupplyChange = 9;
inline constexpr int kFirstErrorEvent = 15;
// The window message printer events are posted as.
inline constexpr unsigned kPrinterEventMessage = 0x8800;

// The event for a change of the engine property (its identifier) from
// `before` to `after`; -1 when the change raises none.
int EventForChange(std::string_view propertyIdentifier, const std::string& before, const std::string& after);

// Every engine property the table follows.
std::vector<const VocabularyProperty*> FollowedProperties();

}  // namespace hostlayer
