// The buttons as dialogs bind them: the common look, each role's pictures
// and size, the status colour's edge, the box alignments and the help
// button's handler.
#include <gtest/gtest.h>

#include <variant>

#include "app/cdc.h"
#include "app/window_api.h"
#include "ovcontrols/ov_button.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace {

using ovcontrols_test::ControlsTest;
using ovcontrols_test::ScreenRect;
const auto Bind = ovcontrols_test::BindButton;

// An image source can hold something other than a resource id. get_if then gives null and the
// result is 0, which the role table uses for "none set".
UINT IdOf(const widgetset::ImageSource& image) {
    const UINT* id = std::get_if<UINT>(&image);
    return id ? *id : 0;
}

using Buttons = ControlsTest;

TEST_F(Buttons, RolesTakeTheirPicturesAndSizes) {
    OVBackButton back;
    OVCancelButton cancel;
    OVOKButton ok;
    OVNextButton next;
    OVUpButton up;
    OVDownButton down;
    OVStatusColorButton status;
    OVCheckBox box;
    OVRadioButton radio;
    const struct {
        const char* name;
        // The base class pointer lets one loop check every role. The buttons are declared outside
        // the table and outlive it.
        CEThreeStateButton* button;
        UINT normal, down, disabled;  // 0: none set
        bool bottom;
        CSize size;  // (0, 0): the template's
    } roles[] = {
        {"back", &back, 5059, 5060, 5055, true, {75, 67}},
        {"cancel", &cancel, 5013, 5014, 5015, true, {75, 67}},
        {"OK", &ok, 5016, 5017, 5012, true, {75, 67}},
        {"next", &next, 5056, 5057, 5058, true, {75, 67}},
        {"up", &up, 5022, 5023, 5024, false, {43, 41}},
        {"down", &down, 5018, 5019, 5020, false, {43, 41}},
        {"status colour", &status, 5001, 5002, 0, true, {0, 0}},
        {"check box", &box, 5025, 5026, 5027, false, {0, 0}},
        {"radio button", &radio, 5025, 5026, 5027, false, {0, 0}},
    };
    int id = 100;
    for (const auto& r : roles) {
        SCOPED_TRACE(r.name);
        // The place is 100 by 50, which matches neither fixed size, so a role that sets its own
        // size must visibly change it.
        const CRect place(10, 10, 110, 60);
        Bind(*r.button, main, place, id++);
        EXPECT_EQ(IdOf(r.button->Image(CEThreeStateButton::kStateNormal)), r.normal);
        EXPECT_EQ(IdOf(r.button->Image(CEThreeStateButton::kStateDown)), r.down);
        // For the status colour button this expects 0: it has no picture for the disabled state.
        EXPECT_EQ(IdOf(r.button->Image(CEThreeStateButton::kStateDisabled)), r.disabled);
        EXPECT_EQ(r.button->BottomJustified(), r.bottom);
        // A width of 0 in the table means that the button keeps the 100 by 50 it was bound with.
        // The back button, by contrast, must end up 75 by 67.
        const CSize size = r.size.cx ? r.size : place.Size();
        EXPECT_EQ(ScreenRect(*r.button).Size(), size);
        // The common look.
        EXPECT_EQ(r.button->ForeColor(), RGB(192, 192, 192));
        EXPECT_EQ(r.button->DownTextColor(), RGB(255, 255, 255));
        EXPECT_EQ(r.button->DisabledTextColor(), RGB(85, 85, 85));
        EXPECT_EQ(r.button->TransparentColor(), RGB(0, 255, 0));
        EXPECT_EQ(r.button->NumpixelsToShiftTextOnDown(), 2);
        EXPECT_TRUE(r.button->TransparentImages());
        EXPECT_NE(r.button->Font(), nullptr);
    }
}

