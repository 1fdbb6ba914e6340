// Enter and Escape as a person presses them in the label editor on the whole
// printer: Enter breaks the line of the text being typed, on the label and
// on the printed page, and neither key takes the label view off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "oveditor/ov_menu_bar.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

namespace enter_escape_end_to_end_test {

namespace gdi = platform::gdi;
using testsupport::WaitUntil;

// The bands of rows that hold ink, top to bottom: a printed line of text is
// one band.
int InkBands(const gdi::Bitmap& page) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < page.Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.Width() && !ink; ++x) {
            const auto c = page.PixelAt(x, y);
            ink = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128;
        }
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

class EnterAndEscape : public layoutdesk_test::EndToEndTest {
protected:
    // The label view and every window around it are on the screen.
    bool LabelViewShows() {
        RBControl* view = window_->Renderbase();
        return window_->LabelArea() && view && view->GetSafeHwnd() && view->IsWindowVisible();
    }
    // Print on the menu bar, then Start Print in the print popup.
    void Print() {
        const HWND button = app::FindControl(nullptr, OVMenuBar::kPrintButtonId);
        ASSERT_NE(button, nullptr);
        const CRect place(*app::ScreenRect(button));
        screen_.Attach({display::steps::TapOn(IDOK)}, {}, false);
        screen_.Tap(place.CenterPoint().x, place.CenterPoint().y);
        EXPECT_TRUE(screen_.Finished());
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    }
};

TEST_F(EnterAndEscape, EnterBreaksTheTypedTextIntoTwoPrintedLines) {
    NewLabelsPortrait();
    ASSERT_TRUE(window_->OnHomePage());
    screen_.Text(u"Boiler Room");
    screen_.Key(VK_RETURN);
    screen_.Text(u"Level 2");
    screen_.Wait(500);
    ASSERT_TRUE(LabelViewShows());
    VInterface* model = GetEditorVInterface();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    const auto* text = dynamic_cast<VDrawRichText*>(model->GetHeadObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PlainText(), u"Boiler Room\nLevel 2");

    Print();
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << printer_.Launcher().Output();
    std::string error;
    const auto page = gdi::LoadPicture(printer_.PrintedPictures().front(), &error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(InkBands(*page), 2);
    EXPECT_TRUE(LabelViewShows());
}

TEST_F(EnterAndEscape, EscapeNeverTakesTheLabelViewAway) {
    // Right after the start, on a label being typed and back home again.
    ASSERT_TRUE(LabelViewShows());
    screen_.Key(VK_ESCAPE);
    EXPECT_TRUE(LabelViewShows()) << "on the home page";
    screen_.Text(u"A");
    screen_.Wait(500);
    ASSERT_FALSE(window_->OnHomePage());
    screen_.Key(VK_ESCAPE);
    EXPECT_TRUE(LabelViewShows()) << "on the label";
    const auto* text = dynamic_cast<VDrawRichText*>(GetEditorVInterface()->GetHeadObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PlainText(), u"A") << "Escape types nothing";
    GetEditorVInterface()->SetModifiedFlag(0);  // home without the question to save
    window_->DoHomeButton(true, false);
    screen_.Wait(500);
    screen_.Key(VK_ESCAPE);
    EXPECT_TRUE(LabelViewShows()) << "home again";
}

}  // namespace enter_escape_end_to_end_test
