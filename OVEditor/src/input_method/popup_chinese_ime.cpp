// The pinyin input popup: composition, choice of a candidate, paging and
// committing characters to the owner window.
#include "oveditor/popup_chinese_ime.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "app/cwin_app.h"
#include "app/messages.h"
#include "app/window_api.h"
#include "hostlayer/ce_resizer.h"
#include "oveditor/ov_ch_dict.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "widgetset/ce_edit.h"

BEGIN_MESSAGE_MAP(PopupChineseIME, OVDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(PopupChineseIME, OVDialog)

namespace {

constexpr int kScreenMargin = 10;
constexpr int kEditGap = 5;
constexpr int kPopupHeight = 80;
constexpr int kSingleWidth = 423;
constexpr int kWordsWidth = 567;
const CPoint kFirstPosition{42, 320};
constexpr int kListLeft = 8;
constexpr int kListTopMargin = 14;
constexpr int kListHeight = 40;
constexpr int kArrowSize = 40;
constexpr int kDividerY = 31;
constexpr int kDividerWidth = 2;
const CString kSeparator = u". ";

constexpr TCHAR kBackspace = 0x08;
constexpr TCHAR kTab = 0x09;
constexpr TCHAR kEscape = 0x1B;
constexpr UINT kPageUp = 0x21;    // VK_PRIOR
constexpr UINT kPageDown = 0x22;  // VK_NEXT

// Only a to z can be pinyin; a capital takes the same path as punctuation and is sent as it is.
bool IsLowerLetter(TCHAR ch) { return ch >= u'a' && ch <= u'z'; }
bool IsDigit(TCHAR ch) { return ch >= u'0' && ch <= u'9'; }
TCHAR Digit(int n) { return TCHAR(u'0' + n); }
CString OneChar(TCHAR ch) { return CString(std::u16string(1, ch)); }
CString LastOf(const CString& text) { return text.IsEmpty() ? CString() : text.Right(1); }
CString WithoutLast(const CString& text) { return text.Left(std::max(text.GetLength() - 1, 0)); }

UINT SendCharMessage() {
    // Windows gives the same id to every caller that registers the same string, so sender and
    // receiver agree only while their strings are identical.
    static const UINT id = RegisterWindowMessage(u"OrviaSendCharCommand");
    return id;
}

UINT VisibilityMessage() {
    static const UINT id = RegisterWindowMessage(u"OrviaIMEVisibilityChange");
    return id;
}

}  // namespace

PopupChineseIME::PopupChineseIME(HWND target)
    : OVDialog(kTemplateId, nullptr), target_(target), dict_(std::make_unique<OVCHDict>()),
      screen_(CEResizer::AppResolution()) {
    // The popup stands beside the window being typed into, which stays usable.
    DisableParentOnPopup(false);
}

PopupChineseIME::~PopupChineseIME() = default;

void PopupChineseIME::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kCompositionId, composition_);
    DDX_Control(dx, kPreviousArrowId, previous_);
    DDX_Control(dx, kNextArrowId, next_);
}

BOOL PopupChineseIME::OnInitDialog() {
    OVDialog::OnInitDialog();
    const ThemeParams& theme = OrviaSettings()->Theme;
    BackColor(theme.IMEDlgBackgroundColor);
    ForeColor(theme.IMEDlgForegroundColor);
    OutlineColor(theme.IMEDlgForegroundColor);
    // The popup starts hidden and is shown by the first letter typed.
    ShowWindow(SW_HIDE);
    Bounds(CRect(kFirstPosition, CSize(kSingleWidth, kPopupHeight)));
    for (OVArrow* arrow : {static_cast<OVArrow*>(&previous_), static_cast<OVArrow*>(&next_)}) {
        arrow->BackColor(theme.IMEEditBackgroundColor);
        // The arrows stay disabled until a search yields more than one page.
        arrow->Enabled(false);
        arrow->ButtonDownHandler(&PopupChineseIME::ArrowBtnHandler, this);
    }
    CreateCandidateList(kSingle, CRect(kListLeft, 35, 377, 75));
    list_->SelectedIndex(0, false);
    list_->Items(items_, false);
    return TRUE;
}

