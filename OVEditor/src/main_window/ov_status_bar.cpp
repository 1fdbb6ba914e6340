#include "oveditor/ov_status_bar.h"

#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_support.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(OVStatusBar, CEPanel)

namespace {

using oveditor::print::LabelModel;
using oveditor::print::MainWindow;

constexpr UINT kSizeFixed = 9175;
constexpr UINT kSizeAuto = 9176;
constexpr UINT kSizeAutoPortrait = 9177;
constexpr UINT kSizeAutoFromObjectsPortrait = 9241;
constexpr UINT kSizeAutoFromObjects = 9242;
constexpr float kMillimetresPerInch = 25.4f;

constexpr COLORREF kCaptionBackColor = RGB(24, 24, 24);
constexpr UINT kCapsLockDisabled = 5154;
constexpr UINT kIMESwitchUp = 5263;
constexpr UINT kIMESwitchDown = 5268;
constexpr UINT kCaptionButtonUp = 5280;
constexpr UINT kCaptionButtonDown = 5281;
// The caption button is as wide as its text and this much more, room for
// the edges of its picture.
constexpr int kCaptionButtonMargin = 38;

bool CaptionIsAButton() {
    OVEditorMainWnd* main = MainWindow();
    return main && main->StatusBarCaptionIsAButton();
}

CString SizeText(UINT format, float first) {
    CString text;
    text.Format(format, double(first));
    return text;
}

CString SizeText(UINT format, float first, float second) {
    CString text;
    text.Format(format, double(first), double(second));
    return text;
}

// The length along the feed the current label prints at, in the user's unit.
float PrintedLength(const VInterface& model) {
    const float factor = model.IsMetricScale() ? kMillimetresPerInch : 1.0f;
    return factor * float(model.GetPrintedLabelSize().cy) / float(model.GetUnitsPerInch());
}

void SetGauge(OVGasGauge& gauge, long start, long remaining) {
    gauge.Lowest(0);
    gauge.Highest(int(start));
    gauge.FullEmptySwitchValue(int(double(start) * OrviaSettings()->LowSupplyFraction));
    gauge.Value(int(remaining));
}

}  // namespace

OVStatusBar::OVStatusBar(CEDialog* parent) : CEPanel(kTemplateId, parent, 0) {}

OVStatusBar::~OVStatusBar() = default;

void OVStatusBar::DoDataExchange(CDataExchange* dx) {
    CEPanel::DoDataExchange(dx);
    DDX_Control(dx, kCaptionId, m_Caption);
    DDX_Control(dx, kCapsLockId, m_CapsLock);
    DDX_Control(dx, kMediaGaugeId, m_MediaGauge);
    DDX_Control(dx, kRibbonGaugeId, m_RibbonGauge);
    DDX_Control(dx, kIMESwitchId, m_IMESwitch);
}

BOOL OVStatusBar::OnInitDialog() {
    CEPanel::OnInitDialog();
    OVSettings* settings = OrviaSettings();
    const COLORREF captionColour = settings->Theme.StatusLabelCaptionTextColor;
    BackgroundImage(kBackgroundEnabled);
    Bounds(settings->StatusBarRect, false);

    m_Caption.UseTransparency(true, true);
    m_Caption.BackColor(kCaptionBackColor);
    m_Caption.ForeColor(captionColour);
    const bool captionIsAButton = CaptionIsAButton();
    m_Caption.Visible(!captionIsAButton);
    if (captionIsAButton) {
        m_pCaptionButton = std::make_unique<OVThreeStateButton>();
        m_pCaptionButton->CreateResizable(m_Caption.Bounds(), this, kCaptionButtonId, true);
        m_pCaptionButton->ImageNormal(kCaptionButtonUp);
        m_pCaptionButton->ImageDown(kCaptionButtonDown);
        m_pCaptionButton->AutoSizeHorizontal(kCaptionButtonMargin);
        m_pCaptionButton->ForeColor(captionColour);
        m_pCaptionButton->Visible(true);
    }

    m_MediaGauge.Bounds(settings->MediaGaugeRect, false);
    m_RibbonGauge.Bounds(settings->RibbonGaugeRect, false);

    m_CapsLock.ImageDisabled(kCapsLockDisabled);
    m_CapsLock.Enabled(false);
    m_CapsLock.Size(25, 25);

    m_IMESwitch.ImageNormal(kIMESwitchUp);
    m_IMESwitch.ImageDisabled(kIMESwitchUp);
    m_IMESwitch.ImageDown(kIMESwitchDown);
    return TRUE;
}

