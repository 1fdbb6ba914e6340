#pragma once
// The job folder format (framework/job_folder_layout.h), under "Path to
// Jobs": every file but "TransferDone" (and the mark of a job cut off) is
// one protocol frame holding one JSON object.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/job_folder_layout.h"
#include "framework/job_media_info.h"
#include "framework/json_value.h"
#include "jobhandler/raster_page.h"


// A new braced GUID text: 38 characters, upper-case hexadecimal.
std::string MakeGuidString();

// True for a braced GUID text as MakeGuidString makes it (either case).
bool IsJobFolderName(std::string_view name);

// The page document of a page file. Takes each layer's bitmap as it stands
// (fixing its height field on first use).
JsonObject BuildPageDocument(PrintPage& page);

// One protocol frame: the 16-byte marker, the text length as four bytes
// little-endian, the compact JSON text.
std::vector<std::uint8_t> FrameBytes(const JsonObject& object);
// The same frame appended to `out`: a writer that keeps one buffer for all
// its files writes each page's text once, with no copy between.
void AppendFrame(std::string& out, const JsonObject& object);

// Writes the bytes to a new or emptied file; false with the reason.
bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);
// The same for the file `name` in the folder open as `folder` (a
// descriptor, or AT_FDCWD for a name relative to the working folder).
bool WriteWholeFileAt(int folder, const char* name, std::span<const std::uint8_t> bytes, std::string& error);
