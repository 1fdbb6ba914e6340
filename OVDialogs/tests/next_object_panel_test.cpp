// The next-object panel of a label made from a template: Change Template is
// offered until the label is changed and asks the program for the template
// selector.
#include "objects_fixture.h"
#include "oveditor/ov_container_controls.h"
#include "ovdialogs/panel_next_object.h"

namespace {

using objects_test::ObjectsTest;

using NextObjectPanel = ObjectsTest;

TEST_F(NextObjectPanel, ChangeTemplateIsOfferedUntilTheLabelChanges) {
    auto* panel = new PanelNextObject(PanelNextObject::kTemplateId, main->Controls(), 0);
    panel->Create(PanelNextObject::kTemplateId, main->Controls());
    main->Controls()->AddPanel(panel, PanelNextObject::kTemplateId);
    main->Controls()->SetActivePanel(PanelNextObject::kTemplateId, 0);
    Model().SetModifiedFlag(0);
    panel->UpdateControls(false);
    screen.RunUntilIdle();
    EXPECT_TRUE(panel->GetDlgItem(PanelNextObject::kChangeTemplateId)->IsWindowVisible());

    main->calls.clear();
    Tap(*panel, PanelNextObject::kChangeTemplateId);
    EXPECT_EQ(main->calls, std::vector<std::string>{"PostEditorCommand"});

    Model().SetModifiedFlag(1);
    panel->UpdateControls(false);
    screen.RunUntilIdle();
    EXPECT_FALSE(panel->GetDlgItem(PanelNextObject::kChangeTemplateId)->IsWindowVisible());
    main->Controls()->DeletePanel(panel);
}

}  // namespace
