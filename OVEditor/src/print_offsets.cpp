/*
 * Turns the label offsets of the settings into a point, scaled by 1000 and rounded, so 0.25 gives
 * 250; with both at zero the point stays (0, 0).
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
        x += left;
        y += top;
    }
    return CPoint(int(x), int(y));
}
