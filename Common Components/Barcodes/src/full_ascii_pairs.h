#pragma once
// The Full ASCII pairs of Code 39 and Code 93: an ASCII character outside
// the plain set written as a shift character and a character of the set.
namespace barcodes::linear {

struct FullAsciiPair {
    char16_t shift;  // u'$', u'%', u'/' or u'+'
    char16_t character;
};

// The pair for a character of 0..127 that is not a digit, a capital letter,
// '-', '.' or ' '.
FullAsciiPair FullAsciiPairOf(char16_t c);

}  // namespace barcodes::linear
