// The CLP comments page: the signal word and an optional comment.
#include "pipe_marker/dialog_clp_comments.h"

#include "app/cdata_exchange.h"
#include "page_controls.h"
#include "pipe_marker/page_texts.h"

// Lets the user pick a fixed signal word, none or a word of their own, and type a comment. The
// radio buttons do not hold the result: a fixed word is copied into the signal word edit, and that
// edit's text counts. OnInitDialog turns both texts from codes into display form, and TextsToCodes
// turns them back before the page ends by OK or Back. The kill-focus handlers record the edit used
// last, which tells the special characters button where to insert.
BEGIN_MESSAGE_MAP(CDialogCLPComments, VDialog)
    ON_EN_KILLFOCUS(CDialogCLPComments::kSignalWordId, &CDialogCLPComments::OnSignalWordKillFocus)
    ON_EN_KILLFOCUS(CDialogCLPComments::kCommentId, &CDialogCLPComments::OnCommentKillFocus)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CDialogCLPComments, VDialog)

namespace {

// The order pairs each id with words_[i] in DoDataExchange, whose loop counts to 4, so a further
// word needs both places changed.
constexpr int kWordIds[] = {CDialogCLPComments::kDangerId, CDialogCLPComments::kDangerUpperId,
                            CDialogCLPComments::kWarningId, CDialogCLPComments::kWarningUpperId};

}  // namespace

CDialogCLPComments::CDialogCLPComments(CWnd* parent, const CString& signalWord, const CString& comment)
    : VDialog(kTemplateId, parent), signalWord_(signalWord), comment_(comment) {}

void CDialogCLPComments::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kGroupId, group_);
    for (int i = 0; i < 4; ++i) DDX_Control(dx, kWordIds[i], words_[i]);
    DDX_Control(dx, kNoneId, none_);
    DDX_Control(dx, kOtherId, other_);
    DDX_Control(dx, kSignalWordId, signalWordEdit_);
    DDX_Control(dx, kCommentLabelId, commentLabel_);
    DDX_Control(dx, kCommentId, commentEdit_);
    DDX_Control(dx, kSpecialCharactersId, specialCharacters_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Text(dx, kSignalWordId, signalWord_);
    DDX_Text(dx, kCommentId, comment_);
}

BOOL CDialogCLPComments::OnInitDialog() {
    VDialog::OnInitDialog();
    // The word's own button when a caption is exactly the word.
    OVRadioButton* marked = signalWord_.IsEmpty() ? &none_ : &other_;
    // After a match `marked` is no longer other_, so the first match wins; an empty signal word
    // starts at none_ and is never compared.
    for (OVRadioButton& word : words_)
        if (marked == &other_ && word.Text() == signalWord_) marked = &word;
    marked->Checked(true, false);
    pipemarker::SetUpSpecialCharactersButton(specialCharacters_);
    specialCharacters_.ButtonDownHandler(&CDialogCLPComments::ButtonHandler, this);
    back_.ButtonDownHandler(&CDialogCLPComments::ButtonHandler, this);
    for (OVRadioButton& word : words_) word.ButtonDownHandler(&CDialogCLPComments::ButtonHandler, this);
    none_.ButtonDownHandler(&CDialogCLPComments::ButtonHandler, this);
    other_.ButtonDownHandler(&CDialogCLPComments::ButtonHandler, this);
    // Converted only after the captions were compared, so the comparison sees the word as it was
    // passed in.
    signalWord_ = pipemarker::ToDisplayForm(signalWord_);
    comment_ = pipemarker::ToDisplayForm(comment_);
    UpdateData(FALSE);
    if (marked == &other_) {
        signalWordEdit_.SetFocus();
    } else {
        commentEdit_.SetFocus();
        // The comment edit has not lost the focus yet, so no handler has recorded it; without this
        // the special characters button might insert elsewhere.
        lastEdit_ = kCommentId;
    }
    // FALSE keeps the focus set above; TRUE would let the dialog move it to its first control.
    return FALSE;
}

// Reads the edits first, so that text typed since the last exchange is converted too.
void CDialogCLPComments::TextsToCodes() {
    UpdateData(TRUE);
    signalWord_ = pipemarker::ToCodes(signalWord_);
    comment_ = pipemarker::ToCodes(comment_);
}

void CDialogCLPComments::OnOK() {
    TextsToCodes();
    EndDialog(IDOK);
}

void CDialogCLPComments::OnSignalWordKillFocus() {
    lastEdit_ = kSignalWordId;
    OnEditCtlKillFocus(kSignalWordId);
}

void CDialogCLPComments::OnCommentKillFocus() {
    lastEdit_ = kCommentId;
    OnEditCtlKillFocus(kCommentId);
}

void CDialogCLPComments::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogCLPComments*>(page);
    if (button == &self->back_) {
        self->TextsToCodes();
        // The edits show what was typed until the page is gone.
        self->EndDialog(kBackId);
        return;
    }
    if (button == &self->specialCharacters_) {
        // One test picks both the edit and its member, because InsertSpecialCharacters needs the
        // two to belong together.
        const bool comment = self->lastEdit_ == kCommentId;
        pipemarker::InsertSpecialCharacters(*self, comment ? self->commentEdit_ : self->signalWordEdit_,
                                            comment ? self->comment_ : self->signalWord_);
        return;
    }
    if (button == &self->other_) {
        self->signalWordEdit_.SetFocus();
        return;
    }
    // A fixed word (or none) only fills the edit: the edit's text is the result.
    self->UpdateData(TRUE);
    // The read before this keeps a comment typed in the meantime; the write after it would
    // otherwise put the old one back.
    self->signalWord_ = button == &self->none_ ? CString() : button->Text();
    self->UpdateData(FALSE);
}
