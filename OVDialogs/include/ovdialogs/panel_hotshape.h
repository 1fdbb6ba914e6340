#pragma once
// The shape panels, shown while a shape (a "hot shape": a simple figure
// the cutter can cut out as well as print) is selected. PanelHotshape is the
// graphic panel with the shape's fill or outline and its line width;
// PanelHotShapeCutPrint chooses whether the shape is printed, cut out or
// both. Both read the shape's attribute record at every refresh and write
// it back whole at every click, so the label model holds all the state.
//
// CreateNewHotShapeObject is the editor's one way to put a shape on the
// label.
#include "app/crect.h"
#include "ovcontrols/ov_button.h"
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_static.h"
#include "ovdialogs/panel_graphic.h"
#include "renderbase/records.h"

class VDrawObj;

class PanelHotshape : public PanelGraphic {
    DECLARE_DYNAMIC(PanelHotshape)
public:
    static constexpr UINT kTemplateId = 7291;
    static constexpr int kFilledId = 7293;
    static constexpr int kOutlineId = 7294;
    static constexpr int kFillCaptionId = 7305;
    static constexpr int kNarrowId = 7049;
    static constexpr int kMediumId = 7050;
    static constexpr int kWideId = 7051;
    static constexpr int kWidthCaptionId = 7306;
    // Fill styles of the record.
    static constexpr int kFilled = 0;
    static constexpr int kOutline = 1;

    PanelHotshape(UINT dialogId, CEDialog* parent, int placeholderId);

    // A new selected shape of that number in `rect` (the default rectangle
    // when empty); squared at its top-left corner when `keepSquare` or when
    // the shape cannot be stretched. A number of no shape goes to the label
    // model as it is.
    static VDrawObj* CreateNewHotShapeObject(int shape, const CRect& rect, int unused, bool keepSquare);

    void UpdateControls(bool unused) override;

    void EnableWidthOptions(bool enable);
    void EnableHSOptions(bool enable);
    void SetFillStyle(int style);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateHotShapeControls();
    // Writes the record back to the selected shape.
    void DoChanges();
    // Outline with this line width, written back.
    void SetFrameWidth(int width);
    // Shows the outline radio and the width radio the width belongs to.
    void UpdatePenWidth(int width);

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVThreeStateRadioButton filled_, outline_;
    OVStatic fillCaption_;
    OVThreeStateRadioButton narrow_, medium_, wide_;
    OVStatic widthCaption_;
    ShapeAttributes record_;
};

class PanelHotShapeCutPrint : public OVNavPanel {
    DECLARE_DYNAMIC(PanelHotShapeCutPrint)
public:
    static constexpr UINT kTemplateId = 7290;
    static constexpr int kHeaderId = 7290;
    static constexpr int kPrintId = 7291;
    static constexpr int kCutId = 7292;
    // Print Shape's face while the printer cannot cut.
    static constexpr UINT kNoCutImage = 5304;

    PanelHotShapeCutPrint(UINT dialogId, CEDialog* parent, int placeholderId);

    void UpdateControls(bool unused) override;
    void DisableXYCutOptions();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void DoChanges();

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVStaticHeader header_;
    OVRadioButton print_, cut_;
    ShapeAttributes record_;
};

namespace ovdialogs {

// The selected object is less wide and less high than the smallest shape
// the cutter cuts.
bool SelectionTooSmallToCut();
// Hands a record back to the label model and redraws.
void WriteShapeAttributes(const ShapeAttributes& record);

}  // namespace ovdialogs
