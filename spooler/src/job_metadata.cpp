/*
 * Reads and rewrites the "MetaData" file of a job folder, a protocol frame around one JSON object.
 * ReadMetaData parses the frame and copies the known keys into a record, falling back to the
 * record's defaults; WriteMetaData turns a record into a frame again and swaps it in through a
 * scratch file. JobTable uses the pair to put its own job number into the file.
 */
#include "spooler/job_metadata.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "framework/file_stream.h"
#include "framework/file_utils.h"
#include "framework/json_writer.h"
#include "framework/property_vocabulary.h"
#include "framework/protocol_frame.h"
#include "framework/protocol_message.h"
#include "platform/text.h"

namespace spooler {
namespace {

namespace keys = vocabulary::metadata_keys;

// A missing key leaves the field as it was, which in ReadMetaData is the record's default.
void TakeText(const JsonObject& object, const char* key, std::string& field) {
    if (const JsonValue* value = FindMember(object, key)) field = value->GetString();
}

// Keeps the low 32 bits and reads them as signed, so 0xFFFFFFFF becomes -1; a missing key changes
// nothing.
void TakeNumber(const JsonObject& object, const char* key, std::int32_t& field) {
    if (const JsonValue* value = FindMember(object, key))
        field = static_cast<std::int32_t>(static_cast<std::uint32_t>(value->GetInt() & 0xFFFFFFFF));
}

// The path with "/<name>" appended, without doubling a closing separator.
std::wstring InFolder(const std::wstring& folder, const char* name) {
    std::wstring path = folder;
    if (path.empty() || (path.back() != L'/' && path.back() != L'\\')) path += L'/';
    return path + platform::Utf8ToWide(name);
}

// Writes every byte to a new file and forces it to disk.
bool WriteNewFile(const std::string& hostPath, const std::string& bytes) {
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write goes round again with the rest; an error or a write of 0 bytes ends the
        // loop as a failure.
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is closed even when writing
    // failed.
    return ::close(fd) == 0 && ok;
}

}  // namespace

// The state is the index into the texts: 1 gives "Print Pending", and 7 or more gives an empty
// text.
std::string JobStateText(std::uint32_t state) {
    static const char* const kTexts[] = {"Streaming",    "Print Pending",  "Printing",     "Print Complete",
                                         "Print Error",  "Print Canceled", "Print on Hold"};
    return state < std::size(kTexts) ? kTexts[state] : "";
}

bool CheckMetaData(const JsonObject& object) {
    return FindMember(object, keys::MetaDataVersion) != nullptr || FindMember(object, keys::JobId) != nullptr;
}

// A failure still returns a record, one with default values, and `problem` then says why; on
// success `problem` is set to an empty text.
JobMediaInfo ReadMetaData(const std::wstring& folder, std::string* problem) {
    JobMediaInfo record;
    std::string why;
    FileStream file(InFolder(folder, "MetaData"), 0);
    ProtocolMessage message;
    if (!file.IsOpen()) {
        why = "it cannot be opened";
    } else if (!message.Parse(file)) {
        why = "it holds no complete frame with a JSON object";
    } else if (!CheckMetaData(message.Object())) {
        why = "it has neither \"MetaDataVersion\" nor \"JobID\"";
    } else {
        const JsonObject& o = message.Object();
        TakeText(o, keys::MetaDataVersion, record.metaDataVersion);
        TakeText(o, keys::PrintFileName, record.printFileName);
        TakeText(o, keys::LabelCatalog, record.labelCatalog);
        TakeText(o, keys::JobName, record.jobName);
        TakeText(o, keys::JobCreator, record.jobCreator);
        TakeText(o, keys::JobId, record.jobID);
        TakeText(o, keys::JobTime, record.jobTime);
        TakeText(o, keys::InternalJobName, record.internalJobName);
        TakeNumber(o, keys::NumberOfPages, record.numberOfPages);
        TakeNumber(o, keys::CurrentPage, record.currentPage);
        TakeNumber(o, keys::PageSizeX, record.pageSizeX);
        TakeNumber(o, keys::PageSizeY, record.pageSizeY);
        TakeNumber(o, keys::PrintSpeed, record.printSpeed);
        TakeNumber(o, keys::PrintDensity, record.printDensity);
        TakeNumber(o, keys::InternalJobId, record.internalJobId);
    }
    file.Close();
    if (problem) *problem = why;
    return record;
}

bool WriteMetaData(const std::wstring& folder, const JobMediaInfo& record) {
    std::string target, scratch;
    if (!HostPathOf(InFolder(folder, "MetaData"), target) || !HostPathOf(InFolder(folder, kMetaDataScratchName), scratch))
        return false;
    std::string text;
    AppendJsonObject(text, record.ToJson());
    // The rename stays inside the folder and replaces the file in one step, so a reader finds
    // either the old or the new one whole. After a failure the old file stands and the scratch
    // file is removed.
    if (!WriteNewFile(scratch, BuildFrame(text)) || std::rename(scratch.c_str(), target.c_str()) != 0) {
        std::remove(scratch.c_str());
        return false;
    }
    return true;
}

}  // namespace spooler
