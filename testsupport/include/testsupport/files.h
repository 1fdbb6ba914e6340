#pragma once
// Whole files and text in tests.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes the bytes, making the folders above the file first.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The lines of a text file, without their line ends ("\n" or "\r\n").
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// How often the part stands in the text (overlapping counts too).
std::size_t CountOf(const std::string& text, const std::string& part);

}  // namespace testsupport
