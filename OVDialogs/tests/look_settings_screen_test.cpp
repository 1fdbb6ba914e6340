// The look settings as the screen shows them: popups made after the
// background box is cleared leave the window beneath as it was, and list
// boxes made after a style is chosen draw their items in that style.
#include <filesystem>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "objects_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/popup_barcode_defaults.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "platform/gdi/picture.h"

namespace look_settings_screen_test {

using objects_test::ObjectsTest;
using TS = PopupTestSettings;
using BD = PopupSetupBarcodeDefaults;

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

class LookSettingsScreens : public ObjectsTest {
protected:
    LookSettingsScreens() {
        // The item faces and radio boxes are pictures of the bitmap library.
        oveditor_test::CopyResources("OVBitmaps", "OVBitmaps/resources/OVBitmaps");
        bitmaps = LoadLibrary(u"OVBitmaps.dll");
        EXPECT_NE(bitmaps, nullptr);
    }
    ~LookSettingsScreens() override { FreeLibrary(bitmaps); }

    // The look settings popup with the background box tapped or not and
    // a list-box style radio tapped, confirmed with OK.
    void ChooseLook(bool tapBackgroundBox, int styleRadioId) {
        TS popup(&*main);
        Open(popup);
        if (tapBackgroundBox) Tap(popup, TS::kDisableBackgroundId);
        Tap(popup, styleRadioId);
        screen.RunUntilIdle();
        popup.OnOK();
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }

    std::vector<COLORREF> Screenshot() {
        screen.RunUntilIdle();
        const app::ScreenSurface& surface = screen.Surface();
        std::vector<COLORREF> pixels;
        pixels.reserve(std::size_t(surface.Width() * surface.Height()));
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) pixels.push_back(surface.PixelAt(x, y));
        return pixels;
    }

    COLORREF Pixel(int x, int y) { return screen.Surface().PixelAt(x, y); }

    HINSTANCE bitmaps = nullptr;
};

// How much of the picture's area (its own coordinates) the screen shows
// at `at`, from 0 to 1.
double ShownShare(const platform::gdi::Bitmap& picture, const CRect& area, const app::ScreenSurface& surface, CPoint at) {
    int same = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            same += (picture.PixelAt(x, y) & 0xFFFFFF) == (surface.PixelAt(at.x + x, at.y + y) & 0xFFFFFF);
    return double(same) / double(area.Width() * area.Height());
}

// Whether the screen shows that part of the picture somewhere in the
// window's rectangle, nine tenths of its pixels exact.
bool ShowsPicture(const app::ScreenSurface& surface, const CRect& window, UINT pictureId, const CRect& area) {
    const auto picture = platform::gdi::LoadPicture(std::filesystem::path(PRINTER_SOURCE_DIR) /
                                                   ("OVBitmaps/resources/OVBitmaps/images/" + std::to_string(pictureId) + ".png"));
    if (!picture) return false;
    for (int y = window.top - area.top; y + area.bottom <= window.bottom; ++y)
        for (int x = window.left - area.left; x + area.right <= window.right; ++x)
            if (ShownShare(*picture, area, surface, CPoint(x, y)) > 0.9) return true;
    return false;
}

TEST_F(LookSettingsScreens, ClearingTheBoxLeavesTheWindowBeneathAsItIs) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "box cleared" : "box checked");
        if (cleared) ChooseLook(true, TS::kStandardId);
        EXPECT_EQ(OrviaSettings()->DisablePopupBackground, !cleared);
        const std::vector<COLORREF> before = Screenshot();
        BD popup(&*main);
        Open(popup);
        const std::vector<COLORREF> after = Screenshot();
        EXPECT_EQ(main->IsWindowEnabled() != FALSE, cleared);

        // Outside the popup: how bright the screen was and is, and how much
        // of it is as it was.
        CRect place;
        popup.GetWindowRect(&place);
        const int width = screen.Surface().Width();
        long brightnessBefore = 0, brightnessAfter = 0, same = 0, all = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (place.PtInRect(CPoint(int(i) % width, int(i) / width))) continue;
            brightnessBefore += Brightness(before[i]);
            brightnessAfter += Brightness(after[i]);
            same += before[i] == after[i];
            ++all;
        }
        if (cleared) {
            EXPECT_EQ(same, all);
        } else {
            EXPECT_LT(same, all / 2);
            EXPECT_LT(brightnessAfter, brightnessBefore * 6 / 10);
        }
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }
}

TEST_F(LookSettingsScreens, ListBoxesMadeAfterwardsDrawTheChosenStyle) {
    const struct {
        int radioId;
        int style;
        bool plainItem;   // the item's own background colour fills it
        bool radioBox;    // the radio box picture at the item's left
        bool pushButton;  // the push-button face picture
    } cases[] = {
        {TS::kRadioButtonsId, 1, false, true, false},
        {TS::kPushButtonsId, 2, false, false, true},
        {TS::kStandardId, 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ChooseLook(false, c.radioId);
        EXPECT_EQ(OrviaSettings()->ListBoxStyle, c.style);
        BD popup(&*main);
        Open(popup);
        OVThreeStateRadioButton& item = *popup.Symbologies().ListBox()->Button(0);  // "Code 39", not chosen
        ASSERT_FALSE(item.Checked());
        CRect place;
        item.GetWindowRect(&place);
        const COLORREF plain = OrviaSettings()->Theme.ListboxNonSelectedItemColor;
        EXPECT_EQ(Pixel(place.left + 4, place.top + 4) == plain && Pixel(place.left + 20, place.CenterPoint().y) == plain,
                  c.plainItem);
        EXPECT_EQ(ShowsPicture(screen.Surface(), place, 5025, CRect(0, 0, 30, 30)), c.radioBox);
        // The push-button face is plain in the colour every button face has,
        // so its picture tells it, not its pixels.
        const UINT* face = std::get_if<UINT>(&item.Image(CEThreeStateButton::kStateNormal));
        EXPECT_EQ(face && *face == 5033, c.pushButton);
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }
}

}  // namespace look_settings_screen_test
