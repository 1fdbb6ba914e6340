#pragma once
// OVPanelLabel: the one panel of the label container. It holds the
// label-view control (the label being edited, with the model's rulers),
// the preview control that takes the label view's place during the print
// preview, and the two sets of floating tool windows: move/size round the
// selected object and zoom/scroll on the view's edges. Every tap on the
// label view is offered to the tool windows first (PreLButtonDown).
//
//   OVPanelLabel* panel = main->LabelArea()->LabelPanel();
//   panel->MoveSizeOn(true);        // handle windows round the selection
//   panel->SetPreview(true);        // the preview shows instead of the view
#include "ovcontrols/ov_panel.h"
#include "ovcontrols/ov_static.h"
#include "ovcontrols/rb_control.h"

class CModelessIndividualMoveSize;
class CModelessIndividualZoomScroll;

// One page of the composed print job, drawn by the label model.
class OVPreview : public OVStatic {
    DECLARE_DYNAMIC(OVPreview)
public:
    OVPreview();
    int Page() const { return m_nPage; }
    void Page(int page) { m_nPage = page; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int m_nPage = 1;
};

class OVPanelLabel : public OVPanel {
    DECLARE_DYNAMIC(OVPanelLabel)
public:
    static constexpr UINT kTemplateId = 9011;
    static constexpr int kLabelViewId = 9002;
    static constexpr int kPreviewId = 0xFFFF;

    OVPanelLabel(UINT dialogId, CEDialog* parent, int placeholderId);
    // The zoom/scroll set, then the move/size set.
    ~OVPanelLabel() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    // The keyboard focus goes to the label view.
    bool ResetFocus();
    using CEControl::Visible;
    // The scroll windows follow the panel (when wanted).
    void Visible(bool show) override;

    RBControl* Renderbase() { return &m_LabelView; }
    OVPreview* Preview() { return &m_Preview; }
    CModelessIndividualMoveSize* MoveSizeSet() const { return m_pMoveSize; }
    CModelessIndividualZoomScroll* ZoomScrollSet() const { return m_pZoomScroll; }

    // --- zoom/scroll windows; the choice is kept in the settings ---
    virtual void ResetZoomScrollPositions();
    virtual void ZoomScrollVisible(bool show);
    bool ZoomScrollVisible() const;

    // --- move/size windows ---
    // Move/size mode: the handle windows may show only while it is on.
    void MoveSizeOn(bool on);
    bool MoveSizeOn() const { return m_bMoveSizeOn; }
    // Shows the handle windows when `visible` and the mode is on.
    void MoveSizeVisible(bool visible);
    bool MoveSizeVisible() const;
    // The handle windows follow the selection.
    void UpdateMoveSizeHandles();

    // Offers a tap (screen coordinates) to the tool windows: true when one
    // took it (the point is then its centre).
    bool PreLButtonDown(CPoint* point);

    // --- print preview ---
    void SetPreview(bool on);
    void UpdatePreview();
    void SetPreviewPage(int page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void SetPreviewControlSize(CRect& rect);
    // Shows the move/size windows by `show`, with the model's handle-window
    // preference in step.
    void ShowMoveSize(bool show);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    RBControl m_LabelView;
    OVPreview m_Preview;
    CModelessIndividualZoomScroll* m_pZoomScroll = nullptr;
    CModelessIndividualMoveSize* m_pMoveSize = nullptr;
    bool m_bMoveSizeOn = false;
};
