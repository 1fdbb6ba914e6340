#include "platform/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <random>

namespace platform {
namespace {

// 16 bytes from the kernel's random source in one call; should it ever
// fail, from the standard library's.
void RandomBytes(std::uint8_t (&bytes)[16]) {
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            std::random_device source;
            for (; filled < sizeof bytes; ++filled) bytes[filled] = static_cast<std::uint8_t>(source());
        }
    }
}

}  // namespace

std::string NewGuid() {
    std::uint8_t id[16];
    RandomBytes(id);
    // A random (version 4) GUID of the standard variant.
    id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40);
    id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[id[i] >> 4];
        text += kDigits[id[i] & 0x0F];
    }
    return text;
}

std::string NewGuidBraced() { return "{" + NewGuid() + "}"; }

}  // namespace platform
