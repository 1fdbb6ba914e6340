// Printer support: sensor values by printer type, the printer's data in the
// registry, supply margins in label units; and the label view's size of a
// label as the user sees it.
#include <gtest/gtest.h>

#include "ovcontrols/ov_support.h"
#include "platform/registry.h"
#include "ui_test_support/label_model_window.h"

namespace {

using hostlayer::PrinterState;

// The second base supplies the scripted link, the window, the label view and the label model that
// the tests use without declaring them.
class PrinterSupport : public ::testing::Test, public ovtest::LabelModelWindow {};

TEST_F(PrinterSupport, SensorValuesByPrinterType) {
    // All five values differ, so a result taken from the wrong source shows up. They stay in force
    // while the loop changes only the printer type.
    link->SetValues([](PrinterState& s) {
        s.epot248 = 10;
        s.epot249 = 20;
        s.epot250 = 30;
        s.leadingEdgeIntensity = 40;
        s.edgeNotchIntensity = 50;
    });
    struct Case {
        int type;
        unsigned first, second, third;
    };
    // Type 58 gives 0 for the third value although the third potentiometer is at 30, and type 65
    // gives 0 for the second.
    const Case cases[] = {
        {58, 20, 10, 0},   // the potentiometers the other way round
        {65, 40, 0, 50},   // the sensors' intensities
        {56, 10, 20, 30},
        {60, 10, 20, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        link->SetValues([&](PrinterState& s) { s.printerType = c.type; });
        unsigned first = 0, second = 0, third = 0;
        OVSupport::GetSensorValues(first, second, third);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(third, c.third);
    }
}

TEST_F(PrinterSupport, SensorValuesWithoutAPrinterThatAnswers) {
    unsigned first = 0, second = 0, third = 0;
    // There are two ways to have no answer: a printer object whose link is down, and no printer
    // object at all. Both give 1 for each value.
    link->SetDown(true);
    OVSupport::GetSensorValues(first, second, third);
    EXPECT_EQ(std::vector<unsigned>({first, second, third}), std::vector<unsigned>({1, 1, 1}));
    link->SetDown(false);
    // The window is destroyed before the printer object it works with.
    window->DestroyWindow();
    CEPrinter::Destroy();
    // Set back to 0, so that the ones checked next can only come from the second call.
    first = second = third = 0;
    OVSupport::GetSensorValues(first, second, third);
    EXPECT_EQ(std::vector<unsigned>({first, second, third}), std::vector<unsigned>({1, 1, 1}));
}

TEST_F(PrinterSupport, ThePrintersDataGoesIntoTheRegistryAs255Bytes) {
    const auto block = link->ParameterBlock();
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 207u);
    Label().portrait = true;
    // The label is portrait and the printer is not, so the two differ at the start. The first
    // update must leave that difference, and the second must remove it.
    Model().SetPrinterOrient(FALSE);
    OVSupport::UpdatePrinterDataFromFirmwareToRegistry(false, false);
    auto key = platform::registry::Key::Open(platform::registry::Root::LocalMachine, "Software\\QNT\\QPX");
    ASSERT_TRUE(key);
    std::vector<std::uint8_t> expected = *block;
    // The printer's 207 bytes come first and are followed by 48 zero bytes.
    expected.resize(255, 0);
    EXPECT_EQ(key->QueryBinary("data"), expected);
    EXPECT_FALSE(Model().IsPrinterPortrait());

    // With the orientation: the printer follows the label.
    OVSupport::UpdatePrinterDataFromFirmwareToRegistry(true, true);
    EXPECT_TRUE(Model().IsPrinterPortrait());
}

TEST_F(PrinterSupport, SupplyMarginsInInchesOrMillimetres) {
    link->SetValues([](PrinterState& s) {
        s.dpi = 300;
        s.margins = "300,150,600,0";
    });
    Model().UpdatePrinterStatus(1);
    struct Case {
        int metricScale;
        int inMillimetres;
        std::vector<float> margins;
    };
    // Dots are divided by the resolution: at 300 dots per inch, 300, 150 and 600 dots are 1, 0.5
    // and 2 inches. Only when the metric scale is set and millimetres are asked for is the result
    // multiplied by 25.4, which makes 25.4, 12.7 and 50.8.
    const Case cases[] = {
        {0, 0, {1.0f, 0.5f, 2.0f, 0.0f}},
        {0, 1, {1.0f, 0.5f, 2.0f, 0.0f}},
        {1, 0, {1.0f, 0.5f, 2.0f, 0.0f}},
        {1, 1, {25.4f, 12.7f, 50.8f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.metricScale) + " " + std::to_string(c.inMillimetres));
        Model().GetDocumentSettings()->SetUofM(c.metricScale);
        // Starts at -1, a value no case expects, so a margin that is not written is noticed.
        float margins[4] = {-1, -1, -1, -1};
        OVSupport::GetLabelSupplyMargins(margins, c.inMillimetres);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(margins[i], c.margins[i]) << i;
    }
    // Without a label model nothing divides the dots.
    window->renderbase = nullptr;
    float margins[4] = {-1, -1, -1, -1};
    OVSupport::GetLabelSupplyMargins(margins, 0);
    for (float margin : margins) EXPECT_EQ(margin, 0.0f);
}

TEST_F(PrinterSupport, LabelSizeAsTheUserSeesIt) {
    struct Case {
        const char* name;
        bool portrait;
        bool unlimited;
        int metricScale;
        int inMillimetres;
        float width, height;
    };
    // The size is kept in thousandths of an inch: 2000 by 3000 is 2 by 3 inches, or 50.8 by 76.2
    // millimetres. As with the margins, millimetres need both the metric scale and the request.
    const Case cases[] = {
        {"landscape", false, false, 0, 0, 2.0f, 3.0f},
        {"portrait: exchanged", true, false, 0, 0, 3.0f, 2.0f},
        {"metric display, in millimetres", false, false, 1, 1, 50.8f, 76.2f},
        {"metric display, in inches", false, false, 1, 0, 2.0f, 3.0f},
        {"millimetres asked, inch display", false, false, 0, 1, 2.0f, 3.0f},
        {"unlimited length", false, true, 0, 0, 2.0f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label().size = CSize(2000, 3000);
        Label().portrait = c.portrait;
        Label().unlimitedLength = c.unlimited;
        Label().standardSize = true;
        Model().GetDocumentSettings()->SetUofM(c.metricScale);
        float width = 0, height = 0;
        // Neither -1 nor 0xFFFF is a result that would pass in every case, so the call has to fill
        // in the flags itself.
        int fixedLength = -1, portrait = -1;
        unsigned long dataWord = 0xFFFF;
        ASSERT_TRUE(RBControl::GetLabelSettings(width, height, fixedLength, portrait, dataWord, 0, nullptr,
                                                c.inMillimetres, 0));
        EXPECT_FLOAT_EQ(width, c.width);
        EXPECT_FLOAT_EQ(height, c.height);
        EXPECT_EQ(portrait != 0, c.portrait);
        // The fixed-length flag is the opposite of the label's unlimited length.
        EXPECT_EQ(fixedLength != 0, !c.unlimited);
        // The lowest bit of the data word repeats the orientation: 1 for portrait.
        EXPECT_EQ(dataWord & 1u, c.portrait ? 1u : 0u);
    }
}

TEST_F(PrinterSupport, TheLabelViewsFrameHoldsTheModelsViewAndFollowsItsSize) {
    ASSERT_TRUE(view->CreateResizable(WS_VISIBLE, CRect(8, 59, 790, 303), &*window, 1234, true));
    // Without the frame only the control moves.
    view->Bounds(CRect(8, 59, 408, 259));
    EXPECT_EQ(view->GetMainFrame(), nullptr);
    EXPECT_EQ(view->Bounds(), CRect(8, 59, 408, 259));

    ASSERT_TRUE(view->Initialize());
    CMainFrame* frame = view->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), &*view);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(view->DrawsBackground());
    ASSERT_NE(Model().GetParentWnd(), nullptr);
    // The windows are nested: the view holds the frame, and the frame holds the window that is the
    // model's parent.
    EXPECT_EQ(Model().GetParentWnd()->GetParent(), frame);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 400, 200));

    view->Bounds(CRect(10, 60, 310, 160));
    frame->GetClientRect(&client);
    // The new bounds run from 10 to 310 and from 60 to 160, so the frame has to shrink to 300 by
    // 100.
    EXPECT_EQ(client, CRect(0, 0, 300, 100));
    CRect placed;
    frame->GetWindowRect(&placed);
    // Converted to the view's own coordinates, where the frame has to start at the origin wherever
    // the view itself was moved.
    view->ScreenToClient(&placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(0, 0));
    screen.RunUntilIdle();
}

// The test sets nothing itself: the language, the two text options and the print interface are as
// the view left them when it made the model.
TEST_F(PrinterSupport, TheLabelViewMadeItsModelInTheSystemLanguage) {
    EXPECT_EQ(Model().GetLanguage(), CString(u"English"));
    EXPECT_TRUE(Model().GetCanResizeFreeformTextObjects());
    EXPECT_TRUE(Model().GetCanStretchFreeformTextObjects());
    EXPECT_EQ(Model().GetVPrintInterface(), view->GetVPrintInterface());
}

}  // namespace
