#pragma once
// CETextGrid: rows x columns of cells, each showing one character; a touch
// on a cell hands the cell's index (row by row from the top-left) to the
// selection handler.
#include "widgetset/ce_static.h"

class CETextGrid : public CEStatic {
    DECLARE_DYNAMIC(CETextGrid)
public:
    using SelectionHandlerFn = void (*)(CETextGrid* grid, int cell, void* user);

    void Grid(int rows, int columns);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Cell i shows characters[i]; cells past the end stay empty.
    void Characters(const CString& characters);
    const CString& Characters() const { return characters_; }
    // The character of a cell; 0 for an empty cell or one outside the grid.
    TCHAR ItemChar(int cell) const;
    void SelectionHandler(SelectionHandlerFn handler, void* user);
    COLORREF GridColor() const { return gridColor_; }
    void GridColor(COLORREF colour);

    CRect CellRect(int cell) const;
    // The cell under a client point; -1 outside every cell.
    int CellAt(CPoint point) const;
    void Draw(HDC dc) override;

protected:
    void OnTouch(CPoint point) override;

private:
    int rows_ = 1;
    int columns_ = 1;
    CString characters_;
    SelectionHandlerFn selectionHandler_ = nullptr;
    void* selectionUser_ = nullptr;
    COLORREF gridColor_ = RGB(128, 128, 128);
};
