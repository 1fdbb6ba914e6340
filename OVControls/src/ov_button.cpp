/*
 * Gives the library's buttons their common colours, font and pictures, and draws the two kinds
 * that show a colour. The look is mostly applied in PreSubclassWindow, when a control is bound to
 * its window: first the base class, then the common settings, then the pictures and size of the
 * role. Radio buttons differ in taking the common settings in their constructor. Colour buttons
 * add their own drawing in DrawCurrentImage.
 */
#include "ovcontrols/ov_button.h"

#include <algorithm>

#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "hostlayer/ce_resizer.h"
#include "ov_look.h"

IMPLEMENT_DYNAMIC(OVThreeStateButton, CEThreeStateButton)
IMPLEMENT_DYNAMIC(OVBackButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVCancelButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVOKButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVNextButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVUpButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVDownButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVHelpButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVStatusColorButton, OVThreeStateButton)
IMPLEMENT_DYNAMIC(OVThreeStateCheckboxButton, CEThreeStateCheckboxButton)
IMPLEMENT_DYNAMIC(OVCheckBox, OVThreeStateCheckboxButton)
IMPLEMENT_DYNAMIC(OVThreeStateRadioButton, CEThreeStateRadioButton)
IMPLEMENT_DYNAMIC(OVRadioButton, OVThreeStateRadioButton)
IMPLEMENT_DYNAMIC(OVColorButton, OVThreeStateRadioButton)

namespace {

namespace look = ovcontrols::look;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The pictures (ids of the bitmap library; 0: none) and size of a role.
struct RoleLook {
    // kUnchanged leaves the button the size it already has; the other two take their size from the
    // shared look.
    enum class Size { kUnchanged, kNavigation, kSmallArrow };
    UINT normal;
    UINT down;
    UINT disabled;
    bool textAtBottom;
    Size size;
};

constexpr RoleLook kBackLook{5059, 5060, 5055, true, RoleLook::Size::kNavigation};
constexpr RoleLook kCancelLook{5013, 5014, 5015, true, RoleLook::Size::kNavigation};
constexpr RoleLook kOKLook{5016, 5017, 5012, true, RoleLook::Size::kNavigation};
constexpr RoleLook kNextLook{5056, 5057, 5058, true, RoleLook::Size::kNavigation};
constexpr RoleLook kUpLook{5022, 5023, 5024, false, RoleLook::Size::kSmallArrow};
constexpr RoleLook kDownLook{5018, 5019, 5020, false, RoleLook::Size::kSmallArrow};
constexpr RoleLook kHelpLook{5036, 5037, 5035, true, RoleLook::Size::kUnchanged};
// The 0 means that ApplyRoleLook sets no picture for the disabled state.
constexpr RoleLook kStatusColorLook{5001, 5002, 0, true, RoleLook::Size::kUnchanged};
constexpr RoleLook kBoxLook{5025, 5026, 5027, false, RoleLook::Size::kUnchanged};

// A button grown to its role's size stays inside its dialog: it moves up
// and left by as much as it would run out, rather than be cut off with its
// caption where the dialog ends.
void KeepInsideParent(CEThreeStateButton& button) {
    CWnd* parent = button.GetParent();
    if (!parent) return;
    CRect client, r;
    parent->GetClientRect(&client);
    button.GetWindowRect(&r);
    parent->ScreenToClient(&r);
    // Both shifts are zero or negative, so a button that fits stays put. With a client width of
    // 200 and a right edge at 215, dx is -15.
    const int dx = std::min(0, int(client.right - r.right)), dy = std::min(0, int(client.bottom - r.bottom));
    if (dx || dy) button.MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height());
}

void ApplyRoleLook(CEThreeStateButton& button, const RoleLook& role) {
    button.ImageNormal(role.normal);
    button.ImageDown(role.down);
    if (role.disabled) button.ImageDisabled(role.disabled);
    if (role.textAtBottom) button.BottomJustified(true);
    if (role.size != RoleLook::Size::kUnchanged) {
        const CSize size =
            role.size == RoleLook::Size::kNavigation ? look::NavigationButtonSize() : look::SmallArrowButtonSize();
        button.Size(size.cx, size.cy);
        // This must follow the resizing, because it measures the window as it now stands.
        KeepInsideParent(button);
    }
}

