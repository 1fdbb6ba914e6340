#pragma once
// A module's resources as the device holds them, for tests that start a
// program's modules: the module's folder of the source tree copied into the
// device root's program folder, and framework strings as UTF-8 for what the
// tests record and print.
//
//   testsupport::CopyResources("OVEditor", "OVEditor/resources/OVEditor");
//
// (Header only: it needs the application framework, which the tests that
// use it link, and the PRINTER_SOURCE_DIR definition of test programs.)
#include <filesystem>
#include <string>

#include "app/cstring.h"
#include "app/module_chain.h"

namespace testsupport {

// `sourceFolder` is relative to the source tree (or absolute).
inline void CopyResources(const char* module, const std::filesystem::path& sourceFolder) {
    namespace fs = std::filesystem;
    const fs::path target = app::ResourceRoot() / module;
    fs::create_directories(target);
    fs::copy(fs::path(PRINTER_SOURCE_DIR) / sourceFolder, target,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

inline std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

}  // namespace testsupport
