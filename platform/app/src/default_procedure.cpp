// The default window procedure: text and font of every window, closing,
// and the behaviour of the built-in controls (buttons, edits, list boxes,
// sliders, progress bars). Controls tell their parent what happened with
// WM_COMMAND notifications and WM_HSCROLL; they never call its handlers.
#include <algorithm>
#include <optional>

#include "app/caption_rect.h"
#include "app/controls.h"
#include "app/message_queue.h"
#include "control_painting.h"
#include "window_state.h"

namespace app {
namespace {

// A snapshot of what the procedure needs, taken under the table lock.
struct Facts {
    // Facts is copied once per message, so a change of style, size or parent made by a handler
    // while the message is being processed shows up only in the next message. Code that needs the
    // current value reads the WindowRecord instead.
    WindowClass cls = WindowClass::Generic;
    DWORD style = 0;
    int id = 0;
    HWND parent = nullptr;
    // Width and height rather than corners, so mouse positions counted from the control's own top
    // left can be compared with it directly.
    SIZE size{};
};

// Returns an empty optional for a handle without a record, which DefWindowProc answers with 0.
// Everything is copied out, so the procedures below can send messages without holding a pointer
// into the table.
std::optional<Facts> FactsOf(HWND hwnd) {
    return WithWindow(hwnd, std::optional<Facts>(), [](WindowRecord& r) {
        return std::optional<Facts>(Facts{r.cls, r.style, r.id, r.parent,
                                          SIZE{r.rect.right - r.rect.left, r.rect.bottom - r.rect.top}});
    });
}

// Runs f on the window's control data and turns its result into an LRESULT, or gives 0 when the
// window is gone. The function must therefore return something convertible, which is why plain
// setters return their assignment. Messages do not belong inside f: each Redraw and Notify here
// waits until the lambda has returned.
template <class F>
LRESULT WithControl(HWND hwnd, F&& f) {
    return WithWindow(hwnd, LRESULT(0), [&](WindowRecord& r) { return LRESULT(f(r.control, r)); });
}

// Packs the control id into the low word and the notification code into the high word, with the
// control's handle in lParam. Id 5 with EN_CHANGE (0x0300) gives wParam 0x03000005. Ids are cut to
// 16 bits, and a window without a parent notifies nobody.
void Notify(const Facts& facts, HWND hwnd, UINT code) {
    if (facts.parent) SendMessage(facts.parent, WM_COMMAND, MAKEWPARAM(WORD(facts.id), WORD(code)), reinterpret_cast<LPARAM>(hwnd));
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The button kinds are numbers in the low bits, not separate flags, so they must be masked and
// compared whole. BS_AUTORADIOBUTTON is 9, and testing it with a plain & against BS_DEFPUSHBUTTON
// (1) would match as well.
DWORD ButtonKind(DWORD style) { return style & BS_TYPEMASK; }
bool IsRadio(DWORD style) { return ButtonKind(style) == BS_RADIOBUTTON || ButtonKind(style) == BS_AUTORADIOBUTTON; }

// Unchecks the other radio buttons of the button's group: the siblings from
// the last WS_GROUP at or before it up to the next WS_GROUP.
void CheckInGroup(HWND hwnd) {
    // Handles are gathered under the lock and the messages sent after it is released, so no window
    // procedure runs while this function holds the table or walks a sibling list that a handler
    // might change.
    std::vector<HWND> group;
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        WindowRecord* me = table.Find(hwnd);
        if (!me) return;
        auto* siblings = table.SiblingsOf(*me);
        if (!siblings) return;
        const auto at = std::find(siblings->begin(), siblings->end(), hwnd);
        // Walks back from the button to the nearest sibling with WS_GROUP, which may be the button
        // itself, or to the first sibling if there is none. The result of Find is used unchecked,
        // so each handle in a sibling list must have a record.
        auto first = at;
        while (first != siblings->begin() && !(table.Find(*first)->style & WS_GROUP)) --first;
        for (auto it = first; it != siblings->end(); ++it) {
            WindowRecord* r = table.Find(*it);
            // The group's own first member may carry WS_GROUP, so only a later one ends the group.
            // With the flag on siblings 0 and 3, a click on 2 collects from 0, 1 and 2.
            if (it != first && (r->style & WS_GROUP)) break;
            if (r->cls == WindowClass::Button && IsRadio(r->style)) group.push_back(*it);
        }
    }
    // The clicked button is in the list too, so this loop both checks it and unchecks the rest. A
    // sibling destroyed by an earlier message in the loop is still addressed by its old handle.
    for (HWND h : group) SendMessage(h, BM_SETCHECK, h == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Updates the check state before notifying, so a parent that asks for BM_GETCHECK in its
// BN_CLICKED handler sees the new state. Kinds without AUTO keep their state and leave the change
// to the parent.
void Click(HWND hwnd, const Facts& facts) {
    const DWORD kind = ButtonKind(facts.style);
    if (kind == BS_AUTOCHECKBOX) {
        const auto check = SendMessage(hwnd, BM_GETCHECK, 0, 0);
        // Any nonzero state turns into unchecked, and only zero turns into checked.
        SendMessage(hwnd, BM_SETCHECK, check ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (kind == BS_AUTORADIOBUTTON) {
        CheckInGroup(hwnd);
    }
    // The check messages above may have run code that destroyed the button, so the handle is
    // tested again before the parent hears about it.
    if (IsWindow(hwnd)) Notify(facts, hwnd, BN_CLICKED);
}

// An empty result means the message is not a button matter and DefWindowProc goes on with the
// common handling. A plain 0 could not say that, since 0 is also a valid answer. The other control
// procedures follow the same rule.
std::optional<LRESULT> ButtonProc(HWND hwnd, const Facts& facts, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool groupBox = ButtonKind(facts.style) == BS_GROUPBOX;
    switch (message) {
    case BM_GETCHECK: return WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.check; });
    case BM_SETCHECK:
        WithControl(hwnd, [&](ControlData& c, WindowRecord&) { return c.check = int(wParam); });
        Redraw(hwnd);
        return 0;
    case BM_CLICK: Click(hwnd, facts); return 0;
    case WM_LBUTTONDOWN:
        if (groupBox) return 0;
        WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.pressed = true; });
        // Capture keeps moves and the release coming to this button when the pointer leaves it.
        // The move and release cases below ignore input unless this window holds the capture.
        SetCapture(hwnd);
        Redraw(hwnd);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        if (GetCapture() != hwnd) return 0;
        // The words are read as signed because a captured pointer can lie left of or above the
        // button: a low word of 0xFFFB means x = -5, which would otherwise pass for 65531.
        const POINT at{SHORT(LOWORD(std::uintptr_t(lParam))), SHORT(HIWORD(std::uintptr_t(lParam)))};
        const bool inside = at.x >= 0 && at.y >= 0 && at.x < facts.size.cx && at.y < facts.size.cy;
        const bool wasPressed = WithControl(hwnd, [&](ControlData& c, WindowRecord&) {
            // Pressed follows the pointer while dragging and always ends false on release. The old
            // value comes back from the exchange, so a redraw is requested only when the look
            // really changes.
            return std::exchange(c.pressed, message == WM_MOUSEMOVE && inside);
        });
        if (wasPressed != (message == WM_MOUSEMOVE && inside)) Redraw(hwnd);
        if (message == WM_LBUTTONUP) {
            // Capture is given up before Click, because the parent's handler may open another
            // window or destroy this one. Letting go outside the button releases the capture
            // without a click.
            ReleaseCapture();
            if (inside) Click(hwnd, facts);
        }
        return 0;
    }
    // When capture goes elsewhere in mid-press, no release will arrive here, so the pressed look
    // is dropped without a click.
    case WM_CAPTURECHANGED:
        WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.pressed = false; });
        Redraw(hwnd);
        return 0;
    default: return std::nullopt;
    }
}

