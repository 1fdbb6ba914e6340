/*
 * Lets the user change, resize or recolour the selected picture, and creates new pictures on the
 * label. Button presses run through one static handler, which acts on the label model and then has
 * the main window refresh its controls. Replacing starts with a selector opened at the old
 * picture's category; the chosen file is either slipped into the existing picture through a
 * temporary callback or, for hot shapes and other object types, put in place of a deleted object.
 * Model and selection are asked for when needed, not kept; the static file name is what the
 * callback reads.
 */
#include "ovdialogs/panel_graphic.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "hostlayer/cini_file.h"
#include "objects/button_faces.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "oveditor/popup_color_picker.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/panel_object.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelGraphic, OVNavPanel)
IMPLEMENT_DYNAMIC(PopupGraphicsAndHotShapeSelector, PopupGraphicsSelector)

CString PanelGraphic::m_sNewGraphicsFileNameForCallback;

namespace {

constexpr int kHelpHeader = 7029;
constexpr int kHelpBody = 7030;
constexpr int kCaptionOffset = 68;
constexpr int kSelection = 2;  // the property calls' selector of the selected object
// Logical units a graphic may stand past the printable area and still grow.
constexpr int kSizeTolerance = 2;

using ovdialogs::Images;
using ovdialogs::PanelSwitchingOff;
using ovdialogs::SetImages;

bool OnePictureSelected(const VInterface& model) {
    return model.GetSelectionCount() == 1 && model.GetSelectedObjectType() == PanelGraphic::kPictureType;
}

// The text after the last "\" of a path (all of it without one).
CString LastComponent(const CString& path) {
    // "signs\exit.bmp" gives "exit.bmp", and a path ending in "\" gives an empty text.
    const int slash = path.ReverseFind(u'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

}  // namespace

// --- the panel ---

PanelGraphic::PanelGraphic(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

PanelGraphic::~PanelGraphic() = default;

void PanelGraphic::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kChangeGraphicId, changeGraphic_);
    DDX_Control(dx, kSizeCaptionId, sizeCaption_);
    DDX_Control(dx, kGrowId, grow_);
    DDX_Control(dx, kShrinkId, shrink_);
    DDX_Control(dx, kColourId, colour_);
}

BOOL PanelGraphic::OnInitDialog() {
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
    UpdateHelpPanel();
    OVNavPanel::OnInitDialog();
    InitGraphicsControls();
    // Comes last because it enables or greys the buttons that InitGraphicsControls has just set
    // up.
    UpdateControls(true);
    return TRUE;
}

void PanelGraphic::InitGraphicsControls() {
    NavButtonVisibility(true, true, true);
    SetImages(changeGraphic_, {3027, 3028, 3029});
    changeGraphic_.TextAlignment(ALIGN_BOTTOM, kCaptionOffset);
    SetImages(grow_, {5201, 5202, 5203});
    SetImages(shrink_, {5204, 5205, 5206});
    SetImages(colour_, {5264, 5262, 5259});
    grow_.AutoRepeat(true);
    shrink_.AutoRepeat(true);
    // The four buttons share one handler, which tells them apart by address, so a further button
    // needs an entry here and a branch in BtnHandler.
    for (OVThreeStateButton* button : {&changeGraphic_, &grow_, &shrink_, &colour_})
        button->ButtonDownHandler(&BtnHandler, this);
    // Visibility is decided here once; UpdateControls later only enables or greys the button.
    colour_.Visible(IsSpotColourPrinter());
}

bool PanelGraphic::IsSpotColourPrinter() const {
    VInterface* model = GetEditorVInterface();
    return model && model->IsPrinterSpotColor(nullptr);
}

void PanelGraphic::UpdateControls(bool) {
    VInterface* model = GetEditorVInterface();
    // Gates the change and colour buttons only. The size arrows go by their own limit tests, so
    // they do not depend on the object being a picture.
    const bool onePicture = model && OnePictureSelected(*model);
    // Greyed too where a press would change nothing: at the least size, or
    // with no free room left around the graphic.
    shrink_.Enabled(ovdialogs::SizeArrowOffered(RBSupport::CutObjectIsLargerThanMinimumCutSize(),
                                                PanelObject::SizeStepFactor(false)));
    grow_.Enabled(ovdialogs::SizeArrowOffered(RBSupport::ObjectIsSmallerThanMaximumSize(kSizeTolerance, false),
                                              PanelObject::SizeStepFactor(true)));
    changeGraphic_.Enabled(onePicture);
    if (IsSpotColourPrinter()) {
        // No null check is needed, since IsSpotColourPrinter answers true only when there is a
        // model.
        VInterfaceObjectProperties* objects = model->GetVInterfaceObjectProperties();
        // The two mono tests are made only once a single picture is known to be selected; either
        // kind of mono graphic is enough.
        colour_.Enabled(onePicture && (objects->IsObjectWMFMono(kSelection, nullptr) ||
                                       objects->IsObjectMonoImage(kSelection, nullptr)));
    }
    OVNavPanel::UpdateControls(false);
}

// `user` is the panel registered in InitGraphicsControls. Each call makes one size step at most,
// and the step is skipped when there is no model.
void PanelGraphic::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelGraphic*>(user);
    if (!panel) return;
    VInterface* model = GetEditorVInterface();
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (button == &panel->changeGraphic_) {
        panel->DoGraphicsReplacement();
    } else if (button == &panel->grow_) {
        if (model) ovdialogs::StepSelectedSize(*model, PanelObject::SizeStepFactor(true));
    } else if (button == &panel->shrink_) {
        if (model) ovdialogs::StepSelectedSize(*model, PanelObject::SizeStepFactor(false));
    } else if (button == &panel->colour_) {
        // The picker applies the chosen colour to the selected object itself.
        PopupColorPicker(main, PopupColorPicker::kNoColour).DoModal();
    }
    // Runs after every branch, because a size step or a replacement can change which buttons may
    // be offered.
    if (main) main->UpdateControls(false);
}

