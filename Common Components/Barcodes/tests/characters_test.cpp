// The character classes of AreTheseCharactersValid, per symbology.
#include <gtest/gtest.h>

#include "barcodes/vbarcode_interface.h"

namespace barcodes {
namespace {

// Runs a table of strings through AreTheseCharactersValid, which answers 1 when the symbology id
// takes every character and 0 when one is refused, with the upper-case flag able to turn a refusal
// into a pass.
struct CharacterCase {
    std::u16string data;
    int symbology;
    int upperCase;
    int expected;
};

TEST(BarcodeCharacters, ClassesPerSymbology) {
    const CharacterCase cases[] = {
        {u"", 1, 0, 1},  // empty is valid
        {u"0123456789", 1, 0, 1},
        {u"1A", 1, 0, 0},
        {u"12 ", 3, 0, 0},
        {u"99", 18, 0, 1},
        {u"7x", 7, 0, 0},
        {u"abc", 5, 1, 1},  // upper-cased first
        {u"abc", 5, 0, 0},
        {u"AZ09-. $/+%", 15, 0, 1},
        {u"A*", 5, 1, 0},
        {u"Hello, World! ~", 8, 0, 1},
        {u"tab\t", 8, 0, 0},
        {u"\u007f", 8, 0, 0},
        {u"A123B", 9, 0, 1},
        {u"-$:/.+ABCD", 9, 0, 1},
        {u"E", 9, 0, 0},
        {u"a", 9, 0, 0},
        {u"any text ~\u007f", 30, 0, 1},  // other ids: anything up to 127
        {u"caf\u00e9", 30, 0, 0},
        {u"\u00e9", 6, 0, 0},
        {u"AB\u0080", 28, 0, 0},
    };
    // One object serves all cases and no barcode is created on it, since the check works from its
    // three arguments: 0x7F fails under id 8 but passes under id 30.
    VBarcodeInterface bc;
    for (const CharacterCase& c : cases)
        EXPECT_EQ(bc.AreTheseCharactersValid(c.data, c.symbology, c.upperCase), c.expected)
            << "id " << c.symbology << " data of " << c.data.size() << " characters";
}

}  // namespace
}  // namespace barcodes