std::u16string TextOf(HWND hwnd) {
    return WithWindow(hwnd, std::u16string(), [](WindowRecord& r) { return r.text; });
}

// Replaces the selected text, or inserts at the caret when nothing is selected, and leaves the
// caret behind the new text. Typing, deleting and EM_REPLACESEL all come through here. It neither
// redraws nor notifies; callers do that.
void ReplaceSelection(HWND hwnd, std::u16string_view with) {
    WithWindow(hwnd, 0, [&](WindowRecord& r) {
        auto& c = r.control;
        const int size = int(r.text.size());
        // The two ends may be in either order and may lie beyond the text, so they are sorted and
        // clamped before use.
        const int from = std::clamp(std::min(c.selStart, c.selEnd), 0, size);
        const int to = std::clamp(std::max(c.selStart, c.selEnd), 0, size);
        if (c.textLimit > 0) {
            // The selected characters are about to go, so they count as free room. With a limit of
            // 8, 7 characters and 2 of them selected, 8 - (7 - 2) leaves room for 3. Longer input
            // is cut, and a limit of 0 or less means none.
            const int room = std::max(0, c.textLimit - (size - (to - from)));
            with = with.substr(0, std::size_t(room));
        }
        r.text.replace(std::size_t(from), std::size_t(to - from), with);
        c.selStart = c.selEnd = from + int(with.size());
        return 0;
    });
}

