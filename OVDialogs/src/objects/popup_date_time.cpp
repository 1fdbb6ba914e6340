/*
 * Builds one date and time format string from two lists of ready formats and previews it. The
 * lists are filled by Windows enumeration callbacks, which reach the dialog through the static
 * current_, and then by a few fixed formats. Opening splits format_ into its date and time parts
 * to find the rows to select. After that UpdateControls puts format_ together again from the tick
 * boxes and rows whenever one of them changes, and OK stores the result as the starting format for
 * the next dialog.
 */
#include "ovdialogs/popup_date_time.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/popup_language_clock.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupDateTime, OVDialog)

PopupDateTime* PopupDateTime::current_ = nullptr;

namespace {

// The quotes belong to the separator: in a Windows format picture they mark the blank as literal
// text. kSeparatorLength counts them and must change with it.
constexpr const char16_t* kSeparator = u"' '";
constexpr int kSeparatorLength = 3;
constexpr int kHourGroup = 1;
constexpr int kFormatBufferSize = 256;
constexpr UINT kClockImageNormal = 5256, kClockImageDown = 5257, kClockImageDisabled = 5255;

// Formats offered after the locale's own.
const char16_t* const kDateFormats[] = {u"MMMM dd, yyyy", u"MM/dd/yy", u"MM.dd.yy", u"dd/MM/yy", u"dd.MM.yy"};
const char16_t* const kTimeFormats[] = {u"hh:mm tt", u"hh:mm", u"HH:mm"};

}  // namespace

PopupDateTime::PopupDateTime(CWnd* parent) : OVDialog(kTemplateId, parent) {
    format_ = OrviaSettings()->LastDateTimeFormat;
    current_ = this;
}

PopupDateTime::~PopupDateTime() {
    // A popup created later may have taken current_ over; its pointer must survive this one's end.
    if (current_ == this) current_ = nullptr;
}

void PopupDateTime::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kIncludeDateId, includeDate_);
    DDX_Control(dx, kIncludeTimeId, includeTime_);
    DDX_Control(dx, kDateCaptionId, dateCaption_);
    DDX_Control(dx, kTimeCaptionId, timeCaption_);
    DDX_Control(dx, kDateListId, dateList_);
    DDX_Control(dx, kTimeListId, timeList_);
    DDX_Control(dx, kHourGroupId, hourGroup_);
    DDX_Control(dx, kHour12Id, hour12_);
    DDX_Control(dx, kHour24Id, hour24_);
    DDX_Control(dx, kPreviewGroupId, previewGroup_);
    DDX_Control(dx, kPreviewId, preview_);
    DDX_Control(dx, kClockSettingsId, clockSettings_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

CString PopupDateTime::DatePart(const CString& format) {
    const int at = format.Find(kSeparator);
    return at < 0 ? format : format.Left(at);
}

// For "MM/dd/yy' 'HH:mm" the separator is at 8, so the right 16 - 3 - 8 = 5 characters, "HH:mm",
// are the time. Without a separator both this and DatePart return the whole format, and the lists
// decide which kind it is.
CString PopupDateTime::TimePart(const CString& format) {
    const int at = format.Find(kSeparator);
    return at < 0 ? format : format.Right(format.GetLength() - kSeparatorLength - at);
}

BOOL PopupDateTime::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (OVRadioButton* hour : {&hour12_, &hour24_}) {
        hour->GroupID(kHourGroup);
        hour->ButtonDownHandler(&BtnHandler, this);
    }
    (TimePart(format_).Find(u'H') >= 0 ? hour24_ : hour12_).Checked(true, false);
    includeDate_.ButtonDownHandler(&BtnHandler, this);
    includeTime_.ButtonDownHandler(&BtnHandler, this);
    // One fixed moment is used for the texts in both lists, so date and time samples agree however
    // long the dialog stays open.
    GetLocalTime(&fixedTime_);
    locale_ = GetUserDefaultLCID();

    // The hour buttons, the time and the locale must be set by now: AddTimeFormat filters by the
    // checked button, and both lists format with the other two.
    FillFormatList(Kind::kDate);
    FillFormatList(Kind::kTime);
    dateList_.SelectionHandler(&ListSelHandler, this);
    timeList_.SelectionHandler(&ListSelHandler, this);

    // A part that is not in its list leaves its box unticked and the list on the first row.
    // "MM/dd/yy" alone is found among the dates but not among the times, so just the date is
    // ticked.
    const int date = FindFormat(dateFormats_, DatePart(format_));
    includeDate_.Checked(date >= 0, false);
    dateList_.SelectedIndex(date >= 0 ? date : 0, false);
    const int time = FindFormat(timeFormats_, TimePart(format_));
    includeTime_.Checked(time >= 0, false);
    timeList_.SelectedIndex(time >= 0 ? time : 0, false);
    if (!includeDate_.Checked() && !includeTime_.Checked()) {
        includeDate_.Checked(true, false);
        dateList_.SelectedIndex(0, true);
    }

    clockSettings_.ImageNormal(kClockImageNormal);
    clockSettings_.ImageDown(kClockImageDown);
    clockSettings_.ImageDisabled(kClockImageDisabled);
    clockSettings_.ButtonDownHandler(&BtnHandler, this);
    UpdateControls(false);
    return TRUE;
}

