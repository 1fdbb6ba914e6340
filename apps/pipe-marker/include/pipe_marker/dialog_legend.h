#pragma once
// CDialogLegend: the text printed on the marker. The European program asks
// for a chemical name, typed or picked from the current language's section
// of the legend list "Substance.dat" (typing selects the first entry that
// begins with the name and completes the name to it two seconds after the
// last key), and a comments line that CLP mode hides; special characters
// show as "^" and a digit while the page is open. The duct-label program
// asks for two legend lines and, for Standard markers, supplemental data.
// Next (1) and Back (1000) leave the texts; Cancel (2) keeps nothing.
//
//   CDialogLegend page(parent, {record.legend, record.legendComment}, editing, Variant::kEuro);
//   page.ClpMode(clp);
//   if (page.DoModal() == IDOK) record.legend = page.GetTexts().first;
#include <memory>

#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/marker_file.h"

class OVListBox;

class CDialogLegend : public VDialog {
    DECLARE_DYNAMIC(CDialogLegend)
public:
    static constexpr UINT kTemplateId = 133;
    static constexpr int kTitleId = 1170;
    static constexpr int kFirstEditId = 1009;
    static constexpr int kSecondEditId = 1010;
    static constexpr int kBackId = 1000;
    // European program.
    static constexpr int kNameLabelId = 1173;
    static constexpr int kCommentsLabelId = 1174;
    static constexpr int kEuroSpecialCharactersId = 1043;
    static constexpr int kListId = 1062;
    static constexpr UINT_PTR kCompletionTimer = 1;
    static constexpr UINT kCompletionDelayMs = 2000;
    // Duct-label program.
    static constexpr int kLine1LabelId = 1074;
    static constexpr int kLine2LabelId = 1075;
    static constexpr int kSupplementalLabelId = 1039;
    static constexpr int kSupplementalId = 1011;
    static constexpr int kNoteId = 1073;
    static constexpr int kDuctSpecialCharactersId = 1012;
    // A duct-label Rollform legend line with a space is cut to this length.
    static constexpr int kRollformLineLength = 60;

    struct Texts {
        CString first;          // chemical name; legend line 1
        CString second;         // comments; legend line 2
        CString supplemental;   // duct-label supplemental data
    };

    // `hideSupplemental` (duct-label, Rollform) also hides the third line.
    CDialogLegend(CWnd* parent, const Texts& texts, bool hideBack, pipemarker::Variant variant,
                  bool hideSupplemental = false);
    ~CDialogLegend() override;

    // CLP mode: the comments line is the CLP page's signal word.
    void ClpMode(bool on) { clpMode_ = on; }
    // The legend list file; the program folder's by default.
    void LegendFile(const CString& path) { legendFile_ = path; }
    static CString DefaultLegendFile();

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    const Texts& GetTexts() const { return texts_; }
    int SelectedIndex() const { return selected_; }
    OVListBox* List() const { return list_.get(); }

    static void ButtonHandler(CEThreeStateButton* button, void* page);
    static void SelectionHandler(OVListBox* list, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnNameChange();
    afx_msg void OnFirstKillFocus();
    afx_msg void OnSecondKillFocus();
    afx_msg void OnSupplementalKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    bool Euro() const { return variant_ == pipemarker::Variant::kEuro; }
    void FillList();
    void CaretToEndOfName();
    void TextsToCodes();
    OVEdit& EditOf(int id);
    CString& TextOf(int id);

    Texts texts_;
    bool hideBack_;
    bool hideSupplemental_;
    bool clpMode_ = false;
    pipemarker::Variant variant_;
    CString language_;
    CString legendFile_;
    int selected_ = -1;
    int lastEdit_ = kFirstEditId;
    std::unique_ptr<OVListBox> list_;
    OVStaticTitle title_;
    OVStatic firstLabel_;
    OVEdit firstEdit_;
    OVStatic secondLabel_;
    OVEdit secondEdit_;
    OVStatic supplementalLabel_;
    OVEdit supplementalEdit_;
    OVStatic note_;
    OVThreeStateButton specialCharacters_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
};