// --- replacing the picture ---

void PanelGraphic::DoGraphicsReplacement() {
    VInterface* model = GetEditorVInterface();
    OVSettings* settings = OrviaSettings();
    if (!model) return;
    // A local copy that the selector gets by pointer. It reaches the settings only on OK, so a
    // cancelled selection leaves the last category as it was.
    CString category =
        SelectorCategoryFor(model->GetLabelPictureFilenameFromObject(0, RBSupport::GetSelectedObject(), nullptr));
    // Must be read before the selector is built and run, as the setting itself may change while
    // the popup is open.
    const CString folderToRestore = settings->LastGraphicsFolder;
    PopupGraphicsAndHotShapeSelector selector(ovdialogs::EditorMainWnd(), &category);
    if (selector.DoModal() == IDOK) {
        ReplaceSelectedObjectWithGraphic(selector.GraphicsFilename(), selector.IsHotShapeSelected());
        settings->LastGraphicsCategory = category;
    } else {
        // The selector moves between the graphics and the ISO graphics folders.
        settings->LastGraphicsFolder = folderToRestore;
    }
}

// Picks the category from the picture's own folder: "C:\art\Animals\cat.bmp" gives "Animals". A
// file directly under a drive, such as "C:\cat.bmp", leaves the folder "C:" without a "\", so the
// last used category stands, as it does for an empty name or one without a folder.
CString PanelGraphic::SelectorCategoryFor(const CString& file) {
    CString category = OrviaSettings()->LastGraphicsCategory;
    if (file.IsEmpty()) return category;
    if (RBSupport::PictureIsEmptySignHeader(file)) return GetEmptySignHeaderDirName();
    if (file.Find(u'\\') < 0) return category;
    const CString folder = file.Left(file.ReverseFind(u'\\'));
    return folder.Find(u'\\') >= 0 ? LastComponent(folder) : category;
}

