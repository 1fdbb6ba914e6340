#pragma once
// CDialogCLPComments: in CLP mode, the marker's signal word, picked from
// the fixed words (the buttons' captions) or typed, and an optional
// comment. Special characters show as "^" and a digit while the page is
// open and come back as their codes on Next (1) and Back (1000); Cancel
// (2) keeps nothing.
//
//   CDialogCLPComments page(parent, record.legendComment, record.clpComment);
//   if (page.DoModal() == IDOK) { record.legendComment = page.SignalWord(); record.clpComment = page.Comment(); }
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class CDialogCLPComments : public VDialog {
    DECLARE_DYNAMIC(CDialogCLPComments)
public:
    static constexpr UINT kTemplateId = 164;
    static constexpr int kTitleId = 1170;
    static constexpr int kGroupId = 1176;
    static constexpr int kDangerId = 1044;
    static constexpr int kDangerUpperId = 1048;
    static constexpr int kWarningId = 1045;
    static constexpr int kWarningUpperId = 1049;
    static constexpr int kNoneId = 1046;
    static constexpr int kOtherId = 1047;
    static constexpr int kSignalWordId = 1010;
    static constexpr int kCommentLabelId = 1175;
    static constexpr int kCommentId = 1011;
    static constexpr int kSpecialCharactersId = 1043;
    static constexpr int kBackId = 1000;

    CDialogCLPComments(CWnd* parent, const CString& signalWord, const CString& comment);

    BOOL OnInitDialog() override;
    CString SignalWord() const { return signalWord_; }
    CString Comment() const { return comment_; }
    static void ButtonHandler(CEThreeStateButton* button, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnSignalWordKillFocus();
    afx_msg void OnCommentKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void TextsToCodes();

    CString signalWord_;
    CString comment_;
    // The edit special characters go into: the signal word's or the comment's.
    int lastEdit_ = kSignalWordId;
    OVStaticTitle title_;
    OVGroupBox group_;
    // Danger, DANGER, Warning, WARNING: the words a press puts in the edit.
    OVRadioButton words_[4];
    OVRadioButton none_;
    OVRadioButton other_;
    OVEdit signalWordEdit_;
    OVStatic commentLabel_;
    OVEdit commentEdit_;
    OVThreeStateButton specialCharacters_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
};
