/*
 * Collects the start, step and length of a serial sequence, with text before and after the number,
 * and shows a sample of it. The user gives either an end value or a total number of labels, and
 * the other one is worked out through the label model's sequence functions. The change handlers
 * correct what was typed and then call UpdateControls, which reads the edits, derives the missing
 * value and rebuilds the sample. Text written by the dialog itself is kept from looking like
 * typing by suppressChange_. Callers pass values in with LoadFrom and take them out with SaveTo.
 */
#include "ovdialogs/popup_serial.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/cdata_exchange.h"
#include "app/message_box.h"
#include "app/system_calls.h"
#include "oveditor/c_data_source_data.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupSerial, OVIMEAwareDialog)

BEGIN_MESSAGE_MAP(PopupSerial, OVIMEAwareDialog)
    ON_EN_CHANGE(PopupSerial::kStartId, &PopupSerial::OnChangeStartValue)
    ON_EN_CHANGE(PopupSerial::kEndId, &PopupSerial::OnChangeEndValue)
    ON_EN_CHANGE(PopupSerial::kChangeById, &PopupSerial::OnChangeChangeBy)
    ON_EN_CHANGE(PopupSerial::kTotalId, &PopupSerial::OnChangeNumLabels)
    ON_EN_CHANGE(PopupSerial::kBeforeId, &PopupSerial::OnChangeTextBefore)
    ON_EN_CHANGE(PopupSerial::kAfterId, &PopupSerial::OnChangeTextAfter)
    ON_EN_KILLFOCUS(PopupSerial::kChangeById, &PopupSerial::OnChangeKillFocus)
END_MESSAGE_MAP()

