// Previous and next of the navigation panels: the neighbours of the shown
// panel in the ring of panels for what is selected.
#include <gtest/gtest.h>

#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

class NavButtons : public LayoutdeskTest {};

TEST_F(NavButtons, PreviousAndNextAreTheRingsNeighbours) {
    RecordingDlg& dlg = Open();
    VInterface& model = *GetEditorVInterface();
    const struct {
        const char* name;
        int type;   // the object selected, 0 for none
        int panel;  // the panel shown
        int previous, next;
    } cases[] = {
        {"nothing selected", 0, 7218, 7001, 7001},  // not in the ring: its first place
        {"text on the advanced text panel", 117, 7004, 7000, 7218},
        {"text on the alignment panel", 117, 7218, 7004, 7124},
        // The printer has a cutter: print/cut ends the text's ring.
        {"text on the frame panel", 117, 7124, 7218, 7289},
        {"text on the print/cut panel, the ring's end", 117, 7289, 7124, 7000},
        {"linear barcode on the alignment panel", 118, 7218, 7136, 7135},
        {"picture on the picture panel", 115, 7081, 7124, 7218},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.DeleteAllLabelObjects();
        if (c.type) model.CreateNewObject(c.type, CRect(0, 0, 2000, 1000), model.GetNextFreeObjectId(), 1);
        dlg.SwitchToPanel(c.panel);
        screen.RunUntilIdle();
        ASSERT_EQ(dlg.Controls()->GetActivePanelID(), c.panel);
        // The refresh sets them.
        dlg.UpdateControls(true);
        auto* panel = dynamic_cast<OVNavPanel*>(dlg.CurrentPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IDPrev(), c.previous);
        EXPECT_EQ(panel->IDNext(), c.next);
    }
    // The arrows go through the program's panel switching.
    EXPECT_TRUE(dlg.UseSwitchToPanelForNextAndPrev());
}

}  // namespace
