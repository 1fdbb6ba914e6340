#pragma once
// The job folder format: a folder named by a braced GUID under "Path to
// Jobs", holding "MetaData", the page files "0", "1", ... and, last, the
// empty file "TransferDone". Every file but the last is one protocol frame
// holding one JSON object.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// The job metadata record of the "MetaData" file.
struct JobMediaInfo {
    std::string metaDataVersion = "0.0.3";
    std::string printFileName;
    std::string labelCatalog;
    std::int32_t numberOfPages = 0;
    std::int32_t currentPage = 0;
    std::int32_t pageSizeX = 0;
    std::int32_t pageSizeY = 0;
    std::int32_t printSpeed = 0;
    std::int32_t printDensity = 255;
    std::string jobName;
    std::string jobCreator;
    std::string jobID;
    std::string jobTime;
    std::string internalJobName;
    std::int32_t internalJobId = 0;

    // One member per field; texts escaped for JSON.
    JsonObject ToJson() const;
};

// The page document of a page file. Takes each layer's bitmap as it stands
// (fixing its height field on first use).
JsonObject BuildPageDocument(PrintPage& page);

// One protocol frame: the 16-byte marker, the text length as four bytes
// little-endian, the compact JSON text.
std::vector<std::uint8_t> FrameBytes(const JsonObject& object);

// Writes the bytes to a new or emptied file; false with the reason.
bool WriteWholeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error);
