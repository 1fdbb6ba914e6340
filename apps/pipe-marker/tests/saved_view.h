#pragma once
// The label model's saved view setting as the next program to start finds it.
#include "renderbase/vinterface.h"

namespace pipe_marker_test {

inline int SavedViewAtNextStart() {
    VInterface next(nullptr, nullptr, nullptr);
    next.InitializePreference();
    int value = -1, second = 0;
    next.GetSavedViewSetting(value, second);
    return value;
}

}  // namespace pipe_marker_test
