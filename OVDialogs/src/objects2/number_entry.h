#pragma once
// Numbers typed into the edits of the size popups: read and written
// through the dialog's data exchange, with the "Invalid Data" message and a
// failed exchange for a text that is no number or a value out of range.
#include "app/cstring.h"

class CDataExchange;

namespace ovdialogs {

// Loading writes `value` with three decimals; saving reads the edit's
// leading number into `value`. A text without one tells the range
// [minimum, maximum] with `precision` decimals and fails the exchange.
void ExchangeNumber(CDataExchange* dx, int editId, float& value, double minimum, double maximum, int precision);
// When saving: a value outside [minimum - tolerance, maximum + tolerance]
// tells the range with `precision` decimals and fails the exchange.
void ValidateRange(CDataExchange* dx, double value, double minimum, double maximum, double tolerance,
                   int precision);

}  // namespace ovdialogs
