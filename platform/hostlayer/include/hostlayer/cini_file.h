#pragma once
// The settings files of the user interface over the one ini engine: a
// file by device path, a current section (none chosen: a read finds the key
// in the first section holding it), typed values. A getter leaves its
// destination alone when the key is missing and says whether it found it.
//
//   CIniFile ini;
//   ini.LoadIniFile(L"\\Store\\SystemSettings.ini");
//   ini.CurrentSection("SystemSettings");
//   int timeout = 0;
//   ini.GetIntValue("SleepTimeout", timeout);
#include "app/carray.h"
#include "app/cpoint.h"
#include "app/cstring.h"
#include "app/win_types.h"
#include "hostlayer/ini_document.h"

class CIniFile {
public:
    CIniFile() = default;
    // Loads the file when `load` is set (a missing file is an empty one).
    explicit CIniFile(const CString& path, bool load = true);
    virtual ~CIniFile() = default;

    // False when the file cannot be read (the document is then empty).
    BOOL LoadIniFile(const CString& path);
    void Clear();
    // Writes to the path the file was loaded from, or to `path`.
    BOOL SaveFile();
    BOOL SaveFile(const CString& path);
    const CString& FilePath() const { return path_; }

    int GetSectionNames(CStringArray& names) const;
    // The section later calls read and write; empty: none chosen.
    void CurrentSection(const CString& section) { section_ = section; }
    const CString& CurrentSection() const { return section_; }

    // Empty when the key is missing.
    CString GetStringValue(const CString& key) const;
    BOOL GetStringValue(const CString& key, CString& value) const;
    BOOL GetIntValue(const CString& key, int& value) const;
    // "R,G,B" (or a number 0x00BBGGRR).
    BOOL GetColorValue(const CString& key, COLORREF& value) const;
    // "X,Y".
    BOOL GetPointValue(const CString& key, CPoint& value) const;
    BOOL GetFloatValue(const CString& key, float& value) const;
    BOOL HasKey(const CString& key) const;

    // Setters write into the chosen section ("" without one).
    void SetStringValue(const CString& key, const CString& value);
    void SetIntValue(const CString& key, int value);
    void SetColorValue(const CString& key, COLORREF value);
    void SetPointValue(const CString& key, const CPoint& value);
    // Written as "%f"; a value that reads as the same number is left as it is.
    void SetFloatValue(const CString& key, float value);
    BOOL DeleteKey(const CString& key);

    // The key that names the language a file's entries are filtered by.
    static CString LanguageFilterKey() { return CString("Language"); }
    // Whether the needle stands in the value, ignoring case.
    static BOOL FindInValueNoCase(const CString& needle, const CString& value);

protected:
    hostlayer::IniDocument& Document() { return document_; }
    const hostlayer::IniDocument& Document() const { return document_; }
    std::optional<std::string> Raw(const CString& key) const;
    void SetRaw(const CString& key, const std::string& value);

private:
    hostlayer::IniDocument document_;
    CString path_;
    CString section_;
};

namespace hostlayer {

// The host file of a device path (or of a host path inside the device
// root); empty when it would leave the root.
std::filesystem::path HostFileOf(const CString& path);

}  // namespace hostlayer
