#pragma once
// The block of shared memory through which Stagehand and the upgrade
// user-interface program Refitview talk: 444 bytes, 8-bit texts ending with
// a zero byte, little-endian numbers.
#include <cstddef>
#include <cstdint>

namespace stagehand::UpgradeBlock {

inline constexpr std::size_t kSize = 444;
inline constexpr std::size_t kWriteIndex = 0;      // 1 byte: next slot of the ring, 0 to 24
inline constexpr std::size_t kRing = 1;            // 25 bytes: one progress code each
inline constexpr std::size_t kRingLength = 25;
inline constexpr std::size_t kTextsA = 26;         // three texts of 50 bytes
inline constexpr std::size_t kTextsB = 176;        // three texts of 50 bytes
inline constexpr std::size_t kTextField = 50;
inline constexpr std::size_t kTextMax = kTextField - 1;
inline constexpr std::size_t kClearedBytes = 326;  // bytes 0 to 325 start at zero
inline constexpr std::size_t kValue1 = 328;
inline constexpr std::size_t kMessage = 332;       // first byte: a message code of Refitview
inline constexpr std::size_t kValueCount = 336;
inline constexpr std::size_t kValue2 = 340;
inline constexpr std::size_t kValueList = 344;     // up to 25 values of 4 bytes
inline constexpr std::size_t kValueListMax = 25;

// Progress codes that the progress operations send after writing.
inline constexpr std::uint8_t kCodeValueList = 13;
inline constexpr std::uint8_t kCodeValue2 = 14;
inline constexpr std::uint8_t kCodeTextsA = 32;
inline constexpr std::uint8_t kCodeTextsB = 33;

// Message codes of Refitview: 1 to 37; 36 also clears the progress ring.
inline constexpr std::uint8_t kFirstMessage = 1;
inline constexpr std::uint8_t kLastMessage = 37;
inline constexpr std::uint8_t kMessageClearsRing = 36;

}  // namespace stagehand::UpgradeBlock
