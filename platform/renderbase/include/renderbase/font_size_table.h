#pragma once
// The size table of an imported font: for every point size the label model
// offers, the face's ascent, descent, line height and average character
// width in thousandths of an inch, measured once when the font is imported
// and kept beside the font file ("<font name>.fsz").
//
//   CFontSizeTable table;
//   table.FontFolders({"\\Storage\\Fonts"});
//   table.FaceName(CFontSizeTable::GetFontNameFromFile(path));
//   if (!table.TableFileExists()) {
//       table.ProgressMessage(message, popup);   // wParam 0..100, then 0xFFFF
//       std::thread([&] { table.GenerateTable(true); }).detach();
//   }
//
// Paths are device paths.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "app/forward.h"
#include "app/win_types.h"

class CFontSizeTable {
public:
    // The last progress value: generating has ended.
    static constexpr WPARAM kProgressDone = 0xFFFF;
    static constexpr int kFirstPointSize = 4;
    static constexpr int kLastPointSize = 120;

    struct Row {
        int pointSize = 0;
        int ascent = 0, descent = 0, height = 0, averageWidth = 0;  // thousandths of an inch
        friend bool operator==(const Row&, const Row&) = default;
    };

    // The family name the font file gives itself; empty when it is no font.
    static CString GetFontNameFromFile(const CString& path);
    // Whether the font file can be used whole: a font that names its
    // family, every table it lists inside the file (none cut off).
    static bool FontFileIsReadable(const CString& path);
    // The table file of a font file: the same folder and name, ".fsz".
    static CString TableNameFromFontPathName(const CString& path);
    // A table file read back; nullopt when it is missing or damaged.
    static std::optional<std::vector<Row>> ReadTable(const CString& tablePath);

    // Where the imported fonts are looked for (folders, device paths).
    void FontFolders(std::vector<CString> folders);
    // The face the table is for.
    void FaceName(const CString& name);
    CString FaceName() const;
    // The font file of the face in the font folders (empty when none).
    CString FontPath() const;
    BOOL TableFileExists() const;

    // Progress goes as `message` to `window` (posted, so any thread may
    // generate); null: no progress.
    void ProgressMessage(UINT message, CWnd* window);
    // Measures every point size and writes the table file whole (a new name
    // renamed over the old one). Posts its progress when `report` is true,
    // and kProgressDone at the end whatever happened. FALSE when the face
    // has no font file or the table could not be written.
    BOOL GenerateTable(bool report);

private:
    void Post(WPARAM value) const;

    mutable std::mutex lock_;
    std::vector<CString> folders_;
    CString face_;
    UINT message_ = 0;
    HWND window_ = nullptr;
};
