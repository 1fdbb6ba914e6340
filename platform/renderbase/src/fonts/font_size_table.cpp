/*
 * Finds the file of a font family in a list of device folders, measures it with FreeType at each
 * point size of a fixed range and stores the results as a text table beside the font, with the
 * extension .fsz. Device paths go through HostPath before the disk is touched. FontPath searches
 * with the folders and face name set earlier; TableFileExists reads the table back in full to test
 * it, and GenerateTable writes it while posting percentages to a window. One lock guards the
 * folders, face name, message and window, and is not held during disk work.
 */
#include "renderbase/font_size_table.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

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
    // Stands before the face because members are destroyed in reverse order. Freeing the library
    // also frees its faces, so the face's deleter would otherwise work on freed memory.
    Library library;
    Face face;
};

std::optional<OpenFace> Open(const fs::path& file, FT_Long index = 0) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    OpenFace open{Library(library), nullptr};
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) return std::nullopt;
    open.face.reset(face);
    return open;
}

// A file that is not a font gives an empty name, which FontPath never matches because it gives up
// early on an empty face name.
CString FamilyOf(const fs::path& file) {
    const std::optional<OpenFace> open = Open(file);
    if (!open || !open->face->family_name) return CString();
    return app::FromUtf8(open->face->family_name);
}

