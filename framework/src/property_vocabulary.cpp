/*
 * Joins a group and a property identifier with a colon and splits such a text at its first colon,
 * so a group identifier must hold no colon itself.
 */
#include "framework/property_vocabulary.h"

std::string FullIdentifier(std::string_view groupIdentifier, std::string_view identifier) {
    std::string full;
    full.reserve(groupIdentifier.size() + 1 + identifier.size());
    full.append(groupIdentifier);
    full += ':';
    full.append(identifier);
    return full;
}

SplitIdentifier SplitFullIdentifier(std::string_view fullIdentifier) {
    const std::size_t colon = fullIdentifier.find(':');
    // Without a colon the whole text becomes both parts: "abc" gives "abc" twice.
    if (colon == std::string_view::npos) return {std::string(fullIdentifier), std::string(fullIdentifier)};
    return {std::string(fullIdentifier.substr(0, colon)), std::string(fullIdentifier.substr(colon + 1))};
}
