/*
 * Builds the JSON documents and framed bytes that make up a job's files, and writes them to disk.
 * A page goes through BuildPageDocument, then AppendFrame or FrameBytes, and the bytes then go to
 * WriteWholeFile or WriteWholeFileAt. IsJobFolderName is the test for names in the form that job
 * folders carry.
 */
#include "jobhandler/job_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/json_writer.h"
#include "framework/protocol_frame.h"
#include "platform/guid.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

const char* OperationName(int code) {
    switch (code) {
        case kOperationCut: return "Cut";
        case kOperationSeparator: return "Separator";
        case kOperationWrap: return "Wrap";
        default: return nullptr;
    }
}

const char* OperationText(int code) {
    switch (code) {
        case kOperationCut: return "Shear";
        case kOperationSeparator: return "DrawCutMarks";
        default: return "Wrap";
    }
}

}  // namespace

std::string MakeGuidString() { return platform::NewGuidBraced(); }

bool IsJobFolderName(std::string_view name) {
    // 38 characters are two braces, 32 hex digits and four hyphens. With the opening brace at 0,
    // the groups of 8-4-4-4-12 digits put the hyphens at 9, 14, 19 and 24.
    if (name.size() != 38 || name.front() != '{' || name.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
        if (hyphen ? name[i] != '-' : !IsHexDigit(name[i])) return false;
    }
    return true;
}

JsonObject BuildPageDocument(PrintPage& page) {
    JsonObject doc;
    doc["PrintFileName"] = EscapeJsonString(page.printFileName);
    doc["LabelCatalog"] = EscapeJsonString(page.labelCatalog);
    doc["PageNumber"] = page.pageNumber;
    doc["PageWidth"] = page.pageWidth;
    // The key is present only on the page that ends the job; its absence means more is to come.
    if (page.endOfJob) doc["EndOfJob"] = true;

    JsonArray layers;
    layers.reserve(page.layers.size());
    for (const auto& layer : page.layers) {
        JsonObject item;
        if (layer->overprint) item["Overprint"] = true;
        EncodedBitmap encoded = EncodeBitmap(layer->bitmap.FileBytes());
        if (encoded.compressed) item["Compression"] = "lz4";
        item["Bitmap"] = std::move(encoded.base64);
        layers.emplace_back(std::move(item));
    }
    JsonArray operations;
    for (int code : page.postPrintOperations) {
        const char* name = OperationName(code);
        // A code without a name is left out, so OperationText's default is reached here for the
        // wrap code alone.
        if (!name) continue;
        JsonObject op;
        op[name] = OperationText(code);
        operations.emplace_back(std::move(op));
    }
    JsonObject pages;
    pages["PrePrintOperations"] = JsonArray{};
    pages["PostPrintOperations"] = std::move(operations);
    pages["Layers"] = std::move(layers);
    doc["Pages"] = std::move(pages);
    return doc;
}

std::vector<std::uint8_t> FrameBytes(const JsonObject& object) {
    std::string frame;
    AppendFrame(frame, object);
    return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

// Appends to what the buffer already holds, so a caller can reuse one string and its storage.
void AppendFrame(std::string& out, const JsonObject& object) {
    // The length is known once the text is written: its place is kept and
    // filled in after.
    const std::size_t start = out.size();
    out.append(reinterpret_cast<const char*>(kFrameMarker.data()), kFrameMarker.size());
    out.append(kFrameHeaderSize - kFrameMarker.size(), '\0');
    AppendJsonObject(out, object);
    const auto length = static_cast<std::uint32_t>(out.size() - start - kFrameHeaderSize);
    // The length counts the JSON text alone, without the header, and goes in low byte first: 300
    // bytes of text give 2C 01 00 00.
    for (std::size_t i = 0; i < 4; ++i) out[start + kFrameMarker.size() + i] = static_cast<char>(length >> (8 * i));
}

bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    return WriteWholeFileAt(AT_FDCWD, file.c_str(), bytes, error);
}

bool WriteWholeFileAt(int folder, const char* name, std::span<const std::uint8_t> bytes, std::string& error) {
    // Plain descriptor calls: a page file is written once, whole, so the
    // stream layer's buffer, its allocation and its extra calls buy nothing.
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped. With
        // 10 bytes and a first write of 4, the next one starts at offset 4 with 6 left.
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = std::strerror(written < 0 ? errno : EIO);
            ::close(fd);
            // The part already written stays on disk; removing it is left to the caller.
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
