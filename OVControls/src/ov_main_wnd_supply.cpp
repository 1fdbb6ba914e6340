// The main window's reaction to a new supply, and its other operations on
// the label model.
#include "inkbase/vprint_interface.h"
#include "label_model.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"

namespace {

// The mismatch kinds VerifyLabelMismatch is asked to check after a change.
constexpr UINT kAllMismatches = 31;
// The supply-kind bit of a comparison: a die-cut label on continuous supply
// or the reverse.
constexpr unsigned kLengthMismatch = 0x02;
// Red, green and blue fill the low 24 bits of a COLORREF. Masking off the top byte makes
// 0x020000FF and 0x000000FF count as the same colour.
constexpr COLORREF kRgbMask = 0x00FFFFFF;

using ColourQuery = BOOL (VPrintInterface::*)(int, CString&, CString&, COLORREF&) const;

// Whether the colour table that the query reads holds the colour.
bool HasColour(const VPrintInterface& colours, int count, ColourQuery query, COLORREF colour) {
    // The query is a member pointer, so one loop serves both the spot and the process colour
    // table. Entries that cannot be read are passed over, and an empty table gives false.
    for (int i = 0; i < count; ++i) {
        CString name, unused;
        COLORREF known = 0;
        if ((colours.*query)(i, name, unused, known) && known == colour) return true;
    }
    return false;
}

}  // namespace

float OVMainWnd::DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                int useLength, bool warnSameColour) {
    VInterface* model = ovcontrols::LabelModel();
    // A call during a running change, or without a label model, returns 1.0, the same as when
    // nothing changed.
    if (m_bSupplyChangeInProgress || !model) return 1.0f;
    model->CloseSelected(0);
    model->DeselectAll();
    // Dialogs shown from here run message loops: a printer event meanwhile
    // must not start a second change.
    m_bSupplyChangeInProgress = true;
    model->PrepareForRibbonChangeComparison();

    long areaWidth = 0;
    long areaLength = 0;
    // Size and label colour are read before the firmware data is loaded below, so the later
    // comparison gets the values from before the change.
    model->GetPrinterPrintableArea(areaWidth, areaLength);
    const bool standardSize = model->IsLabelStandardSize(nullptr);
    if (!standardSize) {
        float labelWidth = 0.0f;
        float labelHeight = 0.0f;
        int fixedLength = 0;
        int portrait = 0;
        unsigned long dataWord = 0;
        RBControl::GetLabelSettings(labelWidth, labelHeight, fixedLength, portrait, dataWord, 0, nullptr, 0, 0);
        const float dpi = static_cast<float>(model->GetPrinterDPI());
        // A label of 2.0 by 4.0 in portrait at 300 dpi gives an area 1200 wide and 600 long. The
        // casts drop fractions of a dot.
        if (portrait) std::swap(labelWidth, labelHeight);
        areaWidth = static_cast<long>(dpi * labelWidth);
        areaLength = static_cast<long>(dpi * labelHeight);
    }

    const COLORREF labelColour = model->GetPrinterLabelColor();
    UpdatePrinterDataFromFirmwareToRegistry(true, false);
    // Read a second time after the update: labelColour keeps the earlier value for the comparison,
    // and this one goes to the label.
    const COLORREF printerColour = model->GetPrinterLabelColor();
    COLORREF ribbonColour = 0;
    COLORREF reportedPrinterColour = 0;
    model->GetRibbonAndPrinterColors(ribbonColour, reportedPrinterColour);
    if (warnSameColour && (printerColour & kRgbMask) == (ribbonColour & kRgbMask)) DoSameColorWarning();

    float result = 1.0f;
    const bool changed = model->UpdatePrinterStatus(1) != FALSE;
    if (changed || force) {
        CompareCurrentRibbonColor();
        // A forced call skips the mismatch check and the label update, so ok may stay false. The
        // conditions below therefore test force as well.
        bool ok = changed;
        if (!force) {
            VerifyLabelMismatch(kAllMismatches, this, nullptr);
            ok = UpdateLabelAfterSupplyChange();
        }
        const unsigned mismatch = model->ComparePrinterDataToLabel(static_cast<int>(areaWidth),
                                                                   static_cast<int>(areaLength), labelColour, 0, 0,
                                                                   nullptr);
        // What a person set for new labels outlasts a restart and a new
        // supply: only without it does an empty label follow the printer,
        // and new labels with it, whether or not this one had to turn.
        if ((ok || force) && !keepOrientation && !LabelHasData() && !OrviaSettings()->NewLabelSizeSet()) {
            const bool portrait = model->IsPrinterDefaultTextPortrait();
            if ((model->IsLabelPrinterPortrait(0, nullptr) != FALSE) != portrait) {
                model->SetPrinterOrient(portrait);
                model->SetLabelOrientation(portrait, 0, nullptr);
            }
            OrviaSettings()->NewLabelPortrait = portrait;
        }
        // The conditional covers the whole test. A non-standard label with mismatch 0x06 has bit
        // 0x02 set and gives true; a standard label, or mismatch 0x04, gives keepOrientation.
        const bool resize = !standardSize && (mismatch & kLengthMismatch) ? true : keepOrientation;
        if ((ok && mismatch != 0) || force) {
            model->SetCurrentLabelColor(printerColour);
            CurrentObjectColor(ribbonColour);
            // Objects keep their colours only on a spot-colour printer without a mismatch between
            // spot and process colours.
            if (!model->IsPrinterSpotColor(nullptr) || model->GetSpotAndProcessColorMismatch())
                model->SetLabelRibbonColorForAllObjects(0, nullptr, ribbonColour, 1);
            if (model->GetXYObjectMismatch()) model->UpdateAllCutObjectsToPrintObjects(0, nullptr);
            result = HandleSupplyChange(resize, width, useWidth, length, useLength);
        }
    }
    UpdateSupplyIndicators();
    model->PrepareForRibbonChangeComparison();
    // Cleared at the very end. A return added between setting and clearing this flag would make
    // every later supply change be ignored.
    m_bSupplyChangeInProgress = false;
    return result;
}

