// The label editor on the whole printer run by its launcher, over the
// printer object's live link on the real clock: a quick label chosen by its
// number on the keypad opens, prints through the print popup, and the print
// engine's picture of it reads back as the bar code's data.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovdialogs/popup_quick_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

namespace quick_label_end_to_end_test {

using namespace display::steps;
using testsupport::WaitUntil;

using QuickLabelEndToEnd = layoutdesk_test::EndToEndTest;

TEST_F(QuickLabelEndToEnd, ALabelChosenByItsNumberPrintsItsBarcode) {
    // The launcher entry of the shipped quick labels starts the keypad.
    std::optional<CProgramCommand> quickLabels = LabelType(u"Quick Labels");
    ASSERT_TRUE(quickLabels);

    screen_.Attach({TapOn(PopupQuickLabel::kFirstDigitId + 2), TapOn(IDOK)}, {}, false);  // "3"
    window_->PostEditorCommand(*quickLabels);
    screen_.RunUntilIdle();
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen_.Finished());
    VInterface* model = GetEditorVInterface();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(window_->OnHomePage());
    EXPECT_EQ(model->GetLabelObjectCount(), 2);
    EXPECT_TRUE(window_->QuickLabelReturnShown());

    screen_.Attach({TapOn(IDOK)}, {}, false);
    window_->ExecuteEditorCommand(2, 0);
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << printer_.Launcher().Output();
    const auto pictures = printer_.PrintedPictures();
    const auto zxing = barcode_test_support::ZxingResults(pictures[0], "");
    EXPECT_TRUE(barcode_test_support::Contains(zxing, "Code128", "QL-003")) << barcode_test_support::Describe(zxing);
}

}  // namespace quick_label_end_to_end_test
