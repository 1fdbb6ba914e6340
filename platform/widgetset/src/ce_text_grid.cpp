/*
 * Shows a string as a grid of framed cells, one character each, filled row by row, and reports
 * which cell is touched. CellRect holds the geometry that both Draw and the hit test in CellAt
 * use, so what is seen and what is hit agree.
 */
#include "widgetset/ce_text_grid.h"

#include <algorithm>

#include "drawing.h"

IMPLEMENT_DYNAMIC(CETextGrid, CEStatic)

void CETextGrid::Grid(int rows, int columns) {
    // At least one row and column, because CellRect divides by both.
    rows_ = std::max(1, rows);
    columns_ = std::max(1, columns);
    Repaint();
}

void CETextGrid::Characters(const CString& characters) { Change(characters_, characters); }

// Zero stands for a cell outside the grid or past the end of the string; Draw leaves such a cell
// blank.
TCHAR CETextGrid::ItemChar(int cell) const {
    if (cell < 0 || cell >= rows_ * columns_ || cell >= characters_.GetLength()) return 0;
    return characters_[cell];
}

void CETextGrid::SelectionHandler(SelectionHandlerFn handler, void* user) {
    selectionHandler_ = handler;
    selectionUser_ = user;
}

void CETextGrid::GridColor(COLORREF colour) { Change(gridColor_, colour); }

CRect CETextGrid::CellRect(int cell) const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    if (cell < 0 || cell >= rows_ * columns_) return CRect();
    const int row = cell / columns_;
    const int column = cell % columns_;
    // Multiplying before dividing spreads the leftover pixels and makes neighbours share an edge:
    // a width of 100 in 3 columns gives edges 0, 33, 66 and 100.
    return CRect(client.Width() * column / columns_, client.Height() * row / rows_,
                 client.Width() * (column + 1) / columns_, client.Height() * (row + 1) / rows_);
}

int CETextGrid::CellAt(CPoint point) const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    if (!client.PtInRect(point)) return -1;
    for (int cell = 0; cell < rows_ * columns_; ++cell)
        if (CellRect(cell).PtInRect(point)) return cell;
    return -1;
}

void CETextGrid::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    auto font = widgetset::FontOf(*this);
    for (int cell = 0; cell < rows_ * columns_; ++cell) {
        const CRect box = CellRect(cell);
        widgetset::Frame(dc, box, gridColor_);
        if (const TCHAR c = ItemChar(cell)) {
            const CString text(c, 1);
            const CRect at = widgetset::PlaceBox(box, widgetset::MeasureText(*font, text), ALIGN_CENTER, 0);
            widgetset::WriteText(dc, font, at.left, at.top, text, ForeColor());
        }
    }
}

// Replaces the touch handling of CEStatic, so a handler set by ButtonDownHandler is not run.
// Without a selection handler, the cell number goes out as the control handler's code.
void CETextGrid::OnTouch(CPoint point) {
    const int cell = CellAt(point);
    if (cell < 0) return;
    if (selectionHandler_)
        selectionHandler_(this, cell, selectionUser_);
    else
        InvokeControlHandler(cell);
}
