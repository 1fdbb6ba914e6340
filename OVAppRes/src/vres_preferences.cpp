// The user's text and line preferences, the cut-font list and ini values
// read from 8-bit files.
#include <string>

#include "app/message_box.h"
#include "folder_entries.h"
#include "hivekeeper/cregistry_manager.h"
#include "hostlayer/host_core.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/records.h"
#include "renderbase/vinterface.h"

namespace {

// Applies the preferences saved in the registry to the label model's current selection, and reads
// the cut-font list and ini values from files. Each setter reads the registry afresh and changes
// nothing in the model when there is none. The font setter also needs the system fonts loaded
// first, because it checks the saved face against them. The cut-font functions treat their file as
// 16-bit text and read it again on each call, while the ini lookup works on 8-bit text.
constexpr const char16_t* kPreferencesKey = u"Software\\QNT\\SysSetup";
constexpr const char16_t* kTextPrefs = u"TextPrefs";
constexpr const char16_t* kDefaultFont = u"Arial";
constexpr const char16_t* kCutFontList = u"\\Cut Fonts\\CutFonts.ini";
constexpr const char16_t* kHardDisk = u"\\Hard Disk\\";
// The label model's current selection, as its property setters name it.
constexpr int kCurrentSelection = 2;
// Text sizes typed in one hundred and second parts: by point or by millimetre.
constexpr double kSizeUnitsPerPoint = 102.0;
constexpr double kMillimetresPerInch = 25.4;

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

CRegistryManager Preferences() {
    CRegistryManager registry;
    registry.SetMainKey(CString(kPreferencesKey));
    return registry;
}

// The file as 16-bit units (little-endian), a trailing odd byte dropped.
std::u16string ReadUnits(const CString& file) {
    const std::string bytes = ovappres::ReadDeviceFile(file);
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // The low byte comes first: 0x41 0x00 gives 0x0041. The casts to unsigned keep bytes from 0x80
    // up from being sign-extended into the upper half.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
    return units;
}

// Line n (from 1) of a cut-font list: a CR ends a line, except as the first
// unit of one, and the unit after it is its LF. A line without characters
// reads as "0"; past the last line, the last one read.
CString CutFontLine(const std::u16string& units, int n) {
    std::size_t i = 0;
    // The byte order mark is skipped, or it would become part of the first line and spoil
    // comparisons with it.
    if (!units.empty() && units[0] == kByteOrderMark) i = 1;
    CString line;
    bool more = true;  // the line before ended with a CR: another follows
    // With "A", CR, LF, "B" and n = 2, the first pass stops at the CR and steps over the LF, and
    // the second reads "B" to the end. Nothing follows then, so n = 5 gives "B" too.
    for (int number = 1; number <= n && more; ++number) {
        line.Empty();
        more = false;
        while (i < units.size()) {
            const char16_t unit = units[i++];
            if (unit == kCR && !line.IsEmpty()) {
                ++i;  // its LF
                more = true;
                break;
            }
            line.AppendChar(unit);
        }
    }
    return line.IsEmpty() ? CString(u"0") : line;
}

}  // namespace

void VResInterface::SetSelectedFontFromPrefs() {
    CRegistryManager registry = Preferences();
    CString face = registry.GetRegistryString(kTextPrefs, u"Font", kDefaultFont);
    // The copy is made only to test that the face is loaded. A missing face is replaced by the
    // default in the registry too, so the next call finds the default there.
    if (!GetLogFontFromName(face)) {
        registry.SetRegistryString(kTextPrefs, u"Font", kDefaultFont);
        face = kDefaultFont;
    }
    if (fonts_.empty() || !model_) return;
    // Stands in when even the default face is not loaded. The emptiness test above is what makes
    // front() valid.
    const LOGFONTW* chosen = fonts_.front().get();
    for (const auto& font : fonts_)
        if (CString(font->lfFaceName) == face) {
            chosen = font.get();
            break;
        }
    model_->GetVInterfaceTextProperties()->SetTextFontName(kCurrentSelection, nullptr, chosen, 0);
}

void VResInterface::SetSelectedFontSizeFromPrefs() {
    const CRegistryManager registry = Preferences();
    const double number = VInterface::CEatof(registry.GetRegistryString(kTextPrefs, u"Typesize", u"36"));
    const int unit = registry.GetRegistryInt(kTextPrefs, u"TextUnit", 0);
    int size = 0;
    switch (unit) {
        // Unit 0 takes the number as it stands, without its fraction: "36" gives 36.
        case 0: size = int(number); break;
        // A number of 0.5 gives 51.
        case 1: size = RoundIt(float(number * kSizeUnitsPerPoint)); break;
        // Millimetres: 25.4 gives 102, and 10 gives 40.16, rounded to 40.
        case 2: size = RoundIt(float(number * kSizeUnitsPerPoint / kMillimetresPerInch)); break;
        default: return;  // no size is defined for other units
    }
    if (model_) model_->GetVInterfaceTextProperties()->SetTextFontSize(kCurrentSelection, nullptr, size, 0, 0.0, true);
}

