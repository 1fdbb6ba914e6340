#pragma once
// Two small set-up popups. PopupSetupLocalization chooses the language of
// the screens and the unit of measure; PopupSetupClock sets the printer's
// date and time and the sleep time-out. Both change nothing before OK.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_static.h"
#include "widgetset/ce_date_time_ctrl.h"

class PopupSetupLocalization : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupLocalization)
public:
    static constexpr UINT kTemplateId = 9243;
    static constexpr int kLanguagesId = 9335;
    static constexpr int kInchesId = 9332;
    static constexpr int kMillimetresId = 9334;
    static constexpr int kTitleId = 9291;
    static constexpr int kLanguageHeaderId = 9329;
    static constexpr int kUnitBoxId = 9366;

    explicit PopupSetupLocalization(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    // False when the person keeps the open label rather than change the
    // language now.
    bool MayChangeLanguage();

    OVStaticTitle title_;
    OVStaticHeader languageHeader_;
    OVListBoxControl languages_{kLanguagesId, false};
    OVGroupBox unitBox_;
    OVRadioButton inches_;
    OVRadioButton millimetres_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    CStringArray names_;
};

class PopupSetupClock : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupClock)
public:
    static constexpr UINT kTemplateId = 9242;
    static constexpr int kSleepListId = 9333;
    static constexpr int kDateId = 9326;
    static constexpr int kTimeId = 9330;
    static constexpr int kTitleId = 9291;
    static constexpr int kSleepHeaderId = 9324;
    static constexpr int kDateHeaderId = 9328;
    static constexpr int kTimeHeaderId = 9331;
    static constexpr int kSleepChoices = 7;
    // The time-outs offered, in seconds, and their texts' string ids.
    static constexpr int kSleepSeconds[kSleepChoices] = {0, 300, 600, 900, 1200, 1800, 3600};
    static constexpr UINT kSleepTexts[kSleepChoices] = {9230, 9231, 9232, 9233, 9234, 9235, 9236};

    explicit PopupSetupClock(CWnd* parent);

    BOOL OnInitDialog() override;
    const CEDateTimeCtrl& DatePicker() const { return date_; }
    const CEDateTimeCtrl& TimePicker() const { return time_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    OVStaticTitle title_;
    OVStaticHeader sleepHeader_;
    OVListBoxControl sleepList_{kSleepListId, false};
    OVStaticHeader dateHeader_;
    CEDateTimeCtrl date_;
    OVStaticHeader timeHeader_;
    CEDateTimeCtrl time_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    CStringArray texts_;
};
