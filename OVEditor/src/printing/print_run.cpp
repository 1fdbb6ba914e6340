/*
 * Brackets a print job: a PrintRun marks the main window as printing and, if asked, swaps in the
 * label offsets from the settings, and its destructor undoes both.
 */
#include "oveditor/print_run.h"

#include <cmath>

#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

CPoint PrintOffsetsFromSettings(const VInterface& model) {
    const OVSettings* settings = OrviaSettings();
    long x = std::lround(settings->m_fHorzLabelOffset * 1000.0f);
    long y = std::lround(settings->m_fVertLabelOffset * 1000.0f);
    // With both offsets zero the margins are left out too. Otherwise each axis gets its margin:
    // 0.05 inch is 50, and 30 dots at 300 dpi add 100, giving 150.
    if (x != 0 || y != 0) {
        long left = 0, top = 0, right = 0, bottom = 0;
        model.GetPrinterUnprintableArea(left, top, right, bottom);
        // The margins come in printer dots, the offsets in thousandths of an inch.
        const long dpi = long(model.GetPrinterDPI());
        if (dpi > 0) {
            x += std::lround(double(left) * 1000.0 / double(dpi));
            y += std::lround(double(top) * 1000.0 / double(dpi));
        }
    }
    return CPoint(int(x), int(y));
}

PrintRun::PrintRun(VInterface& model, OVMainWnd* main, Offsets offsets)
    : model_(model), main_(main), restoreOffsets_(offsets == kSettingsOffsets) {
    if (restoreOffsets_) {
        // Read before the new offsets overwrite them, so the destructor can put them back.
        model_.GetLabelOffset(0, keptX_, keptY_, 0, nullptr);
        const CPoint set = PrintOffsetsFromSettings(model_);
        model_.SetLabelOffsets(nullptr, set.x, set.y);
    }
    OrviaSettings()->m_bPrintInterrupted = false;
    if (main_) main_->IsPrinting(true);
}

PrintRun::~PrintRun() {
    if (main_) main_->IsPrinting(false);
    if (restoreOffsets_) model_.SetLabelOffsets(nullptr, keptX_, keptY_);
}

bool PrintRun::Print(int rows, int columns) {
    model_.StartPrint(VInterface::kPrintToPrinter, 0, rows, columns);
    // The constructor cleared this flag, so true means it was set since the run began.
    return OrviaSettings()->m_bPrintInterrupted;
}
