// The contents page: the norm's contents list and the colours of the pick.
#include "pipe_marker/dialog_contents.h"

#include <span>

#include "app/carray.h"
#include "app/cdata_exchange.h"
#include "ovcontrols/ov_list_box.h"
#include "pipe_marker/color_norms.h"
#include "page_controls.h"
#include "pipe_marker/page_texts.h"

// Shows the contents list of a norm and the colour text that belongs to the picked row. ListsOf
// chooses string ids by norm and program variant and returns two lists, which are read with the
// same index. OnInitDialog builds and fills the list control; after that each pick passes through
// SelectionHandler, which stores the index and has RefreshColorText look up the colour.
IMPLEMENT_DYNAMIC(CDialogContents, VDialog)

namespace {

using pipemarker::Variant;

// `contents` and `colors` are string ids, and each string holds a whole list that LoadedList takes
// apart.
struct NormLists {
    int norm;
    UINT contents;
    UINT colors;
};

// The European lists by norm value; the "Other" norm lists its colour pairs.
constexpr NormLists kEuroLists[] = {
    {2, 137, 138},  {3, 139, 140},  {4, 139, 140},  {5, 143, 144},  {6, 145, 146},  {7, 145, 148},
    {8, 145, 154},  {9, 139, 150},  {10, 139, 152}, {11, 145, 120}, {14, 122, 124}, {15, 122, 124},
    {16, 121, 124}, {17, 139, 206}, {18, 122, 126}, {19, 121, 125}, {20, 139, 206},
};
// Taken for norm values the table lacks, apart from kNormOther, which ListsOf answers before it
// gets here. The norm field is not compared.
constexpr NormLists kEuroOtherLists = {0, 106, 106};
// The duct-label lists by norm index.
constexpr NormLists kDuctLists[] = {{0, 106, 107}, {1, 106, 110}, {2, 111, 112}, {3, 182, 183}};
// The same ids as row 0, so an unknown index reads like the first duct-label norm.
constexpr NormLists kDuctOtherLists = {0, 106, 107};

// Norm 9 gives 139 and 150 in the European table; the duct-label table has no 9 and falls back to
// 106 and 107.
NormLists ListIdsOf(int norm, Variant variant) {
    // The two arrays differ in length, so spans give them a common type. The reference keeps the
    // temporary span alive for the loop.
    const auto& table = variant == Variant::kEuro ? std::span<const NormLists>(kEuroLists)
                                                  : std::span<const NormLists>(kDuctLists);
    for (const NormLists& lists : table)
        if (lists.norm == norm) return lists;
    return variant == Variant::kEuro ? kEuroOtherLists : kDuctOtherLists;
}

}  // namespace

CDialogContents::CDialogContents(CWnd* parent, int selected, int norm, const CString& normName, Variant variant)
    : VDialog(kTemplateId, parent), selected_(selected), norm_(norm), variant_(variant), normName_(normName) {}

CDialogContents::~CDialogContents() = default;

CDialogContents::Lists CDialogContents::ListsOf(int norm, Variant variant) {
    if (variant == Variant::kEuro && norm == pipemarker::kNormOther) {
        // The free choice: the colour pairs themselves, in two strings.
        const CString pairs = pipemarker::LoadedText(pipemarker::kOtherContentsString) +
                              pipemarker::LoadedText(pipemarker::kOtherContentsMoreString);
        // The strings are joined before the split and nothing is put between them, so a comma at
        // the seam has to come from the strings themselves.
        const std::vector<CString> items = pipemarker::SplitCommaList(pairs);
        // With the same items on both sides, the colour text repeats the picked pair.
        return {items, items};
    }
    const NormLists ids = ListIdsOf(norm, variant);
    return {pipemarker::LoadedList(ids.contents), pipemarker::LoadedList(ids.colors)};
}

void CDialogContents::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kColorLabelId, colorLabel_);
    DDX_Control(dx, kColorId, colorTextControl_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Text(dx, kColorId, colorText_);
    // Only the European variant binds the norm's label and name.
    if (variant_ == Variant::kEuro) {
        DDX_Control(dx, kNormLabelId, normLabel_);
        DDX_Control(dx, kNormNameId, normNameText_);
        DDX_Text(dx, kNormNameId, normName_);
    }
}

BOOL CDialogContents::OnInitDialog() {
    VDialog::OnInitDialog();
    back_.ButtonDownHandler(&CDialogContents::ButtonHandler, this);
    list_ = pipemarker::CreateItemList(*this, kListId, &CDialogContents::SelectionHandler, this);
    // Has to come before ShowItems, as it also fills lists_.
    RefreshColorText();
    pipemarker::ShowItems(*list_, lists_.contents);
    list_->SelectedIndex(selected_, false);
    UpdateData(FALSE);
    return TRUE;
}

void CDialogContents::RefreshColorText() {
    lists_ = ListsOf(norm_, variant_);
    // A norm with fewer colours than contents shows no colour for the rest.
    const bool known = selected_ >= 0 && std::size_t(selected_) < lists_.colors.size();
    // With four colours, index 3 is the last that shows one; index 4 and negative indexes give an
    // empty text.
    colorText_ = known ? lists_.colors[std::size_t(selected_)] : CString();
}

void CDialogContents::SelectionHandler(OVListBox* list, void* page) {
    auto* self = static_cast<CDialogContents*>(page);
    // A list without a pick keeps the last one.
    if (list->SelectedIndex() == OVListBox::NotSelected) return;
    self->selected_ = list->SelectedIndex();
    self->RefreshColorText();
    self->UpdateData(FALSE);
}

void CDialogContents::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogContents*>(page);
    if (button == &self->back_) self->EndDialog(kBackId);
}
