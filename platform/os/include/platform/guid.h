#pragma once
// New GUIDs as the device writes them: upper-case hexadecimal with hyphens.
#include <string>

namespace platform {

// 36 characters: "0F8FAD5B-D9CB-469F-A165-70867728950E".
std::string NewGuid();
// 38 characters, in braces: "{0F8FAD5B-D9CB-469F-A165-70867728950E}".
std::string NewGuidBraced();

}  // namespace platform