CString PopupChineseIME::LanguageName(bool chinese) { return chinese ? CString(u"SimChinese") : CString(u"English"); }

TCHAR PopupChineseIME::ToFullWidth(TCHAR ch) {
    // The printable ASCII characters sit at a fixed distance from their full-width forms: A, 0x41,
    // becomes 0xFF21. The space and a few signs lie outside that run and are mapped one by one;
    // anything else, Chinese characters included, is unchanged.
    if (ch >= 0x21 && ch <= 0x7E) return TCHAR(ch + 0xFEE0);
    switch (ch) {
        case 0x20: return 0x3000;
        case 0xA2: return 0xFFE0;
        case 0xA3: return 0xFFE1;
        case 0xA5: return 0xFFE5;
        case 0xA6: return 0xFFE4;
        case 0xAC: return 0xFFE2;
        default: return ch;
    }
}

void PopupChineseIME::Visible(bool show) {
    // Each appearance starts with an empty composition, but showing a popup that is already
    // visible must not wipe what has been typed.
    if (show && !IsWindowVisible()) SetComposition(CString());
    OVDialog::Visible(show);
    // Sent after the change, so that a receiver asking whether the popup is visible gets the new
    // answer.
    if (target_ && ::IsWindow(target_)) ::SendMessage(target_, VisibilityMessage(), show ? 1 : 0, 0);
}

// --- committing ---

void PopupChineseIME::ActivateTarget() {
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->SetForegroundWindow();
    if (target_ && ::IsWindow(target_)) ::SetActiveWindow(target_);
}

void PopupChineseIME::SendString(const CString& text) {
    ActivateTarget();
    // While characters are being delivered, the visible popup lets messages through, so its own
    // output is not taken in again as input.
    sending_ = true;
    for (int i = 0; i < text.GetLength(); ++i) {
        // The target may go while it handles a character.
        if (!target_ || !::IsWindow(target_)) break;
        ::SendMessage(target_, SendCharMessage(), ToFullWidth(text[i]), 0);
    }
    sending_ = false;
}

// A click on the popup's background hands activation back to the window being typed into.
void PopupChineseIME::OnLButtonDown(UINT, CPoint) { ActivateTarget(); }

// --- messages ---

BOOL PopupChineseIME::InterceptIMEMessage(MSG* msg) {
    if (!msg || !m_hWnd) return FALSE;
    const bool visible = IsWindowVisible();
    if (visible && sending_) return FALSE;
    if (visible) return InterceptWhileVisible(msg);

    const auto ch = TCHAR(msg->wParam);
    if (IsLowerLetter(ch)) {
        // Showing the popup can take the activation, so the target is activated again afterwards.
        // The letter is passed on only after that, because Visible clears the composition.
        ActivateTarget();
        Visible(true);
        ActivateTarget();
        const BOOL taken = composition_.InterceptIMEMessage(msg);
        key_ = OneChar(ch);
        ProcessPinyin(composition_.Text());
        return taken;
    }
    // With the popup hidden, other characters go straight to the target in full width. Control
    // characters such as backspace are unchanged by the conversion, and Tab is left for moving
    // between controls.
    if (msg->message == WM_CHAR && ch != kTab) {
        SendString(OneChar(ch));
        return TRUE;
    }
    return FALSE;
}

