/*
 * Keeps one shared map from symbology id to family, filled by registration and read by lookup.
 */
#include "barcodes/symbology_registry.h"

#include <map>

namespace barcodes {
namespace {

std::map<int, SymbologyFamily>& Families() {
    // Constructed on first call, so registration during static initialisation also works.
    static std::map<int, SymbologyFamily> families;
    return families;
}

}  // namespace

bool RegisterSymbologyFamily(std::initializer_list<int> ids, const SymbologyFamily& family) {
    // A repeated id replaces the earlier family.
    for (int id : ids) Families()[id] = family;
    return true;
}

const SymbologyFamily* FindSymbologyFamily(int id) {
    auto& families = Families();
    auto it = families.find(id);
    return it == families.end() ? nullptr : &it->second;
}

}  // namespace barcodes
