#pragma once
// The job metadata file ("MetaData") of a job folder as the spooler reads it
// and writes it back once it has numbered the job, and the job states it
// publishes.
#include <cstdint>
#include <string>

#include "framework/job_media_info.h"
#include "framework/json_value.h"

namespace spooler {

// The record of a "MetaData" file, shared with the job handler that writes it.
using ::JobMediaInfo;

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
