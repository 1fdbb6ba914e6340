#pragma once
// PopupColorPicker: the colour of the selected object, or of the label
// frame, chosen among the printer's colours: spot colours, or on a printer
// that blends from a paneled ribbon its blended colours. A swatch on the
// installed ribbon carries a mark; a notice says when the chosen colour is
// not installed; the media's own colour brings a warning.
#include <memory>
#include <vector>

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class VInterface;

struct COLOR_INFO {
    COLORREF colour = 0;
    CString name;
};

class PopupColorPicker : public OVDialog {
    DECLARE_DYNAMIC(PopupColorPicker)
public:
    static constexpr UINT kTemplateId = 9442;
    static constexpr int kNoticeId = 9409;
    static constexpr int kFirstSwatchId = 9445;
    static constexpr int kTitleId = 9291;
    static constexpr COLORREF kNoColour = 0xFFFFFFFF;

    PopupColorPicker(CWnd* parent, COLORREF initial = kNoColour);
    ~PopupColorPicker() override;

    void ColorLabelFrame(bool frame, COLORREF) { labelFrame_ = frame; }
    COLORREF GetLabelFrameColor() const { return selected_; }
    BOOL OnInitDialog() override;
    bool Blends() const { return blends_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void DrawColorPickerButtons();
    void InitSettings(int ribbonColours);
    void SaveSettings();
    static void BtnHandler(CEThreeStateButton* button, void* user);

private:
    bool OnInstalledRibbon(COLORREF colour) const;

    struct Layout {
        CPoint first;
        CSize swatch;
        int columnGap, rowGap, perRow;
        CRect notice;
    };

    VInterface* model_ = nullptr;
    std::vector<COLOR_INFO> colours_;
    std::vector<std::unique_ptr<OVColorButton>> swatches_;
    COLORREF selected_ = 0;
    bool initial_ = false;
    bool labelFrame_ = false;
    bool blends_ = false;
    bool chipDetected_ = false;
    Layout layout_{};
    OVStaticTitle title_;
    OVStaticHeader notice_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
