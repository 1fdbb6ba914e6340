#pragma once
// PopupFont: the face, size and style (bold, italic, underline) of text.
// With texts selected OK changes them; with nothing selected it changes the
// style new texts take. Cancel changes nothing.
//
//   PopupFont popup(mainWindow, cutObject);
//   if (popup.DoModal() == IDOK) ...   // the label model has the change
#include "app/cgdi_object.h"
#include "hostlayer/system_fonts.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/list_controls.h"

class PopupFont : public OVDialog {
    DECLARE_DYNAMIC(PopupFont)
public:
    static constexpr UINT kTemplateId = 9239;
    static constexpr int kTitleId = 9291;
    static constexpr int kFontsHeaderId = 9305;
    static constexpr int kFontListId = 9354;
    static constexpr int kPreviewBoxId = 9355;
    static constexpr int kPreviewId = 9353;
    static constexpr int kStyleId = 9274;
    static constexpr int kBoldId = 9275;
    static constexpr int kItalicId = 9276;
    static constexpr int kUnderlineId = 9277;
    static constexpr int kSizeCaptionId = 9303;
    static constexpr int kSizeId = 9302;
    static constexpr int kUnitId = 9304;
    // The preview's point size.
    static constexpr int kPreviewPoints = 60;

    // The flag is kept for the callers; nothing depends on it.
    PopupFont(CWnd* parent, bool cutObject);
    ~PopupFont() override;

    // The size in the label model's size units.
    int FontSize() const { return size_; }
    void FontSize(int size) { size_ = size; }
    const CString& FaceName() const { return faceName_; }

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    // The logical font of the chosen face and style at `points` (the size
    // when 0), in screen pixels.
    LOGFONT GetCurLogFont(int points);
    const CFont& PreviewFont() const { return previewFont_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void SaveSettings();
    void InitSettings();
    void ReleasePreviewFont();
    static void BtnHandler(CEThreeStateButton* button, void* user);
    static void SelHandler(OVListBox* list, void* user);
    afx_msg void OnEnChangeOvEditFontSize();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    OVStaticTitle title_;
    OVStaticHeader fontsHeader_;
    OVFontNameList fontList_;
    OVGroupBox previewBox_;
    OVStatic preview_;
    OVStatic style_;
    OVThreeStateCheckboxButton bold_;
    OVThreeStateCheckboxButton italic_;
    OVThreeStateCheckboxButton underline_;
    OVStatic sizeCaption_;
    OVEdit sizeEdit_;
    OVStaticTextUnit unit_;
    OVOKButton ok_;
    OVCancelButton cancel_;

    bool cutObject_;
    int size_ = 0;
    int sizeAtOpening_ = 0;
    CString faceName_;
    int boldValue_ = 0;
    int italicValue_ = 0;
    int underlineValue_ = 0;
    CFont previewFont_;
    SystemFonts systemFonts_;
    LOGFONT logFont_{};
};
