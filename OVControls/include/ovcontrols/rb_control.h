#pragma once
// RBControl: the control that shows the label being edited. It owns the
// program's label model (VInterface) and the printer's colours
// (VPrintInterface) for the whole program; every module reaches them
// through the main window's Renderbase().
#include <memory>

#include "app/cframe_wnd.h"
#include "app/clist.h"
#include "widgetset/ce_static.h"

class RBControl;
class VInterface;
class VPrintInterface;

// The child frame inside the label-view control in which the label model
// makes its view.
class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;
    // Makes sure the label model has the printer object.
    CMainFrame(RBControl* owner, VInterface* model);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // Puts the label model's view over the whole frame.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()

private:
    VInterface* m_pInterface = nullptr;
    RBControl* m_pOwner = nullptr;
};

class RBControl : public CEStatic {
    DECLARE_DYNAMIC(RBControl)
public:
    // Makes the colours and the label model (in the system language).
    RBControl();
    ~RBControl() override;

    VInterface* GetVInterface() const { return m_pInterface.get(); }
    VPrintInterface* GetVPrintInterface() const { return m_pPrintInterface.get(); }
    // Null until Initialize.
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }

    // Makes the frame with the label model's view inside the control's
    // window, shown and painted; the control draws no background of its own.
    bool Initialize();
    using CEControl::Bounds;
    // The frame follows the control's size.
    void Bounds(const CRect& rect, bool repaint = true) override;

    // The size of a label (the current one for a null position) as the user
    // sees it, in inches or, with `metric` on a metric display,
    // millimetres: a portrait label's width and height exchanged. The
    // length is the unlimited one when the page size is not limited.
    static BOOL GetLabelSettings(float& width, float& height, int& fixedLength, int& portrait,
                                 unsigned long& dataWord, int labelIndex, POSITION label, int metric, int sizeFlag);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Over the whole control, at its origin.
    void FitFrame(int width, int height);

    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<VPrintInterface> m_pPrintInterface;
    std::unique_ptr<VInterface> m_pInterface;
};
