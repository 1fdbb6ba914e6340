#pragma once
// The graphic panel, shown while a picture is selected: "Change Graphic"
// picks another picture (or a shape) for it, the size buttons grow and
// shrink it, and on spot-colour printers a monochrome picture takes a
// colour. Its static operations are the editor's one way to put a picture
// on the label and to replace the selected object by a picture or a shape.
//
// PopupGraphicsAndHotShapeSelector is the picture chooser of these
// operations: the editor's graphics selector over the picture folders,
// which also tells whether the pick came from the "Shapes" category.
//
//   PopupGraphicsAndHotShapeSelector popup(main, &category);
//   if (popup.DoModal() == IDOK)
//       PanelGraphic::ReplaceSelectedObjectWithGraphic(popup.GraphicsFilename(), popup.IsHotShapeSelected());
#include "app/crect.h"
#include "ovcontrols/ov_button.h"
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/popup_graphics_selector.h"

class VDrawPicture;

class PanelGraphic : public OVNavPanel {
    DECLARE_DYNAMIC(PanelGraphic)
public:
    static constexpr UINT kTemplateId = 7081;
    static constexpr int kChangeGraphicId = 7034;
    static constexpr int kSizeCaptionId = 7055;
    static constexpr int kGrowId = 7064;
    static constexpr int kShrinkId = 7065;
    static constexpr int kColourId = 7286;
    static constexpr int kPictureType = 115;

    PanelGraphic(UINT dialogId, CEDialog* parent, int placeholderId);
    ~PanelGraphic() override;

    // Replaces the selected object by the file's picture, or by the shape
    // the file names when `hotShape`; a picture by a picture keeps its place
    // and only changes its file. False (nothing changes) without a selection.
    static bool ReplaceSelectedObjectWithGraphic(const CString& file, bool hotShape);
    // A new selected picture fitted into `rect` with its aspect kept (the
    // default rectangle for its aspect when `rect` is empty), turned by
    // `rotation` degrees.
    static VDrawPicture* CreateNewGraphicObject(const CString& file, const CRect& rect, int rotation);

    // Lets the user choose another picture for the selected object.
    void DoGraphicsReplacement();
    // The controls of the graphic panel; shared with the shape panel.
    void InitGraphicsControls();

    void UpdateControls(bool unused) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The picture-file callback of an in-place replacement: answers the
    // file kept for it.
    static int GetPictureFilename(int index, CString& file, int* accepted, int& a, int& b, int c, void* param);
    // The category of the empty sign-header picture: the first "sign
    // header" section of the graphics folder's document-type file whose
    // languages hold the label's, else the default one.
    CString GetEmptySignHeaderDirName();
    // The category the selector opens on for the selected object's picture
    // file: the picture's folder, the sign headers' category for the empty
    // sign header, else the one last shown.
    CString SelectorCategoryFor(const CString& file);
    bool IsSpotColourPrinter() const;

    OVThreeStateButton changeGraphic_;
    OVStatic sizeCaption_;
    OVThreeStateButton grow_, shrink_;
    OVThreeStateButton colour_;

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    static CString m_sNewGraphicsFileNameForCallback;
};

class PopupGraphicsAndHotShapeSelector : public PopupGraphicsSelector {
    DECLARE_DYNAMIC(PopupGraphicsAndHotShapeSelector)
public:
    // The popup belongs to the application's main window whatever `parent`
    // says; `category` gives the category to open on and takes the one
    // chosen.
    PopupGraphicsAndHotShapeSelector(CWnd* parent, CString* category);

    BOOL OnInitDialog() override;
    // Whether the user picked from the shapes category.
    bool IsHotShapeSelected() const { return hotShape_; }

protected:
    bool SelectionMadeByUser() override;
    void FinishOnInitDialog() override;

private:
    bool hotShape_ = false;
};
