/*
 * Runs the popup that chooses a label's frame: its shape, line width and colour, and whether it is
 * printed, cut or both. OnInitDialog copies the model's border into members, a button press
 * changes those members through DoButton, and UpdateControls then sets the controls from them. The
 * model's border is not written until OnOK, which hands the members over together and keeps the
 * popup open if the label's contents cannot be made to fit. A style of kLabelBorderNone and a line
 * width of zero both show as no frame.
 */
#include "ovdialogs/popup_label_frame.h"

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_color_picker.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

namespace {

// One button's control id and the images for its three states. OnInitDialog looks the button up by
// id and uses it at once, so a row must name a control that DoDataExchange binds to a
// CEThreeStateButton.
struct RadioImages {
    int id;
    UINT normal, down, disabled;
};
constexpr RadioImages kImages[] = {
    {PopupLabelFrame::kNoneId, 3139, 3140, 3141},   {PopupLabelFrame::kRectId, 3145, 3146, 3147},
    {PopupLabelFrame::kRoundedId, 3142, 3143, 3144}, {PopupLabelFrame::kNarrowId, 3151, 3152, 3153},
    {PopupLabelFrame::kMediumId, 3148, 3149, 3150},  {PopupLabelFrame::kWideId, 3154, 3155, 3138},
    {PopupLabelFrame::kColorId, 5264, 5262, 5259},
};

// The frame styles: the shape numbers of the rectangle and the rounded rectangle.
constexpr int kRectangleFrame = 101;
constexpr int kRoundedFrame = 114;

constexpr int kStyleGroup = 1;
constexpr int kWidthGroup = 2;
// Print and cut are two choices of their own, each on or off.
constexpr int kPrintGroup = 3;
constexpr int kCutGroup = 4;

}  // namespace

IMPLEMENT_DYNAMIC(PopupLabelFrame, OVDialog)

PopupLabelFrame::PopupLabelFrame(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupLabelFrame::~PopupLabelFrame() = default;

void PopupLabelFrame::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kShapeBoxId, shapeBox_);
    DDX_Control(dx, kNoneId, none_);
    DDX_Control(dx, kRectId, rect_);
    DDX_Control(dx, kRoundedId, rounded_);
    DDX_Control(dx, kLineBoxId, lineBox_);
    DDX_Control(dx, kNarrowId, narrow_);
    DDX_Control(dx, kMediumId, medium_);
    DDX_Control(dx, kWideId, wide_);
    DDX_Control(dx, kColorId, color_);
    DDX_Control(dx, kPrintCutBoxId, printCutBox_);
    DDX_Control(dx, kPrintId, printFrame_);
    DDX_Control(dx, kCutId, cutFrame_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

// The base call comes first because it runs the data exchange that binds the members to their
// windows; the lookup by handle and the settings below need those bindings.
BOOL PopupLabelFrame::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (const RadioImages& images : kImages) {
        auto* button = dynamic_cast<CEThreeStateButton*>(CWnd::FromHandlePermanent(GetDlgItem(images.id)->GetSafeHwnd()));
        button->ImageNormal(images.normal);
        button->ImageDown(images.down);
        button->ImageDisabled(images.disabled);
        button->BottomJustified(true);
    }
    for (OVThreeStateRadioButton* radio : {&none_, &rect_, &rounded_}) radio->GroupID(kStyleGroup);
    for (OVThreeStateRadioButton* radio : {&narrow_, &medium_, &wide_}) radio->GroupID(kWidthGroup);
    printFrame_.GroupID(kPrintGroup);
    cutFrame_.GroupID(kCutGroup);
    // Pressing a checked choice again must be able to clear it: DoButton reads both states and
    // takes both off as a wish for no frame.
    for (OVRadioButton* choice : {&printFrame_, &cutFrame_}) choice->AllowDeselect(true);
    for (CEThreeStateButton* button : std::initializer_list<CEThreeStateButton*>{
             &none_, &rect_, &rounded_, &narrow_, &medium_, &wide_, &color_, &printFrame_, &cutFrame_})
        button->ButtonDownHandler(&BtnHandler, this);

    // Without a model the members keep the values they were constructed with, and the popup still
    // opens.
    if (VInterface* model = GetEditorVInterface()) {
        const LabelBorder border = model->GetLabelBorderData();
        style_ = border.style;
        colour_ = border.colour;
        lineWidth_ = border.width;
        print_ = border.print;
        cut_ = border.cut;
        cutterPresent_ = model->IsCutterPresent() != 0;
    }
    // Without a cutter a frame can only be printed. A border stored as cut but not printed (print
    // 0, cut 1) therefore opens here as print 1, cut 0, and OK writes it back that way.
    if (!cutterPresent_) {
        cut_ = 0;
        print_ = 1;
    }
    UpdateControls(false);
    return TRUE;
}