BOOL PopupChineseIME::InterceptWhileVisible(MSG* msg) {
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg->message) {
        case WM_CHAR: {
            const auto ch = TCHAR(msg->wParam);
            // Has to be tested before the composition handles the key: a length of 1 means this
            // backspace removes the last letter.
            if (ch == kBackspace && composition_.Text().GetLength() == 1) Visible(false);
            // The composition receives each character first, so the text read next already
            // includes it. The branches for digits and other signs must therefore take it off
            // again.
            const BOOL taken = composition_.InterceptIMEMessage(msg);
            const CString text = composition_.Text();
            // A lower-case letter counts as pinyin when Shift and Caps Lock are both on or both
            // off. In the mixed cases it is sent as itself by the last branch.
            if (IsLowerLetter(ch) && shift == capsLock) {
                key_ = OneChar(ch);
                ProcessPinyin(text);
            } else if (IsDigit(ch) || ch == u' ') {
                // Makes ProcessPinyin use the digit or space held in key_ rather than the last
                // letter of the text. For "ni2" the composition goes back to "ni" and the key
                // stays 2.
                takeLast_ = false;
                key_ = OneChar(ch);
                SetComposition(WithoutLast(text));
                ProcessPinyin(composition_.Text());
            } else if (ch == kBackspace) {
                key_ = LastOf(text);
                ProcessPinyin(text);
            } else if (ch != kTab && ch != kEscape) {
                key_ = OneChar(ch);
                SendString(key_);
                SetComposition(WithoutLast(text));
                ProcessPinyin(composition_.Text());
            }
            return taken ? TRUE : FALSE;
        }
        case WM_KEYDOWN:
            switch (msg->wParam) {
                case VK_TAB: return FALSE;
                case kPageDown: NextPage(); return TRUE;
                case kPageUp: PreviousPage(); return TRUE;
                case VK_RETURN:
                    // Commits the letters as typed, without choosing a candidate.
                    SendString(composition_.Text());
                    SetComposition(CString());
                    Visible(false);
                    return TRUE;
                case VK_ESCAPE: Visible(false); return TRUE;
                case VK_LEFT: {
                    const int at = list_->SelectedIndex();
                    if (at > 0) {
                        // Tells CandidateSelHandler that the code moved the highlight; it would
                        // otherwise take the change for a choice and commit it.
                        settingHighlight_ = true;
                        list_->SelectedIndex(at - 1, false);
                        settingHighlight_ = false;
                    } else if (page_ > 1) {
                        // Moving left from the first candidate continues at the last place of the
                        // page before.
                        PreviousPage();
                        list_->SelectedIndex(kCandidatesPerPage - 1, false);
                    }
                    return TRUE;
                }
                case VK_RIGHT: {
                    const int at = list_->SelectedIndex() + 1;
                    // Past the fifth place the next page is opened, and RebuildPage highlights its
                    // first candidate.
                    if (at >= kCandidatesPerPage)
                        NextPage();
                    else
                        list_->SelectedIndex(at, false);
                    return TRUE;
                }
                default: return FALSE;
            }
        case WM_LBUTTONDOWN: {
            const HWND hit = msg->hwnd;
            // A click outside hides the popup but is not consumed, so it still reaches the window
            // that was hit.
            if (hit != m_hWnd && !::IsChild(m_hWnd, hit)) Visible(false);
            return FALSE;
        }
        default: return FALSE;
    }
}

// --- pinyin ---

void PopupChineseIME::ProcessPinyin(const CString& text) {
    // Normally the last letter of the text decides what happens. A number, a space or a click on
    // the list clears takeLast_ to supply its own key, and Choose sets it again.
    if (takeLast_) key_ = LastOf(text);
    const TCHAR key = key_.IsEmpty() ? 0 : key_[0];
    if (key && !IsLowerLetter(key) && !IsDigit(key) && key != u' ') {
        SendString(key_);
        SetComposition(WithoutLast(text));
    } else if (IsDigit(key) || key == u' ') {
        Choose(text, key);
    } else {
        Compose(text);
    }

    // Whatever happened, the arrows follow the candidates now held.
    dict_->FillChCharsToArray(candidates_);
    if (CandidateCount() <= kCandidatesPerPage) {
        previous_.Enabled(false);
        next_.Enabled(false);
    }
    // Both must be empty before the popup closes: after a character is committed the composition
    // is empty, but its continuations may still be on offer.
    if (text.IsEmpty() && items_.IsEmpty()) {
        list_->Items(items_, false);
        list_->ClearSelection(false);
        list_->Enabled(false);
        Visible(false);
    }
}

void PopupChineseIME::Choose(const CString& text, TCHAR key) {
    dict_->SetNumericFlag(1);
    takeLast_ = true;
    bool bySpace = false;
    if (key == u' ') {
        // The space bar stands for the highlighted candidate: index 2 acts as the key 3.
        key = Digit(list_->SelectedIndex() + 1);
        bySpace = true;
    }
    const int n = key - u'0';
    dict_->SetNumberEntered(n);
    key_ = LastOf(text);
    SetComposition(text);
    // The dictionary numbers candidates across all pages: key 3 on page 2 is candidate 8.
    const int chosen = (page_ - 1) * kCandidatesPerPage + n;
    dict_->SetNumericFlag(0);
    if (SingleMode())
        ChooseSingle(text, n, chosen, bySpace);
    else
        ChooseWord(n, chosen, bySpace);
}

