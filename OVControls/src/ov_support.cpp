/*
 * Carries data between the printer, the registry and the label model. It copies the printer's data
 * block into the registry, reads the sensor values for the printer type in use, and converts label
 * margins from dots to inches or millimetres. The functions fetch the current printer or model on
 * each call and have a fallback for when there is none.
 */
#include "ovcontrols/ov_support.h"

#include "app/cwin_app.h"
#include "hivekeeper/cregistry_manager.h"
#include "hostlayer/ce_printer.h"
#include "label_model.h"
#include "ovcontrols/ov_main_wnd.h"
#include "renderbase/vinterface.h"

namespace {

// The registry's copy of the printer's data block.
constexpr int kQPXDataSize = 255;
// The sensor potentiometers.
constexpr int kEpot248 = 248;
constexpr int kEpot249 = 249;
constexpr int kEpot250 = 250;

}  // namespace

void OVSupport::UpdatePrinterDataFromFirmwareToRegistry(bool updateOrientation, bool statusFlag) {
    // Without a printer the block stays zeroed, and it is still written to the registry.
    BYTE data[kQPXDataSize] = {};
    if (CEPrinter* printer = GetCEPrinterObject()) printer->GetQPXData(data);
    OVMainWnd* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd());
    CRegistryManager own;
    // The main window's registry object is preferred, so its copy sees the change too; the local
    // one serves when there is no such window or object.
    CRegistryManager* registry = main && main->RegObj() ? main->RegObj() : &own;
    registry->SetMainKey(CString(u"Software\\QNT"));
    registry->SetRegistryBytes(CString(u"QPX"), CString(u"data"), data, kQPXDataSize);
    registry->SaveRegistry();
    VInterface* model = ovcontrols::LabelModel();
    if (updateOrientation && model) {
        model->SetPrinterOrient(model->IsLabelPrinterPortrait(0, nullptr));
        model->UpdatePrinterStatus(statusFlag ? 1 : 0);
    }
}

void OVSupport::GetSensorValues(unsigned& first, unsigned& second, unsigned& third) {
    CEPrinter* printer = GetCEPrinterObject();
    // Without an available printer all three values read 1, so callers still get defined numbers.
    if (!printer || !printer->PrinterIsAvailable()) {
        first = second = third = 1;
        return;
    }
    switch (printer->GetPrinterType()) {
        case CGenericPrinter::eDunloPrinter:
            // This printer type takes its first two values in the opposite order to the default
            // case, and 0 fills the third.
            first = printer->GetEpotVal(kEpot249);
            second = printer->GetEpotVal(kEpot248);
            third = 0;
            break;
        case CGenericPrinter::eOrviaPrinter:
            first = printer->GetLeadingEdgeSensorIntensity();
            second = 0;
            third = printer->GetEdgeNotchSensorIntensity();
            break;
        default:
            first = printer->GetEpotVal(kEpot248);
            second = printer->GetEpotVal(kEpot249);
            third = printer->GetEpotVal(kEpot250);
            break;
    }
}

// Dots divided by dots per inch give inches: 30 dots at 300 dpi is 0.1, or 2.54 in millimetres.
// Millimetres need both the caller's request and a model in metric scale. With no resolution every
// margin is 0.
void OVSupport::GetLabelSupplyMargins(float margins[4], int metric) {
    int dots[4] = {};
    CEPrinter::GetMargins(dots);
    // Without a label model (or a resolution) there is nothing to divide by.
    VInterface* model = ovcontrols::LabelModel();
    const UINT dpi = model ? model->GetPrinterDPI() : 0;
    const float factor = metric && model && model->IsMetricScale() ? 25.4f : 1.0f;
    for (int i = 0; i < 4; ++i) margins[i] = dpi > 0 ? static_cast<float>(dots[i]) / static_cast<float>(dpi) * factor : 0.0f;
}

void OVSupport::ClearMainWnd() {
    if (CEPrinter* printer = GetCEPrinterObject()) printer->SetMessagingWindow(nullptr);
}