// Lights the radio whose band holds the width: below medium is narrow, from medium to just under
// wide is medium, and the rest is wide. The exact width is kept, so a label whose width matches
// none of the three does not have it rounded merely by opening the popup.
void PopupLabelFrame::SetLineWidth(int width) {
    if (width < RBSupport::MediumLabelFrameWidth())
        narrow_.Checked(true, false);
    else if (width < RBSupport::WideLabelFrameWidth())
        medium_.Checked(true, false);
    else
        wide_.Checked(true, false);
    lineWidth_ = width;
}

// The width is also remembered in the settings at the press itself, before OK. UpdateControls
// falls back on it when a style is set but the line width is not above zero.
void PopupLabelFrame::SetFrameWidth(int width) {
    lineWidth_ = width;
    OrviaSettings()->LastLabelFrameWidth = width;
}

// Reads the width back from the radios, which stay as they were while no frame is shown. Narrow is
// the answer when neither of the others is checked, so a shape chosen with no radio lit still gets
// a width.
int PopupLabelFrame::ChosenWidth() const {
    if (medium_.Checked()) return RBSupport::MediumLabelFrameWidth();
    if (wide_.Checked()) return RBSupport::WideLabelFrameWidth();
    return RBSupport::NarrowLabelFrameWidth();
}

// A visible frame needs a width and at least one of print and cut. Choosing the rectangle with
// both off gives style 101, the width of the lit radio and print 1; with cut already on, print is
// left as it is.
void PopupLabelFrame::SetFrameStyle(FrameStyle_t style) {
    lineWidth_ = 0;
    if (style != None) {
        lineWidth_ = ChosenWidth();
        if (!print_ && !cut_) print_ = 1;
    }
    style_ = style == Rectangle ? kRectangleFrame : style == RoundedRectangle ? kRoundedFrame : kLabelBorderNone;
}

// Derives the state of the controls from the members, so it must run after each change to them.
// The argument is not used.
void PopupLabelFrame::UpdateControls(bool) {
    bool shown = false;
    if (style_ == kLabelBorderNone) {
        none_.Checked(true, false);
        rect_.Checked(false, false);
        rounded_.Checked(false, false);
    } else if (lineWidth_ <= 0) {
        none_.Checked(true, false);
        SetLineWidth(OrviaSettings()->LastLabelFrameWidth);
    } else {
        SetLineWidth(lineWidth_);
        none_.Checked(false, false);
        rect_.Checked(style_ == kRectangleFrame, false);
        rounded_.Checked(style_ == kRoundedFrame, false);
        shown = true;
    }
    // Width and colour belong to a printed line, so a frame that is cut but not printed leaves
    // these buttons disabled.
    const bool widthsOn = shown && print_;
    for (OVThreeStateRadioButton* radio : {&narrow_, &medium_, &wide_}) radio->Enabled(widthsOn);

    VInterface* model = GetEditorVInterface();
    CEControl* reference = &wide_;
    if (model && model->IsPrinterSpotColor()) {
        // The frame takes the colour the user last chose for objects.
        if (auto* main = dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd())) colour_ = main->CurrentObjectColor();
        color_.Visible(true);
        color_.Enabled(widthsOn);
        // The group boxes are drawn out to the last button in the row, which is the colour button
        // while it is shown and the wide button otherwise.
        reference = &color_;
    } else {
        color_.Visible(false);
    }
    AlignGroupBoxes(*reference);

    if (cutterPresent_) {
        cutFrame_.Enabled(shown);
        cutFrame_.Checked(cut_ != 0, false);
        printFrame_.Enabled(shown);
        printFrame_.Checked(print_ != 0, false);
    } else {
        Narrow();
        for (CEControl* control : std::initializer_list<CEControl*>{&cutFrame_, &printFrame_, &printCutBox_})
            control->Visible(false);
    }
    // This comes after the cutter test because it overrides the enabling done there: with a cutter
    // present but a cut capability of 0, the print and cut choices stay in view but disabled.
    if (model && model->GetCutCapability() == 0) {
        for (CEControl* control : std::initializer_list<CEControl*>{&cutFrame_, &printFrame_, &printCutBox_})
            control->Enabled(false);
        printFrame_.ImageDisabled(kNoCutImage);
    }
}

// Gives both boxes the same margin on the right as the shape box has on the left of the None
// button. With the box at 10, None at 18 and the reference ending at 200, the margin is 8, the
// right edge 208 and the shape box 198 wide.
void PopupLabelFrame::AlignGroupBoxes(CEControl& reference) {
    const int margin = none_.LeftPos() - shapeBox_.LeftPos();
    const int right = reference.Bounds().right + margin;
    for (OVGroupBox* box : {&shapeBox_, &lineBox_}) box->Width(right - box->LeftPos());
}

