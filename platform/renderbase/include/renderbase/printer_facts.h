#pragma once
// What the label model knows of the installed printer and supply, read in
// one go from the printer object (CEPrinter), the one source of truth:
// every printer query of the label model answers from the last reading.
#include "app/cstring.h"
#include "app/win_types.h"

class CEPrinter;

namespace renderbase {

class Label;

struct PrinterFacts {
    // The directions, in degrees, that texts run in by default.
    static constexpr int kLandscapeTextDirection = 0;
    static constexpr int kPortraitTextDirection = 90;

    bool present = false;           // false: no printer object, every value its default
    CString name;
    int dpi = 300;
    int rasterWidth = 1200;         // dots across the head
    int margins[4] = {};            // unprintable dots: left, top, right, bottom
    long supplyWidth = 4000;        // logical units across the feed
    long supplyLength = 0;          // logical units of one die-cut label; 0: continuous
    bool dieCut = false;
    bool preprinted = false;
    COLORREF supplyColour = RGB(255, 255, 255);
    CString supplyColourName;
    COLORREF ribbonColour = 0;
    bool cutter = false;
    bool xyCutter = false;          // can cut objects out
    bool fullColour = false;
    bool spotColour = false;        // one ribbon colour other than black
    CString spotColourName;
    int defaultTextDirection = kLandscapeTextDirection;
    long ribbonRemaining = 0, ribbonStarting = 0;
    long supplyRemaining = 0, supplyStarting = 0;
    double minLabelLength = 0.25, maxLabelLength = 100.0;  // inches
    double minLabelWidth = 0.5, maxLabelWidth = 4.0;

    // Whether texts run across the feed by default, so new labels lie
    // portrait.
    bool DefaultTextPortrait() const { return defaultTextDirection == kPortraitTextDirection; }
    // Printable dots across and along the supply.
    int PrintableWidth() const;
    int PrintableLength() const;
    bool operator==(const PrinterFacts&) const = default;
};

// The facts the printer gives now (defaults for a null printer).
PrinterFacts ReadPrinterFacts(CEPrinter* printer);

// The resolution labels print at: the installed printer's as the label
// model last took its facts (PrinterFacts' default before). A barcode's
// modules print in whole dots of it, so the screen and every measure of a
// symbol on the label take them at that width.
int LabelPrintDpi();
void SetLabelPrintDpi(int dpi);

// Mismatches between a label and the installed supply.
constexpr unsigned kMismatchWidth = 0x01;      // the label is wider than the printable width
constexpr unsigned kMismatchLength = 0x02;     // the label is longer than a die-cut label of the supply
constexpr unsigned kMismatchColour = 0x04;     // the label's colour is not the supply's
constexpr unsigned kMismatchSupplyKind = 0x08; // die-cut label on continuous supply or the reverse
constexpr unsigned kMismatchCutObjects = 0x20; // objects to cut out, and the printer cannot cut

// widthDots and lengthDots: the label's size in printer dots across and
// along the feed.
unsigned ComparePrinterDataToLabel(const PrinterFacts& facts, int widthDots, int lengthDots, COLORREF labelColour,
                                   const Label& label);

}  // namespace renderbase
