#pragma once
// Data sources of text and barcode objects: the texts of serial numbers
// and of dates and times, for each label a job prints.
//
// A serial value is one of:
//   digits    an optional '-' and decimal digits: "7", "007", "-12"; leading
//             zeros give the width, which grows when the count needs more
//             ("099" + 1 = "100", "999" + 1 = "1000": never wraps around);
//   letters   upper or lower case letters counted A..Z, AA..AZ, BA.. (so
//             "Z" + 1 = "AA"); a step below the first value stops there;
//   mixed     letters and digits: the digits at the end count ("A9" + 1 =
//             "A10"), or else the letters at the end ("9A" + 1 = "9B").
// Anything else does not count: it stays as it is.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/locale.h"

namespace renderbase {

// Kinds of data source of an object.
enum class DataSourceKind : int { kConstant = 0, kSerial = 1, kDateTime = 2 };

// Character classes of serial values (ASCII letters and digits; empty
// texts belong to none).
bool IsSequenceDigit(std::u16string_view text);  // an optional '-' then digits
bool IsSequenceAlpha(std::u16string_view text);
bool IsSequenceUpper(std::u16string_view text);
bool IsSequenceLower(std::u16string_view text);
bool IsSequenceAlphaNumeric(std::u16string_view text);  // digits, or letters and digits

// The value `step` steps on from `value`.
std::u16string ChangeSequenceBy(std::u16string_view value, std::int64_t step);
// The value of the `count`th label of a sequence from `start` (the start
// itself for a count of 1 or less).
std::u16string SequenceEndValue(std::u16string_view start, std::int64_t count, std::int64_t step);
// How many labels a sequence from `start` reaches `end` in steps of `step`
// (the last one at or before the end); 1 when the step is 0 or leads away.
std::int64_t SequenceNumItems(std::int64_t start, std::int64_t end, std::int64_t step);
// The same for letter or digit values; 1 when they are of no one kind.
std::int64_t SequenceNumItems(std::u16string_view start, std::u16string_view end, std::int64_t step);

// A serial data source.
struct SerialSource {
    std::u16string start = u"1";
    std::int64_t labels = 1;    // the sequence's own count (what the serial popup shows)
    std::int64_t changeBy = 1;
    int endType = 1;            // 0 ending value, 1 total number
    std::u16string before, after;
};
// The text of label `label` (from 0): before, the value, after. The
// sequence's own count does not stop the counting: a job prints as many
// labels as it asks for.
std::u16string SequenceTextForLabel(const SerialSource& source, std::int64_t label);

// A date and time text: `format` in the locale's picture formats (see
// app/locale.h), of `time`, then through `translate` (the user interface's
// names of days and months) when there is one. Empty for an invalid time.
std::u16string DateTimeText(std::u16string_view format, const SYSTEMTIME& time,
                            const std::function<void(std::u16string&)>& translate = {});

}  // namespace renderbase
