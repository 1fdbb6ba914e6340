#pragma once
// Printer helpers of the editor: the printer's data copied into the
// registry, sensor values for the diagnostics and calibration screens, the
// supply margins in label units, and detaching printer events.
class OVSupport {
public:
    // The printer's data block into the registry (key "QPX", value "data"
    // under "Software\QNT", 255 bytes); with `updateOrientation` the printer
    // takes the label's orientation and the label model reads the printer
    // again (`statusFlag` passed on).
    static void UpdatePrinterDataFromFirmwareToRegistry(bool updateOrientation, bool statusFlag);
    // Sensor readings by printer type; all 1 without a printer that answers.
    static void GetSensorValues(unsigned& first, unsigned& second, unsigned& third);
    // The printer's four margins in inches, or millimetres when `metric`
    // is set and the label model shows metric units.
    static void GetLabelSupplyMargins(float margins[4], int metric);
    // Printer events reach no window until the main window attaches again.
    static void ClearMainWnd();
};
