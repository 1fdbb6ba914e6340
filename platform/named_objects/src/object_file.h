#pragma once
// One named object as a small file in the printer's object folder
// ("\System\NamedObjects" under the device root), mapped into every process
// that holds it. A holder keeps a shared lock on the file; a file that
// nobody locks is a left-over of an object that no longer exists. Creating,
// opening and removing happen under one folder lock, so a check of "held"
// and what follows from it cannot be overtaken by another process.
//
// Every object folder also holds the change counter: a word that each
// state change of an event increments and that waiters sleep on (a futex in
// shared memory), so one wait can watch several events at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::named::detail {

enum class Kind : std::uint32_t { Event = 1, Mutex = 2, Memory = 3 };

// The object folder of one device root, with its change counter.
class ObjectFolder {
public:
    // The folder of the current device root; null (last error set) when it
    // cannot be made.
    static std::shared_ptr<ObjectFolder> Current();

    const std::filesystem::path& Path() const { return path_; }

    std::uint32_t ChangeCount() const;
    // Counts a change and wakes every waiter.
    void NotifyChange();
    // Sleeps until the count differs from `seen`, the relative time-out (in
    // nanoseconds, negative for none) passes or a signal arrives.
    void WaitForChange(std::uint32_t seen, std::int64_t timeoutNs);

    ObjectFolder(std::filesystem::path path, std::uint32_t* counter);
    ~ObjectFolder();

private:
    std::filesystem::path path_;
    std::uint32_t* counter_;
};

class ObjectFile {
public:
    using Initialise = std::function<void(std::byte* payload)>;

    // Creates the object (payloadSize zero bytes, then `initialise`) or,
    // when a held object of that name exists, opens it and sets `existed`.
    // An empty name makes an object that no other handle can reach.
    static std::unique_ptr<ObjectFile> Create(std::string_view name, Kind kind, std::size_t payloadSize,
                                              const Initialise& initialise, bool& existed);
    // Opens a held object of that kind; null with kErrorFileNotFound when
    // nobody holds one, kErrorInvalidHandle when the name has another kind.
    static std::unique_ptr<ObjectFile> Open(std::string_view name, Kind kind);

    ~ObjectFile();
    ObjectFile(const ObjectFile&) = delete;
    ObjectFile& operator=(const ObjectFile&) = delete;

    std::byte* Payload() const { return payload_; }
    std::size_t PayloadSize() const { return payloadSize_; }
    ObjectFolder& Folder() const { return *folder_; }

    // The file name that stands for an object name: letters, digits, "_",
    // "-" and "." stay (a leading "." does not), every other byte becomes
    // "%" and two hexadecimal digits. Empty when the result is too long.
    static std::string FileNameFor(std::string_view name);

private:
    ObjectFile(std::shared_ptr<ObjectFolder> folder, int fd, std::filesystem::path path, void* mapping,
               std::size_t mappingSize);

    std::shared_ptr<ObjectFolder> folder_;
    int fd_;
    std::filesystem::path path_;  // empty for an object without a name
    void* mapping_;
    std::size_t mappingSize_;
    std::byte* payload_;
    std::size_t payloadSize_;
};

}  // namespace platform::named::detail
