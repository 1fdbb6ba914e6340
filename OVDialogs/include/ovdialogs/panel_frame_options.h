#pragma once
// PanelFrameOptions: the "Object Frame" panel. Puts a frame around the
// selected object: none, a rectangle or a rounded rectangle, in a narrow,
// medium or wide line. Every choice goes straight to the label model; the
// panel only remembers the last width chosen (in the settings), which a
// later Rect. or Rounded on an unframed object starts from.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_nav_panel.h"

class PanelFrameOptions : public OVNavPanel {
    DECLARE_DYNAMIC(PanelFrameOptions)
public:
    static constexpr UINT kTemplateId = 7124;
    static constexpr int kTitleId = 7185;
    static constexpr int kShapeCaptionId = 7047;
    static constexpr int kNoneId = 7052;
    static constexpr int kRectId = 7053;
    static constexpr int kRoundedId = 7054;
    static constexpr int kWidthCaptionId = 7048;
    static constexpr int kNarrowId = 7049;
    static constexpr int kMediumId = 7050;
    static constexpr int kWideId = 7051;

    enum FrameStyle_t { None = 0, Rectangle = 1, RoundedRectangle = 2 };

    PanelFrameOptions(UINT dialogId, CEDialog* parent, int placeholderId);
    ~PanelFrameOptions() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

    static void BtnHandler(CEThreeStateButton* button, void* panel);
    // Widths in inches, as the frame widths of the editor's support give them.
    void SetFrameWidth(float width);
    void SetFrameStyle(FrameStyle_t style);
    // Checks the width button the width belongs to.
    void UpdatePenWidth(float width);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void DoButton(CEThreeStateButton* button);
    // The width of the checked width button (narrow when none is).
    float CheckedWidth() const;
    // Gives the selection a frame line of `width` inches.
    static void SetPenWidth(float width);

    OVStatic title_;
    OVStatic shapeCaption_;
    OVThreeStateRadioButton none_;
    OVThreeStateRadioButton rect_;
    OVThreeStateRadioButton rounded_;
    OVStatic widthCaption_;
    OVThreeStateRadioButton narrow_;
    OVThreeStateRadioButton medium_;
    OVThreeStateRadioButton wide_;
};
