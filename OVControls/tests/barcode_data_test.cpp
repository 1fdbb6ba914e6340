// The barcode settings record: ratios as indexes, the validity rule per
// symbology, and reading and writing the selected barcode or the defaults.
#include <gtest/gtest.h>

#include "ovcontrols/barcode_data.h"
#include "ui_test_support/label_model_window.h"

namespace {

// The label model's barcode defaults.
struct Defaults {
    // Most fields start at -1, which none of the tests expects, so a value that was not filled in
    // shows up as a mismatch.
    int xIndex = -1, ratioIndex = -1, id = 0, humanReadable = 0, optionFlag = -1, hrCheck = -1, hrStartStop = -1,
        check = -1;
    float barHeight = 0;
};

// Tests built on this fixture share its label model through Model(), and the recorded window calls
// through window.
class BarcodeData : public ::testing::Test, public ovtest::LabelModelWindow {
protected:
    Defaults StoredDefaults() {
        Defaults d;
        // The bar height comes last here, whereas SetBarcodePreferences takes it fourth, after the
        // symbology id.
        Model().GetBarcodePreferences(d.xIndex, d.ratioIndex, d.id, d.humanReadable, d.optionFlag, d.hrCheck,
                                      d.hrStartStop, d.check, d.barHeight);
        return d;
    }

