/*
 * Turns the label offsets of the settings into a point in thousandths of an inch, adding the
 * printer's left and top margins unless both offsets round to zero.
 */
#include "oveditor/print_offsets.h"

#include <cmath>

#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

CPoint PrintOffsetsFromSettings(const VInterface& model) {
    const OVSettings* settings = OrviaSettings();
    long x = std::lround(settings->m_fHorzLabelOffset * 1000.0f);
    long y = std::lround(settings->m_fVertLabelOffset * 1000.0f);
    if (x != 0 || y != 0) {
        long left = 0, top = 0, right = 0, bottom = 0;
        model.GetPrinterUnprintableArea(left, top, right, bottom);
        // The margins come in printer dots, the offsets in thousandths of an inch.
        const long dpi = long(model.GetPrinterDPI());
        // At 300 dpi a margin of 30 dots adds 100; without a resolution the margins are left out.
        if (dpi > 0) {
            x += std::lround(double(left) * 1000.0 / double(dpi));
            y += std::lround(double(top) * 1000.0 / double(dpi));
        }
    }
    return CPoint(int(x), int(y));
}
