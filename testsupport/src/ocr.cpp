#include "testsupport/ocr.h"

#include <cctype>
#include <chrono>
#include <sstream>
#include <tuple>

#include "testsupport/child_process.h"

namespace testsupport {

namespace {

// The picture tesseract is given: a screen picture's (part) enlarged beside
// it; empty when that fails.
std::filesystem::path PictureToRead(const std::filesystem::path& picture, const OcrOptions& options) {
    if (!options.screen) return picture;
    const auto large =
        picture.parent_path() / (picture.stem().string() + (options.crop.empty() ? "-large.png" : "-part-large.png"));
    std::vector<std::string> args{picture.string()};
    if (!options.crop.empty()) {
        args.insert(args.end(), {"-crop", options.crop, "+repage"});
        // Coloured ink dark and the rest light: a pixel's saturation is how
        // far it is from grey, black and white.
        if (options.colouredType)
            args.insert(args.end(), {"-colorspace", "HSB", "-channel", "G", "-separate", "+channel", "-negate"});
        else
            args.insert(args.end(), {"-colorspace", "Gray"});
        if (!options.darkType && !options.colouredType) args.push_back("-negate");
    }
    args.insert(args.end(), {"-resize", "300%"});
    // Made black on white once enlarged, so that the letters' slanted
    // strokes keep their smoothed edges (a "V" stays a "V").
    if (!options.crop.empty()) args.insert(args.end(), {"-threshold", options.shaded ? "30%" : "60%"});
    args.push_back(large.string());
    ChildProcess resize("/usr/bin/convert", args);
    return resize.Wait() == 0 ? large : std::filesystem::path();
}

}  // namespace

std::vector<OcrWord> ReadWords(const std::filesystem::path& picture, const OcrOptions& options) {
    const std::filesystem::path read = PictureToRead(picture, options);
    if (read.empty()) return {};
    std::vector<std::string> args{read.string(), "stdout", "-l", options.language};
    if (options.oneBlock) args.insert(args.end(), {"--psm", "6"});
    args.push_back("tsv");
    // One thread: tesseract's threads spin for long on a busy machine.
    ChildProcess ocr("/usr/bin/tesseract", args, {{"OMP_THREAD_LIMIT", "1"}}, ErrorStream::Apart);
    ocr.Wait(std::chrono::minutes(2));
    // Its tab-separated report: level 5 rows are words, each with its
    // block, paragraph and line, its box and its text.
    std::vector<OcrWord> words;
    std::tuple<int, int, int> lastLine{-1, -1, -1};
    int line = -1;
    std::istringstream rows(ocr.Output());
    for (std::string row; std::getline(rows, row);) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() < 12 || fields[0] != "5") continue;
        std::string text = fields[11];
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        if (text.empty()) continue;
        const std::tuple<int, int, int> thisLine{std::stoi(fields[2]), std::stoi(fields[3]), std::stoi(fields[4])};
        if (thisLine != lastLine) ++line;
        lastLine = thisLine;
        const int left = std::stoi(fields[6]), top = std::stoi(fields[7]);
        words.push_back({text, left, top, left + std::stoi(fields[8]), top + std::stoi(fields[9]), line});
    }
    return words;
}

std::string Joined(const std::vector<OcrWord>& words) {
    std::string joined;
    for (const OcrWord& word : words) joined += (joined.empty() ? "" : " ") + word.text;
    return joined;
}

std::string ReadText(const std::filesystem::path& picture, const OcrOptions& options) {
    std::string text;
    int line = 0;
    for (const OcrWord& word : ReadWords(picture, options)) {
        if (!text.empty()) text += word.line != line ? "\n" : " ";
        text += word.text;
        line = word.line;
    }
    return text;
}

}  // namespace testsupport