// Closes the gap left by the hidden print and cut box. It measures the line box, so
// AlignGroupBoxes must have set that box's width first. With the popup spanning 100 to 400, the
// line box ending at 208 and the shape box starting at 10, the new right edge is 318 and the
// change -82, by which OK and Cancel move left.
void PopupLabelFrame::Narrow() {
    // Once is enough: the layout it leaves does not change.
    if (narrowed_) return;
    narrowed_ = true;
    CRect bounds = Bounds();
    const int newRight = bounds.left + lineBox_.Bounds().right + shapeBox_.LeftPos();
    const int change = newRight - bounds.right;
    for (CEThreeStateButton* button : std::initializer_list<CEThreeStateButton*>{&ok_, &cancel_})
        button->LeftPos(button->LeftPos() + change);
    // The title stays centred over the narrower popup instead of running
    // off its edge.
    title_.Width(title_.Width() + change);
    bounds.right = newRight;
    Bounds(bounds);
    // Resizing moved the right edge alone, so the popup is centred again over the main window.
    if (OVMainWnd* main = ovdialogs::EditorMainWnd()) CenterPt(main->Bounds().CenterPoint());
}

// The buttons call a plain function, so the popup travels as the `user` pointer given at
// registration.
void PopupLabelFrame::BtnHandler(CEThreeStateButton* button, void* user) {
    if (auto* popup = static_cast<PopupLabelFrame*>(user)) popup->DoButton(button);
}

// Each branch changes the members and leaves the controls to the single refresh at the end.
void PopupLabelFrame::DoButton(CEThreeStateButton* button) {
    if (button == &none_) {
        lineWidth_ = 0;
        style_ = kLabelBorderNone;
    } else if (button == &rect_ || button == &rounded_) {
        SetFrameStyle(button == &rect_ ? Rectangle : RoundedRectangle);
    } else if (button == &narrow_) {
        SetFrameWidth(RBSupport::NarrowLabelFrameWidth());
    } else if (button == &medium_) {
        SetFrameWidth(RBSupport::MediumLabelFrameWidth());
    } else if (button == &wide_) {
        SetFrameWidth(RBSupport::WideLabelFrameWidth());
    } else if (button == &color_) {
        DoFrameColour();
    } else if (button == &printFrame_ || button == &cutFrame_) {
        print_ = printFrame_.Checked() ? 1 : 0;
        cut_ = cutFrame_.Checked() ? 1 : 0;
        // Clearing the last of the two choices removes the frame. SetFrameStyle turns print on
        // again when a shape is picked next.
        if (!print_ && !cut_) {
            lineWidth_ = 0;
            style_ = kLabelBorderNone;
        }
    }
    UpdateControls(false);
}

// The picker stores its choice as the main window's current object colour,
// which the refresh hands to the frame.
void PopupLabelFrame::DoFrameColour() {
    VInterface* model = GetEditorVInterface();
    if (!model || !model->IsPrinterSpotColor()) return;
    auto* main = dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd());
    PopupColorPicker picker(this, PopupColorPicker::kNoColour);
    picker.ColorLabelFrame(true, main ? main->CurrentObjectColor() : colour_);
    if (picker.DoModal() == IDOK) colour_ = picker.GetLabelFrameColor();
}

void PopupLabelFrame::OnOK() {
    if (VInterface* model = GetEditorVInterface()) {
        // Starting from the model's current border preserves whatever the assignments below do not
        // set.
        LabelBorder border = model->GetLabelBorderData();
        border.style = style_;
        border.colour = colour_;
        border.width = lineWidth_;
        border.print = print_;
        border.cut = cut_;
        // The flag is read before the border changes, so that a refused frame does not leave the
        // document marked as modified.
        const BOOL modified = model->IsDocumentModified();
        // A frame takes room along the label's edges: what lay there moves
        // inside its line, or the frame is taken back, under this popup's
        // title, when that leaves an object no room.
        CString title;
        if (CWnd* caption = GetDlgItem(kTitleId)) caption->GetWindowText(title);
        if (!ovdialogs::ChangeLabelAndFit(this, *model, true, [&] { model->SetLabelBorderData(border); }, title)) {
            // Back in the popup, the label as it was.
            model->SetModifiedFlag(modified);
            model->RefreshView(0, 0);
            // Leaving without the base OnOK keeps the popup open with the choices still in its
            // members, so another frame can be tried.
            return;
        }
    }
    OVDialog::OnOK();
}
