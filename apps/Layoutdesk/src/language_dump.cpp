/*
 * Writes the help texts of the program and its libraries into one UTF-16 file, language by
 * language. WriteLanguageDump has the caller's useLanguage switch the language, then looks up the
 * same fixed ids again, so each pass takes its wording from the resources that callback left
 * loaded. OneLine keeps a text's CR LF breaks from splitting its line, and Utf16File turns the
 * result into bytes.
 */
#include "layoutdesk/language_dump.h"

#include <string>

#include "app/cfile.h"

namespace layoutdesk {

namespace {

// The help texts of each library, in the order the translators read them.
constexpr UINT kEditorProgramTexts[] = {130};
constexpr UINT kDialogsTexts[] = {7078, 7066, 7084, 7074, 7076, 7068, 7064, 7050,
                                  7060, 7082, 7030, 7080, 7072, 7062, 7020, 7070};
constexpr UINT kEditorTexts[] = {9265, 9225, 9207, 9257, 9281, 9309, 9269, 9259,
                                 9255, 9263, 9229, 9276, 9223, 9267, 9227, 9261};
constexpr UINT kGeneralTexts[] = {9206};

class Utf16File {
public:
    bool Open(const CString& path) { return file_.Open(path, CFile::modeCreate | CFile::modeWrite) != FALSE; }
    void Write(std::u16string_view text) {
        std::string bytes;
        // Low byte first, so the file is little-endian on any host: U+00E9 goes out as E9 00.
        for (char16_t c : text) {
            bytes.push_back(char(c & 0xFF));
            bytes.push_back(char(c >> 8));
        }
        file_.Write(bytes.data(), UINT(bytes.size()));
    }
    void Close() { file_.Close(); }

private:
    CFile file_;
};

// A text on one line: its CR LF pairs written out as "\r\n".
std::u16string OneLine(UINT id) {
    CString text;
    text.LoadString(id);
    text.Replace(u"\r\n", u"\\r\\n");
    return text.Str() + u"\n";
}

template <size_t N>
void WriteBlock(Utf16File& file, std::u16string_view library, const UINT (&ids)[N]) {
    file.Write(std::u16string(u"\n") + std::u16string(library) + u"\n");
    for (UINT id : ids) file.Write(OneLine(id));
}

}  // namespace

bool WriteLanguageDump(const CString& path, const CStringArray& names, const CStringArray& prefixes,
                       const std::function<void(const CString& prefix, const CString& name)>& useLanguage) {
    Utf16File file;
    if (!file.Open(path)) return false;
    // The byte order mark has to come before any text; Write turns it into FF FE.
    file.Write(u"\xFEFF");
    // Names and prefixes pair up by index; if one list is longer, its surplus entries are left
    // out.
    for (INT_PTR i = 0; i < names.GetSize() && i < prefixes.GetSize(); ++i) {
        file.Write(u"\n" + names[i].Str() + u"\n");
        useLanguage(prefixes[i], names[i]);
        WriteBlock(file, u"Layoutdesk", kEditorProgramTexts);
        WriteBlock(file, u"OVDialogs", kDialogsTexts);
        WriteBlock(file, u"OVEditor", kEditorTexts);
        WriteBlock(file, u"General", kGeneralTexts);
        file.Write(u"\n" + std::u16string(43, u'-') + u"\n");
    }
    file.Close();
    return true;
}

}  // namespace layoutdesk
