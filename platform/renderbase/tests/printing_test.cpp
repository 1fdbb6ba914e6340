// Printing through the label model: the print list composed for the
// preview and sent to a scripted printer, the print data read back by the
// job handler's own converter and compared with the preview dot for dot;
// cut and mirror options, serial texts per label, and a cancelled job.
#include <gtest/gtest.h>

#include "converted_job.h"
#include "framework/logger.h"
#include "framework/memory_pipe.h"
#include "framework/property.h"
#include "framework/subscription_registry.h"
#include "framework/thread_factory.h"
#include "inkbase/vprint_interface.h"
#include "job_folder_reader.h"
#include "jobhandler/peek_stream.h"
#include "model_fixture.h"

namespace {

using namespace renderbase;
using namespace jobtest;
namespace ep = vocabulary::engine_properties;
namespace jp = vocabulary::properties;

class PrintingTest : public ModelTest {
protected:
    PrintingTest() {
        std::filesystem::create_directories(root_ / "Store");
        Label& label = model_->Doc().Current();
        label.Record().size = CSize(1000, 500);  // 300 x 150 dots
        model_->CreateNewObject(kShapeTypeFirst, CRect(100, 100, 600, 300), 0, 1);
        auto* text = dynamic_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(50, 320, 900, 480), 0, 1));
        text->SetPlainText(u"serial");
        text->Record().dataSource.kind = kDataSourceSerial;
        text->Record().dataSource.serial = {.start = CString(u"8"), .labels = 5, .changeBy = 1, .endType = 1};
    }

    void SetOptions(int cut, int mirror) {
        int options[6] = {};
        model_->GetPrintOptions(options);
        options[2] = cut;
        options[5] = mirror;
        model_->SetPrintOptions(options);
    }
    std::vector<MonoRaster> Preview(int labels) {
        model_->InitPrintData();
        model_->AddPrintData(CString(kCurrentLabel), 1, 1, labels, 0);
        model_->UpdateSizesForPreview();
        EXPECT_TRUE(model_->StartPrint(1, 1, 1, 1));
        std::vector<MonoRaster> pages;
        for (int page = 1; page <= model_->GetPrintPreviewPageCount(); ++page)
            pages.push_back(*model_->GetPrintPreviewRaster(page));
        return pages;
    }
    // Prints and gives the job as the job handler stores it.
    fs::path Print(int labels) {
        const std::size_t before = link_->PrintData().size();  // the link keeps every job
        model_->InitPrintData();
        model_->AddPrintData(CString(kCurrentLabel), 1, 1, labels, 0);
        EXPECT_TRUE(model_->StartPrint(3, 0, 1, 1)) << model_->GetLastPrintReport().error;
        return Convert(link_->PrintData().substr(before));
    }
    fs::path Convert(const std::string& qpx) {
        auto connection = std::make_shared<MemoryPipeStream>();
        connection->Write(qpx.data(), static_cast<std::int32_t>(qpx.size()));
        connection->Close();
        auto threads = std::make_shared<ThreadFactory>(253);
        auto log = std::make_shared<Logger>(std::make_shared<SubscriptionRegistry>(), threads, 253,
                                            L"/Store/JobHandlerLogFileName.txt");
        const QPXConverterLinks links{log,
                                      threads,
                                      MakeStringProperty(jp::PathToJobs, "/JobStore"),
                                      MakeBoolProperty(ep::SubstrateIsContinuous, false),
                                      MakeBoolProperty(ep::DrawCutMarks, false),
                                      MakeBoolProperty(ep::SubstrateIsInvalid, false),
                                      MakeStringProperty(ep::SubstratePartNumber, "Y-1"),
                                      MakeUIntProperty(ep::PageWidthInDots, kHead),
                                      MakeUIntProperty(jp::SubstrateCutPosition, 0)};
        return RunConverter(std::make_shared<PeekStream>(connection), links);
    }
    // The printed page, as wide as the label's preview (the rest of the
    // head must stay blank).
    static MonoRaster Printed(const fs::path& folder, int page, int width) {
        auto doc = ReadFrameFile(folder / std::to_string(page));
        EXPECT_TRUE(doc.has_value());
        const Layer layer = DecodeLayer(doc->at("Pages").at("Layers").at(0)).value_or(Layer{});
        MonoRaster raster(width, static_cast<int>(layer.Rows()));
        for (std::size_t r = 0; r < layer.Rows(); ++r)
            for (std::uint32_t x = 0; x < layer.width; ++x) {
                const bool on = layer.Row(r)[x / 8] & (0x80 >> (x % 8));
                if (int(x) >= width) EXPECT_FALSE(on) << "dot " << x << " beyond the label";
                raster.SetDot(int(x), int(r), on);
            }
        return raster;
    }

    static constexpr std::uint32_t kHead = 1200;
};

