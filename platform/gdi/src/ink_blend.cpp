#include "ink_blend.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PLATFORM_GDI_BLEND_AVX2 1
#endif

namespace platform::gdi::detail {
namespace {

#ifdef PLATFORM_GDI_BLEND_AVX2
// a × b / 255 rounded as pixman rounds it: t = a × b + 128, then the high
// half of t × 257.
inline unsigned MultiplyUn8(unsigned a, unsigned b) { return ((a * b + 0x80u) * 0x101u) >> 16; }

// One pixel, each of its four bytes (the unused top one too, the colour's
// being 255): colour × m + pixel × (255 − m), held to 255.
inline std::uint32_t BlendPixel(std::uint32_t pixel, std::uint32_t colour, unsigned m) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned c = MultiplyUn8((colour >> shift) & 0xffu, m) + MultiplyUn8((pixel >> shift) & 0xffu, 255 - m);
        out |= std::uint32_t(c > 255 ? 255 : c) << shift;
    }
    return out;
}

__attribute__((target("avx2"))) inline __m256i MultiplyUn8x16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// Eight pixels a step: none covered are passed over, all fully covered
// take the colour, any other eight are widened to 16 bits a byte and
// blended; the last few pixels of a row one at a time.
__attribute__((target("avx2"))) void BlendAvx2(unsigned char* pixels, std::ptrdiff_t pixelStride,
                                               const std::uint8_t* coverage, std::ptrdiff_t coverageStride,
                                               int width, int height, std::uint32_t colour) {
    const __m256i solid = _mm256_set1_epi32(int(colour));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colour16 = _mm256_unpacklo_epi8(solid, zero);
    const __m256i full = _mm256_set1_epi16(0xff);
    // Each of eight coverage bytes to the four bytes of its pixel, pixels
    // 0 to 3 in the low half and 4 to 7 in the high.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6,
                                            6, 6, 6, 7, 7, 7, 7);
    for (int y = 0; y < height; ++y, pixels += pixelStride, coverage += coverageStride) {
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, coverage + x, sizeof eight);
            if (eight == 0) continue;
            auto* at = reinterpret_cast<__m256i*>(pixels + 4 * std::ptrdiff_t(x));
            if (eight == ~std::uint64_t(0)) {
                _mm256_storeu_si256(at, solid);
                continue;
            }
            const __m256i m = _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), spread);
            const __m256i d = _mm256_loadu_si256(at);
            const __m256i mLow = _mm256_unpacklo_epi8(m, zero), mHigh = _mm256_unpackhi_epi8(m, zero);
            const __m256i dLow = _mm256_unpacklo_epi8(d, zero), dHigh = _mm256_unpackhi_epi8(d, zero);
            const __m256i low = _mm256_adds_epu8(MultiplyUn8x16(colour16, mLow),
                                                 MultiplyUn8x16(dLow, _mm256_xor_si256(mLow, full)));
            const __m256i high = _mm256_adds_epu8(MultiplyUn8x16(colour16, mHigh),
                                                  MultiplyUn8x16(dHigh, _mm256_xor_si256(mHigh, full)));
            _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
        }
        auto* row = reinterpret_cast<std::uint32_t*>(pixels);
        for (; x < width; ++x)
            if (coverage[x] != 0) row[x] = BlendPixel(row[x], colour, coverage[x]);
    }
}
#endif

}  // namespace

bool CoverageBlendAvailable() {
#ifdef PLATFORM_GDI_BLEND_AVX2
    static const bool available = [] {
        __builtin_cpu_init();  // in case text is drawn before the runtime would have
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
#else
    return false;
#endif
}

void BlendCoverage(unsigned char* pixels, std::ptrdiff_t pixelStride, const std::uint8_t* coverage,
                   std::ptrdiff_t coverageStride, int width, int height, std::uint32_t colour) {
#ifdef PLATFORM_GDI_BLEND_AVX2
    BlendAvx2(pixels, pixelStride, coverage, coverageStride, width, height, colour);
#else
    (void)pixels, (void)pixelStride, (void)coverage, (void)coverageStride, (void)width, (void)height, (void)colour;
#endif
}

}  // namespace platform::gdi::detail
