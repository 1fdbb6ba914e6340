/*
 * Turns bytes into padded Base64 text and back, using the standard alphabet. Encoding takes three
 * bytes at a time through a table of character pairs, then finishes a one- or two-byte tail
 * singly. Decoding is strict and works group by group: one foreign character, even a line break,
 * or misplaced padding discards the whole result.
 */
#include "jobhandler/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters per 12 input bits: one table look-up instead of two
// keeps page encoding close to the speed of the compression before it.
const std::array<std::uint16_t, 4096>& PairTable() {
    // Built on the first call; the language makes concurrent first calls wait until it is
    // complete.
    static const std::array<std::uint16_t, 4096> table = [] {
        std::array<std::uint16_t, 4096> t{};
        for (unsigned i = 0; i < 4096; ++i) {
            const auto hi = static_cast<unsigned char>(kAlphabet[i >> 6]);
            const auto lo = static_cast<unsigned char>(kAlphabet[i & 63]);
            t[i] = static_cast<std::uint16_t>(hi | (lo << 8));  // memory order: hi, lo
        }
        return t;
    }();
    return table;
}

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
    // Prefilled with "=", so the tail branches write only real characters: one leftover byte
    // leaves two signs standing, two leave one.
    std::string out((size + 2) / 3 * 4, '=');
    const auto& pairs = PairTable();
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // Bytes 4D 61 6E give v = 0x4D616E; its halves 0x4D6 and 0x16E look up "TW" and "Fu".
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        const std::uint16_t a = pairs[v >> 12];
        const std::uint16_t b = pairs[v & 0xFFF];
        o[0] = static_cast<char>(a & 0xFF);
        o[1] = static_cast<char>(a >> 8);
        o[2] = static_cast<char>(b & 0xFF);
        o[3] = static_cast<char>(b >> 8);
        o += 4;
    }
    const std::size_t rest = size - i;
    if (rest == 1) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // Empty text passes and gives an empty vector, not nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only as third or fourth character of the last group; elsewhere "="
            // reaches DecodeChar and fails.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after "="
            v[k] = DecodeChar(c);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t word = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(word >> 16));
        // "TQ==" gives word 0x4D0000 with padding 2, so just 0x4D comes out.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(word >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(word));
    }
    return out;
}