// The status button drawn on a picture: the square's pixels.
TEST_F(Buttons, AWhiteStatusSquareKeepsABlackEdge) {
    // The second case is a single red step away from white, which shows that the edge depends on
    // exact white and not on a light colour in general.
    const struct {
        const char* name;
        COLORREF colour;
        bool blackEdge;
    } cases[] = {{"white", RGB(255, 255, 255), true}, {"one step from white", RGB(254, 255, 255), false},
                 {"red", RGB(255, 0, 0), false}};
    int id = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OVStatusColorButton button;
        Bind(button, main, CRect(0, 0, 75, 67), id++);
        // The colour is set after binding here, while the swatch test below sets it before.
        button.ButtonColor(c.colour);
        EXPECT_EQ(button.GetButtonColor(), c.colour);
        // An image in memory of the button's own size, so the pixels can be read without the
        // screen.
        auto picture = platform::gdi::DeviceContext::CreateImage(75, 67);
        button.Draw(picture.get());
        // Without a picture file the image rectangle is empty at the origin:
        // the square spans (10, 10) to (38, 38) with a white 2-pixel pen.
        const CRect image = button.GetCurrentImageRect();
        const int x = image.left + 10, y = image.top + 10;
        // The square is 28 pixels wide, so 14 down is the middle of its left side, clear of the
        // corners. Moving right from there passes the outline at x, the inner edge at x + 1 and
        // the fill at x + 14.
        EXPECT_EQ(picture->GetPixel(x, y + 14), RGB(255, 255, 255));          // the white outline
        EXPECT_EQ(picture->GetPixel(x + 14, y + 14), c.colour);               // the fill
        // Compares two booleans, so one line covers both outcomes: black is required for white,
        // and for the other colours the pixel only has to be something else.
        EXPECT_EQ(picture->GetPixel(x + 1, y + 14) == RGB(0, 0, 0), c.blackEdge);  // the inner edge
        // Each pass binds a new button at the same place, so this window is removed while its
        // object still exists and before the next one is made.
        button.DestroyWindow();
    }
}

TEST_F(Buttons, BoxAlignmentsPutBoxAndTextOnOneSide) {
    OVCheckBox box;
    OVRadioButton radio;
    Bind(box, main, CRect(0, 0, 200, 40), 300);
    Bind(radio, main, CRect(0, 50, 200, 90), 301);
    // Two different values, 5 and 1, both mean the right side; 0 means the left.
    const struct {
        int value;
        CEControl::Alignment_t side;
    } cases[] = {{0, CEControl::ALIGN_LEFT}, {5, CEControl::ALIGN_RIGHT}, {1, CEControl::ALIGN_RIGHT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The cast passes the plain number through the enum type.
        box.CheckboxAlignment(OVCheckBox::CheckboxAlignment_t(c.value));
        radio.CheckboxAlignment(OVRadioButton::CheckboxAlignment_t(c.value));
        // The value is kept as given: 5 reads back as 5 and not as 1, although both align to the
        // right.
        EXPECT_EQ(int(box.CheckboxAlignment()), c.value);
        EXPECT_EQ(int(radio.CheckboxAlignment()), c.value);
        // The casts give both list elements one type. Without them the list would hold two
        // unrelated pointer types and the loop would not compile.
        for (CEThreeStateButton* b : {static_cast<CEThreeStateButton*>(&box), static_cast<CEThreeStateButton*>(&radio)}) {
            // One setting drives both alignments, so text and image must report the same side.
            EXPECT_EQ(b->TextAlignment(), c.side);
            EXPECT_EQ(b->ImageAlignment(), c.side);
        }
    }
}

TEST_F(Buttons, AColourSwatchIsItsColourInEveryLook) {
    OVColorButton swatch;
    // Set before the window exists, so the checks below also show that binding keeps the colour.
    swatch.ButtonColor(RGB(10, 120, 200));
    Bind(swatch, main, CRect(0, 0, 40, 40), 400);
    // The same colour is expected in all three states, so neither pressing nor disabling the
    // swatch alters the colour it shows.
    for (int state : {CEThreeStateButton::kStateNormal, CEThreeStateButton::kStateDown,
                      CEThreeStateButton::kStateDisabled})
        EXPECT_EQ(swatch.BackColorOf(state), RGB(10, 120, 200));
    auto picture = platform::gdi::DeviceContext::CreateImage(40, 40);
    swatch.Draw(picture.get());
    // A pixel near the corner, where the frame appears once the swatch is checked. Here it still
    // has the swatch's colour.
    EXPECT_EQ(picture->GetPixel(1, 1), RGB(10, 120, 200));
    swatch.Checked(true, false);
    // Draws over the same picture: the corner pixel turns white while the middle at (20, 20) keeps
    // the colour, so the frame surrounds the swatch and does not fill it.
    swatch.Draw(picture.get());
    EXPECT_EQ(picture->GetPixel(1, 1), RGB(255, 255, 255));  // the white frame
    EXPECT_EQ(picture->GetPixel(20, 20), RGB(10, 120, 200));
}

}  // namespace
