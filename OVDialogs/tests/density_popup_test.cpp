// The barcode density popup: the density set before it opens is checked,
// OK takes the touched one, Cancel leaves the density as it was set.
#include "objects_fixture.h"
#include "ovdialogs/popup_barcode_density.h"

namespace {

using objects_test::ObjectsTest;

using DensityPopup = ObjectsTest;

// The buttons have consecutive ids in steps of 10 mils: 10 gives the first id, 30 the first plus
// 2, 80 the first plus 7. Pass multiples of 10 only, since the division drops a remainder and 15
// would land on the button of 10.
int IdOf(int mils) { return PopupBarcodeDensity::kFirstDensityId + mils / 10 - 1; }

bool Checked(CWnd& popup, int id) { return static_cast<CEThreeStateCheckboxButton*>(popup.GetDlgItem(id))->Checked(); }

TEST_F(DensityPopup, OKTakesTheTouchedDensityAndCancelKeepsTheOneSet) {
    struct Case {
        const char* name;
        int set;
        int touched;  // 0: none
        bool ok;
        int result;
    };
    const Case cases[] = {
        {"touched and OK", 30, 60, true, 60},
        {"OK alone", 80, 0, true, 80},
        {"touched and Cancel", 20, 70, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupBarcodeDensity popup(nullptr);
        popup.Density(c.set);
        Open(popup);
        // Goes through all eight buttons, so a second one left checked fails as well as a missing
        // check.
        for (int mils = 10; mils <= 80; mils += 10) EXPECT_EQ(Checked(popup, IdOf(mils)), mils == c.set) << mils;
        if (c.touched) Tap(popup, IdOf(c.touched));
        if (c.ok) popup.OnOK();
        else popup.OnCancel();
        // Read while the window still exists, after OK or Cancel has settled the value.
        EXPECT_EQ(popup.Density(), c.result);
        popup.DestroyWindow();
    }
}

// Here the density is set after the window exists, so the setter itself has to move the check
// mark.
TEST_F(DensityPopup, SettingTheDensityOfAnOpenPopupChecksItsButton) {
    PopupBarcodeDensity popup(nullptr);
    Open(popup);
    popup.Density(50);
    EXPECT_TRUE(Checked(popup, IdOf(50)));
    EXPECT_FALSE(Checked(popup, IdOf(10)));
    popup.DestroyWindow();
}

}  // namespace
