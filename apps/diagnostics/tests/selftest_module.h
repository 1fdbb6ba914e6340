#pragma once
// The program's resources in a test's device root, as the program itself
// gets them at its start: linked in from beside the built programs (the test
// programs land in the same folder), then its module registered.
#include <gtest/gtest.h>

#include "app/module_chain.h"
#include "diagnostics/menu_dialogs.h"

namespace diagnostics {

inline void InstallSelftestModuleForTest() {
    ASSERT_TRUE(app::InstallResources());
    ASSERT_TRUE(std::filesystem::exists(app::ResourceRoot() / "Selftest" / "templates.txt"))
        << "the built resources are missing beside " << app::ShippedResourceRoot();
    AddSelftestModule();
}

}  // namespace diagnostics
