#pragma once
// The object panel: shown while nothing is being edited, it adds objects
// and sizes the selection, and keeps the placeholder, a non-printing object
// that marks where the next new object goes. A touch on a blank area of
// the label asks for a placeholder there (TogglePlaceholderOnObjectScreen);
// the panel's next 100 ms tick makes it in the free space around the touch.
// A second touch on blank space, or leaving the panel, removes it.
//
// Its static operations are the layout rules of every new object.
#include "app/crect.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_nav_panel.h"

class VDrawObj;

class PanelObject : public OVNavPanel {
    DECLARE_DYNAMIC(PanelObject)
public:
    static constexpr UINT kTemplateId = 7001;
    static constexpr int kTitleId = 7005;
    static constexpr int kTextId = 7006;
    static constexpr int kBarcodeId = 7007;
    static constexpr int kGraphicId = 7008;
    static constexpr int kSerialDateTimeId = 7009;
    static constexpr int kSizeLabelId = 7010;
    static constexpr int kEnlargeId = 7064;
    static constexpr int kReduceId = 7065;
    static constexpr UINT_PTR kPlaceholderTimer = 11;
    static constexpr UINT kPlaceholderTickMs = 100;
    static constexpr int kPlaceholderType = 142;

    PanelObject(UINT dialogId, CEDialog* parent, int placeholderId);
    ~PanelObject() override;

    // The place of a new object with no placeholder: a box of the aspect,
    // the fraction of the printable area's smaller side high, as large as
    // the largest free room holds, at its top left; empty where no room is
    // left.
    static CRect NewObjectRect(double aspect, double fraction);
    // The size of that box before the free room is asked.
    static CSize NewObjectSize(double aspect, double fraction);
    // The placeholder's rectangle while an object panel is the active
    // control panel; empty otherwise.
    static CRect GetNextObjectRectStatic();
    // Whether the active object panel's timer is yet to make the placeholder
    // the screen is waiting for.
    static bool PlaceholderDue();
    // Whether the label has an undefined text object; `select` selects it.
    static bool EmptyTextObjectExists(bool select);
    // The factor one press of a Size arrow sizes the place for the next
    // object, or a selected graphic, by.
    static float SizeStepFactor(bool enlarge);

    // A touch on blank label space: asks for a placeholder at the point, or
    // removes the one there is.
    void TogglePlaceholderOnObjectScreen(const CPoint& point);
    void DeleteCurrentPlaceholder(bool stopTimer);
    void DeleteSelectedObjects();
    void CreatePlaceholderIfNeeded();
    void KillDelayTimer();

    BOOL OnInitDialog() override;
    void OnSetActive() override;
    void OnKillActive() override;
    void UpdateControls(bool unused) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    VDrawObj* GetCurrentPlaceHolder(bool select);
    VDrawObj* CreateNewPlaceHolder(bool select);
    CRect GetNextObjectRect();
    CRect CalcNextObjectRectBasedOnLastButtonDown();
    bool PutPlaceholderOnObjectScreen() const;
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    // The object panel when it is the main window's active control panel.
    static PanelObject* Active();
    static void BtnHandler(CEThreeStateButton* button, void* panel);
    void StartTimer();
    // Asks for a picture or shape and adds it in the placeholder's place.
    void AddGraphic();

    OVStatic title_;
    OVThreeStateButton text_, barcode_, graphic_, serialDateTime_;
    UINT_PTR timerId_ = 0;
    CPoint lastTouch_{0, 0};
    OVStatic sizeLabel_;
    OVThreeStateButton enlarge_, reduce_;
};