void PopupChineseIME::ChooseSingle(const CString& text, int n, int chosen, bool bySpace) {
    // newSearch_ separates the two uses of this list. While it is set, the items are candidates
    // for the pinyin; while it is clear, they are characters that may follow the one just
    // committed.
    const int shown = std::min(static_cast<int>(items_.GetSize()), kCandidatesPerPage);
    const bool onPage = n >= 1 && n <= shown;
    if (!onPage) {
        // A number without a candidate is typed as itself.
        if (!newSearch_ || !bySpace) {
            SendString(OneChar(Digit(n)));
            dict_->SetNumberEntered(0);
        }
        return;
    }
    if (!newSearch_) {
        // A continuation character.
        newSearch_ = true;
        // Committing a continuation ends the prediction. The items are cleared, and as the
        // composition is empty too, ProcessPinyin then hides the popup.
        SendString(items_[n - 1].Mid(candidatePos_, 1));
        ClearItems();
        dict_->SetNumberEntered(0);
        return;
    }
    CString pinyin = text;
    // Empties the dictionary's character list but not its usage order, which the two calls with
    // the chosen number below still need.
    const int entry = dict_->SearchWord(pinyin);
    if (items_[n - 1].IsEmpty()) {
        if (!bySpace) SendString(OneChar(Digit(n)));
        return;
    }
    SendString(items_[n - 1].Mid(candidatePos_, 1));
    dict_->UpdateFreqUsedCharUsageCountArray(pinyin, chosen);
    // Continuations are stored by dictionary position, while the list is sorted by use, so the
    // number chosen has to be translated first.
    const int position = dict_->GetIndexofCharSelected(chosen);
    items_.RemoveAll();
    page_ = 1;
    dict_->SetNumberEntered(0);
    // The flag is checked as well, since SearchWord returns an index even when it finds nothing.
    if (dict_->GetWordSearchSuccessFlag() && dict_->FetchWord(entry, position)) {
        ShowContinuations();
    } else {
        newSearch_ = true;
        HandItemsToList(true);
        key_.Empty();
        SetComposition(CString());
        Visible(false);
    }
}

void PopupChineseIME::ShowContinuations() {
    // The single-character mode of the last search is still in force, so each continuation is
    // shown as one character.
    dict_->FillChCharsToArray(candidates_);
    const int count = std::min(static_cast<int>(candidates_.GetSize()), kCandidatesPerPage);
    if (candidates_.GetSize() > kCandidatesPerPage) next_.Enabled(true);
    FillItems(1, count);
    if (count > 0) candidatePos_ = items_[count - 1].GetLength() - 1;
    HandItemsToList(true);
    // Left false while there are continuations, so that the next number picks one of them instead
    // of a candidate for new pinyin.
    newSearch_ = count == 0;
    key_.Empty();
    SetComposition(CString());
    if (count == 0) Visible(false);
}

void PopupChineseIME::ChooseWord(int n, int chosen, bool bySpace) {
    const int shown = std::min(static_cast<int>(items_.GetSize()), kCandidatesPerPage);
    if (n < 1 || n > shown) {
        if (!bySpace) SendString(OneChar(Digit(n)));
        return;
    }
    if (items_[n - 1].IsEmpty()) {
        SendString(OneChar(Digit(n)));
        return;
    }
    // Counted by the number across all pages, while the text comes from the item on the current
    // page.
    dict_->UpdateDblFreqUsedCharUsageCountArray(chosen);
    SendString(items_[n - 1].Mid(candidatePos_, 2));
    ClearItems();
    key_.Empty();
    SetComposition(CString());
    Visible(false);
}

