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
#include <climits>
#include <string>

#include "framework/settings_file.h"
#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "platform/debug_output.h"

namespace {

const std::u16string kByteOrderMark = u"\uFEFF";

std::string ReadBytes(const std::filesystem::path& file) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) bytes.clear();
    return bytes;
}

// UTF-16 after a byte-order mark, else 8-bit text.
std::u16string Decode(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        return text;
    }
    return app::Utf8ToUtf16(bytes);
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

    std::u16string text = Decode(ReadBytes(file));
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
            countLine = text.substr(ribbonAt, text.find(u'\r', ribbonAt) - ribbonAt);
            const std::size_t valueEnd = text.find(u'\r', equalsAt);
            value = CString(text.substr(equalsAt + 1, valueEnd == std::u16string::npos ? valueEnd : valueEnd - equalsAt - 1));
        }
    }
    value.Trim(u" \"");
    const int count = value.IsEmpty() ? 0 : _wtoi(value);
    // A damaged count no colour can follow leaves the profile as it is.
    if (count < 0 || count == INT_MAX) {
        platform::DebugOutput("ribbon colour profile " + file.string() + ": the count " + app::ToUtf8(value.Str()) +
                              " is no number a colour can follow; the colour is not added\n");
        return;
    }

    if (!countLine.empty()) {
        CString newCountLine;
        newCountLine.Format(u"Ribbon = \"%d\"", count + 1);
        CString replaced(text);
        replaced.Replace(CString(countLine), newCountLine);
        text = replaced.Str();
    }
    CString newSection;
    newSection.Format(u"\r\n\r\n[Ribbon_%d]", count + 1);
    text += newSection.Str() + colourLine.Str() + languageLines;
    WriteText(file, text);
}
