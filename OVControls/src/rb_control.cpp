#include "ovcontrols/rb_control.h"

#include "app/cwin_app.h"
#include "inkbase/vprint_interface.h"
#include "label_model.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "renderbase/vinterface.h"

namespace {

// The largest object, inches.
constexpr double kMaxDrawObjectSize = 120.0;
constexpr float kMillimetresPerInch = 25.4f;

}  // namespace

IMPLEMENT_DYNAMIC(RBControl, CEStatic)

RBControl::RBControl()
    : m_pPrintInterface(std::make_unique<VPrintInterface>()),
      m_pInterface(std::make_unique<VInterface>(AfxGetApp(), m_pPrintInterface.get(), nullptr)) {
    m_pInterface->SetCanResizeFreeformTextObjects(true);
    m_pInterface->SetCanStretchFreeformTextObjects(true);
    m_pInterface->SetLanguage(OVSettings::GetSystemSettings()->GetSystemLanguage());
    m_pInterface->SetMaxDrawObjectValues(kMaxDrawObjectSize, kMaxDrawObjectSize);
    m_pInterface->SetupTemplateDirInfo();
}

RBControl::~RBControl() {
    // The label model goes before the colours it was made with.
    m_pInterface.reset();
    m_pPrintInterface.reset();
}

BOOL RBControl::GetLabelSettings(float& width, float& height, int& fixedLength, int& portrait,
                                 unsigned long& dataWord, int labelIndex, POSITION label, int metric, int sizeFlag) {
    VInterface* model = ovcontrols::LabelModel();
    if (!model) return FALSE;
    portrait = model->IsLabelPrinterPortrait(labelIndex, label);

    float length = 0.0f;
    float labelWidth = 0.0f;
    float pageWidth = 0.0f;
    DWORD word = 0;
    int continuous = 0;
    model->GetLabelData(length, labelWidth, pageWidth, word, continuous, fixedLength, labelIndex, label);
    dataWord = word;

    const float units = static_cast<float>(model->GetUnitsPerInch());
    CSize size;
    model->GetLabelSize(labelIndex, size, 0, 0, label, sizeFlag);
    const auto across = [&](const CSize& s) { return (portrait ? s.cy : s.cx) / units; };
    width = across(size);
    height = (portrait ? size.cx : size.cy) / units;
    if (!model->IsLabelPageSizeLimited(0, nullptr)) {
        model->GetLabelSize(labelIndex, size, 1, 0, label, sizeFlag);
        width = across(size);
    }

    const float factor = metric && model->IsMetricScale() ? kMillimetresPerInch : 1.0f;
    width *= factor;
    height *= factor;
    return TRUE;
}
