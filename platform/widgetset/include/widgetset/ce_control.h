#pragma once
// CEControl: the interface every control, popup and panel of the control
// library carries beside its window class. It keeps the look (colours,
// outline, background image, font) and the settings that callers change
// through one set of getters and setters, and lets a control hand an event
// to its parent dialog (InvokeControlHandler) when no handler of its own is
// installed.
//
//   class CEStatic : public CWnd, public CEControl { ... };
//   label.Text(9043);                  // string id, found through the module chain
//   label.ForeColor(RGB(255, 255, 255));
//   label.Bounds(CRect(10, 10, 210, 40), true);
//
// The window is reached through the object itself (every class that carries
// this interface is a CWnd); before the window exists the setters only
// store, and the window takes the stored values when it is made.
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "app/cpoint.h"
#include "app/crect.h"
#include "app/cstring.h"
#include "app/messages.h"

class CWnd;
class CFont;
class CDC;

namespace widgetset {

// Messages the control library exchanges between its windows. They lie in
// the application range, apart from the numbers the programs use.
constexpr UINT kMsgControlHandler = 0xBF00;  // wParam code, lParam CEControl*; sent to the parent
constexpr UINT kMsgResetFocus = 0xBF01;      // posted to the topmost dialog

// A picture by resource id (through the module chain) or by file path.
using ImageSource = std::variant<std::monostate, UINT, CString>;

}  // namespace widgetset

class CEControl {
public:
    // Where a text or an image sits in its control; the offset that comes
    // with it is the margin from the named edge.
    enum Alignment_t {
        ALIGN_CENTER = 0,  // centred both ways
        ALIGN_LEFT = 1,    // at the left edge, centred vertically
        ALIGN_RIGHT = 2,   // at the right edge, centred vertically
        ALIGN_BOTTOM = 3,  // below the image: the offset is taken from the top, centred horizontally
        ALIGN_TOP = 4,     // at the top edge, centred horizontally
    };

    CEControl();
    virtual ~CEControl();
    CEControl(const CEControl&) = delete;
    CEControl& operator=(const CEControl&) = delete;

    // The window carrying this interface; null when the object is not a
    // window class.
    CWnd* Window() const;

    // --- text ---
    virtual CString Text() const;
    virtual void Text(const CString& text);
    // The string with this id, found through the module chain.
    void Text(UINT stringId);
    void Text(LPCTSTR text) { Text(CString(text)); }

    // --- state ---
    virtual bool Visible() const;
    virtual void Visible(bool show);
    virtual bool Enabled() const;
    virtual void Enabled(bool enable);

    // --- geometry, in the parent's client coordinates: on the 800 x 480
    // design screen, or in screen pixels for a control that does not follow
    // the resolution ---
    CRect Bounds() const;
    virtual void Bounds(const CRect& rect, bool repaint = true);
    void Size(int width, int height);
    int LeftPos() const;
    void LeftPos(int left);
    int Width() const;
    void Width(int width);
    int Height() const;
    CPoint CenterPt() const;
    void CenterPt(CPoint centre);

    // --- look ---
    COLORREF ForeColor() const { return foreColor_; }
    virtual void ForeColor(COLORREF colour);
    COLORREF BackColor() const { return backColor_; }
    virtual void BackColor(COLORREF colour);
    COLORREF OutlineColor() const { return outlineColor_; }
    void OutlineColor(COLORREF colour);
    bool DrawOutline() const { return drawOutline_; }
    void DrawOutline(bool draw);
    CFont* Font() const { return font_; }
    virtual void Font(CFont* font);
    void BackgroundImage(UINT imageId);
    void BackgroundImage(LPCTSTR path);
    const widgetset::ImageSource& BackgroundImage() const { return backgroundImage_; }
    // `transparentImages`: pixels of the transparent colour in the control's
    // pictures are left out; `fillBackground`: the control's face is filled
    // with its background colour before the pictures are drawn.
    void UseTransparency(bool transparentImages, bool fillBackground);
    bool TransparentImages() const { return transparentImages_; }
    bool FillsBackground() const { return fillBackground_; }
    // The control draws no background at all (a child window covers it).
    void DontDrawBackground(bool dont);
    bool DrawsBackground() const { return !dontDrawBackground_; }
    // Paints `area` (client coordinates) the way the control's background
    // looks: its background image at the origin, else its background colour.
    virtual void DrawBackgroundArea(CDC* dc, CRect& area);
    // Draws a picture with its top-left corner at (x, y), clipped to `clip`.
    void DrawImageAtLoc(CDC* dc, int x, int y, const CRect& clip, const widgetset::ImageSource& image);
    // Draws the whole control in its client coordinates: what WM_PAINT does.
    virtual void Draw(HDC dc);

    // --- values and notification ---
    int UserValue() const { return userValue_; }
    void UserValue(int value) { userValue_ = value; }
    // Hands `code` and this control to the parent dialog's control handler.
    // True when the parent handled it.
    bool InvokeControlHandler(int code);

    // --- resolution ---
    bool ResizeForResolutionChange() const { return resizeForResolution_; }
    void ResizeForResolutionChange(bool resize) { resizeForResolution_ = resize; }
    // A rectangle of this control's coordinates in screen pixels, in place.
    CRect& ToScreenPixels(CRect& rect) const;
    // Only pixels of the mask image that differ from `transparent` belong to
    // the window: taps elsewhere do nothing.
    void SetWindowShapeMask(UINT imageId, COLORREF transparent);
    bool InShape(CPoint client) const;

    // --- the queue ---
    // Drops the queued input and posted messages in [first, last], also
    // those that arrive within the next `ms` milliseconds of the clock.
    static void FlushWindowsMessages(UINT first, UINT last, UINT ms);
    // Asks the topmost dialog of the thread to take the focus back.
    static void PostResetFocusToTopmostDialog();

protected:
    // Repaints the window when it exists.
    void Repaint() const;
    // Sets a setting of the look and repaints.
    template <typename T, typename V>
    void Change(T& field, V&& value) {
        field = std::forward<V>(value);
        Repaint();
    }
    // The body of WM_PAINT: Draw on the window's paint context.
    void PaintWindow();
    // The window's background brush: background image or colour, or
    // nothing when the control draws no background.
    void FillBackground(HDC dc, const CRect& client);

private:
    struct ShapeMask;

    COLORREF foreColor_;
    COLORREF backColor_;
    COLORREF outlineColor_;
    bool drawOutline_ = false;
    CFont* font_ = nullptr;
    widgetset::ImageSource backgroundImage_;
    bool transparentImages_ = false;
    bool fillBackground_ = true;
    bool dontDrawBackground_ = false;
    int userValue_ = 0;
    bool resizeForResolution_ = true;
    std::unique_ptr<ShapeMask> shape_;
};
