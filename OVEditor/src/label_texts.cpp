/*
 * Loads the tables that map label text numbers and barcode error numbers to string ids or fixed
 * wording from a line-based text file. Read parses the file line by line into a fresh object, Text
 * and BarcodeError look numbers up in it, and Tables keeps one loaded copy for the program,
 * reading again only when the file's path changes.
 */
#include "oveditor/label_texts.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "app/module_chain.h"

namespace oveditor {

namespace {

// The whole word must be a number: "12x" stops from_chars early and an empty or overflowing word
// sets an error, and both give nullopt.
std::optional<int> Number(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The text between the first and the last double quote of the rest of a line.
std::optional<std::string> Quoted(const std::string& rest) {
    const auto first = rest.find('"');
    const auto last = rest.rfind('"');
    // A lone quote makes both searches meet at one place and counts as no text, while "" passes
    // and yields an empty string.
    if (first == std::string::npos || last == first) return std::nullopt;
    return rest.substr(first + 1, last - first - 1);
}

}  // namespace

LabelTexts LabelTexts::Read(const std::filesystem::path& file, std::vector<std::string>* problems) {
    LabelTexts tables;
    std::ifstream in(file);
    const auto complain = [&](int line, const std::string& why) {
        if (problems) problems->push_back(file.filename().string() + ":" + std::to_string(line) + ": " + why);
    };
    if (!in) {
        complain(0, "cannot be read");
        return tables;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, key, value;
        words >> kind >> key;
        std::getline(words, value);
        const auto id = Number(key);
        if (!id) {
            complain(number, "no number");
            continue;
        }
        if (kind == "fixed") {
            const auto text = Quoted(value);
            if (!text) {
                complain(number, "no quoted text");
                continue;
            }
            // String id 0 marks fixed wording; the check further down rejects ids below 1, so the
            // two can't be confused. A later line with the same number replaces the earlier one.
            tables.texts_[*id] = {0, app::FromUtf8(*text)};
            continue;
        }
        std::istringstream rest(value);
        std::string word;
        rest >> word;
        const auto stringId = Number(word);
        if (!stringId || *stringId <= 0) {
            complain(number, "no string id");
            continue;
        }
        if (kind == "text")
            tables.texts_[*id] = {unsigned(*stringId), {}};
        else if (kind == "barcode")
            tables.barcodeErrors_[*id] = unsigned(*stringId);
        else
            complain(number, "unknown kind \"" + kind + "\"");
    }
    return tables;
}

std::optional<LabelText> LabelTexts::Text(int number) const {
    const auto found = texts_.find(number);
    if (found == texts_.end()) return std::nullopt;
    return found->second;
}

std::optional<unsigned> LabelTexts::BarcodeError(int error) const {
    const auto found = barcodeErrors_.find(error);
    if (found == barcodeErrors_.end()) return std::nullopt;
    return found->second;
}

std::filesystem::path LabelTextsFile() { return app::ResourceRoot() / "OVEditor" / "label-texts.txt"; }

const LabelTexts& Tables() {
    // Read again when the resource folder moved (each test has its own).
    static std::filesystem::path readFrom;
    static LabelTexts tables;
    // Only the path is compared, so edits to the same file stay unseen, and a missing file leaves
    // empty tables that are not retried.
    if (const auto file = LabelTextsFile(); file != readFrom) {
        tables = LabelTexts::Read(file);
        readFrom = file;
    }
    return tables;
}

}  // namespace oveditor