std::uint32_t BigEndian(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

// Whether every table the font directory at `offset` lists lies inside the
// file. The font library reads a table when it needs it, so a file cut
// short opens and fails later, where its text is drawn.
bool TablesInside(std::ifstream& in, std::uintmax_t offset, std::uintmax_t size) {
    unsigned char head[12] = {};
    if (!in.seekg(std::streamoff(offset)) || !in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    // Bytes 4 and 5 hold the number of tables. Each 16-byte entry that follows has the table's
    // offset at byte 8 and its length at byte 12.
    for (std::uint32_t table = 0, tables = BigEndian(head + 4, 2); table < tables; ++table) {
        unsigned char entry[16];
        if (!in.read(reinterpret_cast<char*>(entry), sizeof entry)) return false;
        // The sum is made in the wider type because 32 bits could wrap: offset 0xFFFFFFF0 plus
        // length 0x20 would come out as 0x10 and pass.
        if (std::uintmax_t(BigEndian(entry + 8, 4)) + BigEndian(entry + 12, 4) > size) return false;
    }
    return true;
}

// The same for a single font and for each font of a collection ("ttcf":
// a count, then where each font's directory starts).
bool TablesInside(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    unsigned char head[12] = {};
    if (error || !in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (!std::equal(head, head + 4, "ttcf")) return TablesInside(in, 0, size);
    const std::uint32_t fonts = BigEndian(head + 8, 4);
    // Checked before the vector is made, so a false count cannot ask for more offsets than the
    // file has room for: 12 bytes of header and 4 for each font.
    if (fonts == 0 || std::uintmax_t(fonts) * 4 + 12 > size) return false;
    std::vector<std::uint32_t> offsets(fonts);
    for (std::uint32_t& offset : offsets) {
        unsigned char at[4];
        if (!in.read(reinterpret_cast<char*>(at), sizeof at)) return false;
        offset = BigEndian(at, 4);
    }
    // Runs after all offsets are read, since each check moves the stream. Table offsets in a
    // collection count from the start of the file, so the whole size is the limit for each font.
    return std::all_of(offsets.begin(), offsets.end(),
                       [&](std::uint32_t offset) { return TablesInside(in, offset, size); });
}

// Whether the face draws its characters: a few it maps are loaded, and one
// with ink must have an outline or a picture. A font whose glyph or profile
// table is empty opens, names its family and maps its characters, yet every
// glyph comes back blank, so text set in it would vanish.
bool DrawsCharacters(FT_Face face) {
    constexpr int kSampled = 8;
    if (!face->family_name || FT_Set_Char_Size(face, 0, 12 * 64, 300, 300) != 0) return false;
    int sampled = 0;
    bool inked = false;
    auto load = [&](FT_UInt glyph) {
        // Glyph 0 means the font has no such character; that is neither a failure nor a sample, so
        // a symbol font without letters gets to the second loop.
        if (glyph == 0) return true;
        ++sampled;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        inked = inked || (slot->format == FT_GLYPH_FORMAT_OUTLINE ? slot->outline.n_points > 0
                                                                   : slot->bitmap.rows > 0 && slot->bitmap.width > 0);
        return true;
    };
    // Letters and digits first, then what a symbol font maps.
    for (const char* c = kAverageOf; *c && sampled < kSampled; ++c)
        if (!load(FT_Get_Char_Index(face, static_cast<FT_ULong>(*c)))) return false;
    FT_UInt glyph = 0;
    // The limit covers both loops: after 8 letters up to 8 more glyphs are loaded, and a font with
    // no letters or digits gets up to 16.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && sampled < 2 * kSampled;
         code = FT_Get_Next_Char(face, code, &glyph))
        if (!load(glyph)) return false;
    return inked;
}

// Adding 32, half of 64, rounds to the nearest dot: 96 is one and a half dots and gives 2, while
// 90 gives 1.
int ToThousandths(FT_Pos sixtyFourths) {
    // Sizes are set at 1000 dots per inch: a dot is a thousandth of an inch.
    return static_cast<int>((sixtyFourths + 32) / 64);
}

std::optional<CFontSizeTable::Row> Measure(FT_Face face, int pointSize) {
    if (FT_Set_Char_Size(face, 0, pointSize * 64, kUnitsPerInch, kUnitsPerInch) != 0) return std::nullopt;
    CFontSizeTable::Row row;
    row.pointSize = pointSize;
    row.ascent = ToThousandths(face->size->metrics.ascender);
    // FreeType counts the descender as negative below the baseline; the table keeps it as a
    // positive distance.
    row.descent = ToThousandths(-face->size->metrics.descender);
    row.height = ToThousandths(face->size->metrics.height);
    FT_Pos total = 0;
    int counted = 0;
    for (const char* c = kAverageOf; *c; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        total += face->glyph->advance.x;
        ++counted;
    }
    // The sum is divided before rounding, so only one rounding to whole dots takes place. If no
    // character loads, half the point size stands in: 12 points are 166 thousandths of an inch, so
    // the width is 83.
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
    if (!file || !TablesInside(*file)) return false;
    // Each face of a collection is checked as a single font is.
    constexpr FT_Long kMostFaces = 64;
    // Starts at 1 because the true count is known only once the first face is open. Later passes
    // use that count, and a file with more than 64 faces is refused after its first.
    FT_Long faces = 1;
    for (FT_Long index = 0; index < faces; ++index) {
        const std::optional<OpenFace> open = Open(*file, index);
        if (!open || !DrawsCharacters(open->face.get())) return false;
        faces = open->face->num_faces;
        if (faces > kMostFaces) return false;
    }
    return true;
}

CString CFontSizeTable::TableNameFromFontPathName(const CString& path) {
    std::u16string text = path.Str();
    const std::size_t slash = text.find_last_of(u"\\/");
    const std::size_t dot = text.rfind(u'.');
    // A dot counts only after the last slash, so "a.b\font" becomes "a.b\font.fsz" and not
    // "a.fsz". A name without an extension just gets the new one.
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
    // A table cut short between lines still parses, so the number of rows must match the range of
    // sizes exactly.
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
        // Both are copied together under the lock, and the slow search then works on the copies,
        // so other threads can set them meanwhile.
        std::lock_guard hold(lock_);
        folders = folders_;
        face = face_;
    }
    // Without this an empty name would match the first file that is not a font, since FamilyOf
    // gives an empty name there.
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
            // Built from the folder as it was given, so the result is again a device path and
            // callers must pass it through HostPath themselves.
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

// A null window switches the messages off, since Post sends nothing without one.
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
    // Declared before the first return, so its destructor also runs when no font is found or a
    // size cannot be measured. The end message therefore says that the work has stopped, not that
    // it succeeded.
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

    // The table is collected in memory first, so a size that cannot be measured leaves the files
    // on disk untouched.
    std::ostringstream text;
    text << kTableHeader << '\n';
    const int sizes = kLastPointSize - kFirstPointSize + 1;
    // No percentage is -1, so the first size is reported too. A repeated whole percentage is not
    // posted again; with 50 sizes the first would give 2 and the last 100.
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
    // Written under a second name first, so a failed write does not damage a table that is already
    // there.
    fs::path partial = *tableFile;
    partial += ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text.str();
        // Buffered text may fail only when it reaches the disk, so it is flushed before the stream
        // is tested.
        out.flush();
        if (!out) return FALSE;
    }
    std::error_code error;
    fs::rename(partial, *tableFile, error);
    if (error) fs::remove(partial, error);
    return error ? FALSE : TRUE;
}