    // Writes the symbology straight into the barcode's record, so CBarcodeData's validity rule
    // plays no part. Selecting the new object is left to the test.
    VDrawBarCode* AddBarcode(int symbologyId) {
        VDrawObj* object = Model().CreateNewObject(CBarcodeData::kBarcodeObjectType, CRect(0, 0, 2000, 500),
                                                   Model().GetNextFreeObjectId(), 0);
        auto* barcode = dynamic_cast<VDrawBarCode*>(object);
        barcode->Barcode().symbologyId = symbologyId;
        return barcode;
    }
};

TEST(BarcodeRatio, IndexesWithinOneThousandth) {
    struct Case {
        float ratio;
        int index;
    };
    // 2.0009 is within 0.001 of 2.0 and gives index 0, while 2.0011 is just outside and falls
    // through to 2. 2.4995 is 0.0005 below 2.5 and gives 1. 2.7 and 1.0 match neither ratio, so
    // they get index 2, the same as 3.0.
    const Case cases[] = {{2.0f, 0}, {2.0009f, 0}, {2.0011f, 2}, {2.4995f, 1}, {2.5f, 1},
                          {2.7f, 2}, {3.0f, 2},    {1.0f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        CBarcodeData data;
        data.Ratio(c.ratio);
        EXPECT_EQ(data.IntRatio(), c.index);
    }
    // The way back has the same fallback: the out-of-range indexes 7 and -1 give 3.0, as index 2
    // does. All three ratios are exact in a float, so plain equality works.
    const std::pair<int, float> back[] = {{0, 2.0f}, {1, 2.5f}, {2, 3.0f}, {7, 3.0f}, {-1, 3.0f}};
    for (const auto& [index, ratio] : back) {
        SCOPED_TRACE(index);
        CBarcodeData data;
        data.IntRatio(index);
        EXPECT_EQ(data.Ratio(), ratio);
    }
}

TEST(BarcodeValidity, EachSymbologyKeepsOnlyTheOptionsItHas) {
    struct Case {
        int id;
        bool twoDimensional;
        int optionFlag, checkChar, hrCheckChar, hrStartStop;  // after the rule, from all 1
    };
    // The two-dimensional ids 16 and 54 lose all four options. Ids 1, 3 and 8 keep only the option
    // flag, 7 also keeps both check character options, and 5 keeps everything.
    const Case cases[] = {
        {16, true, 0, 0, 0, 0}, {54, true, 0, 0, 0, 0}, {1, false, 1, 0, 0, 0}, {3, false, 1, 0, 0, 0},
        {8, false, 1, 0, 0, 0}, {7, false, 1, 1, 1, 0}, {5, false, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CBarcodeData data;
        data.SymbologyID(c.id);
        // All four options start at 1, so every 0 expected in a row is one that the rule has to
        // clear.
        data.OptionFlag(1);
        data.CheckCharON(1);
        data.HRCheckCharON(1);
        data.HRStartStopCharON(1);
        EXPECT_EQ(data.Is2DSymbology(), c.twoDimensional);
        data.GuaranteeValidSettings();
        EXPECT_EQ(data.OptionFlag(), c.optionFlag);
        EXPECT_EQ(data.CheckCharON(), c.checkChar);
        EXPECT_EQ(data.HRCheckCharON(), c.hrCheckChar);
        EXPECT_EQ(data.HRStartStopCharON(), c.hrStartStop);
    }
}

TEST_F(BarcodeData, AnXDimensionOf30IsStoredAsStep2AndReadBack) {
    CBarcodeData data;
    // The defaults hold a step, not the dimension. The pairs in these tests, 20 and 1, 30 and 2,
    // 40 and 3, fit step = dimension / 10 - 1.
    data.XDimension(30);
    data.Ratio(2.5f);
    data.SymbologyID(5);
    data.BarHeight(0.75f);
    EXPECT_FALSE(data.UpdateSelectedObject(0));  // nothing selected: the defaults only
    const Defaults stored = StoredDefaults();
    // The false returned above means that no object was written; the defaults were stored all the
    // same.
    EXPECT_EQ(stored.xIndex, 2);
    EXPECT_EQ(stored.ratioIndex, 1);
    EXPECT_EQ(stored.id, 5);
    EXPECT_FLOAT_EQ(stored.barHeight, 0.75f);

    // A fresh record, so the values checked below come from the stored defaults and not from what
    // was set on data.
    CBarcodeData read;
    EXPECT_FALSE(read.ReadSelectedObject());
    EXPECT_EQ(read.XDimension(), 30);
    EXPECT_FLOAT_EQ(read.Ratio(), 2.5f);
    EXPECT_EQ(read.SymbologyID(), 5);
    EXPECT_EQ(read.Symbology(), Model().GetBarcodeSymbologyName(5));
}

TEST_F(BarcodeData, OneSelectedBarcodeIsReadAndWritten) {
    VDrawBarCode* barcode = AddBarcode(8);
    barcode->Barcode().data = u"12345";
    barcode->Barcode().xDimension = 20;
    barcode->Barcode().ratio = 3.0f;
    // Set directly on the record, so symbology 8 holds an option it does not have. The read
    // returns it unchanged as 1; the write further down clears it.
    barcode->Barcode().checkChar = 1;
    Model().SetSelectByObject(barcode);

    CBarcodeData data;
    ASSERT_TRUE(data.ReadSelectedObject());
    EXPECT_EQ(data.Text(), CString(u"12345"));
    EXPECT_EQ(data.SymbologyID(), 8);
    EXPECT_EQ(data.Symbology(), Model().GetBarcodeSymbologyName(8));
    EXPECT_EQ(data.XDimension(), 20);
    // The test never sets this flag: 1 is what is read for a barcode left as the model created it.
    EXPECT_EQ(data.OptionFlag(), 1);
    EXPECT_EQ(data.CheckCharON(), 1);

    // Written back valid: symbology 8 has no check characters.
    data.Text(CString(u"ABC"));
    // Drops the calls recorded during the setup, so the single entry expected below comes from the
    // update alone.
    window->calls.clear();
    ASSERT_TRUE(data.UpdateSelectedObject(0));
    EXPECT_EQ(barcode->Barcode().data, u"ABC");
    EXPECT_EQ(barcode->Barcode().checkChar, 0);
    EXPECT_EQ(window->calls, std::vector<std::string>{"UpdateControls 0"});
    // Updating a selected barcode stores the defaults too: dimension 20 as step 1, ratio 3.0 as
    // index 2, and the check character already cleared.
    const Defaults stored = StoredDefaults();
    EXPECT_EQ(stored.id, 8);
    EXPECT_EQ(stored.xIndex, 1);
    EXPECT_EQ(stored.ratioIndex, 2);
    EXPECT_EQ(stored.check, 0);
}

TEST_F(BarcodeData, TwoSelectedObjectsReadTheDefaults) {
    // Step 3 is read back below as dimension 40 and ratio index 0 as 2.0. Symbology 54 differs
    // from both barcodes, so reading it shows that neither object was used.
    Model().SetBarcodePreferences(3, 0, 54, 1.0f, 2, 1, 0, 0, 0);
    VDrawBarCode* first = AddBarcode(1);
    VDrawBarCode* second = AddBarcode(3);
    Model().SetSelectByObject(first);
    Model().Select(second, 1);
    // Stops the test here if the second call replaced the selection instead of adding to it, since
    // the rest depends on two selected objects.
    ASSERT_EQ(Model().GetSelectionCount(), 2);
    CBarcodeData data;
    EXPECT_FALSE(data.ReadSelectedObject());
    EXPECT_EQ(data.SymbologyID(), 54);
    EXPECT_EQ(data.XDimension(), 40);
    EXPECT_FLOAT_EQ(data.Ratio(), 2.0f);
    EXPECT_EQ(data.OptionFlag(), 1);

    // Writing with a two-dimensional symbology keeps the selection unchanged
    // and stores the defaults with the character options and the flag cleared.
    data.CheckCharON(1);
    data.GuaranteeValidSettings();
    EXPECT_FALSE(data.UpdateSelectedObject(0));
    const Defaults stored = StoredDefaults();
    EXPECT_EQ(std::vector<int>({stored.optionFlag, stored.hrCheck, stored.hrStartStop, stored.check}),
              std::vector<int>({0, 0, 0, 0}));
    // The record holds symbology 54, so a write to the selection would have changed this 1.
    EXPECT_EQ(first->Barcode().symbologyId, 1);
}

}  // namespace
