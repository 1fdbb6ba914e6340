/*
 * Hands out shared memory as the payload of an object file of the Memory kind. A handle's only
 * state is the ObjectFile it owns, so the pointer from Data() must not be used after the handle is
 * gone.
 */
#include "object_file.h"
#include "platform/last_error.h"
#include "platform/named_objects.h"

namespace platform::named {

SharedMemory::SharedMemory(std::unique_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

SharedMemory::~SharedMemory() = default;

std::unique_ptr<SharedMemory> SharedMemory::Create(std::string_view name, std::size_t size) {
    if (size == 0) {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    // The flag is not returned. An existing block keeps its own size, so callers go by Size(), not
    // by what they asked for.
    bool existed = false;
    auto file = detail::ObjectFile::Create(name, detail::Kind::Memory, size, nullptr, existed);
    if (!file) return nullptr;
    return std::unique_ptr<SharedMemory>(new SharedMemory(std::move(file)));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(std::string_view name) {
    auto file = detail::ObjectFile::Open(name, detail::Kind::Memory);
    if (!file) return nullptr;
    return std::unique_ptr<SharedMemory>(new SharedMemory(std::move(file)));
}

std::byte* SharedMemory::Data() const { return file_->Payload(); }

std::size_t SharedMemory::Size() const { return file_->PayloadSize(); }

}  // namespace platform::named
