/*
 * Parses a comma-separated colour file once, at construction, into three tables and answers every
 * count and index query from them. The default constructor picks the shipped path and the current
 * printer's type and delegates to the other constructor, which runs the parser. The tables do not
 * change afterwards, so a different printer type shows only in a newly made object. The three
 * getters share one bounds check and differ in the table they hand to it.
 */
#include "inkbase/vprint_interface.h"

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"

namespace inkbase {

namespace {

constexpr char kColourFile[] = "colors.csv";

// Succeeds only when the whole text is one number: from_chars skips no spaces and takes no plus
// sign, so "12 ", "+5" and an empty field all fail.
bool ReadInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The pointer leads into the caller's tables and is null for an unknown kind; the match is exact,
// including case.
std::vector<NamedColour>* TableOf(ColourTables& tables, std::string_view kind) {
    if (kind == "spot") return &tables.spot;
    if (kind == "process") return &tables.process;
    if (kind == "blended") return &tables.blended;
    return nullptr;
}

}  // namespace

ColourTables ReadColourTables(const std::filesystem::path& file, int printerType) {
    ColourTables tables;
    // A file that cannot be opened makes the first getline fail, so the caller gets empty tables
    // and no error.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only; without this a file with CRLF line ends would leave
        // a carriage return at the end of each name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        // type,kind,red,green,blue,name (the name may hold commas)
        std::vector<std::string_view> fields;
        // The fields and the rest are views into the line, valid only until the next getline; the
        // name is converted before that.
        std::string_view rest = line;
        for (int i = 0; i < 5; ++i) {
            const std::size_t comma = rest.find(',');
            if (comma == std::string_view::npos) break;
            fields.push_back(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        // "7,spot,1,2" yields three fields with "2" left over and is dropped here, as is a line
        // whose name is empty.
        if (fields.size() != 5 || rest.empty()) continue;
        int type = 0, red = 0, green = 0, blue = 0;
        if (!ReadInt(fields[0], type) || type != printerType) continue;
        std::vector<NamedColour>* table = TableOf(tables, fields[1]);
        if (!table || !ReadInt(fields[2], red) || !ReadInt(fields[3], green) || !ReadInt(fields[4], blue)) continue;
        // Must precede the casts to BYTE, which would turn 300 into 44 and accept a wrong colour.
        if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) continue;
        table->push_back({app::FromUtf8(rest), RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue))});
    }
    return tables;
}

std::filesystem::path ShippedColourFile() { return app::ResourceRoot() / "Inkbase" / kColourFile; }

}  // namespace inkbase

namespace {

int ProgramPrinterType() {
    CEPrinter* printer = GetCEPrinterObject();
    // Type 0 stands for no printer, so the colour file must list nothing under 0.
    return printer ? static_cast<int>(printer->GetPrinterType()) : 0;
}

}  // namespace

VPrintInterface::VPrintInterface() : VPrintInterface(inkbase::ShippedColourFile(), ProgramPrinterType()) {}

VPrintInterface::VPrintInterface(const std::filesystem::path& colourFile, int printerType)
    : tables_(inkbase::ReadColourTables(colourFile, printerType)) {}

BOOL VPrintInterface::Entry(const std::vector<inkbase::NamedColour>& table, int index, CString& name, CString& unused,
                            COLORREF& colour) {
    // Checked before the first output is written; a table of four takes 0 to 3, and an empty one
    // refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return FALSE;
    name = table[static_cast<std::size_t>(index)].name;
    unused = CString();
    colour = table[static_cast<std::size_t>(index)].colour;
    return TRUE;
}

int VPrintInterface::GetSpotColorInfoCount() const { return static_cast<int>(tables_.spot.size()); }
BOOL VPrintInterface::GetSpotColorInfo(int index, CString& name, CString& unused, COLORREF& colour) const {
    return Entry(tables_.spot, index, name, unused, colour);
}
int VPrintInterface::GetProcessColorInfoCount() const { return static_cast<int>(tables_.process.size()); }
BOOL VPrintInterface::GetProcessColorInfo(int index, CString& name, CString& unused, COLORREF& colour) const {
    return Entry(tables_.process, index, name, unused, colour);
}
int VPrintInterface::GetBlendedColorInfoCount() const { return static_cast<int>(tables_.blended.size()); }
BOOL VPrintInterface::GetBlendedColorInfo(int index, CString& name, CString& unused, COLORREF& colour) const {
    return Entry(tables_.blended, index, name, unused, colour);
}