void PopupChineseIME::Compose(const CString& text) {
    items_.RemoveAll();
    page_ = 1;
    newSearch_ = true;
    previous_.Enabled(false);
    next_.Enabled(false);
    // Nothing to search for; with the items already cleared, ProcessPinyin hides the popup.
    if (text.IsEmpty()) return;

    CString pinyin = text;
    dict_->SearchPinyin(pinyin);
    int count = dict_->GetNoofChars();
    if (count > kCandidatesPerPage) {
        count = kCandidatesPerPage;
        next_.Enabled(true);
    }
    dict_->FillChCharsToArray(candidates_);
    FillItems(1, count);
    // Comes after the search, which decides between characters and words, and before the items are
    // handed over, because it replaces the list box.
    ResizeForMode(SingleMode() ? kSingle : kWords);
    if (count > 0) {
        // The position just past the number and separator. "1. " takes 3 places, so an item with
        // one character has length 4 and a word 5; both give 3.
        candidatePos_ = items_[count - 1].GetLength() - (SingleMode() ? 1 : 2);
        HandItemsToList(true);
    } else {
        items_.RemoveAll();
        // Keeps five blank rows, so that items_ is not empty and the popup stays open while the
        // pinyin is still being typed. A number typed now finds a blank item and is sent as
        // itself.
        for (int k = 0; k < kCandidatesPerPage; ++k) items_.Add(CString());
        list_->Items(items_, false);
        list_->ClearSelection(false);
        list_->Enabled(false);
    }
}

void PopupChineseIME::FillItems(int first, int count) {
    items_.RemoveAll();
    const int perCandidate = SingleMode() ? 1 : 2;
    for (int k = 0; k < count; ++k) {
        CString item = OneChar(Digit(k + 1)) + kSeparator;
        for (int part = 0; part < perCandidate; ++part) {
            // first counts candidates from 1, while candidates_ holds one string per character.
            // For words, candidate 6 is made of strings 10 and 11.
            const int at = (first - 1 + k) * perCandidate + part;
            if (at < candidates_.GetSize()) item += candidates_[at];
        }
        items_.Add(item);
    }
}

void PopupChineseIME::HandItemsToList(bool highlightFirst) {
    list_->Items(items_, false);
    if (highlightFirst) list_->SelectedIndex(0, false);
}

void PopupChineseIME::ClearItems() {
    items_.RemoveAll();
    HandItemsToList(true);
}

void PopupChineseIME::SetComposition(const CString& text) {
    composition_.Text(text);
    // The cursor is kept at the end, because WithoutLast assumes the newest character is the last
    // one.
    composition_.CursorPos(text.GetLength());
}

int PopupChineseIME::CandidateCount() const {
    const auto strings = static_cast<int>(candidates_.GetSize());
    return SingleMode() ? strings : strings / 2;
}

bool PopupChineseIME::SingleMode() const { return dict_->GetSinglePinyinSearchFlag() != 0; }

// --- pages ---

void PopupChineseIME::PreviousPage() {
    // The page is changed first and put back to 1 if it falls below the first page; in that case
    // the list is not rebuilt.
    --page_;
    previous_.Enabled(page_ > 1);
    if (dict_->GetMaxDispPages() > 1) next_.Enabled(true);
    if (page_ <= 0) {
        page_ = 1;
        return;
    }
    RebuildPage();
}

void PopupChineseIME::NextPage() {
    ++page_;
    next_.Enabled(page_ < dict_->GetMaxDispPages());
    previous_.Enabled(dict_->GetMaxDispPages() != 1);
    // On the last page the step is undone and the list stays as it is: with 12 candidates, 3
    // pages, page 4 goes back to 3.
    if (page_ > dict_->GetMaxDispPages()) {
        --page_;
        return;
    }
    RebuildPage();
}

void PopupChineseIME::RebuildPage() {
    dict_->FillChCharsToArray(candidates_);
    const int total = dict_->GetNoofChars();
    const int first = (page_ - 1) * kCandidatesPerPage;
    // The last page may be short. With 12 candidates, page 2 shows 5, and page 3, where 12 - 15 is
    // negative, shows 12 - 10 = 2.
    const int count = total - page_ * kCandidatesPerPage < 0 ? total - first : kCandidatesPerPage;
    FillItems(first + 1, std::max(count, 0));
    if (count > 0) candidatePos_ = items_[count - 1].GetLength() - (SingleMode() ? 1 : 2);
    HandItemsToList(true);
}

