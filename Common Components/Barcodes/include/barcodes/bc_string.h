#pragma once
// The growable UTF-16 string of the barcode library: the data, the
// human-readable text and the run-length pattern of a symbol live in these,
// and the data preparations pad, cut and normalise numbers with it.
#include <cstddef>
#include <string>
#include <string_view>

namespace barcodes {

class BCString {
public:
    BCString();  // empty, capacity 1
    BCString(const char16_t* text);
    BCString(std::u16string_view text);
    BCString(const BCString& other);  // same characters, same capacity
    BCString(BCString&& other) noexcept;
    BCString& operator=(const BCString& other);
    BCString& operator=(BCString&& other) noexcept;
    ~BCString();

    // Replaces the content; assigning a string to itself does nothing.
    BCString& assign(const char16_t* text);
    BCString& assign(const BCString& other);
    BCString& append(char16_t c);
    BCString& append(const char16_t* text);
    BCString& append(std::u16string_view text);
    friend BCString operator+(const BCString& left, const BCString& right);

    // Pointer to character i, growing the buffer to i + 1 characters.
    char16_t* at(std::size_t i);
    // `count` characters from `start`; a start past the end is clamped to
    // the end and a count past the end is cut. The second form overwrites
    // `out` and returns it.
    BCString mid(std::size_t start, std::size_t count) const;
    BCString& mid(std::size_t start, std::size_t count, BCString& out) const;
    // A buffer of at least n characters (the content is kept).
    void reserve(std::size_t n);

    // Characters before the first NUL, at most the capacity.
    std::size_t length() const;
    std::size_t capacity() const { return capacity_; }
    const char16_t* c_str() const { return buffer_; }
    std::u16string_view view() const { return {buffer_, length()}; }
    char16_t operator[](std::size_t i) const { return i < capacity_ ? buffer_[i] : u'\0'; }
    bool empty() const { return length() == 0; }
    friend bool operator==(const BCString& a, const BCString& b) { return a.view() == b.view(); }

    // Longer than n: cut to n; shorter: fill with c on the right up to n.
    BCString& pad(std::size_t n, char16_t c);
    // Longer than n: cut to n; shorter: "0" characters in front up to n.
    BCString& padLeft(std::size_t n);
    // Normalises a number of n digits followed by k add-on digits to n + k
    // characters: zero-filled when short; a check digit after the n digits
    // is skipped; a 13- or 14-digit number with a k-digit add-on gives the n
    // digits ending at position 13 and the add-on; otherwise the last n + k.
    BCString& fit(std::size_t n, std::size_t k);

private:
    void grow(std::size_t n);  // capacity at least n + 1 (room for the NUL)
    char16_t* buffer_;
    std::size_t capacity_;
};

// Writes n - (length of source) "0" characters (none when the source is that
// long or longer), then the decimal digits of the source in order, stopping
// after n characters. No terminator is written.
void rightDigits(char16_t* out, const char16_t* source, std::size_t n);

// Length of a NUL-terminated UTF-16 text; 0 for null.
std::size_t Utf16Length(const char16_t* text);

}  // namespace barcodes
