// qpx-sample: writes a small QPX print job (a framed label with a line of
// block letters) for trying the printer: send it to the printer's TCP port
// and the printed page appears as a PNG picture under the device root.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "launcher/qpx_sample.h"

namespace {

constexpr char kUsage[] =
    "usage: qpx-sample [--text TEXT] [--pages N] [FILE]\n"
    "  Writes a QPX print job to FILE: N labels (default 1), 4 x 0.8 inches at\n"
    "  300 dpi, each with a frame and TEXT in block letters (default \"HELLO FROM\n"
    "  QPX\"; capital letters A-Z, digits, blank, - and .). With --pages each\n"
    "  label's text ends with its page number (\"TEXT 1\", \"TEXT 2\", ...). Long\n"
    "  text is drawn smaller; text too long for the label is refused. Without\n"
    "  FILE the job goes to standard output when that is not a terminal.\n"
    "  Print it with, for example: cat FILE > /dev/tcp/127.0.0.1/9100\n";

// Gives back 2, so main can print the problem and end in one statement; a job that cannot be
// written ends with 1 instead.
int UsageError(const std::string& problem) {
    std::cerr << "qpx-sample: " << problem << "\n" << kUsage;
    return 2;
}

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
        // A value option is taken here only when another argument follows. As the last word,
        // "--text" or "--pages" drops through to the branch that reports the missing value.
        if (arg == "--text" && i + 1 < argc) {
            text = argv[++i];
        } else if (arg == "--pages" && i + 1 < argc) {
            try {
                pages = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                // A word that is no number and a number too large for int both throw; the 0 set
                // here makes the range check below refuse them.
                pages = 0;
            }
            if (pages < 1 || pages > 1000) return UsageError("--pages needs a number from 1 to 1000");
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            // Only the first bare word becomes the file; a second one ends as an unknown argument.
            file = arg;
        } else if (arg == "--text" || arg == "--pages") {
            return UsageError(std::string(arg) + " needs a value");
        } else {
            return UsageError("unknown argument '" + std::string(arg) + "'");
        }
    }
    // Checked before drawing, since TextLabel prints such characters as blanks without reporting
    // them.
    if (const std::string undrawable = qpxsample::UndrawableCharacters(text); !undrawable.empty())
        return UsageError("cannot draw \"" + undrawable + "\" (only capital letters A-Z, digits, blank, - and .)");
    // Counts pages from 0 but prints from 1: with three pages, page 0 reads "TEXT 1" and page 2
    // "TEXT 3". The last page has the most digits, so with 12 pages "TEXT 12" sets the scale for
    // "TEXT 1" too.
    auto labelText = [&](int page) { return pages == 1 ? text : text + " " + std::to_string(page + 1); };
    // One size for every label: the one at which the longest text fits.
    const std::uint32_t scale = qpxsample::FittingScale(labelText(pages - 1));
    if (scale == 0) return UsageError("the text is too long for the label");
    // A job holds raw control bytes, so it goes to standard output only when that is a pipe or a
    // file.
    if (file.empty() && ::isatty(STDOUT_FILENO))
        return UsageError("name a FILE, or send the job on with a pipe or a redirection");
    std::vector<qpxsample::Page> labels;
    for (int p = 0; p < pages; ++p) labels.push_back(qpxsample::TextLabel(labelText(p), 1200, 240, scale));
    const std::string job = qpxsample::Job(labels);
    if (file.empty()) {
        std::cout.write(job.data(), static_cast<std::streamsize>(job.size()));
        return std::cout.good() ? 0 : 1;
    }
    // Replaces a file that is already there.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(job.data(), static_cast<std::streamsize>(job.size()));
    if (!out.good()) {
        std::cerr << "qpx-sample: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
