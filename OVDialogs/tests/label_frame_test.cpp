// The label frame popup on a 4-inch high label (frame widths 5, 10 and 20):
// what it opens with, what the style, width and print/cut choices write on
// OK, the remembered width, and the narrower popup without a cutter.
#include <gtest/gtest.h>

#include "objects_fixture.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/popup_label_frame.h"
#include "renderbase/vinterface.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using P = PopupLabelFrame;

// Each constant is the width written for its radio button and, for medium and wide, also where its
// band begins: 5 to 9 counts as narrow, 10 to 19 as medium, 20 and up as wide. Widths under 5
// still fall to narrow.
constexpr int kNarrow = 5;
constexpr int kMedium = 10;
constexpr int kWide = 20;

class LabelFrame : public objects_test::ObjectsTest {
protected:
    // Every test starts with a cutter that can cut, so the popup opens at full width. A test that
    // needs another printer calls Printer again before it builds its popup.
    LabelFrame() {
        Printer(true, true);
        Label(4.0f, 4.0f, true);
    }
    // The link is changed first and the status update comes second, so that the model takes over
    // the new values.
    void Printer(bool cutter, bool canCut) {
        link->SetValues([&](hostlayer::PrinterState& s) {
            s.cutter = cutter ? 1 : 0;
            s.plotknife = canCut ? 1 : 0;
        });
        Model().UpdatePrinterStatus(1);
    }
    // Writes straight to the model, past the popup, so a test can start from states such as a
    // style with width 0. By default the frame is printed and not cut.
    void Frame(int style, int width, int print = 1, int cut = 0) {
        LabelBorder border;
        border.style = style;
        border.width = width;
        border.print = print;
        border.cut = cut;
        Model().SetLabelBorderData(border);
    }
    LabelBorder Border() { return Model().GetLabelBorderData(); }
};

