/*
 * Copies lists of program commands, dresses launcher buttons from them and breaks long button
 * names over two lines. A popup passes a list index to SetCommandButton, sizes the button, then
 * calls FitCommandButtonText, which needs the final width and font.
 */
#include "ovdialogs/editor_commands.h"

#include <algorithm>

#include "app/cpaint_dc.h"

#include "oveditor/ov_command_button.h"
#include "widgetset/text_fit.h"

IMPLEMENT_DYNAMIC(CEditorCommands, CObject)

CEditorCommands& CEditorCommands::operator=(const CEditorCommands& other) {
    // Without this test, a self-assignment would empty the list before copying from it.
    if (this == &other) return *this;
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i) Add(other[i]);
    return *this;
}

// Returns whether the index has a command. Past the end of the list the button keeps its old
// pictures, text and command, and is hidden only when show is set.
bool CEditorCommands::SetCommandButton(int index, OVCommandButton& button, bool show) const {
    const bool dressed = index < GetCount();
    if (dressed) {
        const CProgramCommand command = (*this)[index];
        // A nonzero resource id wins over a picture file; with neither, the button's present
        // picture is left alone.
        if (command.ImageNormal())
            button.ImageNormal(UINT(command.ImageNormal()));
        else if (!command.ImageNormalFile().IsEmpty())
            button.ImageNormal(command.ImageNormalFile());
        if (command.ImageDown())
            button.ImageDown(UINT(command.ImageDown()));
        else if (!command.ImageDownFile().IsEmpty())
            button.ImageDown(command.ImageDownFile());
        if (command.ImageDisabled())
            button.ImageDisabled(UINT(command.ImageDisabled()));
        else if (!command.ImageDisabledFile().IsEmpty())
            button.ImageDisabled(command.ImageDisabledFile());
        if (command.ButtonTextID())
            button.Text(UINT(command.ButtonTextID()));
        else
            button.Text(command.ButtonText());
        button.Command(command);
    }
    if (show) button.Visible(dressed);
    return dressed;
}

void FitCommandButtonText(OVCommandButton& button) {
    const CString text = button.Text();
    // Measuring needs a window, and a name that already holds a line break is left as it is.
    if (!button.m_hWnd || text.Find(u'\n') >= 0) return;
    CRect client;
    button.GetClientRect(&client);
    // Measured in the button's font on one line: the button itself would
    // break or shrink a name too wide, but not at the best space.
    CClientDC dc(&button);
    CFont* previous = button.Font() ? dc.SelectObject(button.Font()) : nullptr;
    auto widthOf = [&dc](const CString& line) { return dc.GetTextExtent(widgetset::WithoutSoftHyphens(line)).cx; };
    const bool fits = widthOf(text) <= client.Width();
    if (fits) {
        if (previous) dc.SelectObject(previous);
        return;
    }
    CString best;
    int bestWidth = 0;
    // Each space is tried as the break, and the one whose wider line is narrowest wins. If the
    // breaks of a three-word name give lines of 70 and 140 or 150 and 60, the first wins with 140
    // against 150.
    for (int space = text.Find(u' '); space >= 0; space = text.Find(u' ', space + 1)) {
        button.Text(text.Left(space) + u"\r\n" + text.Mid(space + 1));
        const int width = std::max(widthOf(text.Left(space)), widthOf(text.Mid(space + 1)));
        // The strict comparison keeps the earlier break on a tie.
        if (best.IsEmpty() || width < bestWidth) {
            best = button.Text();
            bestWidth = width;
        }
    }
    // A name without spaces has no candidate and stays on one line.
    button.Text(best.IsEmpty() ? text : best);
    if (previous) dc.SelectObject(previous);
}
