// The text's More Options > Serial on the whole printer, by taps: the popup
// keeps its values, the text before the number too, for the next serial
// made and leaves the text as it was, so its button does not stay lit over
// a text that is no serial; the next Serial Text starts from the values
// kept, reads as they say, and prints as many labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "end_to_end_fixture.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_serial.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/draw_objects.h"
#include "testsupport/ocr.h"

namespace serial_settings_end_to_end_test {

using namespace layoutdesk_test;

class SerialSettings : public EndToEndTest {
protected:
    void Tap(int id) {
        screen_.Run(TapOn(id));
        Settle();
    }
    static bool Lit(int id) { return SendMessage(app::FindControl(nullptr, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

TEST_F(SerialSettings, MoreOptionsSerialKeepsItsValuesForTheNextSerialAndLightsNothing) {
    screen_.Text(u"LEFT");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    VInterface& model = *GetEditorVInterface();
    Tap(OVNavPanel::kNextButtonId);
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelTextAdv::kTemplateId));
    ASSERT_FALSE(Lit(PanelTextAdv::kSerialId));

    const std::u16string erase(8, u'\b');
    PlayWithoutQuit({TapOn(PopupSerial::kStartId), Type(erase + u"1"), TapOn(PopupSerial::kTotalNumberId),
                     TapOn(PopupSerial::kTotalId), Type(erase + u"2"), TapOn(PopupSerial::kBeforeId), Type(u"FI-"),
                     TextIs(PopupSerial::kSampleId, u"FI-1,FI-2"), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(PanelTextAdv::kSerialId)); });
    Settle();
    // The text is what it was, and nothing says otherwise.
    int kind = -1;
    model.GetDataSourceKind(kind);
    EXPECT_EQ(kind, kDataSourceConstant);
    EXPECT_EQ(model.GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"LEFT"));
    EXPECT_FALSE(Lit(PanelTextAdv::kSerialId)) << "the Serial button is lit over a text that is no serial";

    // Add Object > Serial/Date > Serial Text: the popup starts from the
    // values kept, and the serial made from them prints two labels.
    Tap(OVNavPanel::kObjectButtonId);
    PlayWithoutQuit({TapOn(PopupMoreObjects::kSerialTextId), WaitMs(10), TextIs(PopupSerial::kStartId, u"1"),
                     TextIs(PopupSerial::kTotalId, u"2"), TextIs(PopupSerial::kBeforeId, u"FI-"),
                     TextIs(PopupSerial::kSampleId, u"FI-1,FI-2"), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
    Settle();
    ASSERT_EQ(model.GetLabelObjectCount(), 2);
    model.GetDataSourceKind(kind);
    EXPECT_EQ(kind, kDataSourceSerial);
    EXPECT_EQ(model.GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"FI-1"));
    const auto before = printer_.PrintedPictures();
    PlayWithoutQuit({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() >= before.size() + 2; }))
        << printer_.Launcher().Output();
    // Each page reads its own value, the text before the number with it
    // (the I between F and the hyphen counts however the OCR takes it: for
    // an l, an i or a 1).
    std::string read;
    for (const auto& page : printer_.PrintedPictures())
        if (std::find(before.begin(), before.end(), page) == before.end())
            read += testsupport::Joined(testsupport::ReadWords(page)) + " | ";
    for (std::size_t f = read.find('F'); f != std::string::npos && f + 2 < read.size(); f = read.find('F', f + 1))
        if (read[f + 2] == '-') read[f + 1] = 'I';
    for (const char* value : {"FI-1", "FI-2"}) EXPECT_NE(read.find(value), std::string::npos) << read;
}

}  // namespace serial_settings_end_to_end_test
