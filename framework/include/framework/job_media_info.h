#pragma once
// The job metadata record of a job folder's "MetaData" file: written by the
// job handler, read and numbered by the spooler.
#include <cstdint>
#include <string>

#include "framework/json_value.h"

// The creators the job handler names in the MetaData of a job that came over
// a host's connection, by the way it came: the network (the TCP port) or
// USB. A job that one of the printer's own programs wrote through the job
// handler's device names none.
inline constexpr char kNetworkHostJobCreator[] = "Network Host";
inline constexpr char kUsbHostJobCreator[] = "USB Host";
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
    std::string jobID;
    std::string jobName;
    std::string jobCreator;
    std::string jobTime;
    std::int32_t internalJobId = 0;
    std::string internalJobName;

    // One member per field, texts escaped for JSON as the file stores them.
    JsonObject ToJson() const;
};
