/*
 * A byte stream over an existing file or a device connection. The constructor chooses between them
 * by name, and from then on both are used through one handle. A failed open does not throw for a
 * bad device path: the stream is made all the same, IsOpen tells, and the reason is in the last
 * error.
 */
#include "framework/file_stream.h"

#include <fcntl.h>

#include <atomic>

#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/io_handle.h"
#include "platform/last_error.h"
#include "platform/local_socket.h"
#include "platform/text.h"

namespace {

std::shared_ptr<platform::IoHandle> OpenByName(const std::wstring& path) {
    const std::string name = platform::WideToUtf8(path);
    try {
        if (platform::IsDeviceName(name)) return platform::ConnectDevice(name);
        // Without O_CREAT a missing file is an error, and it must be open to both reading and
        // writing.
        const int fd = ::open(platform::ToHostPath(name).c_str(), O_RDWR | O_CLOEXEC);
        // Stored before any further call can change errno.
        if (fd < 0) platform::SetLastErrorFromErrno();
        return platform::IoHandle::Adopt(fd);
    } catch (const platform::DevicePathError& error) {
        platform::DebugOutput(std::string("FileStream: ") + error.what() + "\r\n");
        platform::SetLastError(platform::kErrorInvalidParameter);
        return nullptr;
    }
}

}  // namespace

FileStream::FileStream(const std::wstring& path, std::uint32_t kind)
    : ByteStream(kind), handle_(OpenByName(path)) {}

FileStream::~FileStream() { Close(); }

// The handle is null after a bad device path, so both conditions are needed.
bool FileStream::IsOpen() const { return handle_ && handle_->IsOpen(); }

std::int32_t FileStream::Read(void* buffer, std::int32_t count) {
    // A negative count must stop here: cast to size_t it would become a huge length.
    if (!handle_ || count < 0) return kStreamFailed;
    const ssize_t n = handle_->Read(buffer, static_cast<std::size_t>(count));
    if (n < 0) return kStreamFailed;
    // A device whose peer has gone gives nothing more, ever: that is the end
    // of the connection, not an empty read to try again.
    if (n == 0 && count > 0 && handle_->IsSocket()) return handle_->IsOpen() ? kStreamEnded : kStreamFailed;
    return static_cast<std::int32_t>(n);
}

std::int32_t FileStream::Write(const void* data, std::int32_t count) {
    if (!handle_ || count < 0) return kStreamFailed;
    const ssize_t n = handle_->WriteAll(data, static_cast<std::size_t>(count));
    return n < 0 ? kStreamFailed : static_cast<std::int32_t>(n);
}

void FileStream::Close() {
    // The handle object stays, so later calls still find one to ask.
    if (handle_) handle_->Close();
}