// Looks for the sign header category that fits the label's language. The first section that
// matches wins, in the order GetSectionNames lists them; without a model or a match the default
// category from the settings is returned.
CString PanelGraphic::GetEmptySignHeaderDirName() {
    OVSettings* settings = OrviaSettings();
    CString result = settings->DefaultSignHeaderCategory;
    VInterface* model = GetEditorVInterface();
    if (!model) return result;
    CDocTypeFile docType;
    docType.LoadIniFileInDirectory(settings->GraphicsFolder);
    const CString language = model->GetLanguage();
    CStringArray sections;
    docType.GetSectionNames(sections);
    for (int i = 0; i < sections.GetSize(); ++i) {
        // The lower-case copy serves only the search, so "Sign Headers DE" is found too, while the
        // section name is returned with its own spelling.
        CString lower = sections[i];
        lower.MakeLower();
        if (lower.Find(u"sign header") < 0) continue;
        // The section has to be made current first, since GetStringValue takes only a key.
        docType.CurrentSection(sections[i]);
        if (CDocTypeFile::ListsLanguage(docType.GetStringValue(CIniFile::LanguageFilterKey()), language))
            return sections[i];
    }
    return result;
}

// A plain static function without access to a panel, hence the static member that carries the file
// name. It hands over the name whatever the other arguments say.
int PanelGraphic::GetPictureFilename(int, CString& file, int* accepted, int&, int&, int, void*) {
    file = m_sNewGraphicsFileNameForCallback;
    if (accepted) *accepted = 1;
    return 1;
}

// Returns false, with nothing changed, when there is no model or no selected object. Otherwise a
// picture replaced by a picture file keeps its object, while the other cases delete the object and
// create a new one.
bool PanelGraphic::ReplaceSelectedObjectWithGraphic(const CString& file, bool hotShape) {
    VInterface* model = GetEditorVInterface();
    VDrawObj* selected = RBSupport::GetSelectedObject();
    if (!model || !selected) return false;
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (!hotShape && model->GetObjectType(selected) == kPictureType) {
        // The label model asks the callback for the new file while the
        // picture is reopened; position, size and rotation stay its own.
        renderbase::ViewCallbacks& callbacks = model->Callbacks();
        // Both the callback and its parameter are put back after the reopening; left in place, the
        // callback would answer later requests for a file with this one.
        const auto savedCallback = callbacks.pictureFile;
        void* savedParam = model->GetCallbackParam();
        callbacks.pictureFile = &GetPictureFilename;
        // Has to be set before OpenSelected, as the callback reads it during the reopening.
        m_sNewGraphicsFileNameForCallback = file;
        model->OpenSelected();
        model->CloseSelected(0);
        callbacks.pictureFile = savedCallback;
        model->SetCallbackParam(savedParam);
    } else {
        // Rectangle and rotation are read before DeleteSelection, because afterwards the object
        // they describe is gone. `selected` must not be used past that point either.
        const CRect rect = RBSupport::GetObjectBoundingRectWithPen(selected);
        int angle = 0, divisor = 0;
        model->GetSelectedRotationData(angle, divisor, 0);
        // Lives to the end of this block, so it is destroyed before the main window is told about
        // the new selection below.
        PanelSwitchingOff off(main);
        RBSupport::CloseObject(1, 1);
        model->DeleteSelection();
        if (hotShape) {
            // For a hot shape `file` only identifies the shape and is not loaded as a picture; the
            // rotation read above is not passed on.
            PanelHotshape::CreateNewHotShapeObject(int(RBSupport::GetHotShapeSelected(file)), rect, 0, false);
        } else {
            // A divisor of 0 counts as no rotation rather than a division
            // by zero.
            CreateNewGraphicObject(file, rect, divisor != 0 ? -(angle / divisor) : 0);
        }
    }
    if (main) {
        // The type is asked for again, since the replacement may have turned another kind of
        // object into a picture or a hot shape.
        main->UpdateOnObjectSelected(model->GetSelectedObjectType());
        main->UpdateControls(true);
    }
    return true;
}

