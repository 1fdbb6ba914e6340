// A typed text given a serial or date/time source by taps: the label on the
// screen reads as its first printed label does. A barcode given one through
// Change Barcode takes the box of its new, shorter data.
#include <gtest/gtest.h>

#include "display/script.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/barcode_data.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovdialogs/popup_set_data_source.h"
#include "renderbase/draw_objects.h"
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

TEST_F(DataSourceByTaps, ABarcodeTakesTheBoxOfItsSourcesText) {
    constexpr int kCode128Auto = 8;
    const struct {
        const char* name;
        int source;  // the data-source popup's button
        bool serial;
    } cases[] = {{"serial", PopupSetDataSource::kSerialId, true},
                 {"date and time", PopupSetDataSource::kDateTimeId, false}};
    RecordingDlg& dlg = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VInterface& model = *GetEditorVInterface();
        model.DeleteAllLabelObjects();
        const CString code128 = CBarcodeData::IDToSymbology(kCode128Auto);
        auto* barcode = dynamic_cast<VDrawBarCode*>(PanelBarcode::CreateNewBarcodeObject(
            u"123456789012345678", code128, kCode128Auto, CRect(200, 100, 1800, 900), true));
        ASSERT_NE(barcode, nullptr);
        dlg.SwitchToPanel(CLayoutdeskDlg::kBarcodePanel);
        screen.RunUntilIdle();
        ASSERT_EQ(dlg.Controls()->GetActivePanelID(), CLayoutdeskDlg::kBarcodePanel);

        // Change Barcode > Set Data Source > Serial (or Date/Time) > OK > OK;
        // the tap is a step of its own, so that the popups' loops run the rest.
        screen.Attach({TapOn(PanelBarcode::kChangeBarcodeId), TapOn(PopupBarcodeData::kSetDataSourceId),
                       TapOn(c.source), TapOn(IDOK), TapOn(IDOK)});
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);  // until the steps end
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        CString format;
        int option = 0;
        model.GetDateTimeFormat(format, option);
        const CString shown = c.serial ? CString(u"1") : model.GetDateTimeText(format);
        ASSERT_EQ(CString(barcode->Barcode().data), shown);

        // The box is the one a barcode typed with that data gets.
        VDrawObj* typed = PanelBarcode::CreateNewBarcodeObject(shown, code128, kCode128Auto,
                                                               CRect(200, 1000, 1800, 1800), true);
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(barcode->GetRect().Width(), typed->GetRect().Width());
        EXPECT_EQ(barcode->GetRect().Height(), typed->GetRect().Height());
        screen.Attach({}, {}, false);
    }
}

}  // namespace