std::optional<LRESULT> EditProc(HWND hwnd, const Facts& facts, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_GETSEL: {
        // EM_SETSEL can store a start behind the end, so the pair is put in order for the caller.
        const auto [start, end] = WithWindow(hwnd, std::pair(0, 0), [](WindowRecord& r) {
            return std::pair(std::min(r.control.selStart, r.control.selEnd), std::max(r.control.selStart, r.control.selEnd));
        });
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        // The packed result holds only 16 bits for each position; the DWORDs behind the optional
        // pointers carry the full values.
        return LRESULT(MAKELONG(WORD(start), WORD(end)));
    }
    case EM_SETSEL:
        WithWindow(hwnd, 0, [&](WindowRecord& r) {
            const int size = int(r.text.size());
            int start = int(INT_PTR(wParam));
            int end = int(lParam);
            if (start < 0) {
                // -1 removes the selection, leaving the caret where it was.
                r.control.selStart = r.control.selEnd;
                return 0;
            }
            // A negative end stands for the end of the text, so 0 and -1 select everything: with 5
            // characters the selection becomes 0 to 5.
            if (end < 0 || end > size) end = size;
            r.control.selStart = std::min(start, size);
            r.control.selEnd = end;
            return 0;
        });
        Redraw(hwnd);
        return 0;
    // ES_READONLY does not stop this message; it is tested only for typed keys. A null pointer
    // inserts nothing and so just deletes the selection.
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"");
        Redraw(hwnd);
        Notify(facts, hwnd, EN_CHANGE);
        return 0;
    case EM_SCROLLCARET: return TRUE;
    // The limit applies to later replacements. Text already longer is not cut, and WM_SETTEXT does
    // not look at it.
    case EM_LIMITTEXT:
        WithControl(hwnd, [&](ControlData& c, WindowRecord&) { return c.textLimit = int(wParam); });
        return 0;
    // Only the stored character changes. The text itself stays as typed, and WM_GETTEXT still
    // returns it.
    case EM_SETPASSWORDCHAR:
        WithControl(hwnd, [&](ControlData& c, WindowRecord&) { return c.passwordChar = TCHAR(wParam); });
        Redraw(hwnd);
        return 0;
    case EM_GETPASSWORDCHAR: return WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.passwordChar; });
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
        // The whole text selected, as tabbing into an edit does.
        WithWindow(hwnd, 0, [](WindowRecord& r) {
            r.control.selStart = 0;
            r.control.selEnd = int(r.text.size());
            return 0;
        });
        Redraw(hwnd);
        Notify(facts, hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Redraw(hwnd);
        Notify(facts, hwnd, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN: {
        const UINT vk = UINT(wParam);
        bool changed = false;
        WithWindow(hwnd, 0, [&](WindowRecord& r) {
            auto& c = r.control;
            const int size = int(r.text.size());
            // selEnd is the caret. The movement keys collapse the selection by setting both ends,
            // counting from the caret and not from the nearer edge of the selection.
            const int caret = std::clamp(c.selEnd, 0, size);
            if (vk == VK_LEFT) c.selStart = c.selEnd = std::max(0, caret - 1);
            if (vk == VK_RIGHT) c.selStart = c.selEnd = std::min(size, caret + 1);
            if (vk == VK_HOME) c.selStart = c.selEnd = 0;
            if (vk == VK_END) c.selStart = c.selEnd = size;
            if (vk == VK_DELETE && !(r.style & ES_READONLY)) {
                // With nothing selected, Delete first selects the character after the caret, and
                // the shared replacement below removes it. In "cat" with the caret at 1 the
                // selection becomes 1 to 2, leaving "ct". At the end of the text nothing is
                // selected and no EN_CHANGE is sent.
                if (c.selStart == c.selEnd && caret < size) c.selEnd = caret + 1;
                changed = c.selStart != c.selEnd;
            }
            return 0;
        });
        if (changed) {
            ReplaceSelection(hwnd, u"");
            Notify(facts, hwnd, EN_CHANGE);
        }
        Redraw(hwnd);
        return 0;
    }
    case WM_CHAR: {
        if (facts.style & ES_READONLY) return 0;
        const char16_t ch = char16_t(wParam);
        if (ch == u'\b') {
            WithWindow(hwnd, 0, [](WindowRecord& r) {
                auto& c = r.control;
                // Backspace works like Delete in the other direction: it selects the character
                // before the caret unless a selection already exists.
                if (c.selStart == c.selEnd && c.selEnd > 0) c.selStart = c.selEnd - 1;
                return 0;
            });
            ReplaceSelection(hwnd, u"");
        } else if (ch == u'\r') {
            // Return enters a line break only in a multiline edit that asks for it with
            // ES_WANTRETURN; otherwise the key is swallowed without a change.
            if (!(facts.style & ES_MULTILINE) || !(facts.style & ES_WANTRETURN)) return 0;
            ReplaceSelection(hwnd, u"\r\n");
        } else if (ch < 0x20) {
            return 0;
        } else {
            if ((facts.style & ES_NUMBER) && (ch < u'0' || ch > u'9')) return 0;
            ReplaceSelection(hwnd, std::u16string_view(&ch, 1));
        }
        Redraw(hwnd);
        Notify(facts, hwnd, EN_CHANGE);
        return 0;
    }
    default: return std::nullopt;
    }
}

