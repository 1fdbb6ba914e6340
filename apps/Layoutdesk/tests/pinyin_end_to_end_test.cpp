// The pinyin input of the label editor on the whole printer, on a device
// that offers it: switched on with Ctrl+Space, it takes every letter typed
// on the home page, the first one too, and the characters picked start the
// label.
#include <gtest/gtest.h>

#include "end_to_end_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/popup_chinese_ime.h"
#include "platform/device_root.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "testsupport/ocr.h"
#include "testsupport/temp_folder.h"

namespace pinyin_end_to_end_test {

using namespace layoutdesk_test;

class Pinyin : public EndToEndTest {
protected:
    void BeforeTheEditorStarts() override {
        testsupport::WriteFile(platform::DeviceRoot() / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\n");
    }
    // Ctrl+Space: the input on.
    void SwitchTheInputOn() {
        keybd_event(VK_CONTROL, 0, 0, 0);
        screen_.Key(VK_SPACE);
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        ASSERT_TRUE(window_->IMEActive());
    }
};

TEST_F(Pinyin, TheFirstLetterOnTheHomePageGoesToTheInput) {
    ASSERT_TRUE(window_->OnHomePage());
    ASSERT_TRUE(window_->IMEEnabled());
    SwitchTheInputOn();

    screen_.Text(u"zhongguo");
    screen_.RunUntilIdle();
    ASSERT_NE(window_->ChineseIME(), nullptr);
    EXPECT_TRUE(window_->ChineseIME()->IsWindowVisible()) << "the syllables wait in the popup";
    EXPECT_TRUE(window_->OnHomePage()) << "no Latin letter started a label";
    screen_.Text(u"1");
    screen_.RunUntilIdle();

    ASSERT_FALSE(window_->OnHomePage());
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    const auto* text = dynamic_cast<VDrawRichText*>(model->GetHeadObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PlainText(), u"\u4E2D\u56FD");
}

// More pinyin typed into a label's text: the popup stands where it hides
// neither the text being typed nor the status bar, whose supply fields
// stay in sight while it is up.
TEST_F(Pinyin, ThePopupHidesNeitherTheTextBeingTypedNorTheStatusBarsFields) {
    testsupport::TempFolder shots("pinyinshot");
    SwitchTheInputOn();
    screen_.Text(u"zhongguo1");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    screen_.Text(u"ni");
    screen_.RunUntilIdle();
    ASSERT_TRUE(window_->ChineseIME()->IsWindowVisible());
    const CRect text = OnScreen(GetEditorVInterface()->GetHeadObject());
    CRect popup, bar, overlap;
    window_->ChineseIME()->GetWindowRect(&popup);
    window_->StatusBar()->GetWindowRect(&bar);
    EXPECT_FALSE(overlap.IntersectRect(popup, text)) << "over the text being typed";
    EXPECT_FALSE(overlap.IntersectRect(popup, bar)) << "over the status bar";
    // The supply fields as a person reads them under the popup.
    const auto shot = shots.path() / "pinyin.png";
    ASSERT_TRUE(screen_.Shot(shot));
    const std::string crop = std::to_string(bar.Width()) + "x" + std::to_string(bar.Height()) + "+" +
                             std::to_string(bar.left) + "+" + std::to_string(bar.top);
    const std::string read = testsupport::ReadText(shot, {.screen = true, .crop = crop});
    EXPECT_NE(read.find("B-"), std::string::npos) << read;
    EXPECT_NE(read.find("R-"), std::string::npos) << read;
}

}  // namespace pinyin_end_to_end_test
