// The text unit chosen in Text Defaults as the label editor on the whole
// printer shows it: with millimetres kept in the preferences, the text
// panel's size box and the Font popup's size show a text's size in
// millimetres under "mm", and a size typed in millimetres is taken as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/popup_font.h"
#include "ovdialogs/panel_text.h"
#include "renderbase/vinterface.h"

namespace text_unit_end_to_end_test {

using namespace display::steps;

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

class TextUnitEndToEnd : public layoutdesk_test::EndToEndTest {
protected:
    void SetUp() override {
        // Text Defaults > Millimeters, as the preferences keep it.
        std::filesystem::create_directories(printer_.Root() / "Store");
        std::ofstream(printer_.Root() / "Store/OrviaPrefs.ini") << "[TextDefaults]\nTextUnits=2\n";
        EndToEndTest::SetUp();
    }
    static std::u16string TextOf(int id) {
        const HWND window = app::FindControl(nullptr, id);
        CString text;
        if (window) CWnd::FromHandle(window)->GetWindowText(text);
        return std::u16string(text.View());
    }
    static int SelectedTextPoints() {
        return GetEditorVInterface()->GetVInterfaceTextProperties()->GetTextFontSize(2, nullptr, 1);
    }
    static std::u16string Millimetres(int points) {
        CString text;
        text.Format(u"%.1f", points / kPointsPerMillimetre);
        return std::u16string(text.View());
    }
};

TEST_F(TextUnitEndToEnd, SizesAreShownAndTypedInMillimetres) {
    ASSERT_TRUE(window_->OnHomePage());
    screen_.Text(u"Boiler");
    Settle();
    const int points = SelectedTextPoints();
    ASSERT_GT(points, 0);
    EXPECT_EQ(TextOf(PanelText::kSizeId), Millimetres(points));
    EXPECT_EQ(TextOf(PanelText::kUnitId), u"mm");

    // Font: its size box reads the same; 10 typed over it makes the text
    // ten millimetres high in points, 28.
    std::vector<display::ScriptStep> steps = {TextIs(PopupFont::kSizeId, Millimetres(points))};
    for (std::size_t i = 0; i < Millimetres(points).size(); ++i) steps.push_back(KeyPress(VK_BACK));
    steps.push_back(Type(u"10"));
    steps.push_back(TapOn(IDOK));
    screen_.Attach(std::move(steps), {}, false);
    screen_.Run(TapOn(PanelText::kFontId));
    Settle();
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen_.Finished());
    EXPECT_EQ(SelectedTextPoints(), 28);
    EXPECT_EQ(TextOf(PanelText::kSizeId), u"9.9");
}

}  // namespace text_unit_end_to_end_test
