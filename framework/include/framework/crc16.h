#pragma once
// The checksum that ends every property settings file: CRC-16/MAXIM-DOW
// (polynomial 0x8005 bit-reversed, initial value 0, result complemented).
#include <cstddef>
#include <cstdint>

std::uint16_t Crc16(const void* data, std::size_t length);