void OVMainWnd::CompareCurrentRibbonColor() {
    VInterface* model = ovcontrols::LabelModel();
    if (!model) return;
    const VPrintInterface* colours = model->GetVPrintInterface();
    const CString profile = OrviaSettings()->StoreFolder + u"\\Color.ini";
    for (int i = 0; i < model->GetPrinterCurrentRibbonColorCount(); ++i) {
        COLORREF colour = 0;
        CString name;
        if (!model->GetPrinterCurrentRibbonColorInfo(i, colour, name)) continue;
        // Without a print interface no colour counts as known, so each readable ribbon colour is
        // written to the profile.
        const bool known =
            colours && (HasColour(*colours, colours->GetSpotColorInfoCount(), &VPrintInterface::GetSpotColorInfo, colour) ||
                        HasColour(*colours, colours->GetProcessColorInfoCount(), &VPrintInterface::GetProcessColorInfo,
                                  colour));
        if (known) continue;
        WriteColorProfileString(CString(u"ColorCount"), CString(u"Ribbon"), colour, profile);
        model->SendColorInfoToPrinterDLL();
    }
}

bool OVMainWnd::LabelHasData() {
    VInterface* model = ovcontrols::LabelModel();
    // Without a model the label counts as empty.
    return model && model->GetLabelObjectCount() > 0;
}

CString OVMainWnd::GetAppFilePath(const CString& fileName) {
    VInterface* model = ovcontrols::LabelModel();
    const CString docTypePath = model ? model->GetDocTypePath() : CString();
    // Nothing is put between folder and name here, so ProgramFolder has to end in a separator.
    if (docTypePath.IsEmpty()) return OrviaSettings()->ProgramFolder + fileName;
    // Keeps the path up to and including its last backslash: "\Docs\a.ini" with "b.txt" gives
    // "\Docs\b.txt". Without a backslash ReverseFind gives -1, nothing is kept, and the bare file
    // name is returned.
    return docTypePath.Left(docTypePath.ReverseFind(u'\\') + 1) + fileName;
}
