#pragma once
// A stream over an existing file or a named stream device, opened by its
// device path for reading and writing. Devices ("PRN0:", "UPF1:") are local
// sockets under the device root. A failed open is not reported: the stream
// then fails every transfer with kStreamFailed.
#include <memory>
#include <string>

#include "framework/byte_stream.h"

namespace platform {
class IoHandle;
}

class FileStream : public ByteStream {
public:
    FileStream(const std::wstring& path, std::uint32_t kind = 0);
    ~FileStream() override;

    // One read of up to count bytes: 0 at the end of a file, kStreamEnded
    // when a device's peer has hung up, kStreamFailed on failure.
    std::int32_t Read(void* buffer, std::int32_t count) override;
    // Writes every byte or fails: count or kStreamFailed.
    std::int32_t Write(const void* data, std::int32_t count) override;
    // Closes the handle; a read blocked on a device returns at once.
    void Close() override;

    bool IsOpen() const;

private:
    std::shared_ptr<platform::IoHandle> handle_;
};