// Orders by UTF-16 code unit, folding only A to Z, so accented capitals and small letters stay
// different. When one text is the start of the other the shorter comes first: "Ab" against "abc"
// gives -1.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = fold(a[i]);
        const auto y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::optional<LRESULT> ListBoxProc(HWND hwnd, const Facts& facts, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto text = [&] { return std::u16string(lParam ? reinterpret_cast<LPCTSTR>(lParam) : u""); };
    LRESULT result = 0;
    // Queries switch this off. The cases that leave through break share the redraw at the end.
    bool redraw = true;
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord& r) -> LRESULT {
            auto at = c.items.end();
            // A negative index appends, since the position starts at the end. LB_INSERTSTRING
            // never sorts, even with LBS_SORT, so mixing it with LB_ADDSTRING can leave a list in
            // which the sorted position is no longer meaningful.
            if (message == LB_INSERTSTRING && INT_PTR(wParam) >= 0) {
                if (wParam > c.items.size()) return LB_ERR;
                at = c.items.begin() + std::ptrdiff_t(wParam);
            } else if (message == LB_ADDSTRING && (r.style & LBS_SORT)) {
                // After every equal item, so equal texts keep their order.
                const auto t = text();
                at = std::find_if(c.items.begin(), c.items.end(),
                                  [&](const ListItem& item) { return CompareNoCase(item.text, t) > 0; });
            }
            // The index is taken before the insert, which invalidates the iterator.
            const auto index = at - c.items.begin();
            c.items.insert(at, ListItem{text(), 0});
            // Keeps the same item selected when it moves down: with item 2 selected, an insert at
            // 1 makes the selection 3. No selection is -1 and stays so.
            if (c.curSel >= index) ++c.curSel;
            return LRESULT(index);
        });
        break;
    case LB_DELETESTRING:
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord&) -> LRESULT {
            if (wParam >= c.items.size()) return LB_ERR;
            c.items.erase(c.items.begin() + std::ptrdiff_t(wParam));
            // Deleting the selected item clears the selection, while deleting an earlier one
            // shifts it: selection 3 becomes 2 after item 1 goes. The parent is not notified in
            // either case.
            if (c.curSel == int(wParam)) c.curSel = -1;
            else if (c.curSel > int(wParam)) --c.curSel;
            return LRESULT(c.items.size());
        });
        break;
    case LB_RESETCONTENT:
        result = WithControl(hwnd, [](ControlData& c, WindowRecord&) {
            c.items.clear();
            c.curSel = -1;
            c.topIndex = 0;
            return 0;
        });
        break;
    case LB_SETCURSEL:
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord&) -> LRESULT {
            const int index = int(INT_PTR(wParam));
            // Index -1 is a valid request to clear the selection, and its return value of -1
            // equals LB_ERR. An index out of range also clears the selection. LBN_SELCHANGE is
            // sent for clicks, not for this message.
            if (index < -1 || index >= int(c.items.size())) {
                c.curSel = -1;
                return LB_ERR;
            }
            c.curSel = index;
            return index;
        });
        break;
    case LB_GETCURSEL:
        redraw = false;
        result = WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.curSel; });
        break;
    case LB_GETCOUNT:
        redraw = false;
        result = WithControl(hwnd, [](ControlData& c, WindowRecord&) { return int(c.items.size()); });
        break;
    case LB_GETTOPINDEX:
        redraw = false;
        result = WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.topIndex; });
        break;
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
        redraw = false;
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord&) -> LRESULT {
            if (wParam >= c.items.size()) return LB_ERR;
            const auto& t = c.items[wParam].text;
            if (message == LB_GETTEXT && lParam) {
                auto* out = reinterpret_cast<LPTSTR>(lParam);
                // No buffer size comes with the message, so the caller must provide room for the
                // length given by LB_GETTEXTLEN plus one for the terminator.
                std::copy(t.begin(), t.end(), out);
                out[t.size()] = 0;
            }
            return LRESULT(t.size());
        });
        break;
    case LB_FINDSTRINGEXACT:
        redraw = false;
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord&) -> LRESULT {
            const int count = int(c.items.size());
            const int after = int(INT_PTR(wParam));
            const auto t = text();
            for (int i = 1; i <= count; ++i) {
                // The search begins after the given item, wraps around and looks at that item
                // last. With 4 items and a start of 2 the order is 3, 0, 1, 2; a negative start
                // begins at 0. An empty list never enters the loop, so there is no division by
                // zero.
                const int index = ((after < 0 ? -1 : after) + i) % count;
                if (CompareNoCase(c.items[std::size_t(index)].text, t) == 0) return index;
            }
            return LB_ERR;
        });
        break;
    case LB_SETITEMDATA:
    case LB_GETITEMDATA:
        redraw = false;
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord&) -> LRESULT {
            if (wParam >= c.items.size()) return LB_ERR;
            if (message == LB_SETITEMDATA) c.items[wParam].data = std::uintptr_t(lParam);
            return message == LB_SETITEMDATA ? 0 : LRESULT(c.items[wParam].data);
        });
        break;
    case LB_SETITEMHEIGHT:
        result = WithControl(hwnd, [&](ControlData& c, WindowRecord&) { return c.itemHeight = int(lParam & 0xffff); });
        // WithControl returned the new height, but a successful call has to answer 0.
        result = 0;
        break;
    case LB_GETITEMHEIGHT:
        redraw = false;
        result = ListItemHeight(hwnd);
        break;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const int y = SHORT(HIWORD(std::uintptr_t(lParam)));
        const int height = ListItemHeight(hwnd);
        const bool changed = WithControl(hwnd, [&](ControlData& c, WindowRecord&) {
            // With rows 20 pixels high, the first visible item 3 and y = 45, the click hits 3 + 2
            // = 5. The lower bound of 1 prevents a division by zero.
            const int index = c.topIndex + y / std::max(1, height);
            // A click below the last item or on the item already selected changes nothing and
            // sends no LBN_SELCHANGE.
            if (index < 0 || index >= int(c.items.size()) || index == c.curSel) return false;
            c.curSel = index;
            return true;
        });
        Redraw(hwnd);
        if (changed) Notify(facts, hwnd, LBN_SELCHANGE);
        return 0;
    }
    default: return std::nullopt;
    }
    if (redraw) Redraw(hwnd);
    return result;
}

