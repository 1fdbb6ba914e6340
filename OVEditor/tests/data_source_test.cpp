// A text object's data source read from the label model and written back:
// constant text, serial sequence and date and time.
#include <gtest/gtest.h>

#include "oveditor/c_data_source_data.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

// Every test starts with one text object, which its creation leaves selected; the round trip below
// relies on that, since a data source reads and writes the selected object.
class DataSource : public oveditor_test::EditorTest {
protected:
    DataSource() {
        OpenMainWindow();
        model = main->Renderbase()->GetVInterface();
        text = model->CreateNewObject(117, CRect(100, 100, 2000, 400), 0, 1);
    }
    VInterface* model = nullptr;
    VDrawObj* text = nullptr;
};

TEST_F(DataSource, EachSourceRoundTripsThroughTheSelectedObject) {
    ASSERT_NE(text, nullptr);
    CDataSourceData constant(CDataSourceData::kConstantText);
    constant.m_sText = u"Valve 7";
    CDataSourceData serial(CDataSourceData::kSerialSequence);
    serial.m_sStartValue = u"0098";
    serial.m_sTextBefore = u"No. ";
    serial.m_sTextAfter = u"-A";
    serial.m_nNumberOfLabels = 1;
    serial.m_nChangeBy = 1;
    CDataSourceData date(CDataSourceData::kDateTime);
    date.m_sDateTimeFormat = u"yyyy";
    // All three are written to the same object in turn, so each must fully replace the kind before
    // it.
    for (CDataSourceData* written : {&constant, &serial, &date}) {
        SCOPED_TRACE(written->DataSourceType());
        ASSERT_TRUE(written->UpdateSelectedObject());
        // A fresh object does the reading, so whatever it holds afterwards came from the model.
        CDataSourceData read;
        ASSERT_TRUE(read.ReadSelectedObject());
        EXPECT_EQ(read.DataSourceType(), written->DataSourceType());
        EXPECT_EQ(read.TextForLabel(0), written->TextForLabel(0));
        // Label 3 compares the counting as well, where label 0 would show only the start value.
        EXPECT_EQ(read.TextForLabel(3), written->TextForLabel(3));
    }
    EXPECT_EQ(constant.TextForLabel(5), CString(u"Valve 7"));
    EXPECT_EQ(serial.TextForLabel(0), CString(u"No. 0098-A"));
}

TEST_F(DataSource, ASerialSourceTurnedConstantKeepsWhatLabelZeroShowed) {
    CDataSourceData source(CDataSourceData::kSerialSequence);
    source.m_sStartValue = u"A7";
    source.m_nNumberOfLabels = 1;
    source.m_nChangeBy = 1;
    // Changing the kind is itself what fills m_sText, with the text that label 0 had: "A7".
    source.DataSourceType(CDataSourceData::kConstantText);
    EXPECT_EQ(source.m_sText, CString(u"A7"));
    source.m_sText = u"kept";
    source.DataSourceType(CDataSourceData::kSerialSequence);
    EXPECT_EQ(source.m_sText, CString(u"kept")) << "unused, not cleared";
}

TEST_F(DataSource, TwoSelectedObjectsAreNeitherReadNorWritten) {
    VDrawObj* second = model->CreateNewObject(117, CRect(100, 500, 2000, 800), 0, 0);
    model->Select(text, 1);
    model->Select(second, 1);
    // The refusals below mean something only if both objects really are selected.
    ASSERT_EQ(model->GetSelectionCount(), 2);
    CDataSourceData source(CDataSourceData::kDateTime);
    EXPECT_FALSE(source.ReadSelectedObject());
    // A refused read leaves the source as it was, here still date and time, so the caller's data
    // is not half replaced.
    EXPECT_EQ(source.DataSourceType(), CDataSourceData::kDateTime);
    EXPECT_FALSE(source.UpdateSelectedObject());
}

}  // namespace
