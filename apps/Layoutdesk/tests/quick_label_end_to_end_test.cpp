// The label editor on the whole printer run by its launcher, over the
// printer object's live link on the real clock: a quick label chosen by its
// number on the keypad opens, prints through the print popup, and the print
// engine's picture of it reads back as the bar code's data; after that
// print its text is still there to be tapped.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_quick_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/popup_graphics_selector.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "testsupport/socket_client.h"

namespace quick_label_end_to_end_test {

using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

using QuickLabelEndToEnd = layoutdesk_test::EndToEndTest;

// The job handler's line for a connection that brought nothing it knows.
constexpr char kEmptyStreamLine[] = "DataHandlerManager encountered an empty stream or unknown format";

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

    // The editor's queries of the printer and its job are served and end
    // without a line of the job handler's log, counted once the link is idle:
    // the job handler's device holds no connection, every open of the
    // editor's closed. A host's connection that brings nothing is logged once.
    const std::filesystem::path prn1 = printer_.Root() / "dev" / "PRN1";
    ASSERT_TRUE(WaitUntil([&] { return testsupport::ConnectionsAt(prn1) == 0u; }))
        << "the job handler's device still holds " << testsupport::ConnectionsAt(prn1).value_or(0)
        << " connections";
    const std::filesystem::path log = printer_.Root() / "Store" / "JobHandlerLogFileName.txt";
    const auto emptyLines = [&] { return testsupport::CountOf(testsupport::ReadFile(log), kEmptyStreamLine); };
    EXPECT_EQ(emptyLines(), 0u) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::SendOverTcp(printer_.TcpPort(), ""));
    EXPECT_TRUE(WaitUntil([&] { return emptyLines() >= 1; })) << testsupport::ReadFile(log);
    EXPECT_EQ(emptyLines(), 1u) << testsupport::ReadFile(log);
}

// The label's objects of that type.
std::vector<VDrawObj*> ObjectsOfType(int type) {
    VInterface* model = GetEditorVInterface();
    std::vector<VDrawObj*> found;
    for (VDrawObj* o = model->GetHeadObject(); o; o = model->GetNextObject(o, 0))
        if (model->GetObjectType(o) == type) found.push_back(o);
    return found;
}

TEST_F(QuickLabelEndToEnd, TheTextOfALabelPrintedRightAfterOpeningIsTapped) {
    using K = PopupQuickLabel;
    const struct {
        const char* name;
        std::vector<ScriptStep> steps;
    } ways[] = {
        {"ID 1", {TapOn(K::kUKId), TapOn(K::kFirstDigitId), TapOn(IDOK)}},
        // The UK set's first category holds one label, so the second button
        // of that id is the category list's.
        {"Browse > UK > Signs > the first",
         {TapOn(K::kUKId), TapOn(K::kBrowseId), WaitMs(10), TextIs(PopupGraphicsSelector::kTitleId, u"Select Label"),
          TextIs(OVListBox::kFirstButtonId + 1, u"Signs"), TapOn(OVListBox::kFirstButtonId + 1), WaitMs(10),
          TapOn(OVListBox::kFirstButtonId)}},
    };
    VInterface* model = GetEditorVInterface();
    for (const auto& way : ways) {
        // The tap comes as soon as the print has ended, or once the screen
        // has settled after it (the object panel's tick has come), as a
        // person looking at the printed label taps a moment later.
        for (const bool settled : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (settled ? ", tapped once settled" : ", tapped at once"));
            if (!window_->OnHomePage()) Home();
            StartLabelType(u"Quick Labels", way.steps);
            Settle();
            const std::vector<VDrawObj*> texts = ObjectsOfType(PanelText::kTextType);
            ASSERT_EQ(texts.size(), 1u);
            ASSERT_EQ(app::ToUtf8(model->GetVInterfaceTextProperties()->GetText(0, texts[0]).Str()), "FIRE EXIT");

            ASSERT_TRUE(Print());
            if (settled) Settle();
            EXPECT_EQ(ObjectsOfType(PanelObject::kPlaceholderType).size(), 0u) << "a placeholder after the print";

            TapObject(texts[0]);
            EXPECT_EQ(model->GetSelectionCount(), 1);
            EXPECT_EQ(model->GetSelectedObjects(), texts[0]);
            EXPECT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
            EXPECT_EQ(ObjectsOfType(PanelObject::kPlaceholderType).size(), 0u);
        }
    }
}

}  // namespace quick_label_end_to_end_test
