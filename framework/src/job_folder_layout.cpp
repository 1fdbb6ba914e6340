/*
 * Settles where the job store lies, on the storage card when there is one, and that page files are
 * named by their plain decimal number.
 */
#include "framework/job_folder_layout.h"

#include <algorithm>

#include "framework/file_utils.h"

std::string InternalJobsFolder() {
    const std::string root = FileExists(L"/Storage_Card") ? "/Storage_Card" : "";
    return root + "/JobStore";
}

std::string PageFileName(std::uint32_t number) { return std::to_string(number); }

bool IsPageFileName(std::string_view name) {
    // Leading zeros pass too: "007" is accepted, although PageFileName writes 7 as "7".
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}
