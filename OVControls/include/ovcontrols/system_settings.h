#pragma once
// "SystemSettings.ini" in the store folder: what every user-interface
// program of the printer shares (the home page's three programs, the sleep
// time-out, the language prefix and name, three maintenance reminders).
// When the file is first made its values come from the registry keys that
// older software used.
#include "app/cstring.h"
#include "hostlayer/settings_file.h"

class SystemSettings : public SettingsFile {
public:
    static constexpr int SystemSettingsVersion = 1;
    // A reminder without a value.
    static constexpr int UndefinedReminder = -1;

    // Loads the file, or makes it from the registry and the system.
    explicit SystemSettings(const CString& path);

    // "Launch0" .. "Launch2": the program of a home-page slot.
    void SetLaunchApp(int slot, const CString& program);
    bool GetLaunchApp(int slot, CString& program) const;
    // True when any slot has a program.
    bool AppsLoadedFromSavedSettings() const;

    // Also hands the value to the system.
    void SetSleepTimeout(int seconds);
    // 0 when absent.
    int GetSleepTimeout() const;

    // An empty text stores "EN_"; the registry gets the same.
    void SetLanguagePrefix(const CString& prefix);
    CString GetLanguagePrefix() const;
    // An empty text stores "English"; the registry gets the same.
    void SetSystemLanguage(const CString& language);
    CString GetSystemLanguage() const;

    void SetReminder(const CString& name, int value);
    // UndefinedReminder when absent.
    int GetReminder(const CString& name) const;

protected:
    CString Name() override { return CString("SystemSettings"); }
    int Version() override { return SystemSettingsVersion; }
    bool GetInitialValues() override;
    void UpdateVersion(int) override {}
    void SaveRequiredRegistrySettings() override;
};
