/*
 * Stores each object as a file, a 64-byte header followed by the payload, that its users map
 * shared. flock tells whether an object is alive: a handle keeps a shared lock on its own
 * descriptor, so an exclusive try succeeds only when no handle is left, and the kernel drops the
 * locks of a process that dies. Create, Open and the destructor probe files under the folder's own
 * lock, which ObjectFolder::Current has let go of by then. The folder also holds a mapped counter
 * on which waiting processes sleep.
 */
#include "object_file.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/device_root.h"
#include "platform/last_error.h"

namespace fs = std::filesystem;

namespace platform::named::detail {
namespace {

constexpr std::uint32_t kMagic = 0x4A424F4E;  // "NOBJ"
// A mapping starts on a page boundary, so a payload 64 bytes in is aligned well enough for a
// pthread mutex or an atomic word.
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kMaxFileName = 200;
constexpr std::size_t kCounterFileSize = 4096;

// Lets an opener reject a file of another kind or length before it touches the payload.
struct Header {
    std::uint32_t magic;
    std::uint32_t kind;
    std::uint64_t payloadSize;
};
static_assert(sizeof(Header) <= kHeaderSize);

// Holds the folder lock for one scope (exclusive flock on "<folder>/.lock").
class FolderLock {
public:
    // Opens the lock file anew each time, so the flock shuts out other threads of this process
    // too. For the same reason a thread that takes it twice would wait for itself. Callers must
    // check Held() before going on.
    explicit FolderLock(const fs::path& folder) {
        fd_ = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

int Flock(int fd, int operation) {
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

bool IsKept(unsigned char c, bool first) {
    // A leading dot is escaped, which keeps object names away from ".", "..", ".lock" and
    // ".changes".
    if (c == '.') return !first;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A name that no escaped object name can take ("~" is always escaped).
std::string UnnamedFileName() {
    static std::atomic<std::uint64_t> counter{0};
    return "~unnamed-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
           std::to_string(reinterpret_cast<std::uintptr_t>(&counter) ^ static_cast<std::uintptr_t>(::gettid()));
}

void* MapFile(int fd, std::size_t size) {
    void* mapping = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return mapping == MAP_FAILED ? nullptr : mapping;
}

// Maps the whole file of an object that someone holds, once its header says
// it is a whole object of the kind: the mapping and its size; or null, with
// the error (the system's when the mapping failed, else an invalid handle).
void* MapHeldObject(int fd, std::uint32_t kind, std::size_t& size, std::uint32_t& error) {
    // Preset for the checks below; only a failed mapping replaces it.
    error = kErrorInvalidHandle;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) < kHeaderSize) return nullptr;
    size = static_cast<std::size_t>(info.st_size);
    void* mapping = MapFile(fd, size);
    if (!mapping) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    const auto* header = static_cast<const Header*>(mapping);
    // An event has an 8-byte payload, so its file is 72 bytes and 72 - 64 must equal payloadSize.
    // A mutex's file opened as an event fails on its kind.
    if (header->magic != kMagic || header->kind != kind || header->payloadSize != size - kHeaderSize) {
        ::munmap(mapping, size);
        return nullptr;
    }
    return mapping;
}

}  // namespace

// --- ObjectFolder -----------------------------------------------------------

ObjectFolder::ObjectFolder(fs::path path, std::uint32_t* counter) : path_(std::move(path)), counter_(counter) {}

ObjectFolder::~ObjectFolder() { ::munmap(counter_, kCounterFileSize); }

std::shared_ptr<ObjectFolder> ObjectFolder::Current() {
    fs::path path;
    try {
        path = ResolveDevicePath("\\System\\NamedObjects");
    } catch (const std::exception&) {
        SetLastError(kErrorPathNotFound);
        return nullptr;
    }
    // One mapping of the change counter per folder for the whole process.
    static std::mutex lock;
    // Never deleted, so the folders stay mapped for handles destroyed during program exit.
    static std::map<fs::path, std::shared_ptr<ObjectFolder>>* folders = new std::map<fs::path, std::shared_ptr<ObjectFolder>>;
    std::lock_guard<std::mutex> hold(lock);
    if (auto found = folders->find(path); found != folders->end()) return found->second;

    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories follows the umask and leaves an existing folder's mode alone; the chmod
    // makes it private in both cases.
    if (ec || ::chmod(path.c_str(), 0700) != 0) {
        SetLastError(ec ? ErrorFromErrno(ec.value()) : SetLastErrorFromErrno());
        return nullptr;
    }
    FolderLock folderLock(path);
    if (!folderLock.Held()) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    const int fd = ::open((path / ".changes").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    struct stat info {};
    void* mapping = nullptr;
    // Grown only when too short: new bytes are zero, and a counter already in use keeps its value.
    // The folder lock keeps two processes from doing this at once.
    if (::fstat(fd, &info) == 0 &&
        (static_cast<std::size_t>(info.st_size) >= kCounterFileSize || ::ftruncate(fd, kCounterFileSize) == 0))
        mapping = MapFile(fd, kCounterFileSize);
    if (!mapping) SetLastErrorFromErrno();
    ::close(fd);
    if (!mapping) return nullptr;
    auto folder = std::make_shared<ObjectFolder>(path, static_cast<std::uint32_t*>(mapping));
    folders->emplace(path, folder);
    return folder;
}

std::uint32_t ObjectFolder::ChangeCount() const { return std::atomic_ref<std::uint32_t>(*counter_).load(); }

void ObjectFolder::NotifyChange() {
    // Count first, then wake: a waiter that is not yet asleep finds the count changed and does not
    // sleep. All sleepers are woken because they may wait for different events, and the futex is
    // not a private one because they may be in other processes.
    std::atomic_ref<std::uint32_t>(*counter_).fetch_add(1);
    ::syscall(SYS_futex, counter_, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Returns on a wake-up, a time-out, a signal, or at once when the count no longer equals seen,
// without telling which, so the caller must look again. A negative timeout sleeps without limit.
void ObjectFolder::WaitForChange(std::uint32_t seen, std::int64_t timeoutNs) {
    timespec relative{};
    if (timeoutNs >= 0) {
        relative.tv_sec = static_cast<time_t>(timeoutNs / 1'000'000'000);
        relative.tv_nsec = static_cast<long>(timeoutNs % 1'000'000'000);
    }
    ::syscall(SYS_futex, counter_, FUTEX_WAIT, seen, timeoutNs >= 0 ? &relative : nullptr, nullptr, 0);
}

// --- ObjectFile -------------------------------------------------------------

std::string ObjectFile::FileNameFor(std::string_view name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string file;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // '%' is itself escaped, so two different names cannot share a file: a\b becomes a%5Cb,
        // while a%5Cb becomes a%255Cb.
        if (IsKept(c, i == 0)) {
            file.push_back(static_cast<char>(c));
        } else {
            file.push_back('%');
            file.push_back(kHex[c >> 4]);
            file.push_back(kHex[c & 15]);
        }
    }
    // The limit counts escaped characters: 67 backslashes give 201 and are refused. Create and
    // Open report the empty result as an invalid parameter.
    return file.size() > kMaxFileName ? std::string() : file;
}

ObjectFile::ObjectFile(std::shared_ptr<ObjectFolder> folder, int fd, fs::path path, void* mapping,
                       std::size_t mappingSize)
    : folder_(std::move(folder)),
      fd_(fd),
      path_(std::move(path)),
      mapping_(mapping),
      mappingSize_(mappingSize),
      payload_(static_cast<std::byte*>(mapping) + kHeaderSize),
      payloadSize_(mappingSize - kHeaderSize) {}

std::unique_ptr<ObjectFile> ObjectFile::Create(std::string_view name, Kind kind, std::size_t payloadSize,
                                               const Initialise& initialise, bool& existed) {
    existed = false;
    const bool unnamed = name.empty();
    const std::string fileName = unnamed ? UnnamedFileName() : FileNameFor(name);
    if (fileName.empty()) {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    auto folder = ObjectFolder::Current();
    if (!folder) return nullptr;
    FolderLock folderLock(folder->Path());
    if (!folderLock.Held()) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    const fs::path path = folder->Path() / fileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    auto fail = [&](std::uint32_t error) -> std::unique_ptr<ObjectFile> {
        ::close(fd);
        if (unnamed) ::unlink(path.c_str());
        SetLastError(error);
        return nullptr;
    };

    if (Flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: a new object, or the left-over file of a gone one.
        const std::size_t size = kHeaderSize + payloadSize;
        // Cut to nothing first, so that regrowing gives zero bytes instead of a gone object's
        // contents.
        if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
            return fail(ErrorFromErrno(errno));
        void* mapping = MapFile(fd, size);
        if (!mapping) return fail(ErrorFromErrno(errno));
        auto* header = static_cast<Header*>(mapping);
        header->kind = static_cast<std::uint32_t>(kind);
        header->payloadSize = payloadSize;
        if (initialise) initialise(static_cast<std::byte*>(mapping) + kHeaderSize);
        // Written after the payload, so a file whose set-up stopped halfway does not pass
        // MapHeldObject.
        header->magic = kMagic;
        // Shared from here on, so later handles can join; kept exclusive, it would block their
        // LOCK_SH while they hold the folder lock. The change of lock is not atomic, but the
        // folder lock keeps other probes out of the gap.
        Flock(fd, LOCK_SH);
        // The descriptor and mapping keep the file alive without a name; the empty path tells the
        // destructor that there is nothing to remove.
        if (unnamed) ::unlink(path.c_str());
        SetLastError(kErrorSuccess);
        return std::unique_ptr<ObjectFile>(new ObjectFile(folder, fd, unnamed ? fs::path() : path, mapping, size));
    }
    if (errno != EWOULDBLOCK) return fail(ErrorFromErrno(errno));

    // Held by someone: open what is there.
    Flock(fd, LOCK_SH);
    std::size_t size = 0;
    std::uint32_t error = kErrorSuccess;
    void* mapping = MapHeldObject(fd, static_cast<std::uint32_t>(kind), size, error);
    if (!mapping) return fail(error);
    existed = true;
    SetLastError(kErrorAlreadyExists);
    return std::unique_ptr<ObjectFile>(new ObjectFile(folder, fd, path, mapping, size));
}

std::unique_ptr<ObjectFile> ObjectFile::Open(std::string_view name, Kind kind) {
    const std::string fileName = FileNameFor(name);
    if (name.empty() || fileName.empty()) {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    auto folder = ObjectFolder::Current();
    if (!folder) return nullptr;
    FolderLock folderLock(folder->Path());
    if (!folderLock.Held()) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    const fs::path path = folder->Path() / fileName;
    // No O_CREAT: opening must not bring an object into being.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        SetLastError(errno == ENOENT ? kErrorFileNotFound : ErrorFromErrno(errno));
        return nullptr;
    }
    if (Flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: the object is gone; tidy its file away.
        ::unlink(path.c_str());
        ::close(fd);
        SetLastError(kErrorFileNotFound);
        return nullptr;
    }
    Flock(fd, LOCK_SH);
    std::size_t size = 0;
    std::uint32_t error = kErrorSuccess;
    void* mapping = MapHeldObject(fd, static_cast<std::uint32_t>(kind), size, error);
    if (!mapping) {
        ::close(fd);
        SetLastError(kErrorInvalidHandle);  // an open reports any unusable file so
        return nullptr;
    }
    SetLastError(kErrorSuccess);
    return std::unique_ptr<ObjectFile>(new ObjectFile(folder, fd, path, mapping, size));
}

ObjectFile::~ObjectFile() {
    ::munmap(mapping_, mappingSize_);
    if (!path_.empty()) {
        // The last holder removes the file; a failed try keeps it for the
        // next creator, who takes a file that nobody holds as new.
        FolderLock folderLock(folder_->Path());
        // The exclusive try fails while another handle, in this process or another, has its shared
        // lock. Under the folder lock no Create or Open can be between opening this file and
        // locking it, so none is left holding a file whose name has gone.
        if (folderLock.Held() && Flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(path_.c_str());
    }
    ::close(fd_);
}

}  // namespace platform::named::detail
