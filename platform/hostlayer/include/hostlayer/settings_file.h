#pragma once
// A settings file of the store folder: its values in the section the
// subclass names, its version beside them ("Version"). InitSettings loads
// it, or makes it from the subclass's initial values when there is none;
// every setter writes the file at once. A file that is there but cannot be
// read (the ini engine refuses it), or that holds settings but no section
// of its name (a damaged header), is set aside under "<name>.damaged"
// before a new one is made, or, when it cannot be moved, left alone while
// the settings run on their initial values unwritten; the log says which,
// and names each line the engine cannot read. A write that fails is said
// once.
#include <functional>

#include "app/registry.h"
#include "hostlayer/cini_file.h"

class SettingsFile : public CIniFile {
public:
    explicit SettingsFile(const CString& path);
    ~SettingsFile() override = default;

    // The store folder's file of that name: "\Store\<name>".
    static CString SettingsPath(const CString& name);

    void InitSettings();
    // The value, or the default when it is empty, into the file and into
    // the registry value (root, key, value name).
    BOOL SetNonEmptyStringValue(const CString& key, HKEY root, const CString& registryKey,
                                const CString& registryValue, const CString& value, const CString& defaultValue);
    BOOL SetIntValue(const CString& key, int value);
    BOOL SetStringValue(const CString& key, const CString& value);
    // The integer, or the fallback when it is missing.
    int IntValue(const CString& key, int fallback) const;

protected:
    virtual CString Name() = 0;
    virtual int Version() = 0;
    // Run when the file is made; true when any value came from elsewhere.
    virtual bool GetInitialValues() = 0;
    virtual void UpdateVersion(int oldVersion) = 0;
    // Run when an existing file is loaded: puts what the system keeps
    // outside the file back in place.
    virtual void SaveRequiredRegistrySettings() = 0;

private:
    // Whether any section, the unnamed one too, holds a setting.
    bool HoldsSettings() const;
    void NameUnreadableLines(const std::filesystem::path& file) const;

    CString path_;
    bool writable_ = true;  // false: the file could be neither read nor set aside
};

namespace hostlayer {

// Changes a settings file of any sections in place, kept as a SettingsFile
// keeps its own: every line the change does not touch (comments, other
// sections, keys the program does not know) stays where it was; a file
// there that the ini engine refuses is set aside before a new one is
// written, and one that cannot be set aside is not written; a write that
// fails is said once. A change that leaves the file as it was writes
// nothing. False when the change could not be written.
bool UpdateSettingsFile(const CString& path, const std::function<void(CIniFile&)>& change);

}  // namespace hostlayer
