// The legend page: the marker's text, with the legend list of the language.
#include "pipe_marker/dialog_legend.h"

#include "app/carray.h"
#include "app/cdata_exchange.h"
#include "app/cwait_cursor.h"
#include "app/messages.h"
#include "hostlayer/ce_file.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "page_controls.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"

// Runs the page on which a marker's texts are typed. In the Euro variant the first text is
// completed from a list read from a file: typing selects a row, and a timer then writes that row's
// text into the edit. All handlers share texts_, which UpdateData moves to and from the edits, so
// they read it with TRUE before changing it and write it with FALSE afterwards. Euro texts are
// shown with carets and digits, and are turned back into codes when the page is left with OK or
// Back.
BEGIN_MESSAGE_MAP(CDialogLegend, VDialog)
    ON_EN_CHANGE(CDialogLegend::kFirstEditId, &CDialogLegend::OnNameChange)
    ON_EN_KILLFOCUS(CDialogLegend::kFirstEditId, &CDialogLegend::OnFirstKillFocus)
    ON_EN_KILLFOCUS(CDialogLegend::kSecondEditId, &CDialogLegend::OnSecondKillFocus)
    ON_EN_KILLFOCUS(CDialogLegend::kSupplementalId, &CDialogLegend::OnSupplementalKillFocus)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CDialogLegend, VDialog)

namespace {

using pipemarker::Variant;

constexpr const char16_t* kLegendFile = u"Applications\\RURA DuctLabel\\Substance.dat";

}  // namespace

CDialogLegend::CDialogLegend(CWnd* parent, const Texts& texts, bool hideBack, Variant variant,
                             bool hideSupplemental)
    : VDialog(kTemplateId, parent),
      texts_(texts),
      hideBack_(hideBack),
      hideSupplemental_(hideSupplemental),
      variant_(variant),
      legendFile_(DefaultLegendFile()) {
    if (VInterface* model = GetEditorVInterface()) language_ = model->GetLanguage();
}

CDialogLegend::~CDialogLegend() = default;

CString CDialogLegend::DefaultLegendFile() {
    CString folder = OrviaSettings()->ProgramFolder;
    // An empty folder gets no separator, so the result is then the relative path alone.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'\\') folder += u'\\';
    return folder + kLegendFile;
}

void CDialogLegend::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kFirstEditId, firstEdit_);
    DDX_Control(dx, kSecondEditId, secondEdit_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
    // The variants use different ids for the labels and the special-characters button. The
    // supplemental edit is bound only outside Euro, so code that touches it has to check Euro()
    // first.
    if (Euro()) {
        DDX_Control(dx, kNameLabelId, firstLabel_);
        DDX_Control(dx, kCommentsLabelId, secondLabel_);
        DDX_Control(dx, kEuroSpecialCharactersId, specialCharacters_);
    } else {
        DDX_Control(dx, kLine1LabelId, firstLabel_);
        DDX_Control(dx, kLine2LabelId, secondLabel_);
        DDX_Control(dx, kSupplementalLabelId, supplementalLabel_);
        DDX_Control(dx, kSupplementalId, supplementalEdit_);
        DDX_Control(dx, kNoteId, note_);
        DDX_Control(dx, kDuctSpecialCharactersId, specialCharacters_);
        DDX_Text(dx, kSupplementalId, texts_.supplemental);
    }
    DDX_Text(dx, kFirstEditId, texts_.first);
    DDX_Text(dx, kSecondEditId, texts_.second);
}

