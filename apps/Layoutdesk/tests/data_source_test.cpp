// A typed text given a serial or date/time source by taps: the label on the
// screen reads as its first printed label does.
#include <gtest/gtest.h>

#include "display/script.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovdialogs/popup_set_data_source.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;
using namespace display::steps;

class DataSourceByTaps : public LayoutdeskTest {};

TEST_F(DataSourceByTaps, TheLabelShowsTheSourcesFirstText) {
    const struct {
        const char* name;
        int source;  // the data-source popup's button
        bool serial;
    } cases[] = {{"serial", PopupSetDataSource::kSerialId, true},
                 {"date and time", PopupSetDataSource::kDateTimeId, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDlg& dlg = Open();
        dlg.typeTexts = true;
        dlg.SetFocus();
        screen.Text(u"H");
        VInterface& model = *GetEditorVInterface();
        ASSERT_EQ(model.GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"H"));

        screen.Run(TapOn(OVNavPanel::kNextButtonId));
        ASSERT_EQ(dlg.Controls()->GetActivePanelID(), int(PanelTextAdv::kTemplateId));
        // The source's popup opens from the data-source popup; its OK takes
        // what it proposes.
        screen.Attach({TapOn(c.source), TapOn(IDOK)}, {}, false);
        screen.Run(TapOn(PanelTextAdv::kDataSourceId));
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        screen.Run(TapOn(OVNavPanel::kPrevButtonId));

        ASSERT_EQ(model.GetSelectionCount(), 1);
        int kind = -1;
        model.GetDataSourceKind(kind);
        EXPECT_EQ(kind, c.serial ? kDataSourceSerial : kDataSourceDateTime);
        CString format;
        int option = 0;
        model.GetDateTimeFormat(format, option);
        const CString first = c.serial ? CString(u"1") : model.GetDateTimeText(format);
        EXPECT_EQ(model.GetVInterfaceTextProperties()->GetText(2, nullptr), first);

        main->DestroyWindow();
        screen.RunUntilIdle();
        main.reset();
    }
}

}  // namespace
