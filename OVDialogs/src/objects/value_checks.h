#pragma once
// Exchanging a popup's edits with checked values: a text of at most so many
// characters, an integer within a range. A value that fails its check on
// saving is reported as invalid data and fails the exchange, so the popup
// stays open with the focus on that edit.
#include "app/cdata_exchange.h"
#include "app/cstring.h"

namespace ovdialogs {

void ExchangeText(CDataExchange* dx, int id, CString& value, int maxChars);
void ExchangeInt(CDataExchange* dx, int id, int& value, int least, int most);

}  // namespace ovdialogs
