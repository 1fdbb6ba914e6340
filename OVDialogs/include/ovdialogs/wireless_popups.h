#pragma once
// The popups that collect a Wi-Fi network's security settings and connect
// to it: WEP and WPA/WPA2 for a listed personal network, enterprise for a
// listed enterprise network, and joining a network by name. They hold no
// network state: every setting goes straight into the controller's network
// record, and a popup closes with IDOK only once the record connected.
//
//   PopupWirelessPersonalWPAWPA2 popup(wireless, network);
//   if (popup.DoModal() == IDOK) ...   // connected
//
// What the user types goes to the records as 8-bit text in the system's
// default code page (UTF-8, so nothing is lost); the narrow copies of
// secrets are wiped once handed over.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class CEWirelessController;
class GenericWirelessNetwork;

class OVWirelessPopup : public OVDialog {
    DECLARE_DYNAMIC(OVWirelessPopup)
public:
    // Control ids the popups share.
    enum : int {
        kTitleId = 7038,
        kNameLabelId = 7345,
        kNameId = 7354,
        kSecurityLabelId = 7349,
        kSecurityId = 7355,
        kPasswordLabelId = 7346,
        kPasswordId = 7358,
        kKeyIndexLabelId = 7378,
        kKeyIndexId = 7379,
        kKeyIndexSelectId = 7380,
        kAuthenticationLabelId = 7361,
        kAuthenticationId = 7362,
        kAuthenticationSelectId = 7313,
        kUserNameLabelId = 7347,
        kUserNameId = 7359,
        kCALabelId = 7348,
        kCAId = 7360,
        kCASelectId = 7314,
        kClientCertificateLabelId = 7350,
        kClientCertificateId = 7363,
        kClientCertificateSelectId = 7315,
        kPrivateKeyLabelId = 7351,
        kPrivateKeyId = 7364,
        kPrivateKeySelectId = 7316,
        kKeyPasswordLabelId = 7352,
        kKeyPasswordId = 7365,
        kPersonalId = 7353,
        kEnterpriseId = 7356,
        kSecuritySelectId = 7317,
    };

    OVWirelessPopup(UINT templateId, CEWirelessController* controller, GenericWirelessNetwork* network);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The images of a "Select" button.
    static void SelectButtonImages(OVThreeStateButton& button);
    // Runs a choice list and puts the choice into `field`; `preselect`: the
    // field's text is chosen at the start. True when the user chose.
    bool ChooseInto(OVEdit& field, UINT titleId, const CString& prompt, const CStringArray& items, bool preselect);
    // "1" to "4".
    static CStringArray KeyIndexItems();
    // The end of the connect step: closes with IDOK when connected, else
    // shows the failure and puts the focus into the password entry.
    void FinishConnect(bool connected);

    CEWirelessController* controller_;
    GenericWirelessNetwork* network_;
    // The controls of every popup.
    OVStaticTitle title_;
    OVStatic nameLabel_, securityLabel_, passwordLabel_;
    OVPasswordEntry password_;
    OVOKButton connect_;
    OVCancelButton cancel_;
};

class PopupWirelessPersonalWEP : public OVWirelessPopup {
    DECLARE_DYNAMIC(PopupWirelessPersonalWEP)
public:
    static constexpr UINT kTemplateId = 7300;

    PopupWirelessPersonalWEP(CEWirelessController* controller, GenericWirelessNetwork* network);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnPasswordChanged();
    DECLARE_MESSAGE_MAP()

private:
    OVStatic name_, security_;
    OVStatic keyIndexLabel_;
    OVEdit keyIndex_;
    OVThreeStateButton keyIndexSelect_;
};

class PopupWirelessPersonalWPAWPA2 : public OVWirelessPopup {
    DECLARE_DYNAMIC(PopupWirelessPersonalWPAWPA2)
public:
    static constexpr UINT kTemplateId = 7300;

    PopupWirelessPersonalWPAWPA2(CEWirelessController* controller, GenericWirelessNetwork* network);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnPasswordChanged();
    DECLARE_MESSAGE_MAP()

private:
    OVStatic name_, security_;
};

// What an enterprise connection asks for: the authentication type, and a
// user name and password (PEAP) or three certificates (TLS).
class PopupWirelessEnterpriseBase : public OVWirelessPopup {
    DECLARE_DYNAMIC(PopupWirelessEnterpriseBase)
public:
    PopupWirelessEnterpriseBase(CEWirelessController* controller, GenericWirelessNetwork* network, UINT templateId);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool IsTLS();
    // The distance between two rows: from the network name's label to the
    // security label.
    int RowPitch();
    // Hands the authentication settings to an enterprise record.
    void HandOverEnterprise(GenericWirelessNetwork& network);

    OVStatic authenticationLabel_;
    OVEdit authentication_;
    OVThreeStateButton authenticationSelect_;
    OVStatic userNameLabel_;
    OVEdit userName_;
    OVStatic caLabel_, clientCertificateLabel_, privateKeyLabel_;
    OVEdit ca_, clientCertificate_, privateKey_;
    OVThreeStateButton caSelect_, clientCertificateSelect_, privateKeySelect_;
    OVStatic keyPasswordLabel_;
    OVEdit keyPassword_;
};

class PopupWirelessEnterprise : public PopupWirelessEnterpriseBase {
    DECLARE_DYNAMIC(PopupWirelessEnterprise)
public:
    static constexpr UINT kTemplateId = 7301;

    PopupWirelessEnterprise(CEWirelessController* controller, GenericWirelessNetwork* network);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnEntryChanged();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateConnect();

    OVStatic name_, security_;
};

class PopupWirelessOther : public PopupWirelessEnterpriseBase {
    DECLARE_DYNAMIC(PopupWirelessOther)
public:
    static constexpr UINT kTemplateId = 7302;

    explicit PopupWirelessOther(CEWirelessController* controller);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnEntryChanged();
    DECLARE_MESSAGE_MAP()

private:
    bool IsEnterprise() const { return enterprise_.Checked(); }
    bool PasswordNeeded();
    void UpdateConnect();
    // Hands what the user entered to the record the controller made and
    // connects it; true when connected.
    bool Join(GenericWirelessNetwork& network);

    OVRadioButton personal_, enterprise_;
    OVEdit name_, security_;
    OVThreeStateButton securitySelect_;
    OVStatic keyIndexLabel_;
    OVEdit keyIndex_;
    OVThreeStateButton keyIndexSelect_;
};
