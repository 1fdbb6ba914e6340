#pragma once
// PopupLabelFrame: "Label Frame". Frames the whole label: no frame, a
// rectangle or a rounded rectangle, the line width, the colour on
// spot-colour printers, and on printers with a cutter whether the frame is
// printed or cut out. The frame is read from the label model when the popup
// opens and written on OK (which also clears the undo history).
//
//   PopupLabelFrame popup(this);
//   popup.DoModal();
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupLabelFrame : public OVDialog {
    DECLARE_DYNAMIC(PopupLabelFrame)
public:
    static constexpr UINT kTemplateId = 7133;
    static constexpr int kTitleId = 7038;
    static constexpr int kShapeBoxId = 7266;
    static constexpr int kNoneId = 7052;
    static constexpr int kRectId = 7053;
    static constexpr int kRoundedId = 7054;
    static constexpr int kLineBoxId = 7267;
    static constexpr int kNarrowId = 7049;
    static constexpr int kMediumId = 7050;
    static constexpr int kWideId = 7051;
    static constexpr int kColorId = 7286;
    static constexpr int kPrintCutBoxId = 7312;
    static constexpr int kPrintId = 7313;
    static constexpr int kCutId = 7314;
    // The picture of "Print frame" while the printer cannot cut.
    static constexpr UINT kNoCutImage = 5304;

    enum FrameStyle_t { None = 0, Rectangle = 1, RoundedRectangle = 2 };

    explicit PopupLabelFrame(CWnd* parent);
    ~PopupLabelFrame() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls(bool notify) override;

    // Checks the width radio the width belongs to and takes the width.
    void SetLineWidth(int width);
    // Takes the width and remembers it for the next frame.
    void SetFrameWidth(int width);
    void SetLabelFrameColor(unsigned long colour) { colour_ = colour; }
    void SetFrameStyle(FrameStyle_t style);

    int FrameStyle() const { return style_; }
    int LineWidth() const { return lineWidth_; }
    int PrintFlag() const { return print_; }
    int CutFlag() const { return cut_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* user);
    void DoButton(CEThreeStateButton* button);
    void DoFrameColour();
    // The line width of a newly chosen frame: the checked width radio's.
    int ChosenWidth() const;
    // Both group boxes end as far right of `reference` as they begin left
    // of their first control.
    void AlignGroupBoxes(CEControl& reference);
    // Without a cutter the print/cut group goes and the popup narrows to
    // its other boxes, centred on the main window.
    void Narrow();

    int style_ = 100;
    int lineWidth_ = 0;
    int print_ = 1;
    int cut_ = 0;
    unsigned long colour_ = 0;
    bool cutterPresent_ = false;
    bool narrowed_ = false;

    OVStaticTitle title_;
    OVGroupBox shapeBox_;
    OVThreeStateRadioButton none_;
    OVThreeStateRadioButton rect_;
    OVThreeStateRadioButton rounded_;
    OVGroupBox lineBox_;
    OVThreeStateRadioButton narrow_;
    OVThreeStateRadioButton medium_;
    OVThreeStateRadioButton wide_;
    OVThreeStateButton color_;
    OVGroupBox printCutBox_;
    OVRadioButton printFrame_;
    OVRadioButton cutFrame_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
