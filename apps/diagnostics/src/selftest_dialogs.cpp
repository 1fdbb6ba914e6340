/*
 * Holds the service dialogs that test and set up single parts of the printer: sensor readout,
 * sensor calibration, keyboard layout, USB detection and the copy of the diagnostics files. The
 * printer dialogs reach one shared printer object through Printer(), which creates it on first
 * use. The sensor dialogs come in two layers: the base class sets up the plain state and the
 * derived one then adapts it, so the base OnInitDialog has to run first. The copy dialog has no
 * copy button; its entry starts the copy itself once the serial number is complete.
 */
#include "diagnostics/selftest_dialogs.h"

#include "app/controls.h"
#include "app/cwait_cursor.h"
#include "app/device_change.h"
#include "app/message_box.h"
#include "diagnostics/diagnostics_files.h"
#include "diagnostics/selftest_ids.h"
#include "hostlayer/ce_printer.h"

using namespace diagnostics;

namespace {

// Ids without a control are skipped, so a list may name controls that a dialog does not have.
void Show(CWnd* dialog, std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        if (CWnd* control = dialog->GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void Enable(CWnd* dialog, std::initializer_list<int> ids, bool enable) {
    for (const int id : ids) {
        if (CWnd* control = dialog->GetDlgItem(id)) control->EnableWindow(enable);
    }
}

CEPrinter& Printer() {
    if (!GetCEPrinterObject()) CEPrinter::Create();
    return *GetCEPrinterObject();
}

// Sensor readout: each radio pair shows one bit of the sensor word.
struct SensorPair {
    long bit;
    int set;
    int clear;
};
// A word of 0x28 checks the set buttons 1042 and 1046 and the clear button of each other pair.
constexpr SensorPair kSensorPairs[] = {
    {0x08, 1042, 1043}, {0x10, 1044, 1045}, {0x20, 1046, 1047}, {0x04, 1048, 1049},
    {0x01, 1052, 1053}, {0x02, 1050, 1051}, {0x40, 1064, 1065},
};
constexpr int kRibbonNote = 1071;

// Calibration dialog.
constexpr int kStep1 = 1030, kStep2 = 1031, kStep3 = 1032, kStep4 = 1033;
constexpr int kTapeOutBox = 1090, kDiecutBox = 1091, kLeadingEdgeBox = 1092;
constexpr int kStatusLine = 1028, kTapeOutLine = 1025, kDiecutLine = 1026, kLeadingEdgeLine = 1027;
constexpr int kNext = 1029, kCalibrate = 1024;
// The same bits are used both ways: in the mask of sensors to calibrate and in the printer's
// result.
constexpr unsigned kTapeOutBit = 1, kDiecutBit = 2, kLeadingEdgeBit = 4;

// Keyboard layouts 0 to 6 on the radio buttons 1067 to 1073.
constexpr int kFirstLayoutButton = 1067, kLastLayoutButton = 1073, kTestBox = 1010;
// Stands in when the printer reports a layout outside 0 to 6.
constexpr int kAmericasQwerty = 1;

constexpr int kUsbStatic = 1074;

}  // namespace

// --- sensor readout ---

CSensorReadDlg::CSensorReadDlg(CWnd* parent) : CDialog(IDD_SENSOR_READ, parent) {}

BOOL CSensorReadDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Hidden here for every printer; the derived dialog shows it again where it applies, after
    // this has run.
    Show(this, {kRibbonNote}, false);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CQUORSensorReadDlg, CSensorReadDlg)
    ON_BN_CLICKED(1002, &CQUORSensorReadDlg::OnRead)
    ON_BN_CLICKED(IDC_CLOSE, &CQUORSensorReadDlg::OnCancel)
END_MESSAGE_MAP()

BOOL CQUORSensorReadDlg::OnInitDialog() {
    CSensorReadDlg::OnInitDialog();
    if (Printer().IsQUORPrinter()) {
        // 1050 and 1051 are the pair of bit 0x02. OnRead still sets them, unseen.
        Show(this, {1054, 1069, 1040, 1070, 1060, 1050, 1051}, false);
        Show(this, {kRibbonNote, 1068}, true);
        SetDlgItemText(1068, LoadText(IDS_EDGE_NOTCH));
        SetDlgItemText(1062, LoadText(IDS_CUTTER));
    }
    return TRUE;
}

void CQUORSensorReadDlg::OnRead() {
    CWaitCursor wait;
    CEPrinter& printer = Printer();
    // The word is read once, so all the pairs show the same moment.
    const long word = printer.ReadSensors();
    for (const SensorPair& pair : kSensorPairs) {
        const bool set = (word & pair.bit) != 0;
        // Both buttons of a pair are written, so exactly one is checked whatever the last reading
        // left.
        CheckDlgButton(pair.set, set ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(pair.clear, set ? BST_UNCHECKED : BST_CHECKED);
    }
    CString text;
    text.Format(u"%4.2f", double(printer.GetMemCellData().HeadVoltage));
    SetDlgItemText(1055, text);
    text.Format(u"%4.2f\u00B0C", printer.GetThermistorTemp());
    SetDlgItemText(1056, text);
    unsigned edgeNotch = 0, cutter = 0, leadingEdge = 0, rockerSteps = 0;
    // When the printer doesn't give its dimensions, the four number fields keep their former text.
    if (printer.GetPEBDimensions(edgeNotch, cutter, leadingEdge, rockerSteps)) {
        const std::pair<int, unsigned> shown[] = {{1037, cutter}, {1038, leadingEdge}, {1039, edgeNotch},
                                                  {1041, rockerSteps}};
        for (const auto& [id, value] : shown) {
            text.Format(u"%u", value);
            SetDlgItemText(id, text);
        }
    }
}

// --- sensor calibration ---

CSensorCalibrateDlg::CSensorCalibrateDlg(CWnd* parent) : CDialog(IDD_SENSOR_CALIBRATE, parent) {}

BEGIN_MESSAGE_MAP(CSensorCalibrateDlg, CDialog)
    ON_BN_CLICKED(kCalibrate, &CSensorCalibrateDlg::OnCalibrate)
    ON_BN_CLICKED(IDC_CLOSE, &CSensorCalibrateDlg::OnCancel)
END_MESSAGE_MAP()

BOOL CSensorCalibrateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Only the first step, "Next" and "Close" show at first.
    Show(this, {kStep2, kStep3, kStep4, kTapeOutBox, kDiecutBox, kLeadingEdgeBox, kStatusLine, kTapeOutLine,
                kDiecutLine, kLeadingEdgeLine, kCalibrate},
         false);
    return TRUE;
}

// Passes the ticked sensors to the printer as a mask and reports on each of them. Leading edge and
// tape out together make 4 | 1 = 5; if the result is then 1, the status says done, tape out yes
// and leading edge no.
void CSensorCalibrateDlg::OnCalibrate() {
    CWaitCursor wait;
    // Nothing in this dialog enables the button again, so it calibrates once each time it is
    // opened.
    Enable(this, {kCalibrate}, false);
    SetDlgItemText(kStatusLine, LoadText(IDS_CALIBRATING));
    // Paints the "calibrating" text now; the call below holds up the message loop until it
    // returns.
    UpdateWindow();
    const bool leadingEdge = IsDlgButtonChecked(kLeadingEdgeBox) == BST_CHECKED;
    const bool diecut = IsDlgButtonChecked(kDiecutBox) == BST_CHECKED;
    const bool tapeOut = IsDlgButtonChecked(kTapeOutBox) == BST_CHECKED;
    unsigned mask = (leadingEdge ? kLeadingEdgeBit : 0) | (diecut ? kDiecutBit : 0) | (tapeOut ? kTapeOutBit : 0);
    const unsigned result = Printer().CalibrateSensors(mask);
    SetDlgItemText(kStatusLine, LoadText(result != 0 ? IDS_CALIBRATION_DONE : IDS_NONE_CALIBRATED));
    // A yes needs the result bit and the tick, so a bit returned for a sensor nobody asked for
    // still reads as no.
    SetDlgItemText(kLeadingEdgeLine,
                   LoadText((result & kLeadingEdgeBit) && leadingEdge ? IDS_LEADING_EDGE_YES : IDS_LEADING_EDGE_NO));
    SetDlgItemText(kDiecutLine, LoadText((result & kDiecutBit) && diecut ? IDS_DIECUT_YES : IDS_DIECUT_NO));
    SetDlgItemText(kTapeOutLine, LoadText((result & kTapeOutBit) && tapeOut ? IDS_TAPE_OUT_YES : IDS_TAPE_OUT_NO));
}

BEGIN_MESSAGE_MAP(CQUORSensorCalibrateDlg, CSensorCalibrateDlg)
    ON_BN_CLICKED(kNext, &CQUORSensorCalibrateDlg::OnNext)
END_MESSAGE_MAP()

BOOL CQUORSensorCalibrateDlg::OnInitDialog() {
    CSensorCalibrateDlg::OnInitDialog();
    // With these ticks the mask starts as 5, tape out and leading edge.
    CheckDlgButton(kTapeOutBox, BST_CHECKED);
    CheckDlgButton(kLeadingEdgeBox, BST_CHECKED);
    CheckDlgButton(kDiecutBox, BST_UNCHECKED);
    if (Printer().IsQUORPrinter()) Show(this, {kDiecutBox, kDiecutLine}, false);
    // OnNext counts up before it looks, so the first press gives step 2.
    m_step = 1;
    return TRUE;
}

// Each press greys the finished step and shows the next one. The boxes can be changed during step
// 3 only.
void CQUORSensorCalibrateDlg::OnNext() {
    switch (++m_step) {
    case 2:
        Enable(this, {kStep1}, false);
        Show(this, {kStep2}, true);
        break;
    case 3:
        Enable(this, {kStep2}, false);
        Show(this, {kStep3, kTapeOutBox, kLeadingEdgeBox}, true);
        break;
    case 4:
        // Greying "Next" here keeps the count at 4, and greying the boxes fixes the choice before
        // "Calibrate" appears.
        Enable(this, {kStep3, kNext, kTapeOutBox, kLeadingEdgeBox}, false);
        Show(this, {kStep4, kCalibrate, kStatusLine, kTapeOutLine, kLeadingEdgeLine}, true);
        break;
    default:
        break;
    }
}

// --- keyboard layout ---

CKeyboardLayoutDlg::CKeyboardLayoutDlg(CWnd* parent) : CDialog(IDD_KEYBOARD_LAYOUT, parent) {}

// The range entry passes the button's id to the handler, which is how one method serves all seven
// layouts.
BEGIN_MESSAGE_MAP(CKeyboardLayoutDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstLayoutButton, kLastLayoutButton, &CKeyboardLayoutDlg::OnLayoutButton)
    ON_BN_CLICKED(IDC_CLOSE, &CKeyboardLayoutDlg::OnCancel)
END_MESSAGE_MAP()

BOOL CKeyboardLayoutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateLayoutButtons();
    return TRUE;
}

