#pragma once
// The whole-file read with a step run just before the file is opened, so a
// test can put something else in the file's place at the last moment, where
// only the opened descriptor tells what was met.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

bool ReadWholeFileOpenedAfter(const std::function<void()>& beforeOpen, const std::filesystem::path& path,
                              std::string& bytes, std::string* why, std::uintmax_t most);

}  // namespace platform
