// The toggle statics and the picture thumbnails.
#include "ovappres/vstatic_window.h"

#include <algorithm>

#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

// Makes a static control behave as a toggle that looks pressed or raised and tells another window
// about clicks; the preview kind shows a picture inside the frame. checked_ is the lasting state
// and down_ the look: a press changes only the look, and the release settles both. Painting goes
// from the frame, which shrinks the rectangle, to the inside, which gets what is left. Pictures
// belong to the current label model, so without a model none is loaded or drawn.
BEGIN_MESSAGE_MAP(VStaticWindow, CEStatic)
    ON_MESSAGE(WM_ERASEBKGND, &VStaticWindow::OnEraseBackground)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(VStaticWindow, CEStatic)
IMPLEMENT_DYNAMIC(VPreviewPicture, VStaticWindow)

namespace {

constexpr COLORREF kClassicFace = 0xC0C0C0;
constexpr COLORREF kClassicLight = 0xFFFFFF;
constexpr COLORREF kClassicShadow = 0x808080;
constexpr COLORREF kClassicOutline = 0x000000;
constexpr int kClassicEdgeWidth = 2;
constexpr int kClassicInset = 4;

}  // namespace

VStaticWindow::VStaticWindow() = default;
VStaticWindow::~VStaticWindow() = default;

void VStaticWindow::Check() {
    checked_ = down_ = true;
    Redraw();
}

void VStaticWindow::Uncheck() {
    checked_ = down_ = false;
    Redraw();
}

void VStaticWindow::Redraw() {
    // Before the window exists only the flags change, and the first painting shows them.
    if (!GetSafeHwnd()) return;
    Invalidate(FALSE);
    UpdateWindow();
}

// The rectangle comes in as the client area and goes out as the space inside the frame, which Draw
// passes on to DrawInside.
void VStaticWindow::DrawFrame(CDC* dc, CRect& rect) {
    if (themed_) {
        const ThemeParams& theme = OrviaSettings()->Theme;
        const int border = theme.PicturePreviewWindowBorderThickness;
        dc->FillSolidRect(&rect, theme.PicturePreviewWindowColor);
        CPen pen(PS_SOLID, border,
                 down_ ? theme.PicturePreviewWindowOutlinePressed : theme.PicturePreviewWindowOutlineUnpressed);
        CBrush brush(down_ ? theme.PicturePreviewWindowPressed : theme.PicturePreviewWindowUnpressed);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->RoundRect(&rect, theme.PicturePreviewWindowRoundRectanglePoint);
        // The old pen and brush go back first, because a GDI object must not be deleted while it
        // is selected and both locals are destroyed on return.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        // A border of 3 takes 6 from each side.
        rect.DeflateRect(2 * border, 2 * border);
        return;
    }
    CPen outline(PS_SOLID, 1, kClassicOutline);
    CBrush face(kClassicFace);
    CPen* oldPen = dc->SelectObject(&outline);
    CBrush* oldBrush = dc->SelectObject(&face);
    dc->Rectangle(&rect);
    // A raised button has light top and left edges and shadowed bottom and right ones; a pressed
    // one stays flat.
    if (!down_) {
        const int width = rect.Width();
        const int height = rect.Height();
        CPen light(PS_SOLID, kClassicEdgeWidth, kClassicLight);
        dc->SelectObject(&light);
        dc->MoveTo(rect.left + width - 2, rect.top + 2);
        dc->LineTo(rect.left + 2, rect.top + 2);
        dc->LineTo(rect.left + 2, rect.top + height - 2);
        CPen shadow(PS_SOLID, kClassicEdgeWidth, kClassicShadow);
        dc->SelectObject(&shadow);
        dc->MoveTo(rect.left + 2, rect.top + height - 2);
        dc->LineTo(rect.left + width - 2, rect.top + height - 2);
        dc->LineTo(rect.left + width - 2, rect.top + 2);
        // The light and shadow pens end with this block, so the device context must be holding
        // another pen by then.
        dc->SelectObject(&outline);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    rect.DeflateRect(kClassicInset, kClassicInset);
}

void VStaticWindow::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CDC drawing;
    drawing.Attach(dc);
    CRect client;
    GetClientRect(&client);
    DrawFrame(&drawing, client);
    DrawInside(&drawing, client);
    // Gives the handle back to the caller; the CDC would otherwise delete it on destruction.
    drawing.Detach();
}

LRESULT VStaticWindow::OnEraseBackground(WPARAM, LPARAM) { return Default(); }

void VStaticWindow::OnLButtonDown(UINT, CPoint) {
    down_ = true;
    Redraw();
}

void VStaticWindow::OnLButtonUp(UINT, CPoint) {
    // A release counts only after a press here, or while the button is checked and therefore still
    // down.
    if (!down_) return;
    // The first click leaves checked_ and down_ both true, so the button stays pressed; the second
    // clears both.
    if (checked_)
        checked_ = down_ = false;
    else
        checked_ = true;
    Redraw();
    if (notifyWindow_ && notifyWindow_->GetSafeHwnd())
        notifyWindow_->PostMessage(kStaticClickedMessage, WPARAM(GetDlgCtrlID()), 0);
}

VPreviewPicture::~VPreviewPicture() {
    // Only this thumbnail's picture goes: the others' stay with the model.
    VInterface* model = VResInterface::CurrentModel();
    // An empty file name with the old picture gives that picture up. This needs the resource
    // interface to be alive still, since the model is found through it.
    if (model && picture_) model->SetTempBitmap(CString(), picture_, nullptr, 0, 0, true);
}

void VPreviewPicture::SetPicture(const CString& file) {
    file_ = file;
    VInterface* model = VResInterface::CurrentModel();
    // The old picture is handed over with the new name, so the model can replace it instead of
    // keeping both.
    picture_ = model ? model->SetTempBitmap(file, picture_, nullptr, 0, 0, true) : nullptr;
    Redraw();
}

void VPreviewPicture::DrawInside(CDC* dc, const CRect& area) {
    VInterface* model = VResInterface::CurrentModel();
    // Without a picture, as after a file that could not be read, only the frame shows.
    if (model && picture_) model->DrawTempPicture(picture_, dc, area);
}
