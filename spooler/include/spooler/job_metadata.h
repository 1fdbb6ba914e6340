#pragma once
// The job metadata file ("MetaData") of a job folder as the spooler reads it
// and writes it back once it has numbered the job, and the job states it
// publishes.
#include <cstdint>
#include <string>

#include "framework/json_value.h"

namespace spooler {

// The record of a "MetaData" file, with the defaults the job handler uses.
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

enum class JobState : std::uint32_t {
    Streaming = 0,
    PrintPending = 1,
    Printing = 2,
    PrintComplete = 3,
    PrintError = 4,
    PrintCanceled = 5,
    PrintOnHold = 6,
};

// The display text of a state value; empty for a value outside the seven.
std::string JobStateText(std::uint32_t state);
inline std::string JobStateText(JobState state) { return JobStateText(static_cast<std::uint32_t>(state)); }

// True when the object has "MetaDataVersion" or, failing that, "JobID".
bool CheckMetaData(const JsonObject& object);

// Reads "<folder>/MetaData" (the folder path ends with "/"). A file that
// cannot be opened, holds no frame, no JSON object, or an object the check
// refuses gives the defaults; then `problem` (when given) says why, else it
// is left empty.
JobMediaInfo ReadMetaData(const std::wstring& folder, std::string* problem = nullptr);

// The name the rewrite is prepared under before it replaces "MetaData". It
// does not begin with "MetaData", so nothing that waits for the metadata
// file mistakes it for one.
inline constexpr char kMetaDataScratchName[] = "JobwardenMetaData.tmp";

// Writes the record as one frame to "<folder>/MetaData": first under the
// scratch name, then renamed over the old file, so that a reader sees the
// old file or the new one and never half of either. True when the new file
// is in place; on failure the old file stays and the scratch file is gone.
bool WriteMetaData(const std::wstring& folder, const JobMediaInfo& record);

}  // namespace spooler
