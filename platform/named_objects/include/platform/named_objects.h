#pragma once
// Named events, named mutexes and named shared memory between processes of
// one printer (one device root). A named object exists only while some
// process holds a handle to it: once the last handle is gone, opening it by
// name fails as for a name that never existed. Events, mutexes and shared
// memory share one name space. Objects are private to the user that runs the
// printer; access masks are not checked.
//
// Failures return null or false and set platform::GetLastError().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::named {

// Results of a wait, numbered as the device's kernel numbers them.
inline constexpr std::uint32_t WAIT_OBJECT_0 = 0;
inline constexpr std::uint32_t WAIT_ABANDONED = 0x80;
inline constexpr std::uint32_t WAIT_TIMEOUT = 0x102;
inline constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFF;
// A time-out that never runs out.
inline constexpr std::uint32_t INFINITE = 0xFFFFFFFF;

// Last-error codes particular to named objects.
inline constexpr std::uint32_t kErrorNotOwner = 288;

namespace detail {
class ObjectFile;
}

class NamedEvent {
public:
    // Creates the event, or opens it when an event of that name exists (the
    // last error is then kErrorAlreadyExists and both flags are ignored). An
    // empty name makes an event that only this handle reaches. A name taken
    // by a mutex or shared memory fails with kErrorInvalidHandle.
    static std::unique_ptr<NamedEvent> Create(std::string_view name, bool manualReset, bool initiallySet);
    // Opens an event that some process holds; kErrorFileNotFound otherwise.
    static std::unique_ptr<NamedEvent> Open(std::string_view name);

    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    bool Set();
    bool Reset();
    // A look at the state that consumes nothing (the stand-in programs use it
    // to see that a signal they gave has been taken).
    bool IsSet() const;
    // WAIT_OBJECT_0 (an auto-reset event is consumed), WAIT_TIMEOUT or
    // WAIT_FAILED.
    std::uint32_t Wait(std::uint32_t timeoutMs);

private:
    friend std::uint32_t WaitForAnyEvent(std::span<NamedEvent* const> events, std::uint32_t timeoutMs);
    explicit NamedEvent(std::unique_ptr<detail::ObjectFile> file);
    // Takes the signal when it is there (an auto-reset event is cleared).
    bool TryTake();

    std::unique_ptr<detail::ObjectFile> file_;
};

// Waits until one of the events is set: WAIT_OBJECT_0 + the lowest index of
// a set event (only that one is consumed), WAIT_TIMEOUT, or WAIT_FAILED when
// the list is empty or holds a null entry.
std::uint32_t WaitForAnyEvent(std::span<NamedEvent* const> events, std::uint32_t timeoutMs);

// A recursive mutex owned by a thread. When its owner ends (thread or whole
// process) without releasing it, the next wait gets it with WAIT_ABANDONED.
class NamedMutex {
public:
    // Creates the mutex or opens an existing one (kErrorAlreadyExists; the
    // initial ownership is then not taken).
    static std::unique_ptr<NamedMutex> Create(std::string_view name, bool initiallyOwned);
    static std::unique_ptr<NamedMutex> Open(std::string_view name);

    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // WAIT_OBJECT_0 or WAIT_ABANDONED (the caller owns it in both cases),
    // WAIT_TIMEOUT or WAIT_FAILED.
    std::uint32_t Wait(std::uint32_t timeoutMs);
    // False with kErrorNotOwner when the calling thread does not own it.
    bool Release();

private:
    explicit NamedMutex(std::unique_ptr<detail::ObjectFile> file);
    std::unique_ptr<detail::ObjectFile> file_;
};

// A block of memory shared by every process that maps the same name; a new
// block starts with all bytes zero.
class SharedMemory {
public:
    // Creates the block or opens an existing one (kErrorAlreadyExists; the
    // existing block keeps its size). A size of 0 fails.
    static std::unique_ptr<SharedMemory> Create(std::string_view name, std::size_t size);
    static std::unique_ptr<SharedMemory> Open(std::string_view name);

    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    std::byte* Data() const;
    std::size_t Size() const;

private:
    explicit SharedMemory(std::unique_ptr<detail::ObjectFile> file);
    std::unique_ptr<detail::ObjectFile> file_;
};

}  // namespace platform::named
