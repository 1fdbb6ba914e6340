/*
 * Numbers the dialog templates, controls and strings that the dialog code passes to CDialog
 * constructors, message maps and LoadText, so the values have to match the resources the program
 * loads. A control id need only be unique inside its own dialog, because GetDlgItem and a message
 * map look at one dialog at a time; some values therefore serve in more than one group. The keypad
 * ids also carry arithmetic, since KeypadDigit turns an id into its character by its distance from
 * the first key.
 */
#pragma once
// Template, control and string ids of the diagnostics program.
#include "app/cstring.h"
#include "app/win_types.h"

namespace diagnostics {

// Dialog templates.
inline constexpr UINT IDD_SENSOR_READ = 130;
inline constexpr UINT IDD_KEYBOARD_LAYOUT = 131;
inline constexpr UINT IDD_SENSOR_CALIBRATE = 132;
inline constexpr UINT IDD_PEB_CALIBRATE = 133;
inline constexpr UINT IDD_PASSCODE = 134;
inline constexpr UINT IDD_ERROR_LOG = 135;
inline constexpr UINT IDD_USB_TEST = 136;
inline constexpr UINT IDD_PREVIEW = 137;
inline constexpr UINT IDD_PRINT_TEST = 138;
inline constexpr UINT IDD_MENU = 139;
inline constexpr UINT IDD_INFO = 140;
inline constexpr UINT IDD_COPY_TO_USB = 142;

// Menu buttons.
inline constexpr int IDC_READ_SENSORS = 1091;
inline constexpr int IDC_UNLOCK = 1092;
inline constexpr int IDC_CALIBRATE_SENSORS = 1093;
inline constexpr int IDC_CALIBRATE_PEB = 1094;
inline constexpr int IDC_PRINT_TESTS = 1096;
inline constexpr int IDC_KEYBOARD_SETUP = 1097;
inline constexpr int IDC_READ_ERROR_LOG = 1098;
inline constexpr int IDC_COPY_TO_USB = 1099;
inline constexpr int IDC_USB_TEST = 1101;
// Same value as IDC_KEY_CLEAR. The two buttons sit in different dialogs, so neither message map
// sees the other's click.
inline constexpr int IDC_INFO = 1035;
// One close id for several dialogs: the menu maps it to OnCloseMenu, the error log and info
// dialogs to OnCancel.
inline constexpr int IDC_CLOSE = 1034;

// Keypads (passcode, serial number): digits 1 to 9, then 0.
inline constexpr int IDC_KEY_1 = 1000;
// Keys 1 to 9 must stay consecutive, as ON_CONTROL_RANGE takes the whole span and KeypadDigit
// counts from the first: 1004 is 4 past 1000 and gives '5'.
inline constexpr int IDC_KEY_9 = 1008;
// Lies outside the run, as 1009 is the passcode entry, so it needs its own range entry and its own
// case in KeypadDigit.
inline constexpr int IDC_KEY_0 = 1010;
inline constexpr int IDC_KEY_CLEAR = 1035;
inline constexpr int IDC_KEY_CANCEL = 1036;
inline constexpr int IDC_PASSCODE_ENTRY = 1009;
inline constexpr int IDC_SERIAL_ENTRY = 1037;

// Print test and its preview.
inline constexpr int IDC_PRINT_START = 1075;
inline constexpr int IDC_PRINT_STOP = 1076;
inline constexpr int IDC_SINGLE = 1077;
inline constexpr int IDC_CONTINUOUS = 1078;
inline constexpr int IDC_PRINT_COUNT = 1079;
inline constexpr int IDC_PRINT_STATUS = 1080;
inline constexpr int IDC_PIXEL_SIZE_TEXT = 1081;
inline constexpr int IDC_JOB_LENGTH_TEXT = 1082;
inline constexpr int IDC_PIXEL_SIZE = 1083;
inline constexpr int IDC_JOB_LENGTH = 1084;
inline constexpr int IDC_CUT = 1085;
inline constexpr int IDC_PREVIEW = 1086;
inline constexpr int IDC_PREVIEW_PANE = 1087;

// Strings.
inline constexpr UINT IDS_CODE_ERROR = 1102;
// Stands directly before the number in the format "%s%lu", so a space between them has to come
// from the string itself.
inline constexpr UINT IDS_CUTS_MADE = 1103;
inline constexpr UINT IDS_INCHES_PRINTED = 1104;
inline constexpr UINT IDS_APP_VERSION = 1105;
inline constexpr UINT IDS_PEB_SAVED = 1111;
inline constexpr UINT IDS_NOT_PRINTED_WHOLE = 1112;
inline constexpr UINT IDS_IDLE = 1113;
inline constexpr UINT IDS_PRINTING_SINGLE = 1114;
inline constexpr UINT IDS_PRINTING_CONTINUOUS = 1115;
inline constexpr UINT IDS_COUNT = 1116;
inline constexpr UINT IDS_STOPPED = 1117;
inline constexpr UINT IDS_CALIBRATING = 1118;
inline constexpr UINT IDS_CALIBRATION_DONE = 1119;
inline constexpr UINT IDS_NONE_CALIBRATED = 1120;
inline constexpr UINT IDS_LEADING_EDGE_YES = 1121;
inline constexpr UINT IDS_LEADING_EDGE_NO = 1122;
inline constexpr UINT IDS_DIECUT_YES = 1123;
inline constexpr UINT IDS_DIECUT_NO = 1124;
inline constexpr UINT IDS_TAPE_OUT_YES = 1125;
inline constexpr UINT IDS_TAPE_OUT_NO = 1126;
inline constexpr UINT IDS_INSERT_USB = 1127;
inline constexpr UINT IDS_USB_DETECTED = 1128;
inline constexpr UINT IDS_USB_REMOVED = 1129;
inline constexpr UINT IDS_PEB_ERROR = 1130;
inline constexpr UINT IDS_EDGE_NOTCH = 1131;
inline constexpr UINT IDS_CUTTER = 1132;
inline constexpr UINT IDS_FACTORY_DEFAULT = 1133;
inline constexpr UINT IDS_PRINTER_DEFAULT = 1134;

// The digit of a keypad button.
TCHAR KeypadDigit(UINT id);

// The text of a string id through the module chain.
CString LoadText(UINT id);

}  // namespace diagnostics
