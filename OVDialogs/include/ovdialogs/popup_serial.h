#pragma once
// The serial popup: a serial data source's start value, step, ending value
// or total number of labels, and the text before and after the counter,
// with a sample of the first values and the last. Which texts count and how
// is the label model's; the popup reacts to its answers. The last confirmed
// values start the next serial popup of the process.
//
//   PopupSerial popup(true, parent);
//   popup.StartValue(u"A");
//   if (popup.DoModal() == IDOK) source.Serial(popup.StartValue(), popup.NumLabels(), popup.ChangeBy(), ...);
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_ime_aware_dialog.h"

class CDataSourceData;
class VInterface;

class PopupSerial : public OVIMEAwareDialog {
    DECLARE_DYNAMIC(PopupSerial)
public:
    static constexpr UINT kTemplateId = 7126;
    static constexpr int kTitleId = 7038;
    static constexpr int kStartLabelId = 7132;
    static constexpr int kStartId = 7133;
    static constexpr int kChangeByLabelId = 7135;
    static constexpr int kChangeById = 7134;
    static constexpr int kEndingValueId = 7136;
    static constexpr int kEndId = 7138;
    static constexpr int kTotalNumberId = 7137;
    static constexpr int kTotalId = 7139;
    static constexpr int kBeforeLabelId = 7141;
    static constexpr int kBeforeId = 7140;
    static constexpr int kAfterLabelId = 7143;
    static constexpr int kAfterId = 7142;
    static constexpr int kSampleGroupId = 7159;
    static constexpr int kSampleId = 7157;

    // End types.
    static constexpr int kEndValue = 0;
    static constexpr int kTotalNumber = 1;

    // `inputMethod`: the text before and after the counter take input-method
    // text.
    PopupSerial(bool inputMethod, CWnd* parent);

    CString StartValue() const { return startValue_; }
    void StartValue(const CString& value) { startValue_ = value; }
    CString TextBefore() const { return textBefore_; }
    void TextBefore(const CString& text) { textBefore_ = text; }
    CString TextAfter() const { return textAfter_; }
    void TextAfter(const CString& text) { textAfter_ = text; }
    int NumLabels() const { return numLabels_; }
    void NumLabels(int count) { numLabels_ = count; }
    int ChangeBy() const { return changeBy_; }
    void ChangeBy(int step) { changeBy_ = step; }
    int EndType() const { return endType_; }
    void EndType(int type) { endType_ = type; }
    CString SeqSample() const { return sample_; }
    // The sequence to or from a data-source record; saving makes the
    // record a serial one.
    void SaveTo(CDataSourceData& record) const;
    void LoadFrom(const CDataSourceData& record);

    // Whether an edit takes input-method text: only the text before and
    // after, and only when the popup was made so.
    bool EditControlIsIMEEligible(CWnd* control) override;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool DoControlHandler(CEControl* control, int code) override;
    void UpdateControls(bool unused) override;

    afx_msg void OnChangeStartValue();
    afx_msg void OnChangeEndValue();
    afx_msg void OnChangeChangeBy();
    afx_msg void OnChangeNumLabels();
    afx_msg void OnChangeTextBefore();
    afx_msg void OnChangeTextAfter();
    afx_msg void OnChangeKillFocus();
    DECLARE_MESSAGE_MAP()

    // Cuts an edit's text to `length` characters, the caret after it.
    void LimitInputFieldLength(OVEdit& edit, int length);
    // Ending-value mode: the number of labels and the sign of the step
    // from the start, end and step in the edits.
    void CalcNumLabels();

private:
    // Sets an edit's text without its change handler reacting.
    void SetQuietly(OVEdit& edit, const CString& text);
    // Whether `start` and `end` are of one kind for a sequence.
    bool SameKind(const CString& start, const CString& end) const;
    static CString Text(const CWnd& edit);
    static CString Number(int value);

    // The label model's sequence queries; without a label model nothing
    // counts.
    bool IsAlphaNumeric(const CString& text) const;
    bool IsAlpha(const CString& text) const;
    bool IsUpper(const CString& text) const;
    bool IsLower(const CString& text) const;
    bool IsDigit(const CString& text) const;
    CString EndValueOf(const CString& start, int count, int step) const;
    CString ChangeBy(const CString& value, int step) const;

    OVStaticTitle title_;
    OVStatic startLabel_, changeByLabel_, beforeLabel_, afterLabel_;
    OVEdit start_, changeByEdit_, end_, total_, before_, after_;
    OVRadioButton endingValue_, totalNumber_;
    OVGroupBox sampleGroup_;
    OVStatic sampleText_;
    OVOKButton ok_;
    OVCancelButton cancel_;

    VInterface* model_;
    bool inputMethod_;
    CString startValue_, endValue_, textBefore_, textAfter_, sample_;
    int numLabels_, changeBy_, endType_;
    bool suppressChange_ = false;
    // What the last sample used where an edit was empty.
    CString lastStart_, lastEnd_, lastChangeByText_, lastTotalText_;
};
