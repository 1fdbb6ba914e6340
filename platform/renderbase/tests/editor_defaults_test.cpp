// The editor's defaults that the preferences file carries to the next start,
// the label data written with the margins the label options add, and which
// objects' letter case the editor may change.
#include <fstream>

#include "model_fixture.h"

namespace {

TEST_F(ModelTest, TextAndBarcodeDefaultsComeBackFromThePreferencesFile) {
    model_->SetDefaultFontName(u"Courier New");
    model_->SetDefaultJustification(2);
    model_->SetDefaultTextSettings(18, 1);
    model_->SetDefaultTextBold(TRUE);
    int units[7] = {0, 0, 0, 0, 0, 0, 2};
    model_->SetTextSizeSettings(units);
    model_->SetBarcodePreferences(3, 0, 7, 0.75f, 2, 1, 1, 0, 1);
    ASSERT_TRUE(model_->SaveOrviaSavedPreferences(u"\\Store"));

    VInterface next(nullptr, nullptr, nullptr);
    next.InitializePreference();
    EXPECT_EQ(next.GetDefaultFontName(), CString(u"Courier New"));
    EXPECT_EQ(next.GetDefaultJustification(), 2);
    int size = 0, caps = 0;
    next.GetDefaultTextSettings(size, caps);
    EXPECT_EQ(size, 18);
    EXPECT_EQ(caps, 1);
    EXPECT_TRUE(next.GetDefaultTextBold());
    int read[7] = {};
    next.GetTextSizeSettings(read);
    EXPECT_EQ(read[6], 2);
    int xIndex = -1, ratio = -1, id = -1, hr = -1, option = -1, hrCheck = -1, startStop = -1, check = -1;
    float height = 0;
    next.GetBarcodePreferences(xIndex, ratio, id, hr, option, hrCheck, startStop, check, height);
    EXPECT_EQ(xIndex, 3);
    EXPECT_EQ(ratio, 0);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(hr, 2);
    EXPECT_EQ(option, 1);
    EXPECT_EQ(hrCheck, 1);
    EXPECT_EQ(startStop, 0);
    EXPECT_EQ(check, 1);
    EXPECT_FLOAT_EQ(height, 0.75f);
}

TEST_F(ModelTest, AnOlderPreferencesFileLeavesTheDefaultsAsTheyAre) {
    std::filesystem::create_directories(root_.Host("/Store"));
    std::ofstream(root_.Host("/Store/OrviaPrefs.ini")) << "[Preferences]\r\nGridSize=5\r\n";
    VInterface next(nullptr, nullptr, nullptr);
    const CString font = next.GetDefaultFontName();
    next.InitializePreference();
    EXPECT_EQ(next.GetPreferencesOrvia()->gridSize, 5);
    EXPECT_EQ(next.GetDefaultFontName(), font);
    int size = 0, caps = 0;
    next.GetDefaultTextSettings(size, caps);
    EXPECT_EQ(size, 12);
}

// Barcode defaults no barcode is drawn or read back with keep the model's
// own, so a new barcode never carries them into a label its reader refuses.
TEST_F(ModelTest, BarcodeDefaultsOutsideTheirRangesKeepTheModelsOwn) {
    std::filesystem::create_directories(root_.Host("/Store"));
    std::ofstream(root_.Host("/Store/OrviaPrefs.ini"))
        << "[BarcodeDefaults]\r\nXDimension=0\r\nBarHeight=0\r\nHumanReadable=9\r\nCheckChar=-3\r\nSymbology=7\r\n";
    VInterface next(nullptr, nullptr, nullptr);
    next.InitializePreference();
    int xIndex = -1, ratio = -1, id = -1, hr = -1, option = -1, hrCheck = -1, startStop = -1, check = -1;
    float height = 0;
    next.GetBarcodePreferences(xIndex, ratio, id, hr, option, hrCheck, startStop, check, height);
    EXPECT_EQ(id, 7);      // read: the file is taken where it can be
    EXPECT_EQ(xIndex, 0);  // 10 mils
    EXPECT_FLOAT_EQ(height, 0.5f);
    EXPECT_EQ(hr, 1);
    EXPECT_EQ(check, 0);
}

// What the preferences file gives new objects goes into labels the editor
// opens again, however the file was damaged: a value the label file's
// reader refuses keeps the model's own.
TEST_F(ModelTest, NewObjectsTakeOnlyDefaultsTheirLabelOpensAgainWith) {
    const struct {
        const char* section;
        const char* line;
    } cases[] = {
        {"BarcodeDefaults", "Ratio=50"},
        {"BarcodeDefaults", "Ratio=11"},
        {"BarcodeDefaults", "Ratio=-1"},
        {"BarcodeDefaults", "Ratio=9223372036854775807"},
        {"BarcodeDefaults", "Ratio=nan"},
        {"BarcodeDefaults", "BarHeight=1e30"},
        {"BarcodeDefaults", "XDimension=2147483647"},
        {"TextDefaults", "PointSize=4001"},
        {"TextDefaults", "PointSize=2147483647"},
    };
    std::filesystem::create_directories(root_.Host("/Store/Labels"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(root_.Host("/Store/OrviaPrefs.ini"), std::ios::binary)
            << "[" << c.section << "]\r\n" << c.line << "\r\n";
        VInterface model(nullptr, nullptr, nullptr);
        model.InitializePreference();
        ASSERT_TRUE(model.CreateNewObject(kBarcodeObjectType, CRect(0, 0, 2000, 500), 0, 0));
        ASSERT_TRUE(model.CreateNewObject(kTextObjectType, CRect(0, 600, 2000, 1100), 0, 0));
        ASSERT_TRUE(model.SaveToFile(u"\\Store\\Labels\\defaults.lbl"));
        VInterface next(nullptr, nullptr, nullptr);
        EXPECT_TRUE(next.CreateLabel(u"\\Store\\Labels\\defaults.lbl"));
        EXPECT_EQ(next.GetLabelObjectCount(), 2);
    }
}

// The ini engine finds each key without reading the file again, so a long
// list of font folders (a damaged or a grown file) neither stalls the start
// nor loses a folder; the list goes back whole on the next save.
TEST_F(ModelTest, SixtyThousandFontFoldersAreReadAndSavedWhole) {
    constexpr int kFolders = 60'000;
    std::filesystem::create_directories(root_.Host("/Store"));
    {
        std::ofstream file(root_.Host("/Store/OrviaPrefs.ini"), std::ios::binary);
        file << "[Preferences]\r\nFontFolders=2147483647\r\n";
        for (int i = 1; i <= kFolders; ++i) file << "FontFolder" << i << "=\\Store\\Fonts\\F" << i << "\r\n";
        file << "[BarcodeDefaults]\r\nXDimension=20\r\n";
    }
    VInterface next(nullptr, nullptr, nullptr);
    next.InitializePreference();
    const std::vector<CString>& folders = next.GetPreferencesOrvia()->fontFolders;
    ASSERT_EQ(folders.size(), std::size_t(kFolders));
    EXPECT_EQ(folders.back(), CString(u"\\Store\\Fonts\\F60000"));
    ASSERT_TRUE(next.SaveOrviaSavedPreferences(u"\\Store"));

    VInterface again(nullptr, nullptr, nullptr);
    again.InitializePreference();
    EXPECT_EQ(again.GetPreferencesOrvia()->fontFolders, folders);
    int xIndex = -1, ratio = -1, id = -1, hr = -1, option = -1, hrCheck = -1, startStop = -1, check = -1;
    float height = 0;
    again.GetBarcodePreferences(xIndex, ratio, id, hr, option, hrCheck, startStop, check, height);
    EXPECT_EQ(xIndex, 1) << "the section after the list is read too";
}

// A program sets the view setting for its own run and gives it back when it
// ends: each set reaches the file at once, and only its own key changes.
TEST_F(ModelTest, TheSavedViewSettingIsWrittenAtOnceAndFoundAtTheNextStart) {
    VInterface first(nullptr, nullptr, nullptr);
    ASSERT_TRUE(first.SetSavedViewSetting(3)) << "no preferences file yet";
    std::ofstream(root_.Host("/Store/OrviaPrefs.ini"), std::ios::app) << "GridSize=5\r\n";

    VInterface second(nullptr, nullptr, nullptr);
    second.InitializePreference();
    int value = -1, other = -1;
    second.GetSavedViewSetting(value, other);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(other, 0);
    ASSERT_TRUE(second.SetSavedViewSetting(0));

    VInterface third(nullptr, nullptr, nullptr);
    third.InitializePreference();
    third.GetSavedViewSetting(value, other);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(third.GetPreferencesOrvia()->gridSize, 5) << "the other preferences stay as they were";

    // The whole preferences carry it too.
    third.SetSavedViewSetting(4);
    third.GetPreferencesOrvia()->savedView = 6;
    ASSERT_TRUE(third.SaveOrviaSavedPreferences(u"\\Store"));
    VInterface fourth(nullptr, nullptr, nullptr);
    fourth.InitializePreference();
    fourth.GetSavedViewSetting(value, other);
    EXPECT_EQ(value, 6);
}

TEST_F(ModelTest, LabelDataTakesTheLengthWithTheMarginsAlongIt) {
    // 300 dpi; margins left 30, top 60, right 90, bottom 150 dots.
    SetPrinter([](hostlayer::PrinterState& s) {
        s.dpi = 300;
        s.margins = "30,60,90,150";
    });
    const struct {
        bool printerPortrait;
        float margins;  // inches along the length
    } cases[] = {{true, (60 + 150) / 300.0f}, {false, (30 + 90) / 300.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printerPortrait);
        model_->SetPrinterOrient(c.printerPortrait);
        model_->SetPageSizeUnlimited(1);
        ASSERT_TRUE(model_->SetLabelData(3.0f + c.margins, 2.0f, 2.0f, 0, 1));
        CSize size;
        model_->GetLabelSize(0, size);
        EXPECT_EQ(size, CSize(2000, 3000));
        EXPECT_TRUE(model_->IsLabelPageSizeLimited());
    }
    // An auto-sized label keeps its unlimited length.
    model_->SetPageSizeUnlimited(1);
    ASSERT_TRUE(model_->SetLabelData(5.0f, 2.0f, 2.0f, 0, 0));
    EXPECT_FALSE(model_->IsLabelPageSizeLimited());
    // A length no longer than the margins is refused.
    EXPECT_FALSE(model_->SetLabelData(0.4f, 2.0f, 2.0f, 0, 1));
}

TEST_F(ModelTest, NewTextsTakeTheDefaultBold) {
    for (const bool bold : {true, false}) {
        SCOPED_TRACE(bold);
        model_->SetDefaultTextBold(bold);
        VDrawObj* text = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 2000, 500), 0, 1);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(model_->GetVInterfaceTextProperties()->GetTextFontBold(0, text) != 0, bold);
    }
}

TEST_F(ModelTest, OnlyATextOfItsOwnCharactersMayChangeCase) {
    VDrawObj* text = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 2000, 500), 0, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->TextCaseCanChange());
    text->Record().dataSource.kind = kDataSourceSerial;
    EXPECT_FALSE(text->TextCaseCanChange());
    text->Record().dataSource.kind = kDataSourceDateTime;
    EXPECT_FALSE(text->TextCaseCanChange());
    VDrawObj* barcode = model_->CreateNewObject(118, CRect(0, 1000, 2000, 1500), 0, 1);
    ASSERT_NE(barcode, nullptr);
    EXPECT_FALSE(barcode->TextCaseCanChange());
}

}  // namespace
