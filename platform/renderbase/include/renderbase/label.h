#pragma once
// One label: its geometry and page, frame, colours, offsets and layout of
// rows and columns (LabelRecord), and its objects in drawing order. The
// label owns its objects; pointers to them stay valid until the object is
// deleted (an undo that removes it included) or the label is replaced (open).
#include <memory>
#include <string>
#include <vector>

#include "app/csize.h"
#include "renderbase/draw_objects.h"
#include "renderbase/records.h"

namespace renderbase {

struct LabelRecord {
    CString name;                   // the label's name (file title)
    CSize size{4000, 6000};         // width across the supply, length along it; logical units
    // The size as set in millimetres, in hundredths of a millimetre, which
    // the logical units cannot hold exactly (50 mm is 1968.5 of them); it
    // counts only while `size` is still what it rounds to. 0: none kept.
    CSize metricSize;
    bool portrait = true;
    bool unlimitedLength = false;   // continuous supply: the label grows with its objects
    bool standardSize = true;       // the size of the supply installed when it was made
    bool dieCut = false;            // made for die-cut labels
    CSize pageSize{4000, 6000};     // the page the label sits on
    LabelBorder border;
    COLORREF labelColour = RGB(255, 255, 255);
    COLORREF ribbonColour = RGB(0, 0, 0);
    CPoint offset;                  // print offsets, logical units
    int rows = 1;
    int columns = 1;
    CString ductlabelInfo;          // pipe-marker settings of a marker document
    // Members of the file this version does not know, kept verbatim (JSON
    // objects' texts) so that a re-save does not drop them: of the label,
    // and of the file around it.
    std::string unknown;
    std::string unknownOuter;
    bool operator==(const LabelRecord&) const = default;
};

class Label {
public:
    Label() = default;
    Label(const Label& other);             // deep copy of every object
    Label& operator=(const Label& other);
    Label(Label&&) = default;
    Label& operator=(Label&&) = default;

    LabelRecord& Record() { return record_; }
    const LabelRecord& Record() const { return record_; }

    // Objects in drawing order (first drawn first).
    const std::vector<std::unique_ptr<VDrawObj>>& Objects() const { return objects_; }
    VDrawObj* Add(std::unique_ptr<VDrawObj> object);
    // The object removed from the label (null when it is not on it).
    std::unique_ptr<VDrawObj> Remove(const VDrawObj* object);
    void Clear() { objects_.clear(); }
    VDrawObj* Find(int id) const;
    // The object after this one in drawing order (null at the end).
    VDrawObj* Next(const VDrawObj* object) const;
    // One above the highest id on the label.
    int NextFreeId() const;

    // Becomes the label given (an undo step): objects whose id and kind are
    // on both stay where they are in memory and take the given content, so
    // pointers to them stay valid; the others go or come.
    void RestoreFrom(Label&& earlier);

    // Same record and objects (what a file keeps).
    bool SameContent(const Label& other) const;

private:
    LabelRecord record_;
    std::vector<std::unique_ptr<VDrawObj>> objects_;
};

}  // namespace renderbase
