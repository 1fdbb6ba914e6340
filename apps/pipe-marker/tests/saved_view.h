#pragma once
// The label model's saved view setting as a pipe-marker program leaves it:
// 0 while the program runs, the value it found given back at Home and when
// its window ends, so that the next start finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"

namespace pipe_marker_test {

inline int SavedViewAtNextStart() {
    VInterface next(nullptr, nullptr, nullptr);
    next.InitializePreference();
    int value = -1, second = 0;
    next.GetSavedViewSetting(value, second);
    return value;
}

// `open` starts the program's main window, `close` ends it.
inline void ExpectTheSavedViewSettingGivenBack(const std::filesystem::path& store,
                                               const std::function<OVEditorMainWnd&()>& open,
                                               const std::function<void()>& close) {
    testsupport::WriteFile(store / "OrviaPrefs.ini", "[Preferences]\r\nSavedView=3\r\n");
    OVEditorMainWnd& window = open();
    int value = -1, second = -1;
    GetEditorVInterface()->GetSavedViewSetting(value, second);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(SavedViewAtNextStart(), 0);
    window.DoHomeButton(0, 0);
    MSG quit;
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "Home ends the program";
    EXPECT_EQ(SavedViewAtNextStart(), 3);
    close();

    open();
    EXPECT_EQ(SavedViewAtNextStart(), 0);
    close();
    EXPECT_EQ(SavedViewAtNextStart(), 3) << "a closed window gives it back too";
}

}  // namespace pipe_marker_test
