#pragma once
// VStaticWindow: a static drawn by this library that acts as a toggle
// button: a press draws it pressed, the release checks it (or, when it was
// checked, clears it) and posts WM_USER + 1 with the control's id to the
// window it notifies. VPreviewPicture is one that also shows a picture
// file; the picture chooser's thumbnails are made of it.
//
//   VPreviewPicture thumb;
//   thumb.Create(u"", WS_CHILD | WS_VISIBLE, rect, &frame, 1);
//   thumb.NotifyWindow(this);
//   thumb.SetPicture(u"\\Windows\\Graphics\\Arrows\\left.wmf");
#include "app/cstring.h"
#include "app/forward.h"
#include "app/win_types.h"
#include "widgetset/ce_static.h"

class CDC;

// What a thumbnail posts to its notify window; wParam is its id.
constexpr UINT kStaticClickedMessage = WM_USER + 1;

class VStaticWindow : public CEStatic {
    DECLARE_DYNAMIC(VStaticWindow)
public:
    VStaticWindow();
    ~VStaticWindow() override;

    virtual void NotifyWindow(CWnd* window) { notifyWindow_ = window; }
    // Checked and drawn pressed; both cleared.
    virtual void Check();
    virtual void Uncheck();
    // The frame into `rect`, which then holds the area inside it.
    virtual void DrawFrame(CDC* dc, CRect& rect);

    bool IsChecked() const { return checked_; }
    bool IsDown() const { return down_; }
    void Down(bool down) { down_ = down; }
    void Themed(bool themed) { themed_ = themed; }

    void Draw(HDC dc) override;

protected:
    // What shows inside the frame; nothing here.
    virtual void DrawInside(CDC* dc, const CRect& area) {}
    void Redraw();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool checked_ = false;
    bool down_ = false;
    bool themed_ = false;
    CWnd* notifyWindow_ = nullptr;
};

class VPreviewPicture : public VStaticWindow {
    DECLARE_DYNAMIC(VPreviewPicture)
public:
    VPreviewPicture() = default;
    ~VPreviewPicture() override;

    // Shows the picture (device path); the one shown before is let go.
    void SetPicture(const CString& file);
    CString PictureName() const { return file_; }
    // The label model's handle of the picture, or null.
    POSITION Picture() const { return picture_; }

protected:
    void DrawInside(CDC* dc, const CRect& area) override;

private:
    CString file_;
    POSITION picture_ = nullptr;
};