// Clears all seven buttons before checking one, so no earlier choice stays marked. Layout 3 checks
// button 1070; an unknown value checks 1068.
void CKeyboardLayoutDlg::UpdateLayoutButtons() {
    for (int id = kFirstLayoutButton; id <= kLastLayoutButton; ++id) CheckDlgButton(id, BST_UNCHECKED);
    int layout = int(Printer().GetKeyboardLayout());
    if (layout < 0 || layout > kLastLayoutButton - kFirstLayoutButton) layout = kAmericasQwerty;
    CheckDlgButton(kFirstLayoutButton + layout, BST_CHECKED);
}

// The layout number is the button's distance from the first: 1069 gives 2.
void CKeyboardLayoutDlg::OnLayoutButton(UINT id) {
    m_layout = int(id) - kFirstLayoutButton;
    const auto layout = CGenericPrinter::eKeyboardLayout_t(m_layout);
    Printer().SetKeyboardLayout(layout);
    // The box is emptied and takes the focus, so the next keys typed try out the new layout.
    SetDlgItemText(kTestBox, u"");
    if (CWnd* box = GetDlgItem(kTestBox)) box->SetFocus();
    // The mark is taken from the printer again, so it shows the layout in force and not just the
    // button pressed.
    UpdateLayoutButtons();
}

