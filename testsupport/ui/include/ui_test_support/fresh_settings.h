#pragma once
// The process's settings made anew, as a program starting on the device
// finds them. The settings object lives for the whole process and keeps
// what the person chose last (the serial popup's values, the label offsets,
// the last supply, the graphics category, the language's fonts), so in a
// test program one test's choices would reach the tests after it. A
// fixture's SetUp calls this before it opens any window: no window holds
// the old fonts then.
#include <new>

#include "ovcontrols/ov_settings.h"

namespace ui_test_support {

inline void StartFromFreshSettings() {
    // Made anew in place: whatever took the settings' address at its first
    // use keeps a valid one.
    OVSettings* settings = OrviaSettings();
    settings->~OVSettings();
    new (settings) OVSettings();
}

}  // namespace ui_test_support
