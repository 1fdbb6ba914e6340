#pragma once
// Where connections come from: a listener is opened once by its job source,
// then asked for connection after connection. Close, from another thread,
// makes a waiting Accept return without a connection.
#include <atomic>
#include <memory>

class ByteStream;

class Listener {
public:
    virtual ~Listener() = default;
    // The next connection; null when there is none (closed or failed).
    virtual std::shared_ptr<ByteStream> Accept() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// Consulted by a connection before each read (the storage gate).
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Returns when the read may go ahead; the arguments are those of the read.
    virtual void Wait(void* buffer, int count) = 0;
    // The same, but also returns once `abandoned` is true: a connection that
    // is closed while its reader waits here lets the reader go.
    virtual void WaitUnless(const std::atomic<bool>& abandoned) = 0;
    // Makes every waiter look at its `abandoned` flag again.
    virtual void Wake() = 0;
    virtual void Hold() = 0;
    virtual void Release() = 0;
};
