// The Aztec mode planner and bit-stream builder: six candidate encodings,
// one per state (Upper, Lower, Mixed, Punct, Digit, Binary), advanced one
// input unit at a time; the cheapest one's plan then drives the stream.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aztec_encoder.h"
#include "matrix_reed_solomon.h"

namespace barcodes::aztec {
namespace {

enum State { kUpper, kLower, kMixed, kPunct, kDigit, kBinary, kStateCount };

constexpr int kUnreachable = 30000;
constexpr char kLetters[kStateCount] = {'U', 'L', 'M', 'P', 'D', 'B'};

// Input units: bytes 0..255 and the four pairs that Punct holds as one code.
constexpr int kPairCrLf = 256;
constexpr int kPairPeriodSpace = 257;
constexpr int kPairCommaSpace = 258;
constexpr int kPairColonSpace = 259;

struct Unit {
    int value = -1;  // negative at the end of the input
    int bytes = 0;
};

Unit read_aztec_char(std::string_view data, size_t pos) {
    if (pos >= data.size()) return {};
    const auto c = static_cast<unsigned char>(data[pos]);
    const bool more = pos + 1 < data.size();
    const char next = more ? data[pos + 1] : '\0';
    if (c == '\r' && more && next == '\n') return {kPairCrLf, 2};
    if (more && next == ' ') {
        if (c == '.') return {kPairPeriodSpace, 2};
        if (c == ',') return {kPairCommaSpace, 2};
        if (c == ':') return {kPairColonSpace, 2};
    }
    return {c, 1};
}

// The codes of a unit in a state: none, one, or two (a pair written as two).
struct Codes {
    int count = 0;
    int first = 0;
    int second = 0;
};

int PunctCode(int u) {
    static constexpr std::string_view kPunct = "!\"#$%&'()*+,-./:;<=>?[]{}";
    switch (u) {
    case '\r': return 1;
    case kPairCrLf: return 2;
    case kPairPeriodSpace: return 3;
    case kPairCommaSpace: return 4;
    case kPairColonSpace: return 5;
    default: break;
    }
    if (u < 0 || u > 127) return -1;
    const auto at = kPunct.find(static_cast<char>(u));
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 6;
}

int MixedCode(int u) {
    static constexpr std::string_view kMixedSigns = "@\\^_`|~";
    if (u == ' ') return 1;
    if (u >= 1 && u <= 13) return u + 1;
    if (u >= 27 && u <= 31) return u - 12;
    if (u == 127) return 27;
    if (u < 0 || u > 127) return -1;
    const auto at = kMixedSigns.find(static_cast<char>(u));
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 20;
}

Codes ComputeCodes(int state, int u) {
    switch (state) {
    case kUpper:
        if (u >= 'A' && u <= 'Z') return {1, u - 'A' + 2};
        return u == ' ' ? Codes{1, 1} : Codes{};
    case kLower:
        if (u >= 'a' && u <= 'z') return {1, u - 'a' + 2};
        return u == ' ' ? Codes{1, 1} : Codes{};
    case kMixed:
        if (u == kPairCrLf) return {2, MixedCode('\r'), MixedCode('\n')};
        if (const int m = MixedCode(u); m >= 0) return {1, m};
        return {};
    case kPunct:
        if (const int p = PunctCode(u); p >= 0) return {1, p};
        return {};
    case kDigit:
        if (u >= '0' && u <= '9') return {1, u - '0' + 2};
        if (u == ' ') return {1, 1};
        if (u == ',') return {1, 12};
        if (u == '.') return {1, 13};
        if (u == kPairPeriodSpace) return {2, 13, 1};
        if (u == kPairCommaSpace) return {2, 12, 1};
        return {};
    case kBinary:
        switch (u) {
        case kPairCrLf: return {2, '\r', '\n'};
        case kPairPeriodSpace: return {2, '.', ' '};
        case kPairCommaSpace: return {2, ',', ' '};
        case kPairColonSpace: return {2, ':', ' '};
        default: return {1, u};
        }
    }
    return {};
}

// Every state's codes of every unit, worked out once: the planner asks for
// them several times per unit in every state.
constexpr int kUnitCount = kPairColonSpace + 1;
using CodeTable = std::array<std::array<Codes, kUnitCount>, kStateCount>;

const CodeTable& Codebook() {
    static const CodeTable table = [] {
        CodeTable t{};
        for (int s = kUpper; s < kStateCount; ++s)
            for (int unit = 0; unit < kUnitCount; ++unit) t[s][unit] = ComputeCodes(s, unit);
        return t;
    }();
    return table;
}

Codes CodesOf(int state, int u) { return u >= 0 && u < kUnitCount ? Codebook()[state][u] : ComputeCodes(state, u); }

int CodeBits(int state) { return state == kDigit ? 4 : state == kBinary ? 8 : 5; }

// Latch costs (bits) and the latch letters the plan records, [from][to].
constexpr int kLatchCost[5][kStateCount] = {
    {0, 5, 5, 10, 5, 10},     // Upper
    {10, 0, 5, 10, 5, 10},    // Lower
    {5, 5, 0, 5, 10, 10},     // Mixed
    {5, 10, 10, 0, 10, 15},   // Punct
    {4, 9, 9, 14, 0, 14},     // Digit
};
// Up to three letters of a plan, kept in a word of their own so that a step
// takes them in one copy.
struct Letters {
    char text[4] = {};
    int Count() const { return text[0] == 0 ? 0 : text[1] == 0 ? 1 : text[2] == 0 ? 2 : 3; }
};

constexpr Letters kStateLetters[kStateCount] = {{"U"}, {"L"}, {"M"}, {"P"}, {"D"}, {"B"}};
constexpr Letters kShiftToUpper{"u"};
constexpr Letters kShiftToPunct{"p"};

constexpr Letters kLatchLetters[5][kStateCount] = {
    {"", "L", "M", "MP", "D", "B"},
    {"MU", "", "M", "MP", "D", "B"},
    {"U", "L", "", "P", "UD", "B"},
    {"U", "UL", "UM", "", "UD", "UB"},
    {"U", "UL", "UM", "UMP", "", "UB"},
};

// A plan is a chain of steps: each extension records the run it closes and
// its letters after the plan it extends, so that extending copies nothing.
struct Step {
    int parent = -1;
    int run = 0;
    Letters letters;
};

struct Candidate {
    int cost = kUnreachable;
    int step = -1;    // the last step of its plan, -1 for none
    int length = 0;   // characters of its plan
    int run = 0;      // bytes encoded in the current state since the last token
};

int DecimalDigits(int n) {
    int digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

class Steps {
public:
    // A few steps a unit, room for which is taken once rather than grown
    // into step by step.
    explicit Steps(std::size_t units) { steps_.reserve(units * 4 + 16); }
    void Extend(Candidate& target, const Candidate& source, int cost, const Letters& letters) {
        steps_.push_back({source.step, source.run, letters});
        target.cost = cost;
        target.step = static_cast<int>(steps_.size()) - 1;
        target.length = source.length + DecimalDigits(source.run) + letters.Count();
        target.run = 0;
    }
    // The plan's text up to its last step.
    std::string Text(const Candidate& c) const {
        std::vector<int> chain;
        for (int i = c.step; i >= 0; i = steps_[static_cast<std::size_t>(i)].parent) chain.push_back(i);
        std::string text;
        text.reserve(static_cast<std::size_t>(c.length));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Step& step = steps_[static_cast<std::size_t>(*it)];
            text += std::to_string(step.run);
            text += step.letters.text;
        }
        return text;
    }

private:
    std::vector<Step> steps_;
};

// The latches of one unit: every state from Upper to Digit latches to every
// other in turn, Upper first; a latch is taken where it is cheaper than what
// its target has so far, an improvement seen at once by the latches from
// that target after it. The winners are settled on the costs alone, with no
// branch for each of the thirty pairs, and only their steps recorded: each
// after its source's plan as that plan stood when the source's own latches
// were tried. Returns where a binary run begun by a latch goes back to, else
// `returnState`.
int ApplyLatches(Steps& steps, std::array<Candidate, kStateCount>& now, int returnState) {
    int cost[kStateCount];
    int origin[kStateCount];  // the state whose latch won, -1 for none
    for (int s = kUpper; s < kStateCount; ++s) {
        cost[s] = now[s].cost;
        origin[s] = -1;
    }
    // A state's origin when its own latches were tried: an earlier state.
    int sourceOrigin[kStateCount] = {-1, -1, -1, -1, -1, -1};
    // An unreachable state's latches cost more than anything reachable, so
    // they never win without a test of their own.
    for (int from = kUpper; from <= kDigit; ++from) {
        sourceOrigin[from] = origin[from];
        for (int to = kUpper; to < kStateCount; ++to) {
            const int c = cost[from] + kLatchCost[from][to];
            const bool better = c < cost[to];
            cost[to] = better ? c : cost[to];
            origin[to] = better ? from : origin[to];
        }
        if (origin[kBinary] == from) returnState = from <= kMixed ? from : kUpper;
    }
    bool needed[kStateCount] = {};
    bool any = false;
    for (int to = kUpper; to < kStateCount; ++to)
        if (origin[to] >= 0) needed[origin[to]] = any = true;
    if (!any) return returnState;
    for (int from = kDigit; from > kUpper; --from)
        if (needed[from] && sourceOrigin[from] >= 0) needed[sourceOrigin[from]] = true;
    // The sources as their latches found them, earlier states first.
    std::array<Candidate, kStateCount> source;
    for (int from = kUpper; from <= kDigit; ++from) {
        if (!needed[from]) continue;
        const int o = sourceOrigin[from];
        if (o < 0) source[from] = now[from];
        else steps.Extend(source[from], source[o], source[o].cost + kLatchCost[o][from], kLatchLetters[o][from]);
    }
    for (int to = kUpper; to < kStateCount; ++to)
        if (origin[to] >= 0) steps.Extend(now[to], source[origin[to]], cost[to], kLatchLetters[origin[to]][to]);
    return returnState;
}

}  // namespace

Plan plan_aztec_modes(std::string_view data) {
    Steps steps(data.size());
    const auto Extend = [&steps](Candidate& target, const Candidate& source, int cost, const Letters& letters) {
        steps.Extend(target, source, cost, letters);
    };
    const CodeTable& codebook = Codebook();
    std::array<Candidate, kStateCount> now;
    now[kUpper].cost = 0;
    int returnState = kUpper;  // where the current binary run goes back to
    size_t pos = 0;
    for (Unit unit = read_aztec_char(data, pos); unit.value >= 0; unit = read_aztec_char(data, pos)) {
        pos += static_cast<size_t>(unit.bytes);
        // 1. Leaving binary shift costs nothing.
        if (now[kBinary].cost < now[returnState].cost) {
            Extend(now[returnState], now[kBinary], now[kBinary].cost, kStateLetters[returnState]);
        }
        // 2. Latches, each improvement seen at once by the later pairs.
        returnState = ApplyLatches(steps, now, returnState);
        // 3. Every state that holds the unit encodes it.
        std::array<Candidate, kStateCount> next = now;
        for (int s = kUpper; s < kStateCount; ++s) {
            const Codes codes = codebook[s][unit.value];
            if (codes.count == 0 || now[s].cost >= kUnreachable) {
                next[s] = Candidate{};
                continue;
            }
            next[s].cost += codes.count * CodeBits(s);
            const int before = next[s].run;
            next[s].run += unit.bytes;
            if (s == kBinary && before < 32 && next[s].run >= 32) next[s].cost += 11;  // long length form
        }
        // 4. One-character shifts from the states that cannot hold the unit cheaper.
        const auto shift = [&](int s, int extra, const Letters& letter) {
            if (now[s].cost >= kUnreachable) return;
            const int cost = now[s].cost + extra;
            if (cost < next[s].cost) Extend(next[s], now[s], cost, letter);
        };
        if (codebook[kUpper][unit.value].count == 1) {
            shift(kLower, 10, kShiftToUpper);
            shift(kDigit, 9, kShiftToUpper);
        }
        if (codebook[kPunct][unit.value].count == 1) {
            shift(kUpper, 10, kShiftToPunct);
            shift(kLower, 10, kShiftToPunct);
            shift(kMixed, 10, kShiftToPunct);
            shift(kDigit, 9, kShiftToPunct);
        }
        // 5. The new costs become current.
        now = next;
        int best = kUpper;
        for (int s = kUpper; s < kStateCount; ++s) {
            if (now[s].length > kMaxPlanLength) return {};
            if (now[s].cost < now[best].cost) best = s;
        }
        if (now[best].cost >= kPlanBudgetBits) return {};
    }
    int best = kUpper;
    for (int s = kUpper; s < kStateCount; ++s)
        if (now[s].cost < now[best].cost) best = s;
    Plan plan;
    plan.text = steps.Text(now[best]) + std::to_string(now[best].run);
    plan.cost = now[best].cost;
    plan.ok = plan.text.size() <= static_cast<size_t>(kMaxPlanLength) && plan.cost < kPlanBudgetBits;
    return plan;
}

namespace {

// The latch code written for one plan letter from the current state.
int LatchCode(int from, char letter) {
    switch (letter) {
    case 'L': return 28;                                        // from Upper or Mixed
    case 'M': return 29;                                        // from Upper or Lower
    case 'U': return from == kMixed ? 29 : from == kPunct ? 31 : 14;  // Digit: 14
    case 'P': return 30;                                        // from Mixed
    case 'D': return 30;                                        // from Upper or Lower
    default: throw std::logic_error("not a latch letter");
    }
}

int StateOfLetter(char letter) {
    for (int s = kUpper; s < kStateCount; ++s)
        if (kLetters[s] == letter) return s;
    throw std::logic_error("not a state letter");
}

}  // namespace

void BitStream::Put(std::uint32_t value, int bits) {
    if (bits <= 0) return;
    const std::uint64_t v = value & ((std::uint64_t(1) << bits) - 1);
    const int offset = static_cast<int>(size_ % 64);
    if (offset == 0) words_.push_back(0);
    const int end = offset + bits;  // the value's end within the last word, from its top
    if (end <= 64) {
        words_.back() |= v << (64 - end);
    } else {
        words_.back() |= v >> (end - 64);
        words_.push_back(v << (128 - end));
    }
    size_ += static_cast<std::size_t>(bits);
}

std::uint32_t BitStream::Read(std::size_t at, int count) const {
    const std::size_t w = at / 64;
    const int offset = static_cast<int>(at % 64);
    std::uint64_t bits = w < words_.size() ? words_[w] << offset : 0;
    if (offset != 0 && w + 1 < words_.size()) bits |= words_[w + 1] >> (64 - offset);
    std::uint64_t value = bits >> (64 - count);
    if (at + static_cast<std::size_t>(count) > size_) {
        const int past = count - static_cast<int>(at < size_ ? size_ - at : 0);
        value |= (std::uint64_t(1) << past) - 1;
    }
    return static_cast<std::uint32_t>(value);
}

BitStream BuildBitStream(std::string_view data, const std::string& plan) {
    BitStream out;
    int state = kUpper;
    size_t pos = 0;
    size_t i = 0;
    const auto readNumber = [&]() {
        int n = 0;
        while (i < plan.size() && plan[i] >= '0' && plan[i] <= '9') n = n * 10 + (plan[i++] - '0');
        return n;
    };
    const auto writeUnit = [&](int s, const Unit& unit) {
        const Codes codes = CodesOf(s, unit.value);
        if (codes.count == 0) throw std::logic_error("plan writes a unit its state cannot hold");
        out.Put(codes.first, CodeBits(s));
        if (codes.count == 2) out.Put(codes.second, CodeBits(s));
    };
    while (i < plan.size()) {
        const char c = plan[i];
        if (c >= '0' && c <= '9') {
            int remaining = readNumber();
            while (remaining > 0) {
                const Unit unit = read_aztec_char(data, pos);
                writeUnit(state, unit);
                pos += static_cast<size_t>(unit.bytes);
                remaining -= unit.bytes;
            }
            continue;
        }
        ++i;
        if (c == 'u' || c == 'p') {
            const Unit unit = read_aztec_char(data, pos);
            if (c == 'u') out.Put(state == kDigit ? 15 : 28, CodeBits(state));
            else out.Put(0, CodeBits(state));
            writeUnit(c == 'u' ? kUpper : kPunct, unit);
            pos += static_cast<size_t>(unit.bytes);
        } else if (c == 'B') {
            out.Put(31, 5);
            const int n = readNumber();
            if (n <= 31) {
                out.Put(n, 5);
            } else {
                out.Put(0, 5);
                out.Put(n - 31, 11);
            }
            int remaining = n;
            while (remaining > 0) {
                const Unit unit = read_aztec_char(data, pos);
                writeUnit(kBinary, unit);
                pos += static_cast<size_t>(unit.bytes);
                remaining -= unit.bytes;
            }
            // The letter after the run names the state the run returns to.
            if (i < plan.size() && !(plan[i] >= '0' && plan[i] <= '9')) state = StateOfLetter(plan[i++]);
        } else {
            out.Put(LatchCode(state, c), CodeBits(state));
            state = StateOfLetter(c);
        }
    }
    return out;
}

std::vector<int> PackCodewords(const BitStream& bits, int wordSize) {
    std::vector<int> words;
    words.reserve(bits.size() / static_cast<std::size_t>(wordSize - 1) + 1);
    const int n = static_cast<int>(bits.size());
    const int mask = (1 << wordSize) - 2;  // every bit but the last
    for (int i = 0; i < n; i += wordSize) {
        const int word = static_cast<int>(bits.Read(static_cast<std::size_t>(i), wordSize));
        if ((word & mask) == mask) {
            words.push_back(word & mask);  // all ones: end in 0, push the last bit on
            --i;
        } else if ((word & mask) == 0) {
            words.push_back(word | 1);     // all zeros: end in 1
            --i;
        } else {
            words.push_back(word);
        }
    }
    return words;
}

std::vector<int> build_aztec_stream(std::string_view data, const std::string& plan, int wordSize) {
    return PackCodewords(BuildBitStream(data, plan), wordSize);
}

int RequiredBits(int cost) {
    const float bits = static_cast<float>(cost + 18);
    return static_cast<int>(static_cast<double>(bits) / 0.77);
}

int WordSizeForLayers(int layers) {
    if (layers <= 2) return 6;
    if (layers <= 8) return 8;
    if (layers <= 22) return 10;
    return 12;
}

std::vector<int> aztec_reed_solomon(const std::vector<int>& data, int checkCount, int wordSize) {
    // Each field's tables are built once.
    static const GaloisField gf16(4, 0x13);      // x^4 + x + 1
    static const GaloisField gf64(6, 0x43);      // x^6 + x + 1
    static const GaloisField gf256(8, 0x12d);    // x^8 + x^5 + x^3 + x^2 + 1
    static const GaloisField gf1024(10, 0x409);  // x^10 + x^3 + 1
    static const GaloisField gf4096(12, 0x1069); // x^12 + x^6 + x^5 + x^3 + 1
    switch (wordSize) {
    case 4: return ReedSolomonCheckWords(gf16, data, checkCount, 1);
    case 6: return ReedSolomonCheckWords(gf64, data, checkCount, 1);
    case 8: return ReedSolomonCheckWords(gf256, data, checkCount, 1);
    case 10: return ReedSolomonCheckWords(gf1024, data, checkCount, 1);
    case 12: return ReedSolomonCheckWords(gf4096, data, checkCount, 1);
    default: throw std::invalid_argument("no Aztec field of that word size");
    }
}

}  // namespace barcodes::aztec
