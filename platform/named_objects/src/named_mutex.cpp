/*
 * Keeps a pthread mutex in the payload of a shared object file, so that processes lock it
 * directly. ObjectFile::Create runs InitialiseMutex for a new object under the folder lock, before
 * another process can open it; Open maps what is there. Wait turns the pthread result into a wait
 * code and sets the last error on a time-out or failure.
 */
#include <pthread.h>
#include <time.h>

#include <cerrno>

#include "object_file.h"
#include "platform/last_error.h"
#include "platform/named_objects.h"

namespace platform::named {
namespace {

pthread_mutex_t* MutexOf(const detail::ObjectFile& file) { return reinterpret_cast<pthread_mutex_t*>(file.Payload()); }

// A recursive mutex shared between processes that survives its owner: the
// kernel hands it to the next waiter when the owner ends.
void InitialiseMutex(std::byte* payload) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(reinterpret_cast<pthread_mutex_t*>(payload), &attributes);
    pthread_mutexattr_destroy(&attributes);
}

}  // namespace

NamedMutex::NamedMutex(std::unique_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedMutex::~NamedMutex() = default;

std::unique_ptr<NamedMutex> NamedMutex::Create(std::string_view name, bool initiallyOwned) {
    bool existed = false;
    auto file = detail::ObjectFile::Create(name, detail::Kind::Mutex, sizeof(pthread_mutex_t), InitialiseMutex,
                                           existed);
    if (!file) return nullptr;
    std::unique_ptr<NamedMutex> mutex(new NamedMutex(std::move(file)));
    if (!existed && initiallyOwned) mutex->Wait(INFINITE);
    // Set last, as the Wait above may have changed the last error.
    SetLastError(existed ? kErrorAlreadyExists : kErrorSuccess);
    return mutex;
}

std::unique_ptr<NamedMutex> NamedMutex::Open(std::string_view name) {
    auto file = detail::ObjectFile::Open(name, detail::Kind::Mutex);
    if (!file) return nullptr;
    return std::unique_ptr<NamedMutex>(new NamedMutex(std::move(file)));
}

std::uint32_t NamedMutex::Wait(std::uint32_t timeoutMs) {
    pthread_mutex_t* mutex = MutexOf(*file_);
    int result;
    if (timeoutMs == INFINITE) {
        result = pthread_mutex_lock(mutex);
    } else {
        // The lock call wants an absolute time with less than one second of nanoseconds, hence the
        // carry: 1500 ms from 10.7 s gives 11 s + 1,200,000,000 ns, which becomes 12 s +
        // 200,000,000 ns.
        timespec deadline{};
        ::clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += static_cast<time_t>(timeoutMs / 1000);
        deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1'000'000;
        if (deadline.tv_nsec >= 1'000'000'000) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1'000'000'000;
        }
        result = pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline);
    }
    switch (result) {
    case 0: return WAIT_OBJECT_0;
    // Unlocked without being marked consistent, a robust mutex would refuse every later lock with
    // ENOTRECOVERABLE.
    case EOWNERDEAD:
        // The owner ended while holding it: the caller owns it now, and is
        // told that what it guards may be half-written.
        pthread_mutex_consistent(mutex);
        return WAIT_ABANDONED;
    case ETIMEDOUT: SetLastError(kErrorTimeout); return WAIT_TIMEOUT;
    default: SetLastError(ErrorFromErrno(result)); return WAIT_FAILED;
    }
}

bool NamedMutex::Release() {
    // A recursive mutex counts its locks, so the owner must release it once for each successful
    // Wait before another thread can get it. Unlocking from a thread that does not own it fails.
    if (pthread_mutex_unlock(MutexOf(*file_)) != 0) {
        SetLastError(kErrorNotOwner);
        return false;
    }
    return true;
}

}  // namespace platform::named
