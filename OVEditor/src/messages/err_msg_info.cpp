/*
 * Answers what to show for a printer's error number: text ids, icon, button mode and animation
 * frames. Load parses the catalogue file once, on the first call of Data, and a CErrMsgInfo then
 * holds only a pointer into that shared constant data. ForPrinterType picks the catalogue, Find
 * searches it, and Default gives the values for numbers without an entry.
 */
#include "oveditor/err_msg_info.h"

#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/module_chain.h"
#include "oveditor/oveditor_module.h"

namespace {

constexpr const char* kCatalogueFile = "error-catalogues.tsv";

// Every catalogue's rows and frame runs, read once per process. The frame
// lists are complete before any entry points into them.
struct Catalogues {
    ErrMsgDefault fallback;
    std::map<std::string, std::vector<ErrMsgEntry>> entries;
    std::map<std::string, std::map<std::string, std::vector<UINT>>> frames;
};

// The whole text must be a number: "12x", an empty text and a value too large for a long all give
// nothing.
std::optional<long> Number(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The lines of the file split at blanks, comments and empty lines left out.
std::vector<std::vector<std::string>> ReadRows() {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(app::ResourceRoot() / oveditor::kModuleName / kCatalogueFile);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;) row.push_back(word);
        if (!row.empty() && row[0][0] != '#') rows.push_back(std::move(row));
    }
    return rows;
}

// A row's numbers from `first` on; nothing when any is not a number.
std::optional<std::vector<long>> Numbers(const std::vector<std::string>& row, std::size_t first) {
    std::vector<long> values;
    for (std::size_t i = first; i < row.size(); ++i) {
        const auto value = Number(row[i]);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

Catalogues Load() {
    Catalogues data;
    const auto rows = ReadRows();
    for (const auto& row : rows) {
        if (row[0] == "frames" && row.size() == 4) data.frames[row[1]][row[2]] = oveditor::ExpandFrameRuns(row[3]);
        if (row[0] == "default" && row.size() == 6) {
            if (const auto v = Numbers(row, 1))
                data.fallback = {UINT((*v)[0]), UINT((*v)[1]), UINT((*v)[2]), int((*v)[3]), int((*v)[4])};
        }
    }
    // A second pass lets an entry stand above its frames row in the file. The frame pointers taken
    // here survive the return of data, since moving a std::map keeps its nodes.
    for (const auto& row : rows) {
        if (row[0] != "entry" || row.size() != 10) continue;
        // The last word names a frame run and is no number, so it is cut off first; words 2 to 8,
        // counted from 0, then give the seven values used below.
        std::vector<std::string> numbers(row.begin(), row.end() - 1);
        const auto v = Numbers(numbers, 2);
        if (!v) continue;
        ErrMsgEntry entry{int((*v)[0]), int((*v)[1]), (*v)[2] != 0, int((*v)[3]), UINT((*v)[4]), UINT((*v)[5]),
                          UINT((*v)[6])};
        const auto& runs = data.frames[row[1]];
        if (const auto run = runs.find(row[9]); run != runs.end() && !run->second.empty()) {
            entry.frames = run->second.data();
            entry.frameCount = UINT(run->second.size());
        }
        data.entries[row[1]].push_back(entry);
    }
    return data;
}

const Catalogues& Data() {
    static const Catalogues data = Load();
    return data;
}

}  // namespace

// Runs may count down: "5-7,3,9-8" becomes 5, 6, 7, 3, 9, 8. One bad piece discards the whole
// list, so no partial animation comes back.
std::vector<UINT> oveditor::ExpandFrameRuns(const std::string& text) {
    std::vector<UINT> ids;
    // std::getline yields no empty piece after a final comma, so that case is refused here; an
    // empty piece elsewhere fails in Number.
    if (text.empty() || text.back() == ',') return ids;
    std::istringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece, ',');) {
        const auto dash = piece.find('-');
        const auto from = Number(piece.substr(0, dash));
        const auto to = dash == std::string::npos ? from : Number(piece.substr(dash + 1));
        if (!from || !to || *from < 0 || *to < 0) return {};
        const long step = *to >= *from ? 1 : -1;
        for (long id = *from;; id += step) {
            ids.push_back(UINT(id));
            if (id == *to) break;
        }
    }
    return ids;
}

CErrMsgInfo::CErrMsgInfo(const std::string& catalogue) {
    const auto& entries = Data().entries;
    if (const auto found = entries.find(catalogue); found != entries.end()) {
        m_nEntries = int(found->second.size());
        m_pEntries = found->second.data();
    }
}

// With duplicate numbers the row that stands first in the file wins.
const ErrMsgEntry* CErrMsgInfo::Find(int errorNumber) const {
    for (int i = 0; i < m_nEntries; ++i)
        if (m_pEntries[i].errorNumber == errorNumber) return &m_pEntries[i];
    return nullptr;
}

// Any other type, including the 0 the error dialog passes when there is no printer, gets the Orvia
// catalogue.
std::unique_ptr<CErrMsgInfo> CErrMsgInfo::ForPrinterType(int printerType) {
    if (printerType == 58) return std::make_unique<CDunloErrMsgInfo>();
    if (printerType == 60 || printerType == 61) return std::make_unique<CTarvikErrMsgInfo>();
    return std::make_unique<COrviaErrMsgInfo>();
}

const ErrMsgDefault& CErrMsgInfo::Default() { return Data().fallback; }
