#include "renderbase/font_size_table.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/cwnd.h"
#include "app/messages.h"
#include "platform/device_root.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnitsPerInch = 1000;  // the label model's logical units
constexpr int kPointsPerInch = 72;
constexpr char kTableHeader[] = "font size table 1";
// The characters whose advances give the average width.
constexpr char kAverageOf[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

std::optional<fs::path> HostPath(const CString& devicePath) {
    try {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.Str()));
    } catch (const platform::DevicePathError&) {
        return std::nullopt;  // a path leaving the device root names nothing
    }
}

// The face of a font file, with its library (the face goes first).
struct OpenFace {
    Library library;
    Face face;
};

std::optional<OpenFace> Open(const fs::path& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    OpenFace open{Library(library), nullptr};
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return std::nullopt;
    open.face.reset(face);
    return open;
}

CString FamilyOf(const fs::path& file) {
    const std::optional<OpenFace> open = Open(file);
    if (!open || !open->face->family_name) return CString();
    return app::FromUtf8(open->face->family_name);
}

// Whether every table a TrueType or OpenType file lists lies inside it.
// The font library reads a table when it needs it, so a file cut short
// opens and fails later, where its text is drawn. A collection is taken
// as the library finds it.
bool TablesInside(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    unsigned char head[12] = {};
    if (error || !in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    auto number = [](const unsigned char* at, int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
        return value;
    };
    if (std::equal(head, head + 4, "ttcf")) return true;
    for (std::uint32_t table = 0, tables = number(head + 4, 2); table < tables; ++table) {
        unsigned char entry[16];
        if (!in.read(reinterpret_cast<char*>(entry), sizeof entry)) return false;
        if (std::uintmax_t(number(entry + 8, 4)) + number(entry + 12, 4) > size) return false;
    }
    return true;
}

int ToThousandths(FT_Pos sixtyFourths) {
    // Sizes are set at 1000 dots per inch: a dot is a thousandth of an inch.
    return static_cast<int>((sixtyFourths + 32) / 64);
}

std::optional<CFontSizeTable::Row> Measure(FT_Face face, int pointSize) {
    if (FT_Set_Char_Size(face, 0, pointSize * 64, kUnitsPerInch, kUnitsPerInch) != 0) return std::nullopt;
    CFontSizeTable::Row row;
    row.pointSize = pointSize;
    row.ascent = ToThousandths(face->size->metrics.ascender);
    row.descent = ToThousandths(-face->size->metrics.descender);
    row.height = ToThousandths(face->size->metrics.height);
    FT_Pos total = 0;
    int counted = 0;
    for (const char* c = kAverageOf; *c; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        total += face->glyph->advance.x;
        ++counted;
    }
    row.averageWidth = counted ? ToThousandths(total / counted) : pointSize * kUnitsPerInch / kPointsPerInch / 2;
    return row;
}

}  // namespace

CString CFontSizeTable::GetFontNameFromFile(const CString& path) {
    const std::optional<fs::path> file = HostPath(path);
    return file ? FamilyOf(*file) : CString();
}

bool CFontSizeTable::FontFileIsReadable(const CString& path) {
    const std::optional<fs::path> file = HostPath(path);
    const std::optional<OpenFace> open = file ? Open(*file) : std::nullopt;
    return open && open->face->family_name && TablesInside(*file);
}

CString CFontSizeTable::TableNameFromFontPathName(const CString& path) {
    std::u16string text = path.Str();
    const std::size_t slash = text.find_last_of(u"\\/");
    const std::size_t dot = text.rfind(u'.');
    if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) text.resize(dot);
    return CString(text + u".fsz");
}