BOOL CDialogLegend::OnInitDialog() {
    VDialog::OnInitDialog();
    pipemarker::SetUpSpecialCharactersButton(specialCharacters_);
    specialCharacters_.ButtonDownHandler(&CDialogLegend::ButtonHandler, this);
    back_.ButtonDownHandler(&CDialogLegend::ButtonHandler, this);
    if (Euro()) {
        // The list exists only from here on, and only for Euro. OnNameChange, OnTimer and
        // OnFirstKillFocus therefore test list_ before using it.
        list_ = pipemarker::CreateItemList(*this, kListId, &CDialogLegend::SelectionHandler, this);
    }
    if (hideBack_) back_.Visible(false);
    if (!Euro() && hideSupplemental_) {
        supplementalLabel_.Visible(false);
        supplementalEdit_.Visible(false);
    }
    if (Euro()) {
        // Converted before the list is searched and the edits are filled, so both work with the
        // display form: code 0x83 is shown as ^1.
        texts_.first = pipemarker::ToDisplayForm(texts_.first);
        texts_.second = pipemarker::ToDisplayForm(texts_.second);
        FillList();
        // The exact search decides whether the text is a row at all; a text that only begins like
        // a row selects nothing when the page opens.
        if (list_->FindStringExact(-1, texts_.first) >= 0) {
            selected_ = list_->FindString(-1, texts_.first);
            list_->SelectedIndex(selected_, false);
        }
        if (clpMode_) {
            secondLabel_.Visible(false);
            secondEdit_.Visible(false);
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDialogLegend::FillList() {
    CWaitCursor wait;
    list_->ResetContent();
    // A file text without a section for language_ yields no entries, so there is nothing to show
    // in the emptied list.
    pipemarker::ShowItems(*list_, pipemarker::LegendEntries(CEFile::ReadTextFile(legendFile_), language_));
}

void CDialogLegend::CaretToEndOfName() {
    firstEdit_.SetFocus();
    // The position comes from texts_.first, not from the edit, so callers must run
    // UpdateData(FALSE) before this.
    const int end = texts_.first.GetLength();
    firstEdit_.SetSel(end, end);
    firstEdit_.SendMessage(EM_SCROLLCARET, 0, 0);
}

// The comparison also shields the other handlers: they set texts_.first before UpdateData(FALSE),
// so the change they cause starts no new completion.
void CDialogLegend::OnNameChange() {
    // Writing the name back into its edit reports a change too.
    if (!Euro() || !list_ || firstEdit_.Text() == texts_.first) return;
    KillTimer(kCompletionTimer);
    UpdateData(TRUE);
    if (texts_.first.IsEmpty()) {
        selected_ = -1;
        list_->ClearSelection(false);
    } else {
        selected_ = list_->FindString(-1, texts_.first);
        list_->SelectedIndex(selected_, false);
    }
    // Stopped above and started afresh on each change, so the completion comes only after typing
    // has paused for kCompletionDelayMs.
    SetTimer(kCompletionTimer, kCompletionDelayMs);
    UpdateData(FALSE);
    CaretToEndOfName();
}

void CDialogLegend::OnTimer(UINT_PTR id) {
    if (id != kCompletionTimer) return VDialog::OnTimer(id);
    UpdateData(TRUE);
    // The whole row replaces what was typed: if "Ai" selected the row "Air", the edit now reads
    // "Air". Without a selection the typed text stays.
    if (list_ && list_->SelectedIndex() != OVListBox::NotSelected) texts_.first = list_->SelectedString();
    UpdateData(FALSE);
    CaretToEndOfName();
    // Windows timers repeat; without this the edit would be rewritten and take the focus again at
    // every interval.
    KillTimer(kCompletionTimer);
}

void CDialogLegend::SelectionHandler(OVListBox* list, void* page) {
    auto* self = static_cast<CDialogLegend*>(page);
    self->selected_ = list->SelectedIndex();
    if (self->selected_ == OVListBox::NotSelected) return;
    self->KillTimer(kCompletionTimer);
    // Reads the other edits too, as UpdateData(FALSE) below would otherwise put their old texts
    // over what was typed.
    self->UpdateData(TRUE);
    self->texts_.first = list->SelectedString();
    self->UpdateData(FALSE);
    self->CaretToEndOfName();
    // CaretToEndOfName has moved the focus to the edit; the list gets it back so that the next
    // keys go on working there.
    self->list_->SetFocus();
}

void CDialogLegend::OnFirstKillFocus() {
    // ButtonHandler needs the edit that was left last, because it puts the special characters in
    // there.
    lastEdit_ = kFirstEditId;
    if (Euro() && list_) {
        KillTimer(kCompletionTimer);
        UpdateData(TRUE);
        // A name that is no row is kept as typed; only the list's selection is dropped, so that
        // the list does not show another name as chosen.
        if (list_->FindStringExact(-1, texts_.first) < 0) {
            selected_ = -1;
            list_->ClearSelection(false);
        }
    }
    OnEditCtlKillFocus(kFirstEditId);
}

void CDialogLegend::OnSecondKillFocus() {
    lastEdit_ = kSecondEditId;
    OnEditCtlKillFocus(kSecondEditId);
}

void CDialogLegend::OnSupplementalKillFocus() {
    lastEdit_ = kSupplementalId;
    OnEditCtlKillFocus(kSupplementalId);
}

OVEdit& CDialogLegend::EditOf(int id) {
    // Any other id means the first edit. TextOf must map ids in the same way, since
    // InsertSpecialCharacters takes an edit together with its bound text.
    return id == kSecondEditId ? secondEdit_ : id == kSupplementalId ? supplementalEdit_ : firstEdit_;
}

CString& CDialogLegend::TextOf(int id) {
    return id == kSecondEditId ? texts_.second : id == kSupplementalId ? texts_.supplemental : texts_.first;
}

void CDialogLegend::TextsToCodes() {
    // Runs for both variants, so texts_ holds what is on screen; outside Euro a caret is an
    // ordinary character and stays.
    UpdateData(TRUE);
    if (!Euro()) return;
    texts_.first = pipemarker::ToCodes(texts_.first);
    texts_.second = pipemarker::ToCodes(texts_.second);
}

void CDialogLegend::OnOK() {
    KillTimer(kCompletionTimer);
    TextsToCodes();
    if (!Euro() && hideSupplemental_) {
        // A Rollform line is one line of text: a long one with words is cut.
        for (CString* line : {&texts_.first, &texts_.second})
            if (line->Find(u' ') >= 0) *line = line->Left(kRollformLineLength);
    }
    EndDialog(IDOK);
}

void CDialogLegend::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogLegend*>(page);
    if (button == &self->back_) {
        self->KillTimer(kCompletionTimer);
        self->TextsToCodes();
        // Back keeps the texts as OnOK does, but without the cut to kRollformLineLength; kBackId
        // tells the caller which way the page was left.
        self->EndDialog(kBackId);
    } else if (button == &self->specialCharacters_) {
        pipemarker::InsertSpecialCharacters(*self, self->EditOf(self->lastEdit_), self->TextOf(self->lastEdit_));
    }
}
