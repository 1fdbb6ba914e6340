// The printer facts read from the printer object, and the label-to-supply
// comparison computed from them.
#include "renderbase/printer_facts.h"

#include <algorithm>
#include <atomic>

#include "hostlayer/ce_printer.h"
#include "renderbase/label.h"

namespace renderbase {

int PrinterFacts::PrintableWidth() const { return std::max(0, rasterWidth - margins[0] - margins[2]); }

int PrinterFacts::PrintableLength() const {
    long length = supplyLength > 0 ? supplyLength : long(maxLabelLength * kUnitsPerInch);
    return std::max(0, int(length * dpi / kUnitsPerInch) - margins[1] - margins[3]);
}

namespace {

// Read by drawing and printing threads alike.
std::atomic<int> labelPrintDpi{PrinterFacts{}.dpi};

}  // namespace

int LabelPrintDpi() { return labelPrintDpi.load(); }

void SetLabelPrintDpi(int dpi) {
    if (dpi > 0) labelPrintDpi.store(dpi);
}

PrinterFacts ReadPrinterFacts(CEPrinter* printer) {
    PrinterFacts facts;
    if (!printer) return facts;
    facts.present = true;
    facts.name = printer->GetPrinterID();
    if (int dpi = int(printer->GetPrinterDPI()); dpi > 0) facts.dpi = dpi;
    if (int width = printer->GetRasterWidth(); width > 0) facts.rasterWidth = width;
    CEPrinter::GetMargins(facts.margins);
    facts.supplyWidth = long(facts.rasterWidth) * kUnitsPerInch / facts.dpi;
    // A printer that gives no reading (not reached yet, as at the program's
    // start) keeps the default supply, white continuous tape, not a black
    // one, and the default label sizes, not none at all: a size kept for new
    // labels is checked against them then.
    if (printer->PrinterIsAvailable()) {
        facts.dieCut = printer->SupplyIsDieCut();
        facts.supplyLength = facts.dieCut ? printer->GetSupplyLabelLength() : 0;
        facts.supplyColour = printer->GetSupplyColor() & 0xFFFFFF;
        facts.supplyColourName = printer->GetSupplyColorName();
        facts.preprinted = printer->SupplyIsPreprinted();
        facts.minLabelLength = CEPrinter::GetMinLabelLength();
        facts.maxLabelLength = CEPrinter::GetMaxLabelLength();
        facts.minLabelWidth = CEPrinter::GetMinLabelWidth();
        facts.maxLabelWidth = CEPrinter::GetMaxLabelWidth();
    }
    // Texts run along continuous tape, and across die-cut labels.
    facts.defaultTextDirection =
        facts.dieCut ? PrinterFacts::kPortraitTextDirection : PrinterFacts::kLandscapeTextDirection;
    facts.cutter = printer->PrinterHasCutter();
    facts.xyCutter = printer->PrinterHasPlotknife();
    facts.fullColour = printer->PrinterIsFullColor();
    facts.ribbonColour = printer->GetReportedRibbonColor() & 0xFFFFFF;
    facts.spotColour = !facts.fullColour && facts.ribbonColour != 0;
    return facts;
}

unsigned ComparePrinterDataToLabel(const PrinterFacts& facts, int widthDots, int lengthDots, COLORREF labelColour,
                                   const Label& label) {
    unsigned bits = 0;
    if (widthDots > facts.PrintableWidth()) bits |= kMismatchWidth;
    if (facts.dieCut && facts.supplyLength > 0 && lengthDots > int(facts.supplyLength * facts.dpi / kUnitsPerInch))
        bits |= kMismatchLength;
    if ((labelColour & 0xFFFFFF) != (facts.supplyColour & 0xFFFFFF)) bits |= kMismatchColour;
    if (label.Record().dieCut != facts.dieCut) bits |= kMismatchSupplyKind;
    if (!facts.xyCutter && std::any_of(label.Objects().begin(), label.Objects().end(),
                                       [](const auto& object) { return object->Record().cut; }))
        bits |= kMismatchCutObjects;
    return bits;
}

}  // namespace renderbase