// Box and text at one side (0) or at the other (any other value), the text
// 45 away from that side.
void ApplyBoxAlignment(CEThreeStateButton& button, int alignment) {
    // The same side goes to text and picture; only their distance differs, which keeps the text
    // clear of the box.
    const auto side = alignment == 0 ? CEControl::ALIGN_LEFT : CEControl::ALIGN_RIGHT;
    button.TextAlignment(side, 45);
    button.ImageAlignment(side, 0);
}

}  // namespace

// Static and taking the base type, so that check boxes and radio buttons, which do not derive from
// this class, can use it too.
void OVThreeStateButton::SetOrviaButtonCommonSettings(CEThreeStateButton& button) {
    button.UseTransparency(true, true);
    button.TransparentColor(look::Theme().TransparentColor);
    button.BackColorNormal(look::kButtonFace);
    button.BackColorDown(look::kButtonDownFace);
    button.BackColorDisabled(look::kButtonDisabledFace);
    button.ForeColor(look::Theme().ButtonTextColor);
    button.DownTextColor(look::Theme().ButtonDownTextColor);
    button.DisabledTextColor(look::Theme().ButtonDisabledTextColor);
    button.Font(look::ButtonFont());
    button.NumpixelsToShiftTextOnDown(2);
}

void OVThreeStateButton::PreSubclassWindow() {
    CEThreeStateButton::PreSubclassWindow();
    SetOrviaButtonCommonSettings(*this);
}

// The generated method calls CEThreeStateButton directly instead of OVThreeStateButton, whose
// version would apply the common settings once more. The role comes last, on top of the common
// settings.
#define OV_ROLE_BUTTON(Class, role)                   \
    void Class::PreSubclassWindow() {                 \
        CEThreeStateButton::PreSubclassWindow();      \
        SetOrviaButtonCommonSettings(*this);          \
        ApplyRoleLook(*this, role);                   \
    }
OV_ROLE_BUTTON(OVBackButton, kBackLook)
OV_ROLE_BUTTON(OVCancelButton, kCancelLook)
OV_ROLE_BUTTON(OVOKButton, kOKLook)
OV_ROLE_BUTTON(OVNextButton, kNextLook)
OV_ROLE_BUTTON(OVUpButton, kUpLook)
OV_ROLE_BUTTON(OVDownButton, kDownLook)
OV_ROLE_BUTTON(OVStatusColorButton, kStatusColorLook)
#undef OV_ROLE_BUTTON

// --- help ---

void OVHelpButton::PreSubclassWindow() {
    CEThreeStateButton::PreSubclassWindow();
    SetOrviaButtonCommonSettings(*this);
    ApplyRoleLook(*this, kHelpLook);
    // The button passes itself as user data, from which the static handler gets back to popup_.
    ButtonDownHandler(&OVHelpButton::BtnHandler, this);
}

void OVHelpButton::BtnHandler(CEThreeStateButton*, void* user) {
    look::ShowHelpFor(static_cast<OVHelpButton*>(user)->popup_);
}

// --- status colour ---

