// The printer's configuration label: a text of the printer's state, built
// into the label model as one text object, printed as an ordinary job and
// cleared again.
#include <algorithm>

#include "app/cwait_cursor.h"
#include "app/locale.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/popup_help_info.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/print_run.h"
#include "oveditor/rb_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

namespace {

using Printer = CGenericPrinter;

// Gathers the printer's identity, counters, sensor readings and network state into one text and
// prints it on a label of its own. DoConfigurationPrint drives the run: it offers to save the open
// label, clears it, has the text generated and placed, prints, and puts the model's settings back.
// The section methods share m_sConfigLabelText and m_nConfigLabelLines, which must be reset before
// they run, and CreateConfigLabelTextObject derives the font size from the line count, so it must
// come after them. Wording comes from string resources by id.
constexpr int kConfigTextType = 117;
constexpr int kLabelMargin = 50;          // thousandths of an inch
constexpr int kPointsPerInch = 72;
constexpr int kSpeedUnit = 1000;
constexpr int kGivenObject = 0;
// Index of the one print option, out of six, that is zeroed for this print.
constexpr int kMirrorOption = 5;
const CString kDetailIndent = u"       ";

CString String(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The resource string is a printf-style format, so its placeholders must match the values in
// number, order and type, which the compiler cannot check. That is why callers cast numbers to int
// and pass strings as GetString() pointers.
template <typename... Values>
CString Line(UINT id, Values... values) {
    CString text;
    text.Format(String(id).GetString(), values...);
    return text;
}

// The number a text begins with: "5120 KB" reads as 5120, "Not Available" as 0.
int LeadingNumber(const CString& text) {
    int value = 0;
    // Stops at the first character that is not a digit, so a leading space or sign gives 0 and
    // "2.1" gives 2. The digits must fit an int.
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
    return value;
}

CString StatusName(int status) {
    // The string ids do not follow the codes: 1 takes 9569 and 2 takes 9568. An unknown code gives
    // an empty name, which leaves its line with no value.
    switch (status) {
        case 0: return String(9567);
        case 1: return String(9569);
        case 2: return String(9568);
        case 3: return String(9570);
        default: return CString();
    }
}

bool OneOf(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

}  // namespace

void OVEditorMainWnd::AddConfigLabelText(const CString& text) {
    // The line break goes before the text, so the whole begins with an empty line. Pass one line
    // at a time: the count grows by one per call and decides the font size.
    m_sConfigLabelText += u"\r\n" + text;
    ++m_nConfigLabelLines;
}

void OVEditorMainWnd::AddConfigLabelHeader(const CString& text) { AddConfigLabelText(text); }

void OVEditorMainWnd::AddConfigLabelDetail(const CString& text) { AddConfigLabelText(kDetailIndent + text); }

CString OVEditorMainWnd::GenerateConfigLabelText() {
    // The order of these calls is the order of the sections on the label. They append to whatever
    // the member already holds, so the caller empties it first.
    AddPrinterInfo();
    AddSensorValuesInfo();
    AddPEBValuesInfo();
    CEPrinter* printer = GetCEPrinterObject();
    if (!printer || printer->GetPrinterType() != Printer::eOrviaPrinter) AddConnectivityInfo();
    return m_sConfigLabelText;
}

void OVEditorMainWnd::AddPrinterInfo() {
    CEPrinter* printer = GetCEPrinterObject();
    VInterface* model = GetEditorVInterface();
    if (!printer) return;
    const int type = printer->GetPrinterType();
    AddConfigLabelHeader(String(9453));

    SYSTEMTIME now{};
    GetLocalTime(&now);
    TCHAR date[256] = {};
    TCHAR time[256] = {};
    GetDateFormat(GetSystemDefaultLCID(), 0, &now, u"MMMM dd, yyyy", date, 256);
    GetTimeFormat(GetSystemDefaultLCID(), 0, &now, u"hh:mm:ss tt", time, 256);
    CString dateLine = Line(9452, date);
    // The model is given the whole formatted line, before the time is appended to it.
    if (model) model->TranslateDateString(dateLine);
    AddConfigLabelDetail(dateLine + u"   " + time);

    AddConfigLabelDetail(Line(9435, (model ? model->GetSerialNumber() : CString()).GetString()));
    AddConfigLabelDetail(Line(9288, printer->GetVersion().GetString()));
    CString name;
    CString version;
    GetAppNameAndVersion(name, version);
    AddConfigLabelDetail(Line(9289, name.GetString(), version.GetString()));
    AddConfigLabelDetail(String(9304) + PopupInfo::BuildDate());
    OVSettings* settings = OrviaSettings();
    // The leading number is divided by 1000, not 1024: "5120 KB" becomes 5.12. Text without a
    // leading number shows as 0. The format must take a double here.
    AddConfigLabelDetail(Line(9305, LeadingNumber(GetAvailDiskSpace(settings->StoreFolder)) / 1000.0));
    AddConfigLabelDetail(Line(9306, LeadingNumber(GetAvailDiskSpace(settings->HardDiskFolder)) / 1000.0));

    unsigned long cuts = 0;
    unsigned long dots = 0;
    unsigned long lifts = 0;
    const bool headLift = printer->HasPrintHeadLift() != FALSE;
    // Only a printer with a head lift is asked for the third counter; for others lifts stays 0 and
    // its line is left out below.
    if (headLift)
        printer->GetLifetimeInfo(cuts, dots, lifts);
    else
        printer->GetLifetimeInfo(cuts, dots);
    // A printer that reports no resolution has no printed length to show.
    const unsigned long dpi = model ? model->GetPrinterDPI() : 0;
    // Whole-number division turns dots into inches and then feet, dropping the remainder each
    // time: 1000000 dots at 300 dpi are 3333 inches, shown as 277.
    AddConfigLabelDetail(Line(9301, static_cast<int>(dpi ? dots / dpi / 12 : 0)));
    AddConfigLabelDetail(Line(9302, static_cast<int>(cuts)));
    if (headLift) AddConfigLabelDetail(Line(9413, static_cast<int>(lifts)));
    if (type != Printer::eDunloPrinter) AddConfigLabelDetail(Line(9442, printer->GetPrinterMaxPrintSpeed() / kSpeedUnit));
    if (type == Printer::eOrviaClassicPrinter) AddConfigLabelDetail(Line(9443, printer->GetCutterSpeed()));
    AddConfigLabelDetail(Line(9444, printer->PrinterDensity()));
    if (!OneOf(type, {Printer::eOrviaClassicPrinter, Printer::eOrviaPrinter})) {
        AddConfigLabelDetail(Line(9418, printer->GetThermistorTemp()));
        AddConfigLabelDetail(Line(9417, printer->GetPHResistorValue()));
    }
}

void OVEditorMainWnd::AddSensorValuesInfo() {
    CEPrinter* printer = GetCEPrinterObject();
    if (!printer) return;
    const int type = printer->GetPrinterType();
    AddConfigLabelText(String(9290));
    unsigned leadingEdge = 0;
    unsigned dieCut = 0;
    unsigned tapeOut = 0;
    OVSupport::GetSensorValues(leadingEdge, dieCut, tapeOut);
    // The three readings are fetched once and each type shows its own choice: the classic type all
    // three, eOrviaPrinter no die cut, eDunloPrinter no tape out. Other types show none of them.
    if (OneOf(type, {Printer::eOrviaClassicPrinter, Printer::eDunloPrinter, Printer::eOrviaPrinter}))
        AddConfigLabelDetail(Line(9291, static_cast<int>(leadingEdge)));
    if (OneOf(type, {Printer::eOrviaClassicPrinter, Printer::eOrviaPrinter}))
        AddConfigLabelDetail(Line(9292, static_cast<int>(tapeOut)));
    if (OneOf(type, {Printer::eOrviaClassicPrinter, Printer::eDunloPrinter}))
        AddConfigLabelDetail(Line(9293, static_cast<int>(dieCut)));
    const bool wide = type == Printer::eTarvikWidePrinter;
    if (type == Printer::eTarvikPrinter || wide) {
        BYTE analog[4] = {};
        printer->GetVXTAnalogSensorValues(analog);
        // The lines do not follow the array's order: elements 2, 0, 3 and 1 are shown in turn, so
        // each id must stay with its index.
        AddConfigLabelDetail(Line(9389, int(analog[2])));
        AddConfigLabelDetail(Line(9400, int(analog[0])));
        AddConfigLabelDetail(Line(9404, int(analog[3])));
        AddConfigLabelDetail(Line(9407, int(analog[1])));
    }
    VInterface* model = GetEditorVInterface();
    // This line depends on the model's colour support, not on the printer type. Only the first
    // three of the four values are shown.
    if (model && model->IsColorSupported()) {
        BYTE pots[4] = {};
        printer->GetColorSensorPots(pots);
        AddConfigLabelDetail(Line(9450, int(pots[0]), int(pots[1]), int(pots[2])));
    }
    if (wide) {
        int force[2] = {};
        printer->GetVXTXYForceValues(force);
        // A raw value of 2500 is shown as 2.5, so these formats take a double.
        AddConfigLabelDetail(Line(9420, force[0] / 1000.0));
        AddConfigLabelDetail(Line(9421, force[1] / 1000.0));
    }
}

void OVEditorMainWnd::AddPEBValuesInfo() {
    CEPrinter* printer = GetCEPrinterObject();
    if (!printer) return;
    const int type = printer->GetPrinterType();
    AddConfigLabelText(String(9294));
    auto detail = [this](UINT id, unsigned value) { AddConfigLabelDetail(Line(id, static_cast<int>(value))); };
    if (type == Printer::eTarvikPrinter || type == Printer::eTarvikWidePrinter) {
        // Both types show elements 1 to 7; elements 0 and 8 are added for the wide type alone.
        unsigned d[9] = {};
        printer->GetVXTPEBDimensions(d);
        AddConfigLabelText(String(9451));
        for (auto [id, element] : {std::pair{9295u, 1}, {9425u, 2}, {9426u, 3}, {9427u, 4}, {9428u, 5}, {9429u, 6},
                                   {9430u, 7}})
            detail(id, d[element]);
        if (type == Printer::eTarvikWidePrinter) {
            detail(9431, d[0]);
            detail(9432, d[8]);
        }
    } else if (type == Printer::eOrviaPrinter) {
        OrviaSensorVariables record;
        printer->GetPEBDimensions(record);
        const unsigned* v = record.Values;
        // Element 1 is added to both element 0 and element 2, and is also shown by itself under
        // 9298. With 10, 4 and 20 the first two lines read 14 and 24.
        detail(9295, v[0] + v[1]);
        detail(9296, v[2] + v[1]);
        detail(9298, v[1]);
        detail(9299, v[4]);
    } else {
        unsigned d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0;
        printer->GetPEBDimensions(d0, d1, d2, d3, d4);
        // This sum is shown for every type that reaches this branch; the lines after it depend on
        // the type.
        detail(9295, d0 + d1);
        if (type == Printer::eOrviaClassicPrinter) {
            // Unlike the eOrviaPrinter case, d3 is taken off first. The unsigned arithmetic may
            // wrap midway and still end right: d2 5, d3 8 and d1 10 give 7.
            detail(9296, d2 - d3 + d1);
            detail(9297, d3);
            detail(9298, d1);
            detail(9299, d4);
        } else if (type == Printer::eDunloPrinter) {
            detail(9412, d1);
        }
    }
}

void OVEditorMainWnd::AddConnectivityInfo() {
    CEPrinter* printer = GetCEPrinterObject();
    ZNVInfo info;
    // Leaves before the heading is added, so a printer without this information gets no empty
    // section.
    if (!printer || !printer->GetZNVInfo(info)) return;
    const int ethernet = LeadingNumber(info.EthernetStatus);
    const int wifi = LeadingNumber(info.WiFiStatus);
    const int direct = LeadingNumber(info.WiFiDirectStatus);
    // Only the leading number counts: "1.9" reads as 1 and keeps the Bluetooth wording, "2.0" gets
    // the new one.
    if (LeadingNumber(info.ModuleFirmware) >= 2) {
        info.SKU.Replace(u"BT", u"WiFi Direct");
        info.EnabledInterfaces.Replace(u"Bluetooth,", u"WiFi Direct,");
        // Must follow the Bluetooth replacement, whose result it may remove.
        // "Ethernet,WiFi,Bluetooth," first becomes "Ethernet,WiFi,WiFi Direct,"; status 1 then
        // leaves "Ethernet,WiFi," and any other status "Ethernet,WiFi Direct,". The comma in the
        // search text keeps "WiFi," from matching inside "WiFi Direct,".
        info.EnabledInterfaces.Replace(wifi == 1 ? u"WiFi Direct," : u"WiFi,", u"");
    }
    const CString none = u" - ";
    // Addresses and names are shown only for an interface whose status is 1; otherwise a dash
    // hides whatever the printer reported.
    if (ethernet != 1) info.EthernetIP = info.EthernetMAC = none;
    if (wifi != 1) info.WiFiIP = info.WiFiMAC = info.WiFiNetwork = none;
    if (direct != 1) info.WiFiDirectName = none;

    AddConfigLabelText(String(9566));
    auto detail = [this](UINT id, const CString& value) { AddConfigLabelDetail(Line(id, value.GetString())); };
    detail(9571, info.ModuleFirmware);
    detail(9572, info.SKU);
    detail(9573, info.EnabledInterfaces);
    detail(9574, StatusName(ethernet));
    detail(9575, info.EthernetIP);
    detail(9576, info.EthernetMAC);
    detail(9577, StatusName(wifi));
    detail(9579, info.WiFiIP);
    detail(9582, info.WiFiMAC);
    detail(9578, info.WiFiNetwork);
    detail(9580, StatusName(direct));
    detail(9581, info.WiFiDirectName);
}

void OVEditorMainWnd::CreateConfigLabelTextObject() {
    VInterface* model = GetEditorVInterface();
    // Without lines there is nothing to place, and the font size below would divide by zero.
    if (!model || m_nConfigLabelLines == 0) return;
    // The square fits the part of the label the printer can reach.
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    const int side = std::min(area.Width(), area.Height());
    // Shares the height inside the margins among the lines and converts thousandths of an inch to
    // points, rounding down. A side of 4000 with 40 lines gives 3900 / 40 = 97.5, or 7.02, so 7
    // points.
    const int points = static_cast<int>((side - 2.0 * kLabelMargin) / m_nConfigLabelLines * kPointsPerInch / 1000.0);
    const CRect rect(kLabelMargin, kLabelMargin, side - kLabelMargin, side - kLabelMargin);

    const int mode = model->m_nCreationMode;
    model->m_nCreationMode = 1;
    VDrawObj* object = model->CreateNewObject(kConfigTextType, rect, 0, 0);
    // Restored before the null check, so that a failed creation does not leave the model in the
    // changed mode.
    model->m_nCreationMode = mode;
    if (!object) return;
    VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
    text->SetTextFontSize(kGivenObject, object, points, 0, 0.0, false);
    text->SetTextFontBold(kGivenObject, object, 0);
    text->SetTextFontItalic(kGivenObject, object, 0);
    text->SetTextFontUnderline(kGivenObject, object, 0);
    model->SetTextFromObject(object, m_sConfigLabelText, true);
    model->SetSelectByObject(object, 0);
    // The size above leaves no room for the faces' line spacing nor for
    // lines longer than the square is wide: the text shrinks to its box
    // rather than lose its first heading and its line ends off the label.
    int frame[6] = {};
    // The current settings are read first so that only the first one changes and the other five go
    // back as they were.
    model->GetTextFrameSettings(frame[0], frame[1], frame[2], frame[3], frame[4], frame[5]);
    model->SetTextFrameSettings(1, frame[1], frame[2], frame[3], frame[4], frame[5], 0);
}

void OVEditorMainWnd::DoConfigurationPrint(bool showHome) {
    // Nothing has been touched yet, so a refusal here leaves the open label as it is.
    if (!AskToSaveChanges(nullptr, true)) return;
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    // Keeps the former state for the end of the method. From here on there is no early return, and
    // a new one would skip the lines that put the settings back.
    const bool switching = EnableControlPanelSwitchingOnSelection(false);
    {
        CWaitCursor busy;
        ClearCurrentLabel();
        // Count and text are reset together. Left over from an earlier print, they would repeat
        // the old lines and shrink the font.
        m_nConfigLabelLines = 0;
        m_sConfigLabelText.Empty();
        GenerateConfigLabelText();
        CreateConfigLabelTextObject();
    }
    int options[6] = {};
    model->GetPrintOptions(options);
    int unmirrored[6];
    // Only the copy is changed; options keeps the values that are put back after printing.
    std::copy(std::begin(options), std::end(options), std::begin(unmirrored));
    unmirrored[kMirrorOption] = 0;
    model->SetPrintOptions(unmirrored);
    // Both orientations must be read before the next two calls overwrite them, since they are
    // restored from these values.
    const BOOL printerPortrait = model->IsPrinterPortrait();
    const BOOL labelPortrait = model->IsLabelPrinterPortrait(0, nullptr);
    model->SetPrinterOrient(1);
    model->SetLabelOrientation(1, 0, nullptr);
    UpdateControls(true);

    model->InitPrintData();
    model->AddPrintData(u"*CurrentLabel*", 1, 1, 1, 1);
    // The configuration label prints without the window counting as
    // printing, and with the label's own offsets.
    PrintRun(*model, nullptr, PrintRun::kLabelOffsets).Print();

    UpdateSupplyIndicators();
    // Removes the configuration text once Print has returned, before the former options and
    // orientations come back.
    ClearCurrentLabel();
    model->SetPrintOptions(options);
    model->SetPrinterOrient(printerPortrait);
    model->SetLabelOrientation(labelPortrait, 0, nullptr);
    // Last, so that putting the settings back asks for no save either.
    model->SetModifiedFlag(0);
    // Puts back the state found at the start rather than simply switching it on, so a caller that
    // had it off keeps it off.
    EnableControlPanelSwitchingOnSelection(switching);
    if (showHome) DoHomeButton(1, 0);
}