// Sliders: the position follows the finger along the track; the parent
// hears WM_HSCROLL while it moves and when it is let go.
std::optional<LRESULT> SliderProc(HWND hwnd, const Facts& facts, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS: return WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.pos; });
    case TBM_GETRANGEMIN: return WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.rangeMin; });
    case TBM_GETRANGEMAX: return WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.rangeMax; });
    case TBM_SETPOS:
        // The clamp requires rangeMin not to exceed rangeMax. Setting the position by message does
        // not send a scroll message to the parent.
        WithControl(hwnd, [&](ControlData& c, WindowRecord&) { return c.pos = std::clamp(int(lParam), c.rangeMin, c.rangeMax); });
        Redraw(hwnd);
        return 0;
    case TBM_SETRANGE:
        WithControl(hwnd, [&](ControlData& c, WindowRecord&) {
            // Both ends are signed words, so a range such as -10 to 10 works. The position is then
            // pulled into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
            c.rangeMin = SHORT(LOWORD(std::uintptr_t(lParam)));
            c.rangeMax = SHORT(HIWORD(std::uintptr_t(lParam)));
            return c.pos = std::clamp(c.pos, c.rangeMin, c.rangeMax);
        });
        Redraw(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        if (message == WM_LBUTTONDOWN) SetCapture(hwnd);
        // Moves count only during a drag that began on this slider. The press has just taken the
        // capture, so it passes and already moves the thumb.
        if (GetCapture() != hwnd) return 0;
        const int x = SHORT(LOWORD(std::uintptr_t(lParam)));
        const int pos = WithControl(hwnd, [&](ControlData& c, WindowRecord&) {
            return c.pos = SliderPositionAt(c, facts.size.cx, x);
        });
        Redraw(hwnd);
        const auto scroll = [&](UINT code) {
            if (facts.parent)
                SendMessage(facts.parent, (facts.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                            MAKEWPARAM(WORD(code), WORD(pos)), reinterpret_cast<LPARAM>(hwnd));
        };
        if (message == WM_LBUTTONUP) {
            // The capture is released before the parent is told. It then hears the final position
            // first and the end of tracking second, both with the same value in the high word.
            ReleaseCapture();
            scroll(TB_THUMBPOSITION);
            scroll(TB_ENDTRACK);
        } else {
            scroll(TB_THUMBTRACK);
        }
        return 0;
    }
    default: return std::nullopt;
    }
}

