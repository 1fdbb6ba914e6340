#include "platform/whole_file.h"

#include <fstream>

namespace fs = std::filesystem;

namespace platform {

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string* why, std::uintmax_t most) {
    const auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return fail("the file cannot be read");
    const std::uintmax_t size = fs::file_size(path, error);
    const auto tooLarge = [&](std::uintmax_t held) {
        return fail("the file is " + std::to_string(held) + " bytes, more than the " + std::to_string(most) +
                    " a file read whole may hold");
    };
    if (!error && size > most) return tooLarge(size);
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("the file cannot be read");
    // Read in pieces to the end, should the file have grown since.
    std::string read;
    if (!error) read.reserve(std::size_t(size));
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        read.append(piece, std::size_t(in.gcount()));
        if (read.size() > most) return tooLarge(read.size());
    }
    if (in.bad()) return fail("the file cannot be read");
    bytes = std::move(read);
    return true;
}

}  // namespace platform
