// The printer facts the model reports come from the printer object, and the
// label-to-supply comparison is computed from them.
#include "model_fixture.h"
#include "renderbase/printer_facts.h"

TEST_F(ModelTest, PrinterFactsFollowThePrinterObject) {
    SetPrinter([](hostlayer::PrinterState& s) {
        s.dpi = 203;
        s.rasterWidth = 812;
        s.margins = "8,0,4,0";
        s.supplyDieCut = 1;
        s.supplyLabelLength = 1500;
        s.supplyColor = 0x00FFFF;
        s.supplyColorName = "Yellow";
        s.plotknife = 1;
        s.cutter = 0;
        s.printerId = "ZX81234567";
    });
    EXPECT_EQ(model_->GetSerialNumber(), CString(u"ZX81234567"));
    EXPECT_EQ(model_->GetPrinterDPI(), 203u);
    long width = 0, length = 0;
    model_->GetPrinterPrintableArea(width, length);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(length, 1500 * 203 / 1000);
    long l = 0, t = 0, r = 0, b = 0;
    model_->GetPrinterUnprintableArea(l, t, r, b);
    EXPECT_EQ(l, 8);
    EXPECT_EQ(r, 4);
    EXPECT_TRUE(model_->IsPrinterDieCut());
    EXPECT_FALSE(model_->IsCutterPresent());
    EXPECT_NE(model_->GetCutCapability(), 0);
    EXPECT_EQ(model_->GetPrinterLabelColor(), COLORREF(0x00FFFF));
    EXPECT_EQ(model_->GetPrinterLabelColorName(), CString(u"Yellow"));
    EXPECT_EQ(model_->GetPrinterDefaultTextDirection(), 90);
    EXPECT_TRUE(model_->IsPrinterDefaultTextPortrait());
    float pageWidth = 0, pageLength = 0;
    model_->GetPrinterPageSize(&pageWidth, &pageLength);
    EXPECT_FLOAT_EQ(pageWidth, 812.0f / 203);
    EXPECT_FLOAT_EQ(pageLength, 1.5f);

    // Nothing changed: nothing to report; a change is reported once.
    EXPECT_FALSE(model_->UpdatePrinterStatus(1));
    link_->SetValues([](hostlayer::PrinterState& s) { s.supplyDieCut = 0; });
    // Asking without keeping leaves the change for the next keeping call.
    EXPECT_TRUE(model_->UpdatePrinterStatus(0));
    EXPECT_TRUE(model_->IsPrinterDieCut());
    EXPECT_TRUE(model_->UpdatePrinterStatus(1));
    EXPECT_FALSE(model_->UpdatePrinterStatus(1));
    EXPECT_FALSE(model_->IsPrinterDieCut());
    EXPECT_EQ(model_->GetPrinterDefaultTextDirection(), 0);
    EXPECT_FALSE(model_->IsPrinterDefaultTextPortrait());

    // A printer that gives no reading leaves the default supply: white
    // continuous tape (a black label would show on the screen otherwise),
    // and the default label sizes (a half-inch length kept for new labels
    // was refused at the start, before the printer's first reading).
    link_->SetValues([](hostlayer::PrinterState& s) {
        s.supplyDieCut = 1;
        s.minLabelLength = 1.0;
    });
    EXPECT_DOUBLE_EQ(renderbase::ReadPrinterFacts(GetCEPrinterObject()).minLabelLength, 1.0);
    link_->SetDown(true);
    model_->UpdatePrinterStatus(1);
    EXPECT_EQ(model_->GetPrinterLabelColor(), RGB(255, 255, 255));
    EXPECT_FALSE(model_->IsPrinterDieCut());
    const renderbase::PrinterFacts unread = renderbase::ReadPrinterFacts(GetCEPrinterObject());
    const renderbase::PrinterFacts defaults;
    EXPECT_EQ(unread.minLabelLength, defaults.minLabelLength);
    EXPECT_EQ(unread.maxLabelLength, defaults.maxLabelLength);
    EXPECT_EQ(unread.minLabelWidth, defaults.minLabelWidth);
    EXPECT_EQ(unread.maxLabelWidth, defaults.maxLabelWidth);
}

