#pragma once
// Where the job handler keeps its jobs and how a job folder is laid out: the
// job handler writes this layout, and the printer's programs that follow its
// jobs read them by the same names.
//
// A job folder, named by a braced GUID, holds "MetaData", the page files
// "0", "1", ... and, last, the empty file "TransferDone".
#include <cstdint>
#include <string>
#include <string_view>

// The jobs folder as a device path: on the storage card when there is one.
std::string InternalJobsFolder();

inline constexpr char kMetaDataFileName[] = "MetaData";
inline constexpr char kTransferDoneFileName[] = "TransferDone";
// An empty file the job handler puts in a job folder, before
// "TransferDone", when the job's data ended before the job did (the sender
// went away or was cut off): what pages came whole still print, and the
// printer's programs tell the person that the job did not arrive whole.
inline constexpr char kIncompleteJobFileName[] = "TransferIncomplete";

// A page file is written under its number followed by this mark and then
// renamed, so readers never take a page that is still being written.
inline constexpr char kPartialPageMark = '_';
// The page file of a page: its number in decimal, without leading zeros.
std::string PageFileName(std::uint32_t number);
// True for the name of a page file that arrived whole.
bool IsPageFileName(std::string_view name);
