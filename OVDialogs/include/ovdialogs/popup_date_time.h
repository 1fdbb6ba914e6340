#pragma once
// The date/time popup: a date/time format built from a list of date formats
// and a list of time formats, with a preview of the date and time at which
// the popup opened. The lists hold the user's locale's formats first, then
// the built-in ones, each once; the hour buttons filter the time list.
//
//   PopupDateTime popup(parent);
//   popup.Format(u"MM/dd/yy' 'HH:mm");      // optional: what to start from
//   if (popup.DoModal() == IDOK) Use(popup.Format(), popup.PreviewText());
//
// A combined format is the date part, the separator "' '" and the time part.
#include "app/locale.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_static.h"

class PopupDateTime : public OVDialog {
    DECLARE_DYNAMIC(PopupDateTime)
public:
    static constexpr UINT kTemplateId = 7132;
    static constexpr int kTitleId = 7038;
    static constexpr int kIncludeDateId = 7147;
    static constexpr int kIncludeTimeId = 7148;
    static constexpr int kDateCaptionId = 7149;
    static constexpr int kTimeCaptionId = 7150;
    static constexpr int kDateListId = 7155;
    static constexpr int kTimeListId = 7156;
    static constexpr int kHourGroupId = 7153;
    static constexpr int kHour12Id = 7151;
    static constexpr int kHour24Id = 7152;
    static constexpr int kPreviewGroupId = 7159;
    static constexpr int kPreviewId = 7139;
    static constexpr int kClockSettingsId = 7188;

    // Starts from the last format confirmed in this process.
    explicit PopupDateTime(CWnd* parent);
    ~PopupDateTime() override;

    CString Format() const { return format_; }
    void Format(const CString& format) { format_ = format; }
    CString PreviewText() const { return previewText_; }

    // The parts of a combined format; a format without the separator is
    // both parts.
    static CString DatePart(const CString& format);
    static CString TimePart(const CString& format);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControls(bool unused) override;

private:
    enum class Kind { kDate, kTime };

    static void BtnHandler(CEThreeStateButton* button, void* popup);
    static void ListSelHandler(OVListBox* list, void* popup);
    // The locale enumerations carry no user data: they reach the popup that
    // fills its lists through this one.
    static BOOL EnumDateFormatsProc(LPTSTR format);
    static BOOL EnumTimeFormatsProc(LPTSTR format);
    static PopupDateTime* current_;

    void FillFormatList(Kind kind);
    void AddDateFormat(const CString& format);
    void AddTimeFormat(const CString& format);
    static int FindFormat(const CStringArray& formats, const CString& format);

    OVStaticTitle title_;
    OVCheckBox includeDate_;
    OVCheckBox includeTime_;
    OVStaticHeader dateCaption_;
    OVStaticHeader timeCaption_;
    OVListBoxControl dateList_{kDateListId, false};
    OVListBoxControl timeList_{kTimeListId, false};
    OVGroupBox hourGroup_;
    OVRadioButton hour12_;
    OVRadioButton hour24_;
    OVGroupBox previewGroup_;
    OVStatic preview_;
    OVThreeStateButton clockSettings_;
    OVOKButton ok_;
    OVCancelButton cancel_;

    CString format_;
    CString previewText_;
    CStringArray dateFormats_;
    CStringArray timeFormats_;
    CStringArray dateTexts_;
    CStringArray timeTexts_;
    SYSTEMTIME fixedTime_{};
    LCID locale_ = 0;
};
