#pragma once
// Seeded mutations of a good file, for the tests that feed every reader of
// what a user or a USB stick brings the damage it may meet: flipped bits,
// bytes set to the values that break parsers, files cut short, runs removed
// or repeated, numbers replaced by their boundaries. The same seed gives the
// same mutants on every machine, so a failing case is named by its index.
//
//   for (const auto& [index, bytes] : testsupport::Mutants(good, 39, 300)) {
//       SCOPED_TRACE(index);
//       ... the reader refuses with a reason, or what it read re-saves alike
//   }
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

namespace detail {

// Bytes that open, close or end something in the formats the device reads.
inline constexpr std::string_view kTelling = std::string_view("\0\xFF\x7F\x80\"[]{}-9\n\r=,\\:;|", 19);
// Numbers at and past the edges of the types readers convert them to.
inline constexpr std::string_view kBoundaries[] = {
    "-9223372036854775808", "--9223372036854775808", "18446744073709551615", "4294967296", "2147483648",
    "-2147483649", "1e308", "-1e308", "-1", "0", "NaN", "0x7FFFFFFF", "65536", "99999999999999999999999"};

inline void MutateOnce(std::string& bytes, std::mt19937& random) {
    const auto pick = [&](std::size_t below) {
        return below == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    switch (pick(7)) {
        case 0:  // a flipped bit
            if (!bytes.empty()) bytes[pick(bytes.size())] ^= char(1 << pick(8));
            break;
        case 1:  // a telling byte
            if (!bytes.empty()) bytes[pick(bytes.size())] = kTelling[pick(kTelling.size())];
            break;
        case 2:  // cut short
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 3: {  // a run removed
            const std::size_t at = pick(bytes.size() + 1);
            bytes.erase(at, 1 + pick(16));
            break;
        }
        case 4: {  // a run repeated
            const std::size_t at = pick(bytes.size() + 1);
            const std::string run = bytes.substr(at, 1 + pick(64));
            bytes.insert(pick(bytes.size() + 1), run);
            break;
        }
        case 5:  // a boundary number put in
            bytes.insert(pick(bytes.size() + 1), kBoundaries[pick(std::size(kBoundaries))]);
            break;
        default: {  // a number's digits replaced by a boundary
            std::vector<std::size_t> starts;
            for (std::size_t i = 0; i < bytes.size(); ++i)
                if (bytes[i] >= '0' && bytes[i] <= '9' && (i == 0 || bytes[i - 1] < '0' || bytes[i - 1] > '9'))
                    starts.push_back(i);
            if (starts.empty()) break;
            const std::size_t at = starts[pick(starts.size())];
            std::size_t end = at;
            while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
            bytes.replace(at, end - at, kBoundaries[pick(std::size(kBoundaries))]);
            break;
        }
    }
}

}  // namespace detail

// `count` mutants of the good bytes, each changed in one to three places,
// with their index.
inline std::vector<std::pair<int, std::string>> Mutants(std::string_view good, std::uint32_t seed, int count) {
    std::mt19937 random(seed);
    std::vector<std::pair<int, std::string>> mutants;
    mutants.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        std::string bytes(good);
        const int changes = 1 + int(std::uniform_int_distribution<int>(0, 2)(random));
        for (int n = 0; n < changes; ++n) detail::MutateOnce(bytes, random);
        mutants.emplace_back(i, std::move(bytes));
    }
    return mutants;
}

}  // namespace testsupport
