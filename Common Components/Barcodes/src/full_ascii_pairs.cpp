/*
 * Picks a shift character by range and moves the character by that range's offset: '!' (33)
 * becomes '/' and 'A' (65). The tests depend on their order.
 */
#include "full_ascii_pairs.h"

namespace barcodes::linear {

FullAsciiPair FullAsciiPairOf(char16_t c) {
    if (c >= u'a' && c <= u'z') return {u'+', char16_t(c - 32)};
    if (c >= 1 && c <= 26) return {u'$', char16_t(c + 64)};
    if (c >= 27 && c <= 31) return {u'%', char16_t(c + 38)};
    if (c <= 58) return {u'/', char16_t(c + 32)};
    if (c >= 59 && c <= 63) return {u'%', char16_t(c + 11)};
    if (c == u'@') return {u'%', u'V'};
    if (c >= 91 && c <= 95) return {u'%', char16_t(c - 16)};
    if (c == u'`') return {u'%', u'W'};
    return {u'%', char16_t(c - 43)};  // 123..127
}

}  // namespace barcodes::linear
