// The data-source popup over a serial text: Constant makes the serial's
// first-label text the constant text and ends the popup with OK.
#include "objects_fixture.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_set_data_source.h"

namespace {

using objects_test::ObjectsTest;

using DataSourcePopup = ObjectsTest;

// The popup is built with a default data source, yet it has to open on the serial: what it shows
// comes from the selected text object, not from the argument.
TEST_F(DataSourcePopup, ConstantKeepsWhatTheFirstLabelShowed) {
    ASSERT_NE(PanelText::CreateNewTextObject(u"x", CRect(0, 0, 2000, 500), true), nullptr);
    CDataSourceData serial(CDataSourceData::kSerialSequence);
    serial.m_sStartValue = u"007";
    serial.m_sTextBefore = u"No. ";
    serial.m_nNumberOfLabels = 3;
    serial.m_nChangeBy = 1;
    serial.m_nEndType = 1;
    // Writes the serial to the text just created, which is still selected. It must succeed before
    // the popup opens, or there would be no serial for it to find.
    ASSERT_TRUE(serial.UpdateSelectedObject());

    PopupSetDataSource popup(PanelText::kTextType, CDataSourceData(), false, nullptr);
    Open(popup);
    EXPECT_EQ(popup.DataSource().DataSourceType(), CDataSourceData::kSerialSequence);
    EXPECT_TRUE(static_cast<CEThreeStateCheckboxButton*>(popup.GetDlgItem(PopupSetDataSource::kSerialId))->Checked());
    Tap(popup, PopupSetDataSource::kConstantId);
    EXPECT_FALSE(popup.IsWindowVisible()) << "ended with OK";
    EXPECT_EQ(popup.DataSource().DataSourceType(), CDataSourceData::kConstantText);
    // The text before the number and the start value are joined: "No. " and "007" give "No. 007",
    // leading zeros kept.
    EXPECT_EQ(popup.DataSource().m_sText, CString(u"No. 007"));
    popup.DestroyWindow();
}

}  // namespace
