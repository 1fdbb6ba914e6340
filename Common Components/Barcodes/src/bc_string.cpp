/*
 * Keeps growable UTF-16 text in a heap buffer that each string owns, with the first zero character
 * marking the end instead of a stored length. Characters written through the pointer from at()
 * therefore count without further bookkeeping. Writers make room through grow(), which may replace
 * the buffer, so a pointer obtained earlier must not be used after a call that can grow the
 * string. The cutting and fitting methods build their result in a temporary and hand it to
 * assign(), which lets source and target be the same string.
 */
#include "barcodes/bc_string.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace barcodes {
namespace {

// The buffer always has one hidden character after the capacity, kept 0, so
// that c_str() is terminated even when every character is in use.
char16_t* Allocate(std::size_t capacity) { return new char16_t[capacity + 1](); }

}  // namespace

std::size_t Utf16Length(const char16_t* text) {
    if (!text) return 0;
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

BCString::BCString() : buffer_(Allocate(1)), capacity_(1) {}

BCString::BCString(const char16_t* text) : BCString() { assign(text); }

BCString::BCString(std::u16string_view text) : BCString() {
    grow(text.size());
    std::copy(text.begin(), text.end(), buffer_);
    buffer_[text.size()] = 0;
}

BCString::BCString(const BCString& other) : buffer_(Allocate(other.capacity_)), capacity_(other.capacity_) {
    std::copy(other.buffer_, other.buffer_ + capacity_, buffer_);
}

// The source is left with the fresh one-cell buffer, so it remains a valid empty string.
BCString::BCString(BCString&& other) noexcept : buffer_(Allocate(1)), capacity_(1) {
    std::swap(buffer_, other.buffer_);
    std::swap(capacity_, other.capacity_);
}

BCString& BCString::operator=(const BCString& other) { return assign(other); }

BCString& BCString::operator=(BCString&& other) noexcept {
    std::swap(buffer_, other.buffer_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

BCString::~BCString() { delete[] buffer_; }

// Makes room for n characters plus their terminator: grow(4) on a new string gives capacity 5 and,
// with the hidden cell, 6 allocated units. Old contents are kept and the new cells are zero.
void BCString::grow(std::size_t n) {
    if (n + 1 <= capacity_) return;
    char16_t* bigger = Allocate(n + 1);
    std::copy(buffer_, buffer_ + capacity_, bigger);
    delete[] buffer_;
    buffer_ = bigger;
    capacity_ = n + 1;
}

void BCString::reserve(std::size_t n) {
    // Here n counts the terminator too. Capacity is at least 1, so n - 1 cannot wrap.
    if (n > capacity_) grow(n - 1);
}

std::size_t BCString::length() const {
    std::size_t n = 0;
    while (n < capacity_ && buffer_[n]) ++n;
    return n;
}

BCString& BCString::assign(const char16_t* text) {
    if (text == buffer_) return *this;
    // The text may lie inside this buffer: copy it out before growing.
    std::u16string copy(text ? text : u"");
    grow(copy.size());
    std::fill(buffer_, buffer_ + capacity_, u'\0');
    std::copy(copy.begin(), copy.end(), buffer_);
    return *this;
}

BCString& BCString::assign(const BCString& other) {
    if (&other == this) return *this;
    return assign(std::u16string(other.view()).c_str());
}

BCString& BCString::append(char16_t c) {
    const std::size_t n = length();
    grow(n + 1);
    buffer_[n] = c;
    // Needed because cells past the old end may hold characters written through at().
    buffer_[n + 1] = 0;
    return *this;
}

BCString& BCString::append(const char16_t* text) {
    return append(std::u16string_view(text ? text : u""));
}

BCString& BCString::append(std::u16string_view text) {
    const std::u16string copy(text);  // the text may lie inside this buffer
    const std::size_t n = length();
    grow(n + copy.size());
    std::copy(copy.begin(), copy.end(), buffer_ + n);
    buffer_[n + copy.size()] = 0;
    return *this;
}

BCString operator+(const BCString& left, const BCString& right) {
    BCString result(left.view());
    result.append(right.view());
    return result;
}

// Writing beyond the current end does not lengthen the text while a zero remains in between.
char16_t* BCString::at(std::size_t i) {
    if (i + 1 > capacity_) grow(i);
    return buffer_ + i;
}

BCString BCString::mid(std::size_t start, std::size_t count) const {
    BCString out;
    mid(start, count, out);
    return out;
}

BCString& BCString::mid(std::size_t start, std::size_t count, BCString& out) const {
    const std::u16string_view whole = view();
    start = std::min(start, whole.size());
    count = std::min(count, whole.size() - start);
    const std::u16string part(whole.substr(start, count));
    return out.assign(part.c_str());
}

BCString& BCString::pad(std::size_t n, char16_t c) {
    const std::size_t len = length();
    if (len > n) {
        std::fill(buffer_ + n, buffer_ + capacity_, u'\0');
    } else if (len < n) {
        grow(n);
        std::fill(buffer_ + len, buffer_ + n, c);
        buffer_[n] = 0;
    }
    return *this;
}

// "42" with n = 5 becomes "00042"; text already longer than n loses its tail.
BCString& BCString::padLeft(std::size_t n) {
    const std::size_t len = length();
    if (len >= n) return pad(n, u'0');
    std::u16string padded(n - len, u'0');
    padded.append(view());
    return assign(padded.c_str());
}

BCString& BCString::fit(std::size_t n, std::size_t k) {
    const std::u16string_view s = view();
    const std::size_t d = s.size();
    const std::size_t t = n + k;
    if (d < t) return pad(t, u'0');
    if (d == t) return *this;
    std::u16string result;
    // One character too many: the one at index n is dropped. This test must precede the next: with
    // n = 12, k = 0 and 13 characters, it keeps the first 12, where the next branch would keep the
    // last 12.
    if (d == t + 1) {
        result = std::u16string(s.substr(0, n)) + std::u16string(s.substr(n + 1, k));
    } else if (d == k + 13 && n <= 13) {
        result = std::u16string(s.substr(13 - n, n)) + std::u16string(s.substr(13, k));
    } else if (d == k + 14 && n <= 13) {
        // Skips index 13 as well: n = 12, k = 2 and 16 characters keep indexes 1 to 12, then 14
        // and 15.
        result = std::u16string(s.substr(13 - n, n)) + std::u16string(s.substr(14, k));
    } else {
        result = std::u16string(s.substr(d - t));
    }
    return assign(result.c_str());
}

// Writes no terminator, and a null source gives n zeros.
void rightDigits(char16_t* out, const char16_t* source, std::size_t n) {
    const std::size_t len = Utf16Length(source);
    std::size_t written = 0;
    for (std::size_t i = len; i < n; ++i) out[written++] = u'0';
    for (std::size_t i = 0; i < len && written < n; ++i)
        if (source[i] >= u'0' && source[i] <= u'9') out[written++] = source[i];
}

}  // namespace barcodes