TEST_F(PrintingTest, PrintedPagesEqualThePreviewDotForDot) {
    struct Case {
        int cut, mirror;
        std::vector<std::string> lastOperations;
    };
    const Case cases[] = {{0, 0, {"Cut"}}, {1, 0, {"Cut"}}, {2, 0, {}}, {0, 1, {"Cut"}}};
    const std::vector<MonoRaster> plain = Preview(3);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(plain[0].Width(), 300);
    ASSERT_EQ(plain[0].Height(), 150);
    for (const Case& c : cases) {
        SCOPED_TRACE("cut " + std::to_string(c.cut) + " mirror " + std::to_string(c.mirror));
        SetOptions(c.cut, c.mirror);
        const std::vector<MonoRaster> preview = Preview(3);
        const fs::path job = Print(3);
        EXPECT_EQ(FolderEntries(job), (std::vector<std::string>{"0", "1", "2", "MetaData", "TransferDone"}));
        for (int page = 0; page < 3; ++page) {
            EXPECT_EQ(Printed(job, page, preview[page].Width()), preview[page]) << "page " << page;
            EXPECT_EQ(preview[page], c.mirror ? plain[page].Mirrored() : plain[page]);
        }
        EXPECT_EQ(Operations(*ReadFrameFile(job / "2")), c.lastOperations);
        EXPECT_EQ(Operations(*ReadFrameFile(job / "0")).empty(), c.cut != 1);
    }
}

TEST_F(PrintingTest, EachLabelGetsItsSerialText) {
    const DataSourceTexts texts;
    const Label& label = model_->Doc().Current();
    const std::u16string expected[] = {u"8", u"9", u"10", u"11", u"12"};
    for (int number = 0; number < 5; ++number) {
        const Label printed = LabelForNumber(label, number, texts);
        const auto* text = dynamic_cast<const VDrawRichText*>(printed.Objects()[1].get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->PlainText(), expected[number]);
    }
    EXPECT_EQ(model_->RetrieveLabelMaxNumItems(0, nullptr), 5);
    // Five labels print five pages.
    EXPECT_EQ(FolderEntries(Print(5)).size(), 7u);
}

// The composing callbacks of a job: the user cancels once two labels are sent.
int g_labelsDone = 0;
int g_destroyed = 0;
void CountLabels(int percent, int, int, CDialog*) { g_labelsDone += percent == 100; }
int CancelAfterTwo(CDialog*) { return g_labelsDone >= 2; }
void Destroyed(CDialog*) { ++g_destroyed; }

TEST_F(PrintingTest, ACancelAfterTheSecondLabelLeavesACompleteJobOfTwo) {
    VPrintInterface slots(fs::path(), 0);
    slots.m_pUpDateComposingDialog = &CountLabels;
    slots.m_pGetComposingAbortStatus = &CancelAfterTwo;
    slots.m_pDestroyComposingDialog = &Destroyed;
    VInterface model(nullptr, &slots, nullptr);
    model.CreateNewPrinterObj(u"");
    model.Doc().Current().Record().size = CSize(1000, 500);
    model.CreateNewObject(kShapeTypeFirst, CRect(100, 100, 600, 300), 0, 1);
    g_labelsDone = g_destroyed = 0;
    model.InitPrintData();
    model.AddPrintData(CString(kCurrentLabel), 1, 1, 10, 0);
    EXPECT_TRUE(model.StartPrint(3, 0, 1, 1));
    EXPECT_EQ(model.GetLastPrintReport().outcome, PrintOutcome::kCancelled);
    EXPECT_EQ(model.GetLastPrintReport().labelsSent, 2);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(FolderEntries(Convert(link_->PrintData())),
              (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
}

TEST_F(PrintingTest, AJobThatCannotReachThePrinterFails) {
    link_->SetDown(true);
    model_->InitPrintData();
    model_->AddPrintData(CString(kCurrentLabel), 1, 1, 2, 0);
    EXPECT_FALSE(model_->StartPrint(3, 0, 1, 1));
    EXPECT_EQ(model_->GetLastPrintReport().outcome, PrintOutcome::kFailed);
    // A list naming a file that cannot be read fails before anything is sent.
    link_->SetDown(false);
    model_->InitPrintData();
    model_->AddPrintData(CString(u"\\Store\\missing.lbl"), 1, 1, 1, 0);
    EXPECT_FALSE(model_->StartPrint(3, 0, 1, 1));
    EXPECT_EQ(link_->PrintData(), "");
}

}  // namespace