std::optional<LRESULT> ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
        WithControl(hwnd, [&](ControlData& c, WindowRecord&) {
            // Unlike the slider's range, these words are unsigned, so the ends run from 0 to
            // 65535.
            c.rangeMin = LOWORD(std::uintptr_t(lParam));
            return c.rangeMax = HIWORD(std::uintptr_t(lParam));
        });
        Redraw(hwnd);
        return 0;
    case PBM_SETPOS: {
        // The position is stored as given, without clamping to the range, and the previous one is
        // returned.
        const int old = WithControl(hwnd, [&](ControlData& c, WindowRecord&) { return std::exchange(c.pos, int(wParam)); });
        Redraw(hwnd);
        return old;
    }
    case PBM_GETPOS: return WithControl(hwnd, [](ControlData& c, WindowRecord&) { return c.pos; });
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace app

using namespace app;

// Each control class gets the first chance at a message; what it leaves unanswered gets the common
// handling below. ProgressProc takes no facts because it never notifies a parent or tests a size.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto facts = FactsOf(hwnd);
    if (!facts) return 0;
    // The control's own messages and input first.
    std::optional<LRESULT> handled;
    switch (facts->cls) {
    case WindowClass::Button: handled = ButtonProc(hwnd, *facts, message, wParam, lParam); break;
    case WindowClass::Edit: handled = EditProc(hwnd, *facts, message, wParam, lParam); break;
    case WindowClass::ListBox: handled = ListBoxProc(hwnd, *facts, message, wParam, lParam); break;
    case WindowClass::Slider: handled = SliderProc(hwnd, *facts, message, wParam, lParam); break;
    case WindowClass::Progress: handled = ProgressProc(hwnd, message, wParam, lParam); break;
    default: break;
    }
    if (handled) return *handled;

    switch (message) {
    case WM_SETTEXT: {
        // The text is copied before the record is touched, so the caller's pointer is no longer
        // needed once the old text is replaced.
        const std::u16string text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"";
        WithWindow(hwnd, 0, [&](WindowRecord& r) {
            r.text = text;
            // The old positions could lie beyond the new text, so the selection returns to the
            // start.
            r.control.selStart = r.control.selEnd = 0;
            return 0;
        });
        Redraw(hwnd);
        // Setting text from code notifies just as typing does. A parent that sets the text of the
        // same edit in its EN_CHANGE handler is therefore called again before the first call
        // returns.
        if (facts->cls == WindowClass::Edit) Notify(*facts, hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT: {
        if (!lParam || wParam == 0) return 0;
        const auto text = TextOf(hwnd);
        // wParam counts the terminator, hence the refusal of 0 above, which would wrap around
        // here. A buffer of 4 receives "hel" from "hello" and the result is 3.
        const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
        auto* out = reinterpret_cast<LPTSTR>(lParam);
        std::copy_n(text.begin(), count, out);
        out[count] = 0;
        return LRESULT(count);
    }
    case WM_GETTEXTLENGTH: return LRESULT(TextOf(hwnd).size());
    case WM_SETFONT:
        WithWindow(hwnd, 0, [&](WindowRecord& r) {
            // Only the handle is kept, and nothing here deletes the font, so it must outlive its
            // use by the window.
            r.font = wParam;
            return 0;
        });
        if (LOWORD(std::uintptr_t(lParam))) Redraw(hwnd);
        return 0;
    case WM_SETICON:
        return WithWindow(hwnd, LRESULT(0), [&](WindowRecord& r) {
            // Slot 1 holds the big icon and slot 0 any other kind. The previous handle goes back
            // to the caller, as this code does not destroy it.
            return LRESULT(std::exchange(r.icons[wParam == ICON_BIG ? 1 : 0], reinterpret_cast<HICON>(lParam)));
        });
    case WM_GETICON:
        return WithWindow(hwnd, LRESULT(0), [&](WindowRecord& r) { return LRESULT(r.icons[wParam == ICON_BIG ? 1 : 0]); });
    case WM_GETFONT: return WithWindow(hwnd, LRESULT(0), [](WindowRecord& r) { return LRESULT(r.font); });
    case WM_CLOSE:
        // A dialog is not destroyed here. Closing it counts as pressing Cancel, so its own command
        // handling decides what happens.
        if (facts->cls == WindowClass::Dialog)
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            DestroyWindow(hwnd);
        return 0;
    case WM_CANCELMODE:
        // A capture held by another window is left alone.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_ERASEBKGND: return EraseBackground(hwnd, HDC(wParam));
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (dc) PaintControl(hwnd, dc);
        // EndPaint pairs with BeginPaint even when no device context was obtained and nothing was
        // painted.
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DEVICECHANGE: return TRUE;
    case WM_GETCAPTIONRECT: {
        const auto place = CaptionRect(hwnd);
        // Without a caption area or a place to store it the answer is FALSE, and the caller's
        // rectangle is left untouched.
        if (!place || !lParam) return FALSE;
        *reinterpret_cast<RECT*>(lParam) = *place;
        return TRUE;
    }
    case WM_GETCAPTIONFONT: return CaptionFontPixels(hwnd);  // the plain controls write in their own font
    case WM_DRAWITEM: {
        // An owner-draw list box object draws its own items.
        auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // This window is the one receiving the message, while the list box is found through the
        // handle in the item. A null item is looked up as a null handle instead of being
        // dereferenced, and an object that is not a CListBox makes the cast null, so the answer is
        // FALSE.
        if (auto* list = dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(item ? item->hwndItem : nullptr))) {
            list->DrawItem(item);
            return TRUE;
        }
        return FALSE;
    }
    default: return 0;
    }
}