void VResInterface::SetSelectedJustificationFromPrefs() {
    if (!model_) return;
    int values[6] = {};
    // The setter takes all six values at once, so the present ones are fetched first and only the
    // justification is replaced. Without this the other five would be set to zero.
    model_->GetTextFrameSettings(values[0], values[1], values[2], values[3], values[4], values[5]);
    values[1] = Preferences().GetRegistryInt(kTextPrefs, u"Justification", 1);
    model_->SetTextFrameSettings(values[0], values[1], values[2], values[3], values[4], values[5], TRUE);
}

void VResInterface::SetSelectedFrameTypeFromPrefs() {
    if (!model_) return;
    int values[6] = {};
    model_->GetTextFrameSettings(values[0], values[1], values[2], values[3], values[4], values[5]);
    const CRegistryManager registry = Preferences();
    // The saved value is turned round: 0, or no saved value, gives 1, and anything else gives 0.
    values[0] = registry.GetRegistryInt(kTextPrefs, u"TextType", 0) == 0 ? 1 : 0;
    values[4] = registry.GetRegistryInt(kTextPrefs, u"FitToFrame", 1);
    model_->SetTextFrameSettings(values[0], values[1], values[2], values[3], values[4], values[5], TRUE);
}

void VResInterface::SetLineWidthFromPrefs() {
    if (!model_) return;
    ShapeAttributes attributes;
    // Fetched first so that the attributes other than the line width keep their values.
    model_->GetShapeAttributes(attributes);
    attributes.lineWidth = Preferences().GetRegistryInt(u"LineWidthPref", u"LineWidth", 2);
    model_->SetShapeAttributes(attributes, 0, 0);
}

int VResInterface::GetFontFileIniName(CString& path) const {
    // The program folder is tried before the hard disk, so its list wins when both have one.
    for (const CString& folder : {OrviaSettings()->ProgramFolder, CString(kHardDisk)}) {
        const CString candidate = ovappres::JoinPath(folder, kCutFontList);
        if (HostCore::FileExists(candidate)) {
            path = candidate;
            return 1;
        }
    }
    AfxMessageBox(u"Missing CutFonts.ini File", MB_ICONEXCLAMATION | MB_OK);
    // After the message the path is a single blank rather than empty; callers should go by the
    // result of 0.
    path = u" ";
    return 0;
}

int VResInterface::GetNumOfCutFonts(const CString& file) {
    const std::u16string units = ReadUnits(file);
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < units.size(); ++i)
        if (units[i] == kCR && units[i + 1] == kLF) ++pairs;
    // Lines are one more than the CR LF pairs: "A", CR, LF, "B" has two. An empty or unreadable
    // file counts as one line, and a list ending with CR LF has a last line that reads as "0".
    return pairs + 1;
}

CString VResInterface::GetFontString(int n, const CString& file) { return CutFontLine(ReadUnits(file), n); }

int VResInterface::IsFontInFile(const CString& file, const CString& name) {
    const std::u16string units = ReadUnits(file);
    const int lines = GetNumOfCutFonts(file);
    // Names are compared exactly, case included. A line without characters compares as "0".
    for (int n = 1; n <= lines; ++n)
        if (CutFontLine(units, n) == name) return 1;
    return 0;
}

void VResInterface::GetPrivateProfileStringUnicode(const CString& section, const CString& key,
                                                   const CString& defaultValue, CString& result,
                                                   const CString& file) {
    // Set first, so that each early return below leaves the default in place.
    result = defaultValue;
    const std::string bytes = ovappres::ReadDeviceFile(file);
    // The conversion stops at the first zero byte, so the file has to be plain 8-bit text.
    const CString text(bytes.c_str());
    const int start = text.Find(CString(u"[") + section + u"]");
    if (start < 0) return;
    const int closing = text.Find(u']', start);
    // The section ends at the next opening bracket, or at the end of the text for the last
    // section. A key found beyond that belongs to another section and is not used.
    int end = text.Find(u'[', closing + 1);
    if (end < 0) end = text.GetLength();
    const int keyAt = text.Find(key, start);
    if (keyAt < 0 || keyAt >= end) return;
    const int equals = text.Find(u'=', keyAt);
    if (equals < 0) return;
    // The value runs to the carriage return that ends its line; without one the default stays.
    const int lineEnd = text.Find(u'\r', equals + 1);
    if (lineEnd < 0) return;
    CString value = text.Mid(equals + 1, lineEnd - equals - 1);
    // Quotes and blanks around the value go, so ="12" gives 12. A value with nothing left keeps
    // the default.
    value.Trim(u"\" \r");
    if (!value.IsEmpty()) result = value;
}