TEST_F(ModelTest, NewAndChangedStandardLabelsFitTheSupply) {
    SetPrinter([](hostlayer::PrinterState& s) {
        s.dpi = 300;
        s.rasterWidth = 600;
        s.supplyDieCut = 1;
        s.supplyLabelLength = 1000;
    });
    model_->CreateLabel(u"");
    CSize size;
    model_->GetLabelSize(0, size);
    EXPECT_EQ(size, CSize(2000, 1000));
    EXPECT_TRUE(model_->IsLabelDieCut());

    link_->SetValues([](hostlayer::PrinterState& s) { s.rasterWidth = 1200; s.supplyLabelLength = 3000; });
    model_->OnPrinterChange(1, 1);
    model_->GetLabelSize(0, size);
    EXPECT_EQ(size, CSize(4000, 3000));
    EXPECT_TRUE(model_->IsDocumentModified());

    // A label of its own size keeps it.
    model_->SetLabelStandardSize(nullptr, 0);
    link_->SetValues([](hostlayer::PrinterState& s) { s.rasterWidth = 600; });
    model_->OnPrinterChange(1, 1);
    model_->GetLabelSize(0, size);
    EXPECT_EQ(size, CSize(4000, 3000));

    // The editor is asked to bring its controls up to the printer's state.
    static int refreshes = 0;
    static void* refreshUser = nullptr;
    int user = 0;
    model_->Callbacks().callbackUser = &user;
    model_->Callbacks().updateControls = [](bool now, void* given) {
        EXPECT_FALSE(now);
        refreshUser = given;
        return ++refreshes;
    };
    model_->OnPrinterChange(1, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(refreshUser, &user);
}

TEST_F(ModelTest, LabelToSupplyMismatchBits) {
    // Supply: 4 inches printable at 300 dpi, die-cut labels 2 inches long,
    // white, no XY cutter.
    SetPrinter([](hostlayer::PrinterState& s) {
        s.dpi = 300;
        s.rasterWidth = 1200;
        s.supplyDieCut = 1;
        s.supplyLabelLength = 2000;
        s.supplyColor = 0xFFFFFF;
        s.plotknife = 0;
    });
    const COLORREF white = 0xFFFFFF, red = RGB(255, 0, 0);
    struct Case {
        const char* what;
        int widthDots, lengthDots;
        COLORREF colour;
        bool dieCutLabel, cutObject;
        unsigned bits;
    };
    const Case cases[] = {
        {"fits", 1200, 600, white, true, false, 0},
        {"wider", 1201, 600, white, true, false, renderbase::kMismatchWidth},
        {"longer", 1200, 601, white, true, false, renderbase::kMismatchLength},
        {"wider and longer", 1500, 900, white, true, false,
         renderbase::kMismatchWidth | renderbase::kMismatchLength},
        {"colour", 600, 300, red, true, false, renderbase::kMismatchColour},
        {"colour in the top byte only", 600, 300, white | 0x02000000, true, false, 0},
        {"continuous label", 600, 300, white, false, false, renderbase::kMismatchSupplyKind},
        {"cut object", 600, 300, white, true, true, renderbase::kMismatchCutObjects},
        {"everything", 2000, 2000, red, false, true, 0x01 | 0x02 | 0x04 | 0x08 | 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_->CreateLabel(u"");
        model_->Doc().Current().Record().dieCut = c.dieCutLabel;
        if (c.cutObject) model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 500, 500), 0, 1)->Record().cut = true;
        EXPECT_EQ(model_->ComparePrinterDataToLabel(c.widthDots, c.lengthDots, c.colour, 1, 0, nullptr), c.bits);
    }
    // Continuous supply: no length limit.
    SetPrinter([](hostlayer::PrinterState& s) { s.supplyDieCut = 0; });
    model_->CreateLabel(u"");
    EXPECT_EQ(model_->ComparePrinterDataToLabel(1200, 30000, white, 1, 0, nullptr), 0u);
    // A temporary label is compared by its position.
    ASSERT_NE(model_->SaveToFile(u"\\Store\\t.lbl"), 0);
    model_->Doc().Current().Record().dieCut = true;
    POSITION temp = model_->SetTempLabel(u"\\Store\\t.lbl");
    EXPECT_EQ(model_->ComparePrinterDataToLabel(1200, 600, white, 1, 1, temp), 0u);
    EXPECT_EQ(model_->ComparePrinterDataToLabel(1200, 600, white, 1, 0, nullptr), renderbase::kMismatchSupplyKind);
}