TEST_F(LabelFrame, ALabelWithoutFrameGetsTheCheckedWidthAndIsPrinted) {
    Frame(kLabelBorderNone, 0, 0, 0);
    P popup(Main());
    // The steps are queued before DoModal, which does not return until one of them closes the
    // popup. While the style is none the widths are disabled. Choosing the rectangle enables them
    // and also turns printing on, since a frame that is neither printed nor cut counts as no
    // frame.
    Script({Is(P::kNoneId, "checked", true), Is(P::kNarrowId, "enabled", false),
                     Is(P::kWideId, "enabled", false), TapOn(P::kRectId), Is(P::kNarrowId, "checked", true),
                     Is(P::kNarrowId, "enabled", true), Is(P::kPrintId, "checked", true), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Border().style, 101);
    EXPECT_EQ(Border().width, kNarrow);
    EXPECT_EQ(Border().print, 1);
    EXPECT_EQ(Border().cut, 0);
    EXPECT_FALSE(Model().CanDoEditUndoOnSelected());
}

TEST_F(LabelFrame, EachWidthShowsTheRadioItBelongsTo) {
    // The values sit on both sides of each border: 9 is still narrow and 10 is medium, 19 is still
    // medium and 20 is wide. A width between the three choices is shown under the nearest lower
    // one, and Cancel must leave it as it was, so 19 is not turned into 10.
    const struct {
        int width;
        int radio;
    } cases[] = {{1, P::kNarrowId}, {kNarrow, P::kNarrowId}, {kMedium - 1, P::kNarrowId}, {kMedium, P::kMediumId},
                 {kWide - 1, P::kMediumId}, {kWide, P::kWideId}, {40, P::kWideId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Frame(114, c.width);
        P popup(Main());
        Script({Is(c.radio, "checked", true), Is(P::kRoundedId, "checked", true),
                         Is(P::kNoneId, "checked", false), TapOn(IDCANCEL)});
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(Border().width, c.width);
    }
}

TEST_F(LabelFrame, AStyleWithoutWidthOpensAsNoneWithTheRememberedWidth) {
    // The remembered width has to be set before the popup opens, because a label with width 0 has
    // none of its own to show. The None button is checked on opening, yet OK with no style tapped
    // keeps style 101 and only fills in the width, 20.
    OrviaSettings()->LastLabelFrameWidth = kWide;
    Frame(101, 0);
    P popup(Main());
    Script({Is(P::kNoneId, "checked", true), Is(P::kWideId, "checked", true), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Border().style, 101);
    EXPECT_EQ(Border().width, kWide);
}

TEST_F(LabelFrame, NoneThenWideIsRememberedForTheNextRectangle) {
    Frame(101, kMedium);
    P popup(Main());
    // Wide is tapped while the rectangle is still chosen, because None disables the widths. Going
    // back to the rectangle then brings up 20 and not the 10 the label came with.
    Script({TapOn(P::kWideId), TapOn(P::kNoneId), Is(P::kWideId, "enabled", false), TapOn(P::kRectId),
                     Is(P::kWideId, "checked", true), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(OrviaSettings()->LastLabelFrameWidth, kWide);
    EXPECT_EQ(Border().style, 101);
    EXPECT_EQ(Border().width, kWide);
}

TEST_F(LabelFrame, ClearingPrintAndCutRemovesTheFrame) {
    Frame(101, kMedium, 1, 0);
    P popup(Main());
    // Cut on, then print off, then cut off: the frame goes with the last.
    Script({TapOn(P::kCutId), TapOn(P::kPrintId), Is(P::kNoneId, "checked", false), TapOn(P::kCutId),
                     Is(P::kNoneId, "checked", true), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // A removed frame is written with width 0, although medium was the checked width all along.
    EXPECT_EQ(Border().style, kLabelBorderNone);
    EXPECT_EQ(Border().width, 0);
}

TEST_F(LabelFrame, CancelWritesNothing) {
    Frame(101, kMedium);
    P popup(Main());
    // On OK, None would have written style none and width 0, so both fields are compared.
    Script({TapOn(P::kNoneId), TapOn(IDCANCEL)});
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(Border().style, 101);
    EXPECT_EQ(Border().width, kMedium);
}

TEST_F(LabelFrame, WithoutCutCapabilityThePrintChoiceIsDisabled) {
    Printer(true, false);
    Frame(101, kMedium);
    P popup(Main());
    // Nothing is tapped here, so the popup is created without a modal loop and its controls are
    // read once the screen is idle. It then has to be destroyed by hand.
    ASSERT_TRUE(popup.Create(P::kTemplateId, Main()));
    screen.RunUntilIdle();
    for (int id : {P::kPrintCutBoxId, P::kPrintId, P::kCutId}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(popup.GetDlgItem(id)->IsWindowVisible());
        EXPECT_FALSE(popup.GetDlgItem(id)->IsWindowEnabled());
    }
    auto* print = dynamic_cast<CEThreeStateButton*>(Control(popup, P::kPrintId));
    ASSERT_NE(print, nullptr);
    // std::get throws if the image is not held as a number, so this also checks the kind of image
    // and not just its value.
    EXPECT_EQ(std::get<UINT>(print->Image(CEThreeStateButton::kStateDisabled)), P::kNoCutImage);
    popup.DestroyWindow();
}

TEST_F(LabelFrame, WithoutACutterThePopupNarrowsAndStaysCentred) {
    auto boundsOf = [](CWnd& popup, int id) { return Control(popup, id)->Bounds(); };
    // The full-width popup is measured and destroyed before the printer changes. Its rectangles
    // are kept as copies, since the controls go away with the window.
    P wide(Main());
    ASSERT_TRUE(wide.Create(P::kTemplateId, Main()));
    screen.RunUntilIdle();
    const CRect full = wide.Bounds();
    const CRect fullOk = boundsOf(wide, IDOK);
    const CRect fullCancel = boundsOf(wide, IDCANCEL);
    wide.DestroyWindow();

    Printer(false, false);
    P popup(Main());
    ASSERT_TRUE(popup.Create(P::kTemplateId, Main()));
    screen.RunUntilIdle();
    ASSERT_TRUE(screen.Shot(root / "label_frame_without_cutter.png"));
    const CRect shape = boundsOf(popup, P::kShapeBoxId);
    const CRect line = boundsOf(popup, P::kLineBoxId);
    const CRect narrow = popup.Bounds();
    // As wide as the line box's right edge plus the shape box's left margin.
    EXPECT_EQ(narrow.Width(), line.right + shape.left);
    // The change is negative and equals the shift of both buttons: if the popup lost 200 pixels,
    // an OK button at 450 would have to stand at 250.
    const int change = narrow.Width() - full.Width();
    EXPECT_LT(change, 0);
    EXPECT_EQ(boundsOf(popup, IDOK).left, fullOk.left + change);
    EXPECT_EQ(boundsOf(popup, IDCANCEL).left, fullCancel.left + change);
    const CPoint centre = Main()->GetSafeHwnd() ? dynamic_cast<CEControl*>(Main())->Bounds().CenterPoint() : CPoint();
    // One pixel of play is allowed because an odd difference in size cannot be halved in whole
    // pixels.
    EXPECT_LE(std::abs(narrow.CenterPoint().x - centre.x), 1);
    EXPECT_LE(std::abs(narrow.CenterPoint().y - centre.y), 1);
    for (int id : {P::kPrintCutBoxId, P::kPrintId, P::kCutId}) EXPECT_FALSE(popup.GetDlgItem(id)->IsWindowVisible());
    // The title stays whole and centred over the narrower popup, and OK and
    // Cancel lie below the line box, clear of its buttons, in both widths.
    const CRect title = boundsOf(popup, P::kTitleId);
    EXPECT_GE(title.left, 0);
    EXPECT_LE(title.right, narrow.Width());
    EXPECT_LE(std::abs(title.CenterPoint().x - narrow.Width() / 2), 1);
    // The OK rectangle of the wide popup is held against the line box and height of the narrow
    // one, so the two widths must also agree in their vertical layout.
    for (const CRect& ok : {fullOk, boundsOf(popup, IDOK)}) {
        EXPECT_GE(ok.top, line.bottom);
        EXPECT_LE(ok.bottom, narrow.Height());
    }
    popup.DestroyWindow();
}

}  // namespace