std::optional<std::vector<CFontSizeTable::Row>> CFontSizeTable::ReadTable(const CString& tablePath) {
    const std::optional<fs::path> file = HostPath(tablePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file);
    std::string line;
    if (!std::getline(in, line) || line != kTableHeader) return std::nullopt;
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        if (!(fields >> row.pointSize >> row.ascent >> row.descent >> row.height >> row.averageWidth)) return std::nullopt;
        rows.push_back(row);
    }
    if (rows.size() != static_cast<std::size_t>(kLastPointSize - kFirstPointSize + 1)) return std::nullopt;
    return rows;
}

void CFontSizeTable::FontFolders(std::vector<CString> folders) {
    std::lock_guard hold(lock_);
    folders_ = std::move(folders);
}

void CFontSizeTable::FaceName(const CString& name) {
    std::lock_guard hold(lock_);
    face_ = name;
}

CString CFontSizeTable::FaceName() const {
    std::lock_guard hold(lock_);
    return face_;
}

CString CFontSizeTable::FontPath() const {
    std::vector<CString> folders;
    CString face;
    {
        std::lock_guard hold(lock_);
        folders = folders_;
        face = face_;
    }
    if (face.IsEmpty()) return CString();
    for (const CString& folder : folders) {
        const std::optional<fs::path> host = HostPath(folder);
        std::error_code error;
        if (!host || !fs::is_directory(*host, error)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(*host, error))
            if (entry.is_regular_file(error)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());  // the same answer whatever the folder's order
        for (const fs::path& file : files) {
            const std::string extension = file.extension().string();
            if (extension == ".fsz") continue;
            if (FamilyOf(file).CompareNoCase(face.Str().c_str()) != 0) continue;
            std::u16string path = folder.Str();
            if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
            return CString(path + app::Utf8ToUtf16(file.filename().string()));
        }
    }
    return CString();
}

BOOL CFontSizeTable::TableFileExists() const {
    const CString font = FontPath();
    if (font.IsEmpty()) return FALSE;
    return ReadTable(TableNameFromFontPathName(font)).has_value() ? TRUE : FALSE;
}

void CFontSizeTable::ProgressMessage(UINT message, CWnd* window) {
    std::lock_guard hold(lock_);
    message_ = message;
    window_ = window ? window->m_hWnd : nullptr;
}

void CFontSizeTable::Post(WPARAM value) const {
    UINT message;
    HWND window;
    {
        std::lock_guard hold(lock_);
        message = message_;
        window = window_;
    }
    if (window) ::PostMessage(window, message, value, 0);
}

BOOL CFontSizeTable::GenerateTable(bool report) {
    struct Done {
        const CFontSizeTable* table;
        bool report;
        ~Done() {
            if (report) table->Post(kProgressDone);  // whatever happened, the waiting window hears the end
        }
    } done{this, report};
    const CString font = FontPath();
    const std::optional<fs::path> fontFile = font.IsEmpty() ? std::nullopt : HostPath(font);
    const std::optional<fs::path> tableFile = HostPath(TableNameFromFontPathName(font));
    if (!fontFile || !tableFile) return FALSE;
    std::optional<OpenFace> open = Open(*fontFile);
    if (!open) return FALSE;

    std::ostringstream text;
    text << kTableHeader << '\n';
    const int sizes = kLastPointSize - kFirstPointSize + 1;
    int lastPercent = -1;
    for (int size = kFirstPointSize; size <= kLastPointSize; ++size) {
        const std::optional<Row> row = Measure(open->face.get(), size);
        if (!row) return FALSE;
        text << row->pointSize << ' ' << row->ascent << ' ' << row->descent << ' ' << row->height << ' '
             << row->averageWidth << '\n';
        const int percent = (size - kFirstPointSize + 1) * 100 / sizes;
        if (report && percent != lastPercent) Post(static_cast<WPARAM>(percent));
        lastPercent = percent;
    }
    fs::path partial = *tableFile;
    partial += ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) return FALSE;
    }
    std::error_code error;
    fs::rename(partial, *tableFile, error);
    if (error) fs::remove(partial, error);
    return error ? FALSE : TRUE;
}
