#pragma once
// PopupHelp shows the help of the screen or popup in use and lets the user
// browse the other topics; PopupInfo shows the application's name and
// version, the printer firmware, the library's build date and the free
// space inside and on a USB drive, and offers the configuration label.
#include "app/carray.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_static.h"

class PopupHelp : public OVDialog {
    DECLARE_DYNAMIC(PopupHelp)
public:
    static constexpr UINT kTemplateId = 9179;
    static constexpr int kHeadingId = 9007;
    static constexpr int kTextId = 9008;
    static constexpr int kTopicsId = 9341;

    explicit PopupHelp(CWnd* parent);

    BOOL OnInitDialog() override;
    // The string of `stringId` in `label`; empty for an id below 1 or a
    // string that is not there.
    static void SetLabelText(CEControl& label, int stringId);
    void SetHelpBasedOnSelection();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    static void SelHandler(OVListBox* list, void* user);

private:
    OVStatic heading_;
    OVStatic text_;
    OVListBoxControl topics_{kTopicsId, false};
    OVCancelButton cancel_;
    CArray<int> headerIds_;
    CStringArray headerTexts_;
    CArray<int> bodyIds_;
};

class PopupInfo : public OVDialog {
    DECLARE_DYNAMIC(PopupInfo)
public:
    static constexpr UINT kTemplateId = 9241;
    static constexpr int kApplicationBoxId = 9306;
    static constexpr int kVersionId = 9313;
    static constexpr int kFirmwareId = 9314;
    static constexpr int kBuildDateId = 9315;
    static constexpr int kInternalId = 9316;
    static constexpr int kExternalId = 9317;
    static constexpr int kPrintConfigurationId = 9006;
    static constexpr int kTitleId = 9291;
    static constexpr int kVersionLabelId = 9310;
    static constexpr int kFirmwareLabelId = 9311;
    static constexpr int kBuildDateLabelId = 9312;
    static constexpr int kMemoryBoxId = 9307;
    static constexpr int kInternalLabelId = 9308;
    static constexpr int kExternalLabelId = 9309;

    explicit PopupInfo(CWnd* parent);

    BOOL OnInitDialog() override;
    // "Dec 10 2024   14:05:09": the day this library was built.
    static CString BuildDate();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    static void BtnHandler(CEThreeStateButton* button, void* user);

private:
    OVStaticTitle title_;
    OVGroupBox applicationBox_;
    OVStatic versionLabel_, version_;
    OVStatic firmwareLabel_, firmware_;
    OVStatic buildDateLabel_, buildDate_;
    OVGroupBox memoryBox_;
    OVStatic internalLabel_, internal_;
    OVStatic externalLabel_, external_;
    OVThreeStateButton printConfiguration_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
