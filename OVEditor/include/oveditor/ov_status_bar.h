#pragma once
// OVStatusBar: the strip along the bottom of the editor screen. It shows
// the current label's size, the media and ribbon gauges with their supply
// numbers, a Caps Lock indicator and the switch of the pinyin input. In
// programs whose main window says StatusBarCaptionIsAButton, a button takes
// the size text's place and opens the program's first label set-up.
#include <memory>

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "widgetset/ce_panel.h"

class OVStatusBar : public CEPanel {
    DECLARE_DYNAMIC(OVStatusBar)
public:
    static constexpr UINT kTemplateId = 9010;
    static constexpr int kCaptionId = 9117;
    static constexpr int kCapsLockId = 9131;
    static constexpr int kCaptionButtonId = 9535;
    static constexpr int kMediaGaugeId = 9361;
    static constexpr int kRibbonGaugeId = 9362;
    static constexpr int kIMESwitchId = 9133;
    // Backgrounds of the enabled and the disabled bar.
    static constexpr UINT kBackgroundEnabled = 5265;
    static constexpr UINT kBackgroundDisabled = 5266;

    explicit OVStatusBar(CEDialog* parent);
    ~OVStatusBar() override;

    BOOL OnInitDialog() override;
    // The label size, Caps Lock and the pinyin switch.
    void UpdateControls(bool notify) override;
    // Both gauges: full/empty switch at the settings' low-supply fraction
    // of the starting amount; captions "B-n" and "R-n" when the printer
    // gives supply numbers.
    void UpdateSupplyIndicators(long ribbonStart, long ribbonRemaining, long mediaStart, long mediaRemaining);
    bool DoControlHandler(CEControl* control, int code) override;

    // The size text, or the caption button's text.
    using CEPanel::Text;
    CString Text() const override;
    void Text(const CString& text) override;
    // Changes the background; the gauges stay in sight. The bar's
    // window itself stays enabled, so that the pinyin switch stays usable
    // while the rest of the screen is disabled for the pinyin popup; the
    // bar answers the state it was given.
    bool Enabled() const override { return m_bEnabled; }
    void Enabled(bool enable) override;

    OVStatic& Caption() { return m_Caption; }
    CEThreeStateButton& CapsLockIndicator() { return m_CapsLock; }
    OVThreeStateButton* CaptionButton() { return m_pCaptionButton.get(); }
    OVGasGauge& MediaGauge() { return m_MediaGauge; }
    OVGasGauge& RibbonGauge() { return m_RibbonGauge; }
    OVCheckBox& IMESwitch() { return m_IMESwitch; }
    const CString& MediaCaption() const { return m_sMediaCaption; }
    const CString& RibbonCaption() const { return m_sRibbonCaption; }
    // The label size as the caption shows it.
    static CString LabelSizeText();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStatic m_Caption;
    CEThreeStateButton m_CapsLock;
    std::unique_ptr<OVThreeStateButton> m_pCaptionButton;
    OVGasGauge m_MediaGauge;
    OVGasGauge m_RibbonGauge;
    OVCheckBox m_IMESwitch;
    CString m_sMediaCaption;
    CString m_sRibbonCaption;
    bool m_bEnabled = true;
};
