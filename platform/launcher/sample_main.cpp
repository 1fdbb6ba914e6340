// qpx-sample: writes a small QPX print job (a framed label with a line of
// block letters) for trying the printer: send it to the printer's TCP port
// and the printed page appears as a PNG picture under the device root.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "launcher/qpx_sample.h"

namespace {

constexpr char kUsage[] =
    "usage: qpx-sample [--text TEXT] [--pages N] [FILE]\n"
    "  Writes a QPX print job to FILE (default: standard output): N labels\n"
    "  (default 1), 4 x 0.8 inches at 300 dpi, each with a frame and TEXT in\n"
    "  block letters (default \"HELLO FROM QPX\"; letters, digits, blank, - and .).\n"
    "  Print it with, for example: cat FILE > /dev/tcp/127.0.0.1/9100\n";

}  // namespace

int main(int argc, char** argv) {
    std::string text = "HELLO FROM QPX";
    std::string file;
    int pages = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--text" && i + 1 < argc) {
            text = argv[++i];
        } else if (arg == "--pages" && i + 1 < argc) {
            try {
                pages = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                pages = 0;
            }
            if (pages < 1 || pages > 1000) {
                std::cerr << "qpx-sample: --pages needs a number from 1 to 1000\n" << kUsage;
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            std::cerr << "qpx-sample: unknown argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    std::vector<qpxsample::Page> labels;
    for (int p = 0; p < pages; ++p)
        labels.push_back(qpxsample::TextLabel(pages == 1 ? text : text + " " + std::to_string(p + 1)));
    const std::string job = qpxsample::Job(labels);
    if (file.empty()) {
        std::cout.write(job.data(), static_cast<std::streamsize>(job.size()));
        return std::cout.good() ? 0 : 1;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(job.data(), static_cast<std::streamsize>(job.size()));
    if (!out.good()) {
        std::cerr << "qpx-sample: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
