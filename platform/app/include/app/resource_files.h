#pragma once
// The resource data files of a module, read into plain records:
//
//   templates.txt  dialog templates in dialog units. A header line per
//                  template, then one line per control:
//                    dialog 6098 534 296 WS_POPUP|WS_VISIBLE 8 "Tahoma" "Caption"
//                    edit 1001 10 20 100 14 WS_TABSTOP|ES_PASSWORD ""
//                    static -1 10 40 100 10 0 "Name:"
//                  Fields: kind, id, x, y, width, height, style, text (a
//                  header: id, width, height, style, font size, font face,
//                  caption). Styles are numbers or style names joined by '|'.
//                  Texts are in double quotes with \" \\ \n \r \t escapes.
//   strings.txt    id<TAB>text, UTF-8, with \r \n \t \\ escapes.
//   accelerators.txt  table id, key (one character or a number), flags
//                  (VIRTKEY|SHIFT|CONTROL|ALT or 0), command id:
//                    9231 V VIRTKEY|CONTROL|SHIFT 32771
//
// Blank lines and lines starting with '#' are skipped. A line that cannot be
// read gives an error naming the file and the line, and its entry is left
// out, so a lookup of it answers "not found" as for a missing id: a damaged
// control line drops its whole dialog (never half a dialog), a damaged string
// line drops that string.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/crect.h"
#include "app/cstring.h"
#include "app/win_types.h"

// One accelerator: flags (FVIRTKEY etc.), the key (a virtual key, or a
// character without FVIRTKEY) and the command it sends.
struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
    friend bool operator==(const ACCEL&, const ACCEL&) = default;
};
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

namespace app {

// A problem met in a resource file, at a line (0: the file as a whole).
struct ResourceError {
    std::string file;
    int line = 0;
    std::string message;
    // "file:line: message"
    std::string ToString() const;
};

enum class ControlKind {
    kStatic,
    kButton,  // push button
    kRadio,
    kCheck,
    kGroupBox,
    kEdit,
    kListBox,
    kSlider,
    kProgress,
    kDateTime,
    kPlaceholder,  // an empty child window that the code fills in
};

// The kind's name in template files ("static", "groupbox", ...).
std::string_view ControlKindName(ControlKind kind);
std::optional<ControlKind> ControlKindFromName(std::string_view name);

// The id of controls that nobody looks up (labels); it may repeat.
constexpr int kUnnamedControlId = -1;

struct ControlTemplate {
    ControlKind kind = ControlKind::kStatic;
    int id = kUnnamedControlId;
    CRect rect;  // dialog units, relative to the dialog's client area
    DWORD style = 0;
    CString text;
    int line = 0;  // where it stands in its file
};

struct DialogTemplate {
    UINT id = 0;
    CSize size;  // dialog units
    DWORD style = 0;
    int fontSize = 0;
    CString fontFace;
    CString caption;
    std::vector<ControlTemplate> controls;
    std::string file;
    int line = 0;

    // The first control with the id, or null.
    const ControlTemplate* FindControl(int controlId) const;
};

struct TemplateFile {
    std::map<UINT, DialogTemplate> templates;
    std::vector<ResourceError> errors;
};

struct StringFile {
    std::map<UINT, CString> strings;
    std::vector<ResourceError> errors;
};

// Accelerator tables of one file, by table id (format above).
struct AcceleratorFile {
    std::map<UINT, std::vector<ACCEL>> tables;
    std::vector<ResourceError> errors;
};
AcceleratorFile ParseAccelerators(std::string_view text, const std::string& fileName);
AcceleratorFile ReadAcceleratorFile(const std::filesystem::path& file);

// `fileName` names the file in errors and in the records.
TemplateFile ParseTemplates(std::string_view text, const std::string& fileName);
StringFile ParseStrings(std::string_view text, const std::string& fileName);
// From disk; a file that cannot be read gives one error at line 0.
TemplateFile ReadTemplateFile(const std::filesystem::path& file);
StringFile ReadStringFile(const std::filesystem::path& file);

// Problems of a parsed template that its file's syntax cannot show: a
// control that does not lie inside the dialog, a control id used twice.
std::vector<ResourceError> CheckTemplate(const DialogTemplate& dialog);

// Dialog units to pixels: x x 1.5, y x 1.625 (the base units of the
// dialog font), each edge rounded to the nearest pixel.
CRect DialogUnitsToPixels(const RECT& units);
CSize DialogUnitsToPixels(const SIZE& units);

}  // namespace app
