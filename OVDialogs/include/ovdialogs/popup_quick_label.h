#pragma once
// PopupQuickLabel: the keypad on which the user types the number of a quick
// label. OK finds the numbered template under the application's templates
// folder (the US or the UK English set where both are installed, as the
// user chose) and hands the editor the command that opens it; Browse leads
// to the thumbnails instead.
//
//   PopupQuickLabel popup(command.AppDir(), command.DocTypeFileName(), main);
//   if (popup.DoModal() == IDOK) ...   // the label opens once the command runs
//
// The application's folder and "doctype.ini" are kept for the process, so
// that a popup opened with empty arguments (from the browser's Back) finds
// the same application.
#include <memory>

#include "app/cstring.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class QuickLabelSettings;

class PopupQuickLabel : public OVDialog {
    DECLARE_DYNAMIC(PopupQuickLabel)
public:
    static constexpr UINT kTemplateId = 7286;
    enum : int {
        kTitleId = 7038, kCaptionId = 7285, kLabelIdId = 7381, kClearId = 7382, kFirstDigitId = 7383,
        kZeroId = 7392, kUSId = 7395, kUKId = 7396, kLabelSetId = 7397, kHintId = 7393, kBrowseId = 7394,
    };
    static constexpr UINT kNotFoundText = 7028;

    PopupQuickLabel(const CString& appDir, const CString& docTypePath, CWnd* parent);
    ~PopupQuickLabel() override;

    // The editor command that opens a label.
    static int QuickLabelOpenCommand();
    // The templates folder searched.
    static CString TemplateFolder();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControls(bool unused) override;
    afx_msg void OnChangeEditLabelId();
    DECLARE_MESSAGE_MAP()

private:
    static void BtnHandler(CEThreeStateButton* button, void* popup);
    void SetCurrentTemplateDir();
    void AddNumber(const CString& digit);
    void DisplayBadIDError();

    static CString savedAppDir;
    static CString savedDocTypePath;

    OVStaticTitle title_;
    OVStatic caption_;
    OVEdit labelId_;
    OVThreeStateButton digits_[10];  // "1" to "9", then "0"
    OVThreeStateButton clear_;
    OVThreeStateButton browse_;
    OVStatic hint_;
    OVGroupBox labelSet_;
    OVRadioButton us_;
    OVRadioButton uk_;
    OVOKButton ok_;
    OVCancelButton cancel_;

    CString id_;
    bool bothEnglishSets_ = false;
    bool useUSEnglish_ = true;
    bool showLabelSet_ = false;
    std::unique_ptr<QuickLabelSettings> settings_;
};
