#include "jobhandler/peek_stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A memory pipe can hand out an empty read when its writer and reader
// cross, so a few empty reads in a row are tried again. A stream that keeps
// giving nothing counts as ended: a window is never probed without end.
constexpr int kEmptyReadsTolerated = 16;

}  // namespace

std::int32_t PeekStream::ReadWrapped(void* buffer, std::int32_t count) {
    for (int empty = 0;; ++empty) {
        const std::int32_t got = ReadSource(buffer, count);
        if (got != 0 || count <= 0 || empty >= kEmptyReadsTolerated) return got;
    }
}

PeekStream::PeekStream(std::shared_ptr<ByteStream> wrapped)
    : ByteStream(IdentityOf(*wrapped)), wrapped_(std::move(wrapped)) {}

std::int32_t PeekStream::ReadSource(void* buffer, std::int32_t count) {
    if (returnedAt_ < returned_.size()) {
        const std::size_t n = std::min(returned_.size() - returnedAt_, static_cast<std::size_t>(std::max(count, 0)));
        std::memcpy(buffer, returned_.data() + returnedAt_, n);
        returnedAt_ += n;
        if (returnedAt_ == returned_.size()) {
            returned_.clear();
            returnedAt_ = 0;
        }
        return static_cast<std::int32_t>(n);
    }
    return wrapped_->Read(buffer, count);
}

std::int32_t PeekStream::Read(void* buffer, std::int32_t count) {
    lastReadCount_ = 0;
    if (count <= 0) return 0;
    if (HasPending()) {
        // Pending window bytes come back alone: a host that sent a short
        // request and waits for the answer must not hold up its handler.
        const std::uint32_t n = window_->Read(buffer, static_cast<std::uint32_t>(count));
        if (window_->Buffered() == 0) pending_ = false;
        lastReadCount_ = n;
        lastReadFromWindow_ = true;
        return static_cast<std::int32_t>(n);
    }
    const std::int32_t got = ReadSource(buffer, count);
    lastReadCount_ = got > 0 ? static_cast<std::uint32_t>(got) : 0;
    lastReadFromWindow_ = false;
    return got;
}

void PeekStream::SetHandled(bool handled) {
    unhandledSince_ = handled ? kHandled : std::chrono::steady_clock::now().time_since_epoch().count();
}

std::optional<std::chrono::steady_clock::time_point> PeekStream::UnhandledSince() const {
    const auto since = unhandledSince_.load();
    if (since == kHandled) return std::nullopt;
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(since));
}

bool PeekStream::HandBack(const void* bytes, std::uint32_t count) {
    if (count > lastReadCount_) return false;
    if (count == 0) return true;
    lastReadCount_ -= count;
    if (lastReadFromWindow_ && window_) {
        RewindWindow(count);
        return true;
    }
    // They came from the wrapped stream: they go before what it still has
    // (and before bytes handed back earlier that were not read again yet).
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    returned_.erase(returned_.begin(), returned_.begin() + static_cast<std::ptrdiff_t>(returnedAt_));
    returned_.insert(returned_.begin(), from, from + count);
    returnedAt_ = 0;
    return true;
}

void PeekStream::RewindWindow(std::uint32_t count) {
    // The window is the same bytes with its read position moved back: as if
    // the reader had taken only what it used.
    const std::uint32_t length = window_->WritePosition();
    const std::uint32_t delivered = window_->ReadPosition() - count;
    auto data = std::make_unique<std::uint8_t[]>(length);
    std::memcpy(data.get(), window_->Data(), length);
    window_ = std::make_unique<ByteBuffer>(std::move(data), length);
    if (delivered > 0) {
        std::vector<std::uint8_t> discard(delivered);
        window_->Read(discard.data(), delivered);
    }
    pending_ = true;
}

std::int32_t PeekStream::Write(const void* data, std::int32_t count) { return wrapped_->Write(data, count); }

void PeekStream::Close() { wrapped_->Close(); }

std::uint32_t PeekStream::Id() const { return wrapped_->Id(); }

std::uint32_t PeekStream::IsConnected() const { return wrapped_->IsConnected(); }

std::shared_ptr<ByteStream> PeekStream::InnerStream() const { return wrapped_; }

void PeekStream::SetWindow(const std::uint8_t* bytes, std::uint32_t count) {
    auto data = std::make_unique<std::uint8_t[]>(count);
    std::memcpy(data.get(), bytes, count);
    window_ = std::make_unique<ByteBuffer>(std::move(data), count);
    pending_ = true;
    windowSize_ = count;
}

std::int32_t PeekStream::ReadPeeked(void* destination, std::uint32_t count) {
    if (!HasPending()) {
        lastReadCount_ = 0;  // what a Read delivered can no longer be handed back
        std::vector<std::uint8_t> first(windowSize_);
        const std::int32_t got = ReadWrapped(first.data(), static_cast<std::int32_t>(windowSize_));
        if (got <= 0) return kStreamClosed;
        SetWindow(first.data(), static_cast<std::uint32_t>(got));
    }
    const std::uint32_t n = std::min(window_->WritePosition(), count);
    std::memcpy(destination, window_->Data(), n);
    return static_cast<std::int32_t>(n);
}

bool PeekStream::Fill(std::uint32_t size) {
    if (size == 0) return false;
    lastReadCount_ = 0;  // what a Read delivered can no longer be handed back
    std::vector<std::uint8_t> next(size);
    std::uint32_t length = 0;
    if (!HasPending()) {
        const std::int32_t got = ReadWrapped(next.data(), static_cast<std::int32_t>(size));
        if (got <= 0) return false;
        length = static_cast<std::uint32_t>(got);
    } else if (window_->ReadPosition() > 0) {
        // Part of the window went to a reader: the rest starts the next window.
        length = std::min(window_->Buffered(), size);
        std::memcpy(next.data(), window_->Data() + window_->ReadPosition(), length);
    } else {
        std::uint32_t kept = std::min(window_->WritePosition(), size);
        const std::uint8_t* from = window_->Data();
        if (size == windowSize_ || kept == size) {
            // A full window that nobody took slides by half its size.
            kept = size / 2;
            from += size - kept;
        }
        std::memcpy(next.data(), from, kept);
        const std::int32_t got = ReadWrapped(next.data() + kept, static_cast<std::int32_t>(size - kept));
        if (got <= 0) {
            // The stream ended or failed, or keeps giving nothing.
            std::vector<std::uint8_t> discard(kept);
            window_->Read(discard.data(), kept);
            if (window_->Buffered() == 0) pending_ = false;
            return false;
        }
        length = kept + static_cast<std::uint32_t>(got);
    }
    SetWindow(next.data(), length);
    return true;
}

std::int32_t PeekStream::Find(const void* pattern, std::uint32_t patternLength, std::uint32_t count) {
    std::vector<std::uint8_t> peeked(count, 0);
    if (count == 0 || ReadPeeked(peeked.data(), count) <= 0) return -1;
    if (patternLength == 0 || patternLength > count) return patternLength == 0 ? 0 : -1;
    const auto* p = static_cast<const std::uint8_t*>(pattern);
    auto found = std::search(peeked.begin(), peeked.end(), p, p + patternLength);
    return found == peeked.end() ? -1 : static_cast<std::int32_t>(found - peeked.begin());
}

std::int32_t PeekStream::Match(const void* pattern, std::uint32_t patternLength) {
    return Find(pattern, patternLength, patternLength);
}
