#pragma once
// PopupImport brings pictures and TrueType fonts from a USB drive into the
// printer's memory and deletes imported ones: the drive's files not yet
// imported on the left with a preview of the chosen picture, the imported
// ones on the right. PopupProcessFonts builds an imported font's size table
// on a thread of its own while it shows the progress.
#include <atomic>
#include <thread>

#include "app/cimage.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/list_controls.h"
#include "renderbase/font_size_table.h"
#include "widgetset/ce_progress_ctrl.h"

// A static that shows a picture of its own.
class OVPreviewStatic : public OVStatic {
    DECLARE_DYNAMIC(OVPreviewStatic)
public:
    CImage& Image() { return image_; }
    void Draw(HDC dc) override;

private:
    CImage image_;
};

class PopupImport : public OVDialog {
    DECLARE_DYNAMIC(PopupImport)
public:
    static constexpr UINT kTemplateId = 9367;
    static constexpr int kGraphicsId = 9385;
    static constexpr int kFontsId = 9386;
    static constexpr int kLabelsId = 9387;
    static constexpr int kTemplatesId = 9388;
    static constexpr int kDeleteId = 9383;
    static constexpr int kImportId = 9384;
    static constexpr int kImportedListId = 9390;
    static constexpr int kUsbListId = 9389;
    static constexpr int kPreviewId = 9302;
    static constexpr int kImportedPreviewId = 9303;
    static constexpr int kTitleId = 9291;
    static constexpr int kUsbHeaderId = 9373;
    static constexpr int kImportedHeaderId = 9382;

    explicit PopupImport(CWnd* parent);
    ~PopupImport() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

    const OVFileNameList& UsbList() const { return usbList_; }
    const OVFileNameList& ImportedList() const { return importedList_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    static void BtnHandler(CEThreeStateButton* button, void* user);
    static void UsbSelectionHandler(OVListBox* list, void* user);

private:
    void RefreshLists();
    // Shows the chosen picture; false, with the reason shown and the choice
    // cleared, for one the printer cannot take.
    bool ShowPreview(const CString& path);
    // True when the selected imported file was deleted.
    bool DeleteSelected();
    void ImportSelected();

    OVStaticTitle title_;
    OVStaticHeader usbHeader_;
    OVStaticHeader importedHeader_;
    OVThreeStateRadioButton graphics_;
    OVThreeStateRadioButton fonts_;
    OVThreeStateRadioButton labels_;
    OVThreeStateRadioButton templates_;
    OVThreeStateButton delete_;
    OVThreeStateButton import_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    OVFileNameList importedList_{kImportedListId};
    OVFileNameList usbList_{kUsbListId};
    OVPreviewStatic preview_;
    OVPreviewStatic importedPreview_;
};

class PopupProcessFonts : public OVDialog {
    DECLARE_DYNAMIC(PopupProcessFonts)
public:
    static constexpr UINT kTemplateId = 9370;
    static constexpr int kProgressId = 9297;
    static constexpr int kFaceNameId = 9405;
    static constexpr int kTitleId = 9244;
    // The progress value that says the table is done.
    static constexpr WPARAM kDone = 0xFFFF;

    PopupProcessFonts(const CString& fontPath, CWnd* parent);
    ~PopupProcessFonts() override;

    // 2 without a path; 1 when the table exists already (nothing shown) or
    // has been made.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg LRESULT OnUpdateProgress(WPARAM value, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void JoinWorker();

    CEProgressCtrl progress_;
    CString fontPath_;
    CFontSizeTable table_;
    CString faceName_;
    std::thread worker_;
    OVStaticTitle title_;
    OVStaticHeader faceNameLabel_;
};