// --- USB test ---

CUSBDlg::CUSBDlg(CWnd* parent) : CDialog(IDD_USB_TEST, parent) {}

BEGIN_MESSAGE_MAP(CUSBDlg, CDialog)
    ON_WM_DEVICECHANGE()
    ON_BN_CLICKED(IDC_CLOSE, &CUSBDlg::OnCancel)
END_MESSAGE_MAP()

BOOL CUSBDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kUsbStatic, LoadText(IDS_INSERT_USB));
    return TRUE;
}

// Handles a finished arrival and a finished removal; other device events leave the text as it is.
BOOL CUSBDlg::OnDeviceChange(UINT event, std::uintptr_t record) {
    if (event == DBT_DEVICEARRIVAL) {
        // Only a port record names its device; volume and OEM records carry
        // numbers, so they show no name.
        CString name;
        // Every record starts with this header, and its type has to be known before the record is
        // read as the longer port form. The name is empty for a null record.
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(record);
        if (header && header->dbch_devicetype == DBT_DEVTYP_PORT) {
            const auto* port = reinterpret_cast<const DEV_BROADCAST_PORT*>(record);
            name = CString(std::u16string_view(port->dbcp_name, std::char_traits<char16_t>::length(port->dbcp_name)));
        }
        CString text;
        text.Format(u"%s %s", LoadText(IDS_USB_DETECTED), name);
        SetDlgItemText(kUsbStatic, text);
    } else if (event == DBT_DEVICEREMOVECOMPLETE) {
        SetDlgItemText(kUsbStatic, LoadText(IDS_USB_REMOVED));
    }
    return 0;
}

