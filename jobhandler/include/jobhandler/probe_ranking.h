#pragma once
// How the data handler manager picks a handler for a connection from what
// each registered factory found in the probe window.
#include <cstdint>
#include <span>

// Offsets at or above this never win.
inline constexpr std::uint32_t kNoMatchLimit = 65535;

// The index of the factory whose signature stands earliest (the smallest
// offset below 65535; on a tie the earlier factory), or -1 when none matched.
// offsets[i] is what factory i's Probe returned, 0xFFFFFFFF for no match.
int ChooseFactory(std::span<const std::uint32_t> offsets);

// The probe window the factories need: twice the largest header length, and
// never less than the initial 32 bytes.
std::uint32_t ProbeSizeFor(std::span<const std::uint32_t> headerLengths);