void PopupChineseIME::ArrowBtnHandler(CEStatic* arrow, void* user) {
    auto* popup = static_cast<PopupChineseIME*>(user);
    if (arrow == &popup->next_)
        popup->NextPage();
    else
        popup->PreviousPage();
}

void PopupChineseIME::CandidateSelHandler(int index, void* user) {
    auto* popup = static_cast<PopupChineseIME*>(user);
    if (index < 0 || popup->settingHighlight_) return;
    // A click is handled like a typed number: index 2 becomes the key 3, and takeLast_ is cleared
    // so that ProcessPinyin uses it.
    popup->takeLast_ = false;
    popup->key_ = OneChar(Digit(index + 1));
    popup->ProcessPinyin(popup->composition_.Text());
}

// --- layout ---

void PopupChineseIME::CreateCandidateList(Mode mode, const CRect& rect) {
    // The mode is fixed when a list box is constructed, so a change of mode needs a new one. The
    // old box goes first, since both use the same control id.
    list_.reset();
    list_ = std::make_unique<OVCHListBox>(mode, OVListBox::kTemplateId, this, kCandidatesId);
    list_->Create(OVListBox::kTemplateId, this);
    list_->Visible(true);
    list_->DrawOutline(false);
    list_->BackColor(OrviaSettings()->Theme.IMEDlgBackgroundColor);
    list_->Bounds(rect);
    list_->SelectionHandler(&PopupChineseIME::CandidateSelHandler, this);
}

void PopupChineseIME::ResizeForMode(Mode mode) {
    const int width = mode == kSingle ? kSingleWidth : kWordsWidth;
    const int lineHeight = composition_.Height();
    Size(width, kPopupHeight);
    // Leaves room for the arrow column: 369 units wide for characters and 513 for words.
    composition_.Size(width - 14 - kArrowSize, lineHeight);
    composition_.Invalidate();
    CreateCandidateList(mode, CRect(kListLeft, kListTopMargin + lineHeight, kListLeft + width - 54,
                                    kListTopMargin + lineHeight + kListHeight));
    previous_.Bounds(CRect(CPoint(width - kArrowSize, 0), CSize(kArrowSize, kArrowSize)));
    next_.Bounds(CRect(CPoint(width - kArrowSize, kArrowSize), CSize(kArrowSize, kArrowSize)));
    Invalidate();

    // The width may have changed, so the popup is centred again under the edit that has the focus.
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus->IsKindOf(RUNTIME_CLASS(CEEdit))) {
        CRect edit;
        focus->GetWindowRect(&edit);
        PositionBelow(edit);
    }
}

void PopupChineseIME::PositionBelow(const CRect& edit) {
    const CRect now = Bounds();
    const int w = now.Width();
    const int h = now.Height();
    // Centres the popup under the edit: an edit at 300 with width 200 and a popup 423 wide give
    // 300 + 100 - 211 = 189.
    int left = edit.left + (edit.Width() / 2 - w / 2);
    int top = edit.bottom + kEditGap;
    // Near the right edge the popup is moved left to keep the margin: on a screen 800 wide, a
    // popup of 567 starts at 223. If there is no room below, the next line puts it above the edit.
    if (left + w > screen_.cx) left = screen_.cx - kScreenMargin - w;
    if (top + h > screen_.cy) top = edit.top - h - kEditGap;
    Bounds(CRect(CPoint(left, top), CSize(w, h)));
}

void PopupChineseIME::Draw(HDC dc) {
    OVDialog::Draw(dc);
    CDC* cdc = CDC::FromHandle(dc);
    CRect client;
    GetClientRect(&client);
    CPen pen(PS_SOLID, kDividerWidth, ForeColor());
    CPen* old = cdc->SelectObject(&pen);
    const int x = client.right - (kArrowSize + 1);
    cdc->MoveTo(x, client.top);
    cdc->LineTo(x, client.bottom);
    cdc->MoveTo(client.left, kDividerY);
    cdc->LineTo(client.right, kDividerY);
    // The old pen must be selected again before the local one is destroyed, as a GDI object should
    // not be deleted while a device context holds it.
    cdc->SelectObject(old);
}
