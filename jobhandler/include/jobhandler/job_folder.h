#pragma once
// The job folder format: a folder named by a braced GUID under "Path to
// Jobs", holding "MetaData", the page files "0", "1", ... and, last, the
// empty file "TransferDone". Every file but the last is one protocol frame
// holding one JSON object.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/job_media_info.h"
#include "framework/json_value.h"
#include "jobhandler/raster_page.h"

inline constexpr char kMetaDataFileName[] = "MetaData";
inline constexpr char kTransferDoneFileName[] = "TransferDone";
// A page file is written under its number followed by this mark and then
// renamed, so readers never take a page that is still being written.
inline constexpr char kPartialPageMark = '_';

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