CString OVStatusBar::LabelSizeText() {
    float a = 0, b = 0;
    int fixedLength = 0, portrait = 0;
    unsigned long dataWord = 0;
    RBControl::GetLabelSettings(a, b, fixedLength, portrait, dataWord, 0, nullptr, 1, 1);
    float supply[4] = {};
    OVSupport::GetLabelSupplyMargins(supply, 1);
    a += supply[1] + supply[0];
    b += supply[3] + supply[2];

    VInterface* model = LabelModel();
    OVEditorMainWnd* main = MainWindow();
    if (!model || !main) return CString();
    float p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    model->GetPrinterMargins(model->GetPrinterNameInternal(), a, p1, p2, p3, p4, model->IsUSScale(), 1);
    const bool dieCut = model->IsPrinterDieCut();
    // The size reads in one order for every kind of length, the order the
    // label settings give: a landscape label's width first and its length
    // second, a portrait label's length first. The set length of a label of
    // automatic length is only the room new objects are placed in, never
    // what it prints: beside "Auto" stands the width, the size the next
    // label keeps.
    const float width = portrait ? b : a;

    if (fixedLength) return SizeText(kSizeFixed, dieCut ? a : a + (portrait ? p2 + p4 : p1 + p3), b);
    if (model->GetHeadObject() && !main->OnHomePage()) {
        if (OrviaSettings()->CustomApplication) {
            // The label's set length is only the room new objects are placed
            // in; a person needs the length the label prints at. It takes the
            // supply's margins along the label as the set length does.
            const float printed = PrintedLength(*model);
            return portrait ? SizeText(kSizeAutoFromObjectsPortrait, printed + supply[1] + supply[0], width)
                            : SizeText(kSizeAutoFromObjects, width, printed + supply[3] + supply[2]);
        }
        const CRect bounds = RBSupport::GetAllObjectBounds();
        if (portrait) return SizeText(kSizeAutoFromObjectsPortrait, float(model->LogYToInch(bounds.bottom)), width);
        return SizeText(kSizeAutoFromObjects, width, float(model->LogXToInch(bounds.right)));
    }
    return SizeText(portrait ? kSizeAutoPortrait : kSizeAuto, width);
}

void OVStatusBar::UpdateControls(bool) {
    Text(LabelSizeText());
    m_CapsLock.Visible((GetKeyState(VK_CAPITAL) & 1) != 0);
    m_CapsLock.Enabled(false);
    OVEditorMainWnd* main = MainWindow();
    const bool imeEnabled = main && main->IMEEnabled();
    m_IMESwitch.Visible(imeEnabled);
    m_IMESwitch.Enabled(imeEnabled);
    m_IMESwitch.Checked(main && main->IMEActive(), false);
}

void OVStatusBar::UpdateSupplyIndicators(long ribbonStart, long ribbonRemaining, long mediaStart,
                                         long mediaRemaining) {
    SetGauge(m_RibbonGauge, ribbonStart, ribbonRemaining);
    SetGauge(m_MediaGauge, mediaStart, mediaRemaining);
    int media = 0, ribbon = 0;
    CEPrinter* printer = CEPrinter::GetPrinter();
    if (printer && printer->GetRandBNumber(media, ribbon)) {
        m_sMediaCaption.Format(u"B-%d", media);
        m_sRibbonCaption.Format(u"R-%d", ribbon);
    } else {
        m_sMediaCaption.Empty();
        m_sRibbonCaption.Empty();
    }
    m_MediaGauge.Text(m_sMediaCaption);
    m_RibbonGauge.Text(m_sRibbonCaption);
}

CString OVStatusBar::Text() const {
    if (!CaptionIsAButton()) return m_Caption.Text();
    return m_pCaptionButton ? m_pCaptionButton->Text() : CString();
}

void OVStatusBar::Text(const CString& text) {
    if (!CaptionIsAButton())
        m_Caption.Text(text);
    else if (m_pCaptionButton)
        m_pCaptionButton->Text(text);
}

void OVStatusBar::Enabled(bool enable) {
    m_bEnabled = enable;
    // The supply gauges stay in sight while the bar is disabled (under the
    // pinyin input): what is left of the supply is worth a look then too.
    BackgroundImage(enable ? kBackgroundEnabled : kBackgroundDisabled);
    if (!enable) {
        OVEditorMainWnd* main = MainWindow();
        m_IMESwitch.Enabled(main && main->IMEEnabled());
    }
    UpdateControls(true);
}

bool OVStatusBar::DoControlHandler(CEControl* control, int code) {
    OVEditorMainWnd* main = MainWindow();
    if (!main) return CEPanel::DoControlHandler(control, code);
    if (m_pCaptionButton && control == m_pCaptionButton.get() && main->StatusBarCaptionIsAButton()) {
        main->DoLabelButton(0, nullptr);
        return true;
    }
    if (control == &m_IMESwitch) {
        main->ToggleIME();
        return true;
    }
    return CEPanel::DoControlHandler(control, code);
}
