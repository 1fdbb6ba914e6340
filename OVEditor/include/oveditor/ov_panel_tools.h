#pragma once
// OVPanelTools: the tool panel at the lower left of the editor screen.
// While a label is open: Undo, Delete, Size (the move/size tool windows),
// Zoom In, Zoom Out and help; on the home page only a help button. Each
// refresh reads the main window and the label model again.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_panel.h"

class OVPanelTools : public OVPanel {
    DECLARE_DYNAMIC(OVPanelTools)
public:
    static constexpr UINT kTemplateId = 9013;
    static constexpr int kUndoId = 9013;
    static constexpr int kSizeId = 9101;
    static constexpr int kDeleteId = 9100;
    static constexpr int kLabelHelpId = 9102;
    static constexpr int kHomeHelpId = 9103;
    static constexpr int kZoomOutId = 9016;
    static constexpr int kZoomInId = 9015;

    OVPanelTools(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanelTools() override;

    BOOL OnInitDialog() override;
    void OnSetActive() override;
    void UpdateControls(bool notify) override;
    // Undo is offered while the label has a step to go back to: refreshed
    // with the panel and whenever an action on the label ends.
    void UpdateUndo();
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    // The label rectangle that Zoom In fits into the view: the viewable
    // rectangle shrunk by a step, centred on the selected object when there
    // is one, at least the smallest zoom rectangle, and otherwise kept
    // inside the printable area on the right and at the bottom.
    static CRect ZoomInRect(const CRect& viewable, const CRect* object, const CRect& printable);
    // Zoom Out's: the viewable rectangle, centred on the selected object.
    static CRect ZoomOutRect(const CRect& viewable, const CRect* object);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void Zoom(bool in);

    OVThreeStateButton m_Undo;
    OVThreeStateCheckboxButton m_Size;
    OVThreeStateButton m_Delete;
    OVHelpButton m_LabelHelp;
    OVHelpButton m_HomeHelp;
    OVThreeStateButton m_ZoomOut;
    OVThreeStateButton m_ZoomIn;
};