void OVStatusColorButton::DrawCurrentImage(CDC* dc) {
    // The base picture goes first, since the colour square is painted over it.
    CEThreeStateButton::DrawCurrentImage(dc);
    if (!dc) return;
    const CRect image = GetCurrentImageRect();
    // The square is 28 wide and starts 10 inside the picture. For a picture at 100 it runs from
    // 110 to 138 before ToActual scales it.
    CRect square(image.left + 10, image.top + 10, image.left + 10 + 28, image.top + 10 + 28);
    CEResizer::ToActual(square);
    CPen white(PS_SOLID, CEResizer::XToActual(2), kWhite);
    CBrush fill(colour_);
    CPen* oldPen = dc->SelectObject(&white);
    CBrush* oldBrush = dc->SelectObject(&fill);
    dc->Rectangle(&square);
    // Declared outside the block because it stays selected until the old pen is put back below; a
    // pen must not be destroyed while a device context still uses it.
    CPen black;
    if (colour_ == kWhite) {
        // A white square keeps a visible edge.
        const int width = CEResizer::XToActual(1);
        black.CreatePen(PS_SOLID, width, kBlack);
        dc->SelectObject(&black);
        // Moving in by the pen's width puts the black outline inside the white one instead of over
        // it.
        square.DeflateRect(width, width);
        dc->Rectangle(&square);
    }
    // The old objects go back before the local pens and brush are destroyed at the end of the
    // method.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// --- check boxes and radio buttons ---

void OVThreeStateCheckboxButton::PreSubclassWindow() {
    CEThreeStateCheckboxButton::PreSubclassWindow();
    OVThreeStateButton::SetOrviaButtonCommonSettings(*this);
}

void OVCheckBox::CheckboxAlignment(CheckboxAlignment_t alignment) {
    alignment_ = alignment;
    ApplyBoxAlignment(*this, alignment);
}

void OVCheckBox::PreSubclassWindow() {
    // Skips the direct base class, which would apply the common settings as well; they follow on
    // the next line.
    CEThreeStateCheckboxButton::PreSubclassWindow();
    OVThreeStateButton::SetOrviaButtonCommonSettings(*this);
    ApplyRoleLook(*this, kBoxLook);
    // Comes after the role's look and starts each box on the left; CheckboxAlignment can move it
    // later.
    CheckboxAlignment(BoxLeft);
    Font(look::ButtonFont());
}

// Done at construction, so colours set afterwards are not overwritten when OVRadioButton is bound
// to its window.
OVThreeStateRadioButton::OVThreeStateRadioButton() { OVThreeStateButton::SetOrviaButtonCommonSettings(*this); }

// Goes straight to CWnd, passing over whatever message handling the classes in between have.
BOOL OVThreeStateRadioButton::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

void OVRadioButton::CheckboxAlignment(CheckboxAlignment_t alignment) {
    alignment_ = alignment;
    ApplyBoxAlignment(*this, alignment);
}

void OVRadioButton::PreSubclassWindow() {
    CEThreeStateRadioButton::PreSubclassWindow();
    ApplyRoleLook(*this, kBoxLook);
    CheckboxAlignment(BoxLeft);
    Font(look::ButtonFont());
}

// --- colour swatch ---

void OVColorButton::PreSubclassWindow() {
    CEThreeStateRadioButton::PreSubclassWindow();
    // Replaces the setting that the base constructor made with true for both arguments.
    UseTransparency(false, true);
    // All three states get the same colour, so being pressed or disabled does not alter the
    // swatch.
    BackColorDown(colour_);
    BackColorDisabled(colour_);
    BackColorNormal(colour_);
    DrawOutline(false);
}

void OVColorButton::DrawCurrentImage(CDC* dc) {
    if (!dc) return;
    CRect client;
    GetClientRect(&client);
    const bool checked = ButtonState() == kStateDown;
    int inset = 0;
    if (checked) {
        // The checked look is a white frame, then black, then the swatch, which starts 3 inside
        // the client area. An unchecked button is filled to its edges.
        inset = 3;
        CPen white(PS_SOLID, 3, kWhite);
        CBrush black(kBlack);
        CPen* oldPen = dc->SelectObject(&white);
        CBrush* oldBrush = dc->SelectObject(&black);
        dc->Rectangle(&client);
        // The wide white pen is put away first, so that it does not frame the inner rectangle too.
        dc->SelectObject(oldPen);
        CBrush swatch(GetButtonColor());
        dc->SelectObject(&swatch);
        CRect inner = client;
        inner.DeflateRect(inset, inset);
        dc->Rectangle(&inner);
        // The swatch brush ends with this block and must be out of the device context by then.
        dc->SelectObject(oldBrush);
    } else {
        // The face is the colour in the other looks as well.
        dc->FillSolidRect(&client, GetButtonColor());
    }
    const widgetset::ImageSource& image = CurrentImage();
    // Without a picture the colour alone is the whole drawing.
    if (std::holds_alternative<std::monostate>(image)) return;
    const CRect placed = GetCurrentImageRect();
    // The picture is anchored to the bottom right corner and moves in by inset, clear of the frame
    // of a checked button.
    CRect at(CPoint(client.right - inset - placed.Width(), client.bottom - inset - placed.Height()), placed.Size());
    CEResizer::ToApp(at);
    DrawImageAtLoc(dc, at.left, at.top, client, image);
}