// An empty `rect` means a new graphic that may go wherever there is room; a filled one is the
// place of the object being replaced. The result is null without a model, when creation fails or
// when the placing is refused.
VDrawPicture* PanelGraphic::CreateNewGraphicObject(const CString& file, const CRect& rect, int rotation) {
    VInterface* model = GetEditorVInterface();
    if (!model) return nullptr;
    // Only a provisional square for an empty `rect`: the proportions of the picture are not known
    // until it has been created and measured.
    const CRect placement = rect.IsRectEmpty() ? PanelObject::NewObjectRect(1.0, 1.0) : rect;
    PanelSwitchingOff off;
    VDrawPicture* picture = model->CreateNewGraphic(placement.TopLeft(), placement.BottomRight(), file, kPictureType,
                                                    model->GetNextFreeObjectId(), true, false);
    if (!picture) return nullptr;
    model->SetSelectByObject(picture, 0);
    model->SetPenWidth(0);
    model->SetObjectAutoSize(picture, 0);
    const CRect bounds = RBSupport::GetObjectBoundingRectWithPen(picture);
    // Guards the divisions below. Such a picture is returned as created, without being scaled,
    // turned or placed.
    if (bounds.Width() <= 0 || bounds.Height() <= 0) return picture;
    const CRect target =
        rect.IsRectEmpty() ? PanelObject::NewObjectRect(double(bounds.Width()) / bounds.Height(), 1.0) : rect;
    // With no room left it stays at its own size; the place below refuses it.
    if (!target.IsRectEmpty())
        model->ResizeSelectedObject(std::min(float(target.Width()) / float(bounds.Width()),
                                             float(target.Height()) / float(bounds.Height())));
    model->SetSelectByObject(picture, 0);
    // The remainder keeps its sign: an angle of 900 with a divisor of 10 arrives as -90 and stays
    // -90.
    model->RotateSelectedObject(rotation % 360);
    // A replacement hands over the centre of the old rectangle as the point to touch; a new
    // graphic names no point.
    const std::optional<CPoint> touch = rect.IsRectEmpty() ? std::nullopt : std::optional(rect.CenterPoint());
    return ovdialogs::PlaceNewObject(*model, *picture, touch) ? picture : nullptr;
}

// --- the selector ---

PopupGraphicsAndHotShapeSelector::PopupGraphicsAndHotShapeSelector(CWnd*, CString* category)
    : PopupGraphicsSelector(ovdialogs::EditorMainWnd(), OrviaSettings()->LastGraphicsFolder,
                            RBSupport::ImportedGraphicsExist(), OrviaSettings()->GraphicsThumbnailSize,
                            OrviaSettings()->GraphicsFileWildcardPattern(), &RBSupport::GraphicsThumbnailMaker,
                            OrviaSettings()->GraphicsThumbnailSize,
                            &PopupGraphicsSelector::GraphicsCategoryLanguageDirFilter, category, nullptr,
                            PopupGraphicsSelector::kTemplateId, false) {}

// FinishOnInitDialog is called after the base set-up has run, and adds nothing of its own to the
// base version.
BOOL PopupGraphicsAndHotShapeSelector::OnInitDialog() {
    PopupGraphicsSelector::OnInitDialog();
    FinishOnInitDialog();
    return TRUE;
}

void PopupGraphicsAndHotShapeSelector::FinishOnInitDialog() { PopupGraphicsSelector::FinishOnInitDialog(); }

// Notes whether the choice came from the hot shapes category, comparing names without regard to
// case. It accepts the selection either way, also when there is no category list.
bool PopupGraphicsAndHotShapeSelector::SelectionMadeByUser() {
    OVPanelCategoriesList* categories = Categories();
    if (categories) {
        const CString name = categories->GetCategoryName(categories->GetCategory(), false);
        if (name.CompareNoCase(OrviaSettings()->HotShapesCategory) == 0) hotShape_ = true;
    }
    return true;
}
