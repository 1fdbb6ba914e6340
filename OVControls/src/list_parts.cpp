/*
 * Gives the library's lists their shared scroll bar handling, item buttons and text searches. The
 * bar's value decides which page is shown: SetPages sets range and page size, and PageTop and
 * OnPage derive the visible items from them.
 */
#include "list_parts.h"

#include <algorithm>

#include "app/window_api.h"
#include "app/window_styles.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_scroll_bar.h"

namespace ovcontrols {

std::unique_ptr<OVVerticalScrollbar> MakeListScrollbar(CEDialog* list) {
    auto bar = std::make_unique<OVVerticalScrollbar>(OVVerticalScrollbar::kTemplateId, list,
                                                     OVListBox::kScrollbarPlaceholderId);
    bar->Create(OVVerticalScrollbar::kTemplateId, list);
    bar->Visible(true);
    return bar;
}

void PlaceScrollbar(CWnd& list, OVVerticalScrollbar& bar) {
    if (!list.m_hWnd || !bar.m_hWnd) return;
    CRect client;
    list.GetClientRect(&client);
    CRect own;
    bar.GetWindowRect(&own);
    bar.MoveWindow(client.Width() - own.Width(), 0, own.Width(), client.Height());
}

void SetPages(OVVerticalScrollbar& bar, int count, int page, bool notify) {
    // A list without room for one item still pages, one item at a time.
    page = std::max(page, 1);
    bar.Minimum(0);
    // Values are item indexes: 10 items paged by 4 give a range of 0 to 9 with steps of 4.
    bar.Maximum(count - 1);
    bar.PageSize(page);
    bar.LargeChange(page);
    bar.Value(0, notify);
}

int PageTop(const OVVerticalScrollbar* bar) { return bar ? bar->TopOfPageIndex(bar->Value()) : 0; }

bool OnPage(const OVVerticalScrollbar& bar, int index) {
    const int top = PageTop(&bar);
    // With a top of 4 and a page of 4, the items 4 to 7 are on the page.
    return index >= top && index < top + std::max(bar.PageSize(), 1);
}

int PositionOf(const std::vector<std::unique_ptr<OVThreeStateRadioButton>>& buttons, const CEThreeStateButton* button) {
    for (std::size_t position = 0; position < buttons.size(); ++position)
        if (buttons[position].get() == button) return int(position);
    return -1;
}

bool CreateBoundButton(CWnd& button, const CRect& rect, CWnd* parent, int id) {
    app::WindowSpec spec;
    spec.className = u"Button";
    spec.style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    spec.rect = rect;
    spec.parent = parent->m_hWnd;
    spec.id = id;
    const HWND hwnd = app::CreateWindowRecord(spec, nullptr);
    return hwnd && button.SubclassWindow(hwnd);
}

int FindExact(const CStringArray& items, int start, const CString& text) {
    // The item at start is itself examined, unlike in FindPrefix, and the search does not wrap
    // round.
    for (int i = std::max(start, 0); i < int(items.GetSize()); ++i)
        if (items[i].CompareNoCase(text) == 0) return i;
    return -1;
}

int FindPrefix(const CStringArray& items, int start, const CString& text) {
    // The search begins after start, so passing the last match finds the next one: start 2 looks
    // from item 3. A negative start begins at item 0.
    for (int i = start < 0 ? 0 : start + 1; i < int(items.GetSize()); ++i)
        if (items[i].Left(text.GetLength()).CompareNoCase(text) == 0) return i;
    return -1;
}

CString ItemAt(const CStringArray& items, int index) {
    return index >= 0 && index < int(items.GetSize()) ? items[index] : CString();
}

}  // namespace ovcontrols
