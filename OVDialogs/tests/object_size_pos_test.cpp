// The exact size and position popup: which values each kind of object
// shows, the kept ratio while typing, an emptied edit, and what OK writes,
// a text's height scaling its font.
#include <gtest/gtest.h>

#include "app/window_api.h"
#include "objects_fixture.h"
#include "ovdialogs/popup_object_size_pos.h"
#include "renderbase/vinterface.h"

namespace object_size_pos_test {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::Type;
using P = PopupObjectSizePos;

// Rectangles are given to the model in thousandths of an inch and the popup shows inches, so a
// left edge of 500 reads "0.500".
class ObjectSizePos : public objects_test::ObjectsTest {
protected:
    // A 4-inch square label with the head across it.
    ObjectSizePos() {
        Model().SetPrinterOrient(TRUE);
        Label(4.0f, 4.0f, true);
    }
    // The label is emptied first, so the new object is the only one on it. The tests open the
    // popup right after this call, with no separate step to select the object.
    VDrawObj* Select(int type, const CRect& rect) {
        Model().DeleteAllLabelObjects();
        return Model().CreateNewObject(type, rect, 0, 1);
    }
};

// The rectangle from (500, 250) to (1500, 750) gives left 0.500, top 0.250 and height (750 - 250)
// / 1000 = 0.500. Barcodes and circles hide the width, its caption and the ratio box together.
TEST_F(ObjectSizePos, EachKindShowsItsValues) {
    const struct {
        const char* name;
        int type;
        bool widthShown;
    } cases[] = {
        {"barcode", kBarcodeObjectType, false},
        {"rectangle", 101, true},
        {"circle", 103, false},
        {"text", kTextObjectType, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Select(c.type, CRect(500, 250, 1500, 750)), nullptr);
        // A new popup is made for each case, after its object is in place.
        P popup(Main());
        Script({TextIs(P::kLeftId, u"0.500"), TextIs(P::kTopId, u"0.250"),
                         TextIs(P::kHeightId, u"0.500"), Is(P::kWidthId, "visible", c.widthShown),
                         Is(P::kWidthCaptionId, "visible", c.widthShown),
                         Is(P::kKeepRatioId, "visible", c.widthShown), TapOn(IDCANCEL)});
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
}

// The picture that explains the four values is shown whole, inside the
// popup, at its own size.
TEST_F(ObjectSizePos, ThePictureStandsWholeInsideThePopup) {
    ASSERT_NE(Select(kTextObjectType, CRect(500, 250, 1500, 750)), nullptr);
    P popup(Main());
    // Created modeless, the popup stays open while the test measures it; DoModal would not return
    // until it closed.
    ASSERT_TRUE(popup.Create(P::kTemplateId, Main()));
    screen.RunUntilIdle();
    const auto inside = app::ScreenRect(popup.m_hWnd);
    const auto picture = app::ScreenRect(popup.GetDlgItem(P::kPictureId)->m_hWnd);
    ASSERT_TRUE(inside && picture);
    EXPECT_EQ(picture->right - picture->left, 266);
    EXPECT_EQ(picture->bottom - picture->top, 191);
    CRect common;
    // The common part equals the picture only if no edge of the picture lies outside the popup.
    common.IntersectRect(&*picture, &*inside);
    EXPECT_EQ(common, CRect(*picture)) << "the picture runs out of the popup";
    popup.DestroyWindow();
    screen.RunUntilIdle();
}

TEST_F(ObjectSizePos, TheRatioIsKeptWhileTypingAndWrittenOnOk) {
    // The height first shows as "1.000", so five backspaces empty it. The 2000 by 1000 shape sets
    // the ratio of 2 to 1.
    Select(101, CRect(0, 0, 2000, 1000));
    P popup(Main());
    // Typing a height of 0.3 makes the width 2 x 0.3; a lone "." does not.
    Script({TapOn(P::kHeightId), Type(u"\b\b\b\b\b"), Type(u"."), TextIs(P::kWidthId, u"2.000"),
                     Type(u"3"), TextIs(P::kWidthId, u"0.600"), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // The result is read from the model and not from the edits, which shows that OK wrote both
    // values, including the width that was never typed.
    ObjectPlacement p;
    ASSERT_TRUE(Model().GetSelectedObjectPlacement(p));
    EXPECT_FLOAT_EQ(p.width, 0.6f);
    EXPECT_FLOAT_EQ(p.height, 0.3f);
}

// Tapping the left edit takes the focus away from the emptied height. The text is then "1" and not
// the "1.000" shown at first, so the edit is filled in, not restored.
TEST_F(ObjectSizePos, AnEmptiedEditBecomesOneWhenLeft) {
    Select(101, CRect(0, 0, 2000, 1000));
    P popup(Main());
    Script({TapOn(P::kHeightId), Type(u"\b\b\b\b\b"), TapOn(P::kLeftId), TextIs(P::kHeightId, u"1"),
                     TapOn(IDCANCEL)});
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

TEST_F(ObjectSizePos, ATextsHeightDoubledDoublesItsFont) {
    // The box is 500 high, shown as "0.500", so typing 1 doubles the height.
    VDrawObj* text = Select(kTextObjectType, CRect(0, 0, 1000, 500));
    ASSERT_NE(text, nullptr);
    Model().SetTextFromObject(text, CString(u"Ab"));
    VInterfaceTextProperties* properties = Model().GetVInterfaceTextProperties();
    // The size is read before the popup opens, as OK changes it. The later reading passes the same
    // arguments, so the two can be compared.
    const int before = properties->GetTextFontSize(2, nullptr, 1);
    P popup(Main());
    Script({TapOn(P::kHeightId), Type(u"\b\b\b\b\b"), Type(u"1"), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(properties->GetTextFontSize(2, nullptr, 1), 2 * before);
}

}  // namespace object_size_pos_test
