// The ribbon colour profile "Color.ini": a UTF-16 little-endian text with
// CR LF line ends that gains a section for every ribbon colour the label
// model does not know, with a placeholder name per language:
//
//   [ColorCount]
//   Ribbon = "1"
//
//   [Ribbon_1]
//   rgb="10,20,30"
//   English="?"
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "framework/settings_file.h"
#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "hostlayer/ini_document.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "platform/debug_output.h"
#include "platform/whole_file.h"

namespace {

const std::u16string kByteOrderMark = u"\uFEFF";

// The highest n of the profile's "[Ribbon_n]" sections; 0 without any.
long long LastRibbonSection(const hostlayer::IniDocument& profile) {
    constexpr std::string_view kPrefix = "Ribbon_";
    long long last = 0;
    for (const std::string& name : profile.SectionNames()) {
        if (name.size() <= kPrefix.size() || !hostlayer::EqualNoCase(name.substr(0, kPrefix.size()), kPrefix)) continue;
        long long number = 0;
        const char* end = name.data() + name.size();
        const auto [stop, error] = std::from_chars(name.data() + kPrefix.size(), end, number);
        if (error == std::errc() && stop == end) last = std::max(last, number);
    }
    return last;
}

// Whether a ribbon section of the profile has the colour.
bool HoldsColour(const hostlayer::IniDocument& profile, DWORD colour) {
    const std::string rgb = std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                            std::to_string(GetBValue(colour));
    for (const std::string& name : profile.SectionNames()) {
        std::string value = profile.Get(name, "rgb").value_or(std::string());
        std::erase(value, '"');
        if (value == rgb) return true;
    }
    return false;
}

void Refuse(const std::filesystem::path& file, const std::string& why) {
    platform::DebugOutput("ribbon colour profile " + file.string() + ": " + why +
                          "; the colour is not added\n");
}

bool WriteText(const std::filesystem::path& file, const std::u16string& text) {
    std::string bytes;
    for (char16_t c : kByteOrderMark + text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    // The old profile stays whole until the new one takes its name.
    return ReplaceFileBytes(file, bytes);
}

std::u16string Format(LPCTSTR format, const CString& a) {
    CString text;
    text.Format(format, a);
    return text.Str();
}

}  // namespace

void OVMainWnd::WriteColorProfileString(const CString& section, const CString& key, DWORD colour, LPCTSTR path) {
    CLanguageIni languageList;
    languageList.LoadIniFile(OrviaSettings()->LanguageListFile);
    CStringArray languages;
    languageList.GetUnTranslatedLanguages(languages);
    std::u16string languageLines;
    for (int i = 0; i < languages.GetSize(); ++i) languageLines += Format(u"\r\n%s=\"?\"", languages[i]);
    CString colourLine;
    colourLine.Format(u"\r\nrgb=\"%d,%d,%d\"", int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour)));

    if (!path) return;
    const std::filesystem::path file = hostlayer::HostFileOf(CString(path));
    if (file.empty()) return;
    if (!HostCore::FileExists(CString(path))) WriteText(file, u"[ColorCount]\r\nRibbon = \"0\"");

    // Read as every settings file is, so that a profile saved in another
    // encoding is never written back as garbled letters.
    std::string bytes, why;
    hostlayer::IniDocument profile;
    if (!platform::ReadWholeFile(file, bytes, &why) || !profile.Parse(bytes, &why)) return Refuse(file, why);
    std::u16string text = app::Utf8ToUtf16(hostlayer::DecodeText(bytes).value_or(std::string()));
    if (text.empty()) return;

    // The count line of the section: from the key to the line's end, its
    // value after the "=" that follows the key.
    const std::u16string header = u"[" + section.Str() + u"]";
    const std::size_t headerAt = text.find(header);
    std::size_t nextSection = std::u16string::npos;
    if (headerAt != std::u16string::npos) {
        const std::size_t headerEnd = text.find(u']', headerAt);
        nextSection = text.find(u'[', headerEnd + 1);
    }
    const std::size_t sectionEnd = nextSection == std::u16string::npos ? text.size() : nextSection;
    std::u16string countLine;
    CString value;
    const std::size_t keyAt = headerAt == std::u16string::npos ? headerAt : text.find(key.Str(), headerAt);
    if (keyAt != std::u16string::npos && keyAt < sectionEnd) {
        const std::size_t ribbonAt = text.find(u"Ribbon", keyAt);
        const std::size_t equalsAt = text.find(u'=', keyAt);
        if (ribbonAt < sectionEnd && equalsAt < sectionEnd) {
            countLine = text.substr(ribbonAt, text.find_first_of(u"\r\n", ribbonAt) - ribbonAt);
            const std::size_t valueEnd = text.find_first_of(u"\r\n", equalsAt);
            value = CString(text.substr(equalsAt + 1, valueEnd == std::u16string::npos ? valueEnd : valueEnd - equalsAt - 1));
        }
    }
    value.Trim(u" \"");
    // A damaged count, or one behind the sections already there, leaves the
    // profile as it is: a colour added after it would take a number twice.
    const std::string digits = value.IsEmpty() ? std::string("0") : app::ToUtf8(value.Str());
    int count = -1;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || stop != digits.data() + digits.size() || count < 0 || count == INT_MAX)
        return Refuse(file, "the count \"" + digits + "\" is no number a colour can follow");
    if (const long long last = LastRibbonSection(profile); last > count)
        return Refuse(file, "the count " + std::to_string(count) + " is behind its section Ribbon_" + std::to_string(last));
    // The printer names its ribbon at every start: a colour the profile holds
    // already is not added again.
    if (HoldsColour(profile, colour)) return;

    if (!countLine.empty()) {
        CString newCountLine;
        newCountLine.Format(u"Ribbon = \"%d\"", count + 1);
        CString replaced(text);
        replaced.Replace(CString(countLine), newCountLine);
        text = replaced.Str();
    }
    CString newSection;
    newSection.Format(u"\r\n\r\n[Ribbon_%d]", count + 1);
    // The new lines end as the file's own do (CR LF, LF or CR).
    CString added(newSection.Str() + colourLine.Str() + languageLines);
    const std::u16string newline = text.find(u"\r\n") != std::u16string::npos ? u"\r\n"
                                   : text.find(u'\n') != std::u16string::npos  ? u"\n"
                                   : text.find(u'\r') != std::u16string::npos  ? u"\r"
                                                                               : u"\r\n";
    added.Replace(u"\r\n", newline.c_str());
    text += added.Str();
    WriteText(file, text);
}
