#pragma once
// The plain records of the label model that callers read, change and hand
// back: the label frame, the shape attributes, the preferences and the
// settings objects. Each is a value; writing back what was read changes
// nothing.
#include <array>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

// Label frame styles.
constexpr int kLabelBorderNone = 100;
constexpr int kLabelBorderFirst = 101;
constexpr int kLabelBorderLast = 114;

// The frame drawn (or cut) around the whole label.
struct LabelBorder {
    int style = kLabelBorderNone;  // kLabelBorderNone, or a shape style 101 to 114
    COLORREF colour = 0;
    int width = 0;                 // line width, logical units
    int print = 1;                 // non-zero: printed
    int cut = 0;                   // non-zero: cut out
    std::array<int, 3> reserved{}; // kept as given
    bool operator==(const LabelBorder&) const = default;
};

// The 25 values of a shape, in the order the shape panels use. Sizes are in
// the label's unit of measure (inches, or millimetres on a metric scale);
// line widths in logical units. Values marked "kept" are stored with the
// shape exactly as written; "read only" values come from the object and are
// ignored when written back.
struct ShapeAttributes {
    float left = 0;            // 1  position of the left edge
    float top = 0;             // 2  position of the top edge
    float width = 0;           // 3
    float height = 0;          // 4
    int fillStyle = 0;         // 5  0 filled, 1 outline
    int lineStyle = 0;         // 6  kept
    int lineWidth = 0;         // 7
    int shapeType = 0;         // 8  read only: the object type, 101-114 or 143
    int rotation = 0;          // 9  read only: degrees
    int keep10 = 0;            // 10 kept
    int keep11 = 0;            // 11 kept
    int print = 1;             // 12 non-zero: printed
    int keep13 = 0;            // 13 kept
    int objectId = 0;          // 14 read only
    int selectOption = 0;      // 15 read only
    int undefined = 0;         // 16 read only: a template prompt not yet filled
    int keep17 = 0;            // 17 kept
    int keep18 = 0;            // 18 kept
    int cutAllowed = 0;        // 19 read only: the printer can cut shapes out
    int cut = 0;               // 20 non-zero: cut out
    int colour = 0;            // 21 read only: COLORREF of the shape
    float keep22 = 0;          // 22 kept
    int minimumSize = 0;       // 23 read only: smallest cuttable side, logical units
    int keep24 = 0;            // 24 kept
    int keep25 = 0;            // 25 kept
    bool operator==(const ShapeAttributes&) const = default;
};

// The label model's preferences. The first and the fifth and sixth words
// are set by the editor; the number and the font folders are its defaults.
struct PreferenceOrvia {
    int editFlag = 0;             // 1 while a text object is open for editing
    int createOpen = 0;           // new text objects open for editing at once
    int snapToGrid = 0;
    int gridSize = 0;             // logical units; 0: no grid
    int selectAllFlag = 0;        // the text panel's "select all" state
    int handleWindowFlag = 0;     // 1 while the editor's handle windows are hidden
    double defaultNumber = 0.9;
    int afterNumber1 = 0;
    int afterNumber2 = 0;
    std::vector<CString> fontFolders;
    // The saved view setting: a program may set it for its own run and give
    // the value it found back when it ends.
    int savedView = 0;
    bool operator==(const PreferenceOrvia&) const = default;
};

// Unit of measure of a document: 0 inches, 1 millimetres. A unit the person
// chose is the label model's own: it is kept with the preferences and
// stands over the unit of the printer's region at the next start.
class DocumentSettings {
public:
    int GetUofM() const { return unitOfMeasure_; }
    void SetUofM(int unit) { unitOfMeasure_ = unit; }
    bool HasOwnUnit() const { return ownUnit_; }
    void SetOwnUnit(bool own) { ownUnit_ = own; }

private:
    int unitOfMeasure_ = 0;
    bool ownUnit_ = false;
};

// Defaults for new objects.
class ObjectSettings {
public:
    int GetDefaultPenWidth() const { return penWidth_; }
    void SetDefaultPenWidth(int width) { penWidth_ = width; }
    int GetDefaultTextPointSize() const { return textPointSize_; }
    void SetDefaultTextPointSize(int size) { textPointSize_ = size; }
    CString GetDefaultFontName() const { return fontName_; }
    void SetDefaultFontName(const CString& face) { fontName_ = face; }

private:
    int penWidth_ = 10;
    int textPointSize_ = 12;
    CString fontName_ = CString(u"Arial");
};

class PrintingSettings {
public:
    int GetSupplySaver() const { return supplySaver_; }
    void SetSupplySaver(int on) { supplySaver_ = on; }
    int GetOverprint() const { return overprint_; }
    void SetOverprint(int on) { overprint_ = on; }
    int GetPrintLabelBoundary() const { return printLabelBoundary_; }
    void SetPrintLabelBoundary(int on) { printLabelBoundary_ = on; }
    int GetCutLabelBoundary() const { return cutLabelBoundary_; }
    void SetCutLabelBoundary(int on) { cutLabelBoundary_ = on; }

private:
    int supplySaver_ = 0;
    int overprint_ = 0;
    int printLabelBoundary_ = 0;
    int cutLabelBoundary_ = 0;
};

// The pipe-marker programs' norms.
class DuctlabelSettings {
public:
    int GetEuroColorNormInt() const { return euroNormValue_; }
    void SetEuroColorNormInt(int value) { euroNormValue_ = value; }
    CString GetEuroColorNormStr() const { return euroNormName_; }
    void SetEuroColorNormStr(const CString& name) { euroNormName_ = name; }
    // Whether a European marker grows to the length its data needs; the
    // name keeps the spelling the programs have always used for it.
    double GetNonStanadardEuroLength() const { return nonStandardEuroLength_; }
    void SetNonStanadardEuroLength(double length) { nonStandardEuroLength_ = length; }
    int GetColorNormInt() const { return usNormValue_; }
    void SetColorNormInt(int value) { usNormValue_ = value; }
    CString GetColorNormStr() const { return usNormName_; }
    void SetColorNormStr(const CString& name) { usNormName_ = name; }

private:
    int euroNormValue_ = 0;
    CString euroNormName_;
    double nonStandardEuroLength_ = 0;
    int usNormValue_ = 0;
    CString usNormName_;
};

// Where the templates live and the text shown for the first template prompt.
struct VTemplateDirInfo {
    CString templateDir;   // device path of the templates folder
    CString extension = CString(u"tpl");
    CString firstPrompt;   // text of the first undefined object, once a template is open
};