// --- copy to USB ---

CopyToUSBDlg::CopyToUSBDlg(CWnd* parent) : CDialog(IDD_COPY_TO_USB, parent) {}

// The id of the 0 key is given its own range of one, so it reaches OnDigit like the keys 1 to 9.
BEGIN_MESSAGE_MAP(CopyToUSBDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KEY_1, IDC_KEY_9, &CopyToUSBDlg::OnDigit)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KEY_0, IDC_KEY_0, &CopyToUSBDlg::OnDigit)
    ON_BN_CLICKED(IDC_KEY_CLEAR, &CopyToUSBDlg::OnClear)
    ON_BN_CLICKED(IDC_KEY_CANCEL, &CopyToUSBDlg::OnCancel)
    ON_EN_CHANGE(IDC_SERIAL_ENTRY, &CopyToUSBDlg::OnEntryChange)
END_MESSAGE_MAP()

BOOL CopyToUSBDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_serial.Empty();
    return TRUE;
}

// Setting the entry's text notifies a change, which reads it back.
void CopyToUSBDlg::OnDigit(UINT id) {
    m_serial += KeypadDigit(id);
    // The tenth digit starts the copy from inside this call, by way of OnEntryChange.
    SetDlgItemText(IDC_SERIAL_ENTRY, m_serial);
}

void CopyToUSBDlg::OnClear() {
    m_serial.Empty();
    SetDlgItemText(IDC_SERIAL_ENTRY, m_serial);
}

// Keypad and typed input both end up here, so the digit filter and the length check exist once.
// Typing "12-3" sets the entry to "123", and the nested call stores that.
void CopyToUSBDlg::OnEntryChange() {
    CString typed;
    GetDlgItemText(IDC_SERIAL_ENTRY, typed);
    const CString digits = KeepDigits(typed);
    if (digits != typed) {
        // Typed separators and letters never stay; the change this makes
        // comes back here with digits only.
        SetDlgItemText(IDC_SERIAL_ENTRY, digits);
        // The nested call has already stored the digits and perhaps copied; going on would do it a
        // second time.
        return;
    }
    m_serial = digits;
    if (m_serial.GetLength() == kSerialNumberLength) CopyFilesToUSB();
}

// Runs the copy and shows its messages as they come. The dialog then ends with IDCANCEL whatever
// the outcome, so success can be seen only in the two flags.
void CopyToUSBDlg::CopyFilesToUSB() {
    m_errorLogCopied = m_resultsCopied = false;
    const CopyOutcome outcome = CopyDiagnosticsFiles(m_serial, [](const CopyMessage& message) {
        AfxMessageBox(message.text, message.information ? MB_OK | MB_ICONINFORMATION : MB_OK);
    });
    m_errorLogCopied = outcome.errorLogCopied;
    m_resultsCopied = outcome.resultsCopied;
    EndDialog(IDCANCEL);
}
