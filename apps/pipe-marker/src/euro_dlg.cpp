// The European pipe-marker program's main window.
#include "pipe_marker/euro_dlg.h"

#include <string>

#include "app/cfile.h"
#include "app/cwait_cursor.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_controls.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"

// Supplies the European main window's texts and start panel, and can write the program's strings
// in all listed languages to one text file. For that, DumpLanguageStrings switches the running
// program from language to language through DoLanguageChange, loads the strings after each switch,
// and ends by setting English.
IMPLEMENT_DYNAMIC(CEuroDuctlabelDlg, pipemarker::PipeMarkerMainWnd)

const pipemarker::PipeMarkerWindowTexts CEuroDuctlabelDlg::kTexts{
    .languageLibrary = u"EuroDuctlabel.dll",
    .programName = kProgramName,
    .editLabelDataText = kEditLabelDataText,
    .startingHeader = kStartingHeader,
    .startingBody = kStartingBody,
    .editingHeader = kEditingHeader,
    .editingBody = kEditingBody,
    .reloadsLanguage = true,
};

namespace {

constexpr const char16_t* kLanguageDumpFile = u"\\storage card\\langstrings.txt";

// Each unit is written low byte first: U+FEFF becomes FF FE, the byte-order mark of little-endian
// UTF-16.
void WriteUtf16(CFile& file, std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    file.Write(bytes.data(), UINT(bytes.size()));
}

}  // namespace

CEuroDuctlabelDlg::CEuroDuctlabelDlg() : PipeMarkerMainWnd(kTexts) {}

CEuroDuctlabelDlg::~CEuroDuctlabelDlg() = default;

OVNavPanel* CEuroDuctlabelDlg::MakePanel(OVContainerControls& controls) {
    return new PanelEditDuctlabelData(&controls);
}

UINT CEuroDuctlabelDlg::PanelTemplateId() const { return PanelEditDuctlabelData::kTemplateId; }

PanelEditDuctlabelData* CEuroDuctlabelDlg::StartPanel() const {
    // The unchecked cast relies on MakePanel creating no other panel type; a change there must be
    // matched here.
    return static_cast<PanelEditDuctlabelData*>(Panel());
}

void CEuroDuctlabelDlg::DoLanguageChange(const CString& language) {
    // The wait cursor lasts until this object is destroyed, so it covers the whole change of
    // language.
    CWaitCursor wait;
    PipeMarkerMainWnd::DoLanguageChange(language);
}

bool CEuroDuctlabelDlg::DumpLanguageStrings() {
    CFile file;
    // A failed open returns before any language is switched, so the program's language stays as it
    // was.
    if (!file.Open(kLanguageDumpFile, CFile::modeCreate | CFile::modeWrite)) return false;
    WriteUtf16(file, u"\xFEFF");
    CStringArray names, prefixes;
    GetlanguageInfo()->GetUnTranslatedLanguages(names);
    GetlanguageInfo()->GetPrefixNames(prefixes);
    // Names and prefixes are paired by position, and the shorter list ends the loop.
    for (INT_PTR i = 0; i < names.GetSize() && i < prefixes.GetSize(); ++i) {
        WriteUtf16(file, u"\n" + names[i].Str() + u"\n");
        OrviaSettings()->SetLanguage(prefixes[i]);
        DoLanguageChange(names[i]);
        WriteUtf16(file, u"\nEuroDuctlabel\n");
        for (UINT id : kDumpedStrings) {
            CString text;
            text.LoadString(id);
            // Line breaks are spelled out as backslash sequences, which keeps a string that
            // contains them on one line of the file.
            text.Replace(u"\r\n", u"\\r\\n");
            WriteUtf16(file, text.Str() + u"\n");
        }
        WriteUtf16(file, u"\n" + std::u16string(43, u'-') + u"\n");
    }
    OrviaSettings()->SetLanguage(u"EN_");
    DoLanguageChange(u"English");
    file.Close();
    return true;
}
