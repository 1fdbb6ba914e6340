#pragma once
// The selected object's place and size as the size-and-position popup edits
// them, with the further properties of the object that such a popup hands
// back unchanged.
#include "app/win_types.h"

struct ObjectPlacement {
    // The object's box as the label shows it (turned objects turned, a
    // text with the lines that stand out of its box), without its pen:
    // distance from the label's left edge and top, width and height, in
    // inches, or millimetres on a metric scale. Written, it is the box.
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    // Further properties. The write applies rotation, colour, print, cut,
    // selectOption and autoSize; the others only describe the object and
    // are ignored when written back.
    int id = 0;
    int type = 0;
    int rotation = 0;        // degrees clockwise
    COLORREF colour = 0;
    int print = 1;
    int cut = 0;
    int selectOption = 0;
    int autoSize = 0;
    int undefined = 0;       // a template prompt not yet filled
    int dataSourceKind = 0;  // 0 constant, 1 serial, 2 date/time
    int openForEditing = 0;
    bool operator==(const ObjectPlacement&) const = default;
};