namespace {

constexpr int kValueChars = 9;
constexpr int kAffixChars = 30;
constexpr int kLeastLabels = 2, kMostLabels = 999;
constexpr int kLeastStep = -10000000, kMostStep = 10000000;
constexpr int kStepChars = 8;
constexpr int kTotalChars = 4;
constexpr int kModeGroup = 1;

// The number at the start of a text, as the C library reads it; 0 when
// there is none.
int ToInt(const CString& text) {
    std::string ascii;
    // Characters beyond ASCII become '?', which ends the number like other non-digits do.
    for (char16_t c : text.Str()) ascii.push_back(c < 0x80 ? char(c) : '?');
    const long value = std::strtol(ascii.c_str(), nullptr, 10);
    // The clamp matters where long is wider than int.
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

PopupSerial::PopupSerial(bool inputMethod, CWnd* parent)
    : OVIMEAwareDialog(kTemplateId, parent), model_(GetEditorVInterface()), inputMethod_(inputMethod) {
    // A new popup starts from the values last accepted with OK; LoadFrom can replace them before
    // it is shown.
    const OVSettings::SerialValues& kept = OrviaSettings()->Serial;
    startValue_ = kept.Start;
    endValue_ = kept.End;
    numLabels_ = kept.LabelCount;
    changeBy_ = kept.ChangeBy;
    endType_ = kept.EndType;
    textBefore_ = kept.TextBefore;
    textAfter_ = kept.TextAfter;
    if (model_) model_->CreateDataSequence();
}

void PopupSerial::DoDataExchange(CDataExchange* dx) {
    OVIMEAwareDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kStartLabelId, startLabel_);
    DDX_Control(dx, kStartId, start_);
    DDX_Control(dx, kChangeByLabelId, changeByLabel_);
    DDX_Control(dx, kChangeById, changeByEdit_);
    DDX_Control(dx, kEndingValueId, endingValue_);
    DDX_Control(dx, kEndId, end_);
    DDX_Control(dx, kTotalNumberId, totalNumber_);
    DDX_Control(dx, kTotalId, total_);
    DDX_Control(dx, kBeforeLabelId, beforeLabel_);
    DDX_Control(dx, kBeforeId, before_);
    DDX_Control(dx, kAfterLabelId, afterLabel_);
    DDX_Control(dx, kAfterId, after_);
    DDX_Control(dx, kSampleGroupId, sampleGroup_);
    DDX_Control(dx, kSampleId, sampleText_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);

    // Loading writes the edits; their change handlers must not react to it.
    const auto quiet = [&] { suppressChange_ = !dx->m_bSaveAndValidate; };
    // The flag is raised again before these writes because the start, end, total and step handlers
    // lower it when they swallow a notification.
    quiet();
    DDX_Text(dx, kStartId, startValue_);
    OVDDV::MaxChars(dx, startValue_, kValueChars);
    quiet();
    DDX_Text(dx, kEndId, endValue_);
    OVDDV::MaxChars(dx, endValue_, kValueChars);
    DDX_Text(dx, kBeforeId, textBefore_);
    OVDDV::MaxChars(dx, textBefore_, kAffixChars);
    DDX_Text(dx, kAfterId, textAfter_);
    OVDDV::MaxChars(dx, textAfter_, kAffixChars);
    quiet();
    OVDDX::OVDDX_Text(dx, kTotalId, numLabels_, kLeastLabels, kMostLabels);
    OVDDV::MinMaxInt(dx, numLabels_, kLeastLabels, kMostLabels);
    quiet();
    OVDDX::OVDDX_Text(dx, kChangeById, changeBy_, kLeastStep, kMostStep);
    OVDDV::MinMaxInt(dx, changeBy_, kLeastStep, kMostStep);
    // A write that caused no notification leaves the flag up, and the first real keystroke would
    // then be ignored.
    suppressChange_ = false;
}

BOOL PopupSerial::OnInitDialog() {
    OVIMEAwareDialog::OnInitDialog();
    endingValue_.GroupID(kModeGroup);
    totalNumber_.GroupID(kModeGroup);
    // The radio buttons must be set before UpdateControls, which reads endType_ back from them and
    // takes an unchecked ending-value button to mean a total number.
    if (endType_ == kEndValue) endingValue_.Checked(true, false);
    if (endType_ == kTotalNumber) totalNumber_.Checked(true, false);
    UpdateControls(false);
    return TRUE;
}

// The end value is not saved; start, step and number of labels describe the sequence without it.
void PopupSerial::SaveTo(CDataSourceData& record) const {
    record.DataSourceType(CDataSourceData::kSerialSequence);
    record.m_sStartValue = startValue_;
    record.m_sTextBefore = textBefore_;
    record.m_sTextAfter = textAfter_;
    record.m_nNumberOfLabels = numLabels_;
    record.m_nChangeBy = changeBy_;
    record.m_nEndType = endType_;
}

// Sets members and no edits, so it belongs before the dialog opens, when the first data exchange
// shows them. The record has no end value, and endValue_ stays as it was.
void PopupSerial::LoadFrom(const CDataSourceData& record) {
    startValue_ = record.m_sStartValue;
    textBefore_ = record.m_sTextBefore;
    textAfter_ = record.m_sTextAfter;
    numLabels_ = record.m_nNumberOfLabels;
    changeBy_ = record.m_nChangeBy;
    endType_ = record.m_nEndType;
}

bool PopupSerial::EditControlIsIMEEligible(CWnd* control) {
    // The input method is for the free texts; the number fields stay outside it.
    return inputMethod_ && (control == &before_ || control == &after_);
}

// --- the label model's sequence queries ---

bool PopupSerial::IsAlphaNumeric(const CString& text) const { return model_ && model_->IsDataSequenceAlphaNumeric(text); }
bool PopupSerial::IsAlpha(const CString& text) const { return model_ && model_->IsDataSequenceAlpha(text); }
bool PopupSerial::IsUpper(const CString& text) const { return model_ && model_->IsDataSequenceUpper(text); }
bool PopupSerial::IsLower(const CString& text) const { return model_ && model_->IsDataSequenceLower(text); }
bool PopupSerial::IsDigit(const CString& text) const { return model_ && model_->IsDataSequenceDigit(text); }

// Without a model the start comes back unchanged, and the kind queries above answer false.
CString PopupSerial::EndValueOf(const CString& start, int count, int step) const {
    return model_ ? model_->GetDataSequenceEndValue(start, count, step) : start;
}

CString PopupSerial::ChangeBy(const CString& value, int step) const {
    return model_ ? model_->ChangeDataSequenceBy(value, step) : value;
}

// --- helpers ---

CString PopupSerial::Text(const CWnd& edit) {
    CString text;
    edit.GetWindowText(text);
    return text;
}

CString PopupSerial::Number(int value) {
    CString text;
    text.Format(u"%i", value);
    return text;
}

void PopupSerial::SetQuietly(OVEdit& edit, const CString& text) {
    // The edit sends its change notification while SetWindowText is still running, so the flag has
    // to be up just for this call.
    suppressChange_ = true;
    edit.SetWindowText(text);
    suppressChange_ = false;
}

// An empty end goes with any alphanumeric start. Upper and lower case count as different kinds, so
// "A" and "z" do not match.
bool PopupSerial::SameKind(const CString& start, const CString& end) const {
    return (end.IsEmpty() && IsAlphaNumeric(start)) || (IsUpper(start) && IsUpper(end)) ||
           (IsLower(start) && IsLower(end)) || (IsDigit(start) && IsDigit(end));
}

void PopupSerial::LimitInputFieldLength(OVEdit& edit, int length) {
    const CString text = Text(edit);
    if (text.GetLength() <= length) return;
    SetQuietly(edit, text.Left(length));
    // Replacing the text moves the caret to the front; it goes back to the end so that typing can
    // continue.
    edit.SetSel(length, length);
}

// --- change handlers ---

void PopupSerial::OnChangeStartValue() {
    if (suppressChange_) {
        suppressChange_ = false;
        return;
    }
    CString start = Text(start_);
    const CString end = Text(end_);
    // A start with a character the model does not accept as a letter or digit is cleared as a
    // whole, not trimmed.
    if (!IsAlphaNumeric(start) && !start.IsEmpty()) {
        start.Empty();
        SetQuietly(start_, start);
    } else if (IsAlpha(start) && start.GetLength() > 1) {
        // A letter sequence counts one letter.
        start = start.Left(1);
        MessageBeep(MB_ICONEXCLAMATION);
        SetQuietly(start_, start);
    } else if (!start.IsEmpty() && !SameKind(start, end)) {
        // An end of another kind cannot be reached from this start, so it follows the start:
        // typing "A" while the end is "10" makes the end "A" as well.
        endValue_ = start;
        SetQuietly(end_, start);
    }
    startValue_ = start;
    // Letters advance by one place forwards or back; a step of 5 left over from a number sequence
    // becomes 1.
    if (IsAlpha(startValue_) && changeBy_ != 1 && changeBy_ != -1) {
        changeBy_ = 1;
        SetQuietly(changeByEdit_, Number(changeBy_));
    }
    UpdateControls(false);
}

void PopupSerial::OnChangeEndValue() {
    if (suppressChange_) {
        suppressChange_ = false;
        return;
    }
    const CString start = Text(start_);
    CString end = Text(end_);
    if (!IsAlphaNumeric(end) && !end.IsEmpty()) {
        // The edit is emptied but endValue_ is not touched here.
        SetQuietly(end_, CString());
    } else if (IsAlpha(end) && end.GetLength() > 1) {
        end = end.Left(1);
        MessageBeep(MB_ICONEXCLAMATION);
        SetQuietly(end_, end);
    } else if (!end.IsEmpty() && !(IsUpper(start) && IsUpper(end)) && !(IsLower(start) && IsLower(end)) &&
               !(IsDigit(start) && IsDigit(end))) {
        // With start "5" an end of "B" is of another kind and is replaced by "2".
        endValue_ = u"2";
        SetQuietly(end_, endValue_);
    } else {
        endValue_ = end;
    }
    UpdateControls(false);
}

void PopupSerial::OnChangeChangeBy() {
    if (suppressChange_) {
        suppressChange_ = false;
        return;
    }
    LimitInputFieldLength(changeByEdit_, kStepChars);
    const CString text = Text(changeByEdit_);
    // An empty field is not corrected here, and changeBy_ keeps its value. OnChangeKillFocus
    // writes that value back if the field is left empty.
    if (!text.IsEmpty()) {
        const int step = IsDigit(text) ? ToInt(text) : 0;
        if (step != 0) {
            if (IsAlpha(startValue_) && text != u"1" && text != u"-1") {
                changeBy_ = 1;
                SetQuietly(changeByEdit_, Number(changeBy_));
            } else {
                changeBy_ = step;
            }
        } else {
            // Zero or text that is no number never becomes the step; the last good one is shown
            // again.
            SetQuietly(changeByEdit_, Number(changeBy_));
        }
    }
    UpdateControls(false);
}

void PopupSerial::OnChangeKillFocus() {
    if (Text(changeByEdit_).IsEmpty()) {
        if (changeBy_ < kLeastStep || changeBy_ > kMostStep) changeBy_ = 1;
        SetQuietly(changeByEdit_, Number(changeBy_));
    }
    OnEditCtlKillFocus(kChangeById);
}

void PopupSerial::OnChangeNumLabels() {
    if (suppressChange_) {
        suppressChange_ = false;
        return;
    }
    LimitInputFieldLength(total_, kTotalChars);
    const CString text = Text(total_);
    if (!text.IsEmpty() && !IsDigit(text) && text != u"0") {
        numLabels_ = 2;
        SetQuietly(total_, Number(numLabels_));
    } else {
        // An empty field gives 0 here, while UpdateControls counts it as 1 for the sample.
        numLabels_ = ToInt(text);
    }
    UpdateControls(false);
}

void PopupSerial::OnChangeTextBefore() { UpdateControls(false); }

void PopupSerial::OnChangeTextAfter() { UpdateControls(false); }

// --- refresh ---

void PopupSerial::UpdateControls(bool) {
    // The edits are read instead of the members because a data exchange may not have happened
    // since the last keystroke.
    CString start = Text(start_), end = Text(end_), stepText = Text(changeByEdit_), totalText = Text(total_);
    endType_ = endingValue_.Checked() ? kEndValue : kTotalNumber;
    end_.EnableWindow(endType_ == kEndValue);
    total_.EnableWindow(endType_ == kTotalNumber);

    if (stepText.IsEmpty()) lastChangeByText_ = stepText = u"1";
    if (totalText.IsEmpty()) lastTotalText_ = totalText = u"1";
    const int step = ToInt(stepText);
    int count = ToInt(totalText);
    // With an end but no start, the start is found by running the sequence backwards from the end,
    // hence the negative step. With neither, it is "1".
    if (start.IsEmpty()) lastStart_ = start = end.IsEmpty() ? CString(u"1") : EndValueOf(end, count, -step);
    if (end.IsEmpty()) lastEnd_ = end = EndValueOf(start, count, step);

    if (endType_ == kEndValue) {
        // CalcNumLabels leaves its results in numLabels_ and changeBy_. The end worked out from
        // them goes into the sample, and the end edit keeps what was typed.
        CalcNumLabels();
        count = numLabels_;
        end = EndValueOf(start, count, changeBy_);
        // The step may have changed sign to point from start to end, and the edit has to show
        // that.
        SetQuietly(changeByEdit_, Number(changeBy_));
    } else {
        end = EndValueOf(start, count, changeBy_);
        // With a total given, the end is a result, so it is written into its disabled edit.
        SetQuietly(end_, end);
        endValue_ = end;
    }
    // If the model returned nothing, the last value that was not empty is used; otherwise the new
    // one is remembered.
    if (start.IsEmpty()) start = lastStart_;
    else lastStart_ = start;
    if (end.IsEmpty()) end = lastEnd_;
    else lastEnd_ = end;

    // The last value is always taken from end, so a second value needs more than two labels and a
    // third more than three. From 1 in steps of 1, three labels give "1,2,3", four give "1,2,3,4"
    // and five give "1,2,3...5".
    const CString second = count > 2 ? ChangeBy(start, changeBy_) : CString();
    const CString third = count > 3 ? ChangeBy(second, changeBy_) : CString();
    const CString before = Text(before_), after = Text(after_);
    CString sample = before + start + after + u",";
    if (!second.IsEmpty()) sample += before + second + after + u",";
    if (!third.IsEmpty()) sample += before + third + after + (count == 4 ? u"," : u"...");
    if (count >= 2) sample += before + end + after;
    sample_ = sample;
    sampleText_.SetWindowText(sample_);
}

// Works out the number of labels from start, end and step. It relies on the last... values that
// UpdateControls has just set for empty edits. Without a model it falls back to one label and a
// step of 1.
void PopupSerial::CalcNumLabels() {
    CString start = Text(start_), end = Text(end_), stepText = Text(changeByEdit_);
    if (start.IsEmpty()) start = lastStart_;
    if (end.IsEmpty()) end = lastEnd_;
    if (stepText.IsEmpty()) stepText = lastChangeByText_;
    int count = 1, step = 1;
    if (!start.IsEmpty() && !end.IsEmpty() && !stepText.IsEmpty() && model_) {
        // The typed sign is dropped and the direction comes from the two ends: start 10, end 1 and
        // step 3 give a step of -3. Letters are compared as text, so "D" to "A" also counts down.
        step = std::abs(ToInt(stepText));
        if (!IsAlpha(end)) {
            const int first = ToInt(start), last = ToInt(end);
            if (last < first) step = -step;
            count = model_->GetDataSequenceNumItems(first, last, step);
        } else {
            if (start.Compare(end) > 0) step = -step;
            count = model_->GetDataSequenceNumItems(start, end, step);
        }
    }
    numLabels_ = count;
    changeBy_ = step;
    SetQuietly(total_, Number(numLabels_));
}

bool PopupSerial::DoControlHandler(CEControl* control, int code) {
    // This comes first because it enables the edit that belongs to the checked button, and a
    // disabled edit cannot take the focus.
    UpdateControls(false);
    OVEdit* edit = nullptr;
    if (control == &endingValue_ && endingValue_.Checked()) edit = &end_;
    if (control == &totalNumber_ && totalNumber_.Checked()) edit = &total_;
    if (!edit) return OVIMEAwareDialog::DoControlHandler(control, code);
    edit->SetFocus();
    // The whole text is selected so that typing replaces it.
    edit->SetSel(0, -1);
    return true;
}

void PopupSerial::OnOK() {
    // A failed range or length check keeps the dialog open and the stored settings unchanged.
    if (!UpdateData(TRUE)) return;
    if (startValue_.IsEmpty()) {
        // An empty start takes the value the sample was already showing for it.
        startValue_ = lastStart_;
        SetQuietly(start_, startValue_);
    }
    // The next serial starts from these, the texts around the number too:
    // a person who typed them finds them there as the numbers.
    OrviaSettings()->Serial = {.Start = startValue_,
                               .End = endValue_,
                               .LabelCount = numLabels_,
                               .ChangeBy = changeBy_,
                               .EndType = endType_,
                               .TextBefore = textBefore_,
                               .TextAfter = textAfter_};
    EndDialog(IDOK);
}
