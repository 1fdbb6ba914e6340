/*
 * Computes a CRC-16 bit by bit, lowest bit first, with the reflected polynomial 0xA001, a start
 * value of 0 and an inverted result; empty input gives 0xFFFF.
 */
#include "framework/crc16.h"

std::uint16_t Crc16(const void* data, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t byte = bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool differ = ((crc ^ byte) & 1) != 0;
            crc >>= 1;
            if (differ) crc ^= 0xA001;
            byte >>= 1;
        }
    }
    return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}