void PopupDateTime::FillFormatList(Kind kind) {
    const bool date = kind == Kind::kDate;
    (date ? dateTexts_ : timeTexts_).RemoveAll();
    (date ? dateFormats_ : timeFormats_).RemoveAll();
    // These enumeration callbacks get no user pointer, so current_ must name this dialog before
    // they run.
    current_ = this;
    if (date) {
        EnumDateFormats(&EnumDateFormatsProc, locale_, DATE_SHORTDATE);
        EnumDateFormats(&EnumDateFormatsProc, locale_, DATE_LONGDATE);
        for (const char16_t* format : kDateFormats) AddDateFormat(format);
    } else {
        EnumTimeFormats(&EnumTimeFormatsProc, locale_, 0);
        for (const char16_t* format : kTimeFormats) AddTimeFormat(format);
    }
    OVListBoxControl& list = date ? dateList_ : timeList_;
    list.Items(date ? dateTexts_ : timeTexts_, true);
    // Switching the hour mode can shorten the list and leave the selection past its end.
    if (list.SelectedIndex() >= list.GetCount()) list.SelectedIndex(0, false);
}

BOOL PopupDateTime::EnumDateFormatsProc(LPTSTR format) {
    if (current_) current_->AddDateFormat(format);
    return TRUE;
}

BOOL PopupDateTime::EnumTimeFormatsProc(LPTSTR format) {
    if (current_) current_->AddTimeFormat(format);
    return TRUE;
}

int PopupDateTime::FindFormat(const CStringArray& formats, const CString& format) {
    for (INT_PTR i = 0; i < formats.GetSize(); ++i)
        if (formats[i] == format) return int(i);
    return -1;
}

// Texts and formats are added in pairs and duplicates skip both, so one list index serves both
// arrays.
void PopupDateTime::AddDateFormat(const CString& format) {
    TCHAR buffer[kFormatBufferSize] = {};
    GetDateFormat(locale_, 0, &fixedTime_, format, buffer, kFormatBufferSize);
    CString text(buffer);
    if (VInterface* model = GetEditorVInterface()) model->TranslateDateString(text);
    if (FindFormat(dateFormats_, format) >= 0) return;
    dateFormats_.Add(format);
    dateTexts_.Add(text);
}

void PopupDateTime::AddTimeFormat(const CString& format) {
    TCHAR buffer[kFormatBufferSize] = {};
    GetTimeFormat(locale_, 0, &fixedTime_, format, buffer, kFormatBufferSize);
    // A format with H is dropped in 12-hour mode and one with h or t in 24-hour mode, so "hh:mm
    // tt" goes when 24 hours is checked. A format with none of these letters stays in both.
    const bool twentyFourHour = format.Find(u'H') >= 0;
    const bool twelveHour = format.Find(u'h') >= 0 || format.Find(u't') >= 0;
    if (FindFormat(timeFormats_, format) >= 0) return;
    if (hour12_.Checked() && twentyFourHour) return;
    if (hour24_.Checked() && twelveHour) return;
    timeFormats_.Add(format);
    timeTexts_.Add(CString(buffer));
}

void PopupDateTime::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupDateTime*>(user);
    if (!popup) return;
    if (button == &popup->hour12_ || button == &popup->hour24_) {
        popup->FillFormatList(Kind::kTime);
    } else if (button == &popup->includeDate_) {
        // Clearing one box ticks the other, so the format never ends up with neither part.
        if (!popup->includeDate_.Checked()) popup->includeTime_.Checked(true, false);
    } else if (button == &popup->includeTime_) {
        if (!popup->includeTime_.Checked()) popup->includeDate_.Checked(true, false);
    } else if (button == &popup->clockSettings_) {
        PopupSetupClock clock(popup);
        clock.DoModal();
    }
    popup->UpdateControls(false);
}

void PopupDateTime::ListSelHandler(OVListBox* list, void* user) {
    auto* popup = static_cast<PopupDateTime*>(user);
    if (!popup) return;
    // Picking a row says that this part is wanted, so its box is ticked too.
    if (list == popup->dateList_.ListBox()) popup->includeDate_.Checked(true, false);
    if (list == popup->timeList_.ListBox()) popup->includeTime_.Checked(true, false);
    popup->UpdateControls(false);
}

void PopupDateTime::UpdateControls(bool) {
    format_.Empty();
    previewText_.Empty();
    const int date = dateList_.SelectedIndex();
    if (includeDate_.Checked() && date >= 0) {
        previewText_ = dateTexts_[date];
        format_ = dateFormats_[date];
    }
    if (includeTime_.Checked()) {
        if (includeDate_.Checked()) {
            // The preview takes a plain blank where the format takes the quoted one.
            previewText_ += u" ";
            format_ += kSeparator;
        }
        const int time = timeList_.SelectedIndex();
        if (time >= 0) {
            previewText_ += timeTexts_[time];
            format_ += timeFormats_[time];
        }
    }
    preview_.SetWindowText(previewText_);
}

void PopupDateTime::OnOK() {
    if (!UpdateData(TRUE)) return;
    // UpdateControls has kept format_ current, so nothing is gathered here.
    OrviaSettings()->LastDateTimeFormat = format_;
    EndDialog(IDOK);
}

void PopupDateTime::OnCancel() {
    format_.Empty();
    OVDialog::OnCancel();
}
