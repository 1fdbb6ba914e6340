// The special-character popup.
#include "oveditor/popup_special_characters.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/rb_support.h"

// Lets the person pick characters from a paged grid or from a row of recent ones and collects them
// in an edit field. The scroll bar and both grids call static handlers that get the popup as their
// user pointer. Scrolling refills the grid through SetCharPage, a pick goes to the field as a
// typed character, and both end by giving the field the focus again. The recent row is a working
// copy that reaches the settings only in OnOK.
IMPLEMENT_DYNAMIC(PopupSpecialCharacters, OVIMEAwareDialog)

namespace {

constexpr COLORREF kGridBackground = RGB(255, 255, 255);
constexpr int kInsertPointSize = 160;  // tenths of a point

}  // namespace

PopupSpecialCharacters::PopupSpecialCharacters(CWnd* parent)
    : OVIMEAwareDialog(kTemplateId, parent), recent_(OrviaSettings()->RecentSpecialCharacters.Left(kRecentCount)) {}

// The scroll bar is the popup's own and goes with it.
PopupSpecialCharacters::~PopupSpecialCharacters() = default;

void PopupSpecialCharacters::DoDataExchange(CDataExchange* dx) {
    OVIMEAwareDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kInsertId, insert_);
    DDX_Control(dx, kInsertBoxId, insertBox_);
    DDX_Control(dx, kGridId, grid_);
    DDX_Control(dx, kRecentId, recentGrid_);
    DDX_Control(dx, kRecentLabelId, recentLabel_);
}

BOOL PopupSpecialCharacters::OnInitDialog() {
    OVIMEAwareDialog::OnInitDialog();
    // The bar must exist before InitializeFont sets its range and SetCharPage moves it.
    scrollbar_ = std::make_unique<OVVerticalScrollbar>(OVVerticalScrollbar::kTemplateId, this, kScrollbarId);
    scrollbar_->Create(OVVerticalScrollbar::kTemplateId, this);
    scrollbar_->Visible(true);

    grid_.BackColor(kGridBackground);
    grid_.Grid(kRows, kColumns);
    grid_.SelectionHandler(SelHandler, this);
    recentGrid_.BackColor(kGridBackground);
    recentGrid_.Grid(1, kRecentCount);
    recentGrid_.SelectionHandler(SelHandler, this);

    insert_.Text(CString());
    scrollbar_->ScrollHandler(ScrollHandler, this);
    scrollbar_->LargeChange(kPageSize);
    scrollbar_->PageSize(kPageSize);

    InitializeFont();
    SetCharPage(0, true);
    recentGrid_.Characters(recent_);
    return TRUE;
}

void PopupSpecialCharacters::InitializeFont() {
    if (fontName_.IsEmpty()) fontName_ = RBSupport::GetCurrentFontName();
    // A font object holds one GDI font at a time, so the old one is released before a new one is
    // created in it.
    insertFont_.DeleteObject();
    insertFont_.CreatePointFont(kInsertPointSize, fontName_);
    grid_.Font(&insertFont_);
    recentGrid_.Font(&insertFont_);
    insert_.Font(&insertFont_);
    scrollbar_->Minimum(0);
    scrollbar_->Maximum(kScrollMaximum);
}

int PopupSpecialCharacters::FirstCharOf(int page) const {
    int first = page * kPageSize + FIRST_CHAR_IN_SET;
    // On the last page the start is raised to kLastPageStart if the plain product falls short of
    // it.
    if (page == kScrollMaximum / kPageSize && first < kLastPageStart) first = kLastPageStart;
    return first;
}

int PopupSpecialCharacters::FirstCharInPage() const { return FirstCharOf(page_); }

void PopupSpecialCharacters::SetCharPage(int page, bool moveScrollbar) {
    page_ = page;
    const int first = FirstCharOf(page);
    CString characters;
    for (int i = 0; i < kPageSize; ++i) characters += TCHAR(first + i);
    grid_.Characters(characters);
    // The scroll handler passes false, because the bar already stands where it was moved to.
    if (moveScrollbar && scrollbar_) scrollbar_->Value(page * kPageSize, true);
}

void PopupSpecialCharacters::ScrollHandler(OVVerticalScrollbar* bar, void* user) {
    auto* popup = static_cast<PopupSpecialCharacters*>(user);
    if (!popup) return;
    // The division rounds down, so each bar value from kPageSize up to 2 * kPageSize - 1 shows
    // page 1.
    if (bar == popup->scrollbar_.get()) popup->SetCharPage(bar->Value() / kPageSize, false);
    popup->FocusInsertField();
}

void PopupSpecialCharacters::DoScrollChange() { ScrollHandler(scrollbar_.get(), this); }

void PopupSpecialCharacters::SelHandler(CETextGrid* grid, int cell, void* user) {
    auto* popup = static_cast<PopupSpecialCharacters*>(user);
    if (!popup) return;
    const TCHAR c = grid ? grid->ItemChar(cell) : 0;
    if (c != 0 && (grid == &popup->grid_ || grid == &popup->recentGrid_)) {
        // WM_CHAR makes the edit treat the pick as typing: it goes in at the caret and replaces a
        // selection.
        popup->insert_.SendMessage(WM_CHAR, c, 0);
        if (grid == &popup->grid_) popup->AddToRecent(c);
    }
    popup->FocusInsertField();
}

// Keeps the newest character first and each one only once. From "ABC", picking C gives "CAB",
// picking A changes nothing, and picking D gives "DABC"; if the list is already full, its last
// character is dropped to make room.
void PopupSpecialCharacters::AddToRecent(UINT character) {
    const TCHAR c = TCHAR(character);
    const int at = recent_.Find(c);
    if (at == 0) return;
    if (at > 0)
        recent_.Delete(at, 1);
    else if (recent_.GetLength() >= kRecentCount)
        recent_ = recent_.Left(kRecentCount - 1);
    recent_.Insert(0, c);
    recentGrid_.Characters(recent_);
}

void PopupSpecialCharacters::BtnHandler(CEThreeStateButton*, void* user) {
    if (auto* popup = static_cast<PopupSpecialCharacters*>(user)) popup->FocusInsertField();
}

// The focus comes back without taking the caret along: focusing an edit
// would select its whole text, and the next character would replace it.
void PopupSpecialCharacters::FocusInsertField() {
    const DWORD selection = insert_.GetSel();
    insert_.SetFocus();
    insert_.SetSel(selection);
}

void PopupSpecialCharacters::OnOK() {
    result_ = insert_.Text();
    OrviaSettings()->RecentSpecialCharacters = recent_;
    OVIMEAwareDialog::OnOK();
}
