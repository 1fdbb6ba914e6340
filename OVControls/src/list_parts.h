#pragma once
// What the lists of this library share: their scroll bar, made and placed
// the same way, the item buttons made as bound child windows, and the
// searches through their texts.
#include <memory>
#include <vector>

#include "app/carray.h"
#include "app/crect.h"
#include "app/cstring.h"

class CEDialog;
class CEThreeStateButton;
class CWnd;
class OVThreeStateRadioButton;
class OVVerticalScrollbar;

namespace ovcontrols {

// The scroll bar of a list: made on its template in the place of the
// list's placeholder 6118 and shown.
std::unique_ptr<OVVerticalScrollbar> MakeListScrollbar(CEDialog* list);
// The bar along the list's right edge, as high as the list.
void PlaceScrollbar(CWnd& list, OVVerticalScrollbar& bar);
// The bar's range for `count` items, paged by `page` of them (at least
// one), and its value back at the start.
void SetPages(OVVerticalScrollbar& bar, int count, int page, bool notify);
// The first item shown on the bar's page; 0 without a bar.
int PageTop(const OVVerticalScrollbar* bar);
// Whether the item at `index` is among those the bar's page shows.
bool OnPage(const OVVerticalScrollbar& bar, int index);
// Where a button stands among a list's item buttons; -1 when it is not one.
int PositionOf(const std::vector<std::unique_ptr<OVThreeStateRadioButton>>& buttons, const CEThreeStateButton* button);
// A shown owner-drawn child button with an empty caption, bound to
// `button` as a dialog binds its controls (PreSubclassWindow runs).
bool CreateBoundButton(CWnd& button, const CRect& rect, CWnd* parent, int id);

// Searches without regard to case; -1 when nothing matches.
int FindExact(const CStringArray& items, int start, const CString& text);
// The first item from `start` whose beginning equals `text`.
int FindPrefix(const CStringArray& items, int start, const CString& text);
// The item's text, or empty for an index outside the list.
CString ItemAt(const CStringArray& items, int index);

}  // namespace ovcontrols
