// Printing through the label model: the print list composed for the
// preview and sent to a scripted printer, the print data read back by the
// job handler's own converter and compared with the preview dot for dot;
// cut and mirror options, serial texts per label, and a cancelled job.
#include <gtest/gtest.h>

#include "app/cdc.h"
#include "barcode_test_support/picture_readers.h"
#include "inkbase/vprint_interface.h"
#include "job_readback.h"
#include "model_fixture.h"

namespace printing_test {

using namespace renderbase;
using jobtest::FolderEntries;
using jobtest::Operations;
using jobtest::ReadFrameFile;
namespace fs = std::filesystem;

// Sets up one label that the tests print in two ways: Preview composes rasters, while Print sends
// the job through the scripted link and converts the captured bytes back to pages. Both build a
// one-item print list from the current label, so page n of one can be compared with page n of the
// other.
class PrintingTest : public ModelTest {
protected:
    // The order of creation matters: the shape becomes object 0 and the text object 1, and tests
    // below index them that way. Lengths are in thousandths of an inch, so at 300 dpi a size of
    // 1000 x 500 gives 300 x 150 dots.
    PrintingTest() {
        // Tests save labels and copy pictures under \Store, which lies in this folder of the
        // test's root, so it has to exist first.
        std::filesystem::create_directories(root_ / "Store");
        Label& label = model_->Doc().Current();
        label.Record().size = CSize(1000, 500);  // 300 x 150 dots
        model_->CreateNewObject(kShapeTypeFirst, CRect(100, 100, 600, 300), 0, 1);
        auto* text = dynamic_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(50, 320, 900, 480), 0, 1));
        text->SetPlainText(u"serial");
        text->Record().dataSource.kind = kDataSourceSerial;
        // Five labels counting up by one from 8 give the texts 8, 9, 10, 11 and 12; the step from
        // 9 to 10 also makes the text longer.
        text->Record().dataSource.serial = {.start = CString(u"8"), .labels = 5, .changeBy = 1, .endType = 1};
    }

    // Reads the current options first, so that the write changes only entries 2 (cut) and 5
    // (mirror) and puts the other four back as they were.
    void SetOptions(int cut, int mirror) {
        int options[6] = {};
        model_->GetPrintOptions(options);
        options[2] = cut;
        options[5] = mirror;
        model_->SetPrintOptions(options);
    }
    // Composes labels 1 to `labels` for the preview and returns copies of the rasters, which stay
    // usable after the model composes another list.
    std::vector<MonoRaster> Preview(int labels) {
        // The list is begun anew for each run; without this the items of an earlier preview or
        // print could be printed again.
        model_->InitPrintData();
        model_->AddPrintData(CString(kCurrentLabel), 1, 1, labels, 0);
        model_->UpdateSizesForPreview();
        EXPECT_TRUE(model_->StartPrint(1, 1, 1, 1));
        std::vector<MonoRaster> pages;
        // The model numbers preview pages from 1, but the returned vector and the folders of a
        // stored job count from 0, so preview page 1 matches job folder "0".
        for (int page = 1; page <= model_->GetPrintPreviewPageCount(); ++page)
            pages.push_back(*model_->GetPrintPreviewRaster(page));
        return pages;
    }
    // Prints and gives the job as the job handler stores it.
    fs::path Print(int labels) {
        // Remembering the size before the job lets the substr below cut out just the bytes this
        // job added.
        const std::size_t before = link_->PrintData().size();  // the link keeps every job
        model_->InitPrintData();
        model_->AddPrintData(CString(kCurrentLabel), 1, 1, labels, 0);
        EXPECT_TRUE(model_->StartPrint(3, 0, 1, 1)) << model_->GetLastPrintReport().error;
        return Convert(link_->PrintData().substr(before));
    }
    // The conversion is given the head's full width of 1200 dots, so a page comes back wider than
    // the label and Printed trims it.
    static fs::path Convert(const std::string& qpx) { return readback::ReadBackJob(qpx, kHead); }
    // The printed page, as wide as the label's preview (the rest of the
    // head must stay blank).
    static MonoRaster Printed(const fs::path& folder, int page, int width) {
        // Checks the blank part before trimming: the label's own columns are cleared in a copy,
        // which must then equal an empty raster of the same size. A stray dot at x = 300 or beyond
        // on a 300-dot label fails here, where a comparison of the trimmed page alone would miss
        // it.
        const MonoRaster head = readback::PrintedPage(readback::JobPage(folder, page));
        MonoRaster blank = head;
        for (int y = 0; y < head.Height(); ++y)
            for (int x = 0; x < width; ++x) blank.SetDot(x, y, false);
        EXPECT_EQ(blank, MonoRaster(head.Width(), head.Height())) << "dots beyond the label";
        return readback::LeftPart(head, width);
    }

    static constexpr std::uint32_t kHead = 1200;
};

// Covers the cut settings and mirroring in one loop. Setting 0 cuts after the first label and the
// last, 1 only after the last of the two, and 2 after neither.
TEST_F(PrintingTest, PrintedPagesEqualThePreviewDotForDot) {
    struct Case {
        int cut, mirror;
        std::vector<std::string> lastOperations;
    };
    // Each row gives cut, mirror and the operations expected on the last page, which is folder "2"
    // of a three-label job.
    const Case cases[] = {{0, 0, {"Cut"}}, {1, 0, {"Cut"}}, {2, 0, {}}, {0, 1, {"Cut"}}};
    // Taken before any option is changed, as the fixed reference for the mirror check; the loop's
    // own previews already have the option applied.
    const std::vector<MonoRaster> plain = Preview(3);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(plain[0].Width(), 300);
    ASSERT_EQ(plain[0].Height(), 150);
    for (const Case& c : cases) {
        SCOPED_TRACE("cut " + std::to_string(c.cut) + " mirror " + std::to_string(c.mirror));
        SetOptions(c.cut, c.mirror);
        const std::vector<MonoRaster> preview = Preview(3);
        const fs::path job = Print(3);
        // A complete job holds one numbered folder entry per page plus MetaData and TransferDone,
        // so the entry count is the page count plus two.
        EXPECT_EQ(FolderEntries(job), (std::vector<std::string>{"0", "1", "2", "MetaData", "TransferDone"}));
        for (int page = 0; page < 3; ++page) {
            EXPECT_EQ(Printed(job, page, preview[page].Width()), preview[page]) << "page " << page;
            // Without this check a mirror option ignored by both preview and print would pass,
            // since the two would still agree with each other.
            EXPECT_EQ(preview[page], c.mirror ? plain[page].Mirrored() : plain[page]);
        }
        EXPECT_EQ(Operations(*ReadFrameFile(job / "2")), c.lastOperations);
        // Only "Cut between labels" (0) cuts the first label off.
        EXPECT_EQ(Operations(*ReadFrameFile(job / "0")).empty(), c.cut != 0);
    }
}

// Draws each page into a 300 x 150 image, the exact size of the label's raster, so no scaling
// blurs the comparison.
TEST_F(PrintingTest, PreviewPagesDrawTheirRasters) {
    const std::vector<MonoRaster> pages = Preview(2);
    ASSERT_EQ(pages.size(), 2u);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // At the raster's own size every dot is one black pixel.
        auto image = platform::gdi::DeviceContext::CreateImage(300, 150);
        // The CDC only borrows the image's device context between Attach and Detach; `image` keeps
        // ownership and is read again after the Detach.
        CDC dc;
        dc.Attach(image.get());
        EXPECT_TRUE(model_->DrawPrintPreviewPage(&dc, page));
        dc.Detach();
        EXPECT_EQ(MonoRaster::FromBitmap(*image->CurrentBitmap()), pages[page - 1]);
    }
    // Two pages were composed, so page 3 does not exist; a null device context is refused even for
    // a page that does.
    CDC none;
    EXPECT_FALSE(model_->DrawPrintPreviewPage(&none, 3));
    EXPECT_FALSE(model_->DrawPrintPreviewPage(nullptr, 1));
}

// LabelForNumber counts from 0 and returns a label of its own with the serial text filled in, so
// number 2 gives 8 + 2 = "10" and the model's label still serves for the next number.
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
    // The serial source sets how many labels there are to print: its `labels` value of 5 comes
    // back here.
    EXPECT_EQ(model_->RetrieveLabelMaxNumItems(0, nullptr), 5);
    // Five labels print five pages.
    EXPECT_EQ(FolderEntries(Print(5)).size(), 7u);
}

// Goes past the dot comparison: a barcode reader must find the original data in the printed page,
// both plain and mirrored.
TEST_F(PrintingTest, APrintedBarcodeReadsBackAsItsData) {
    // Clearing removes the fixture's shape and serial text; the size is then set again for the
    // wider label, whose 2000 units give the 600 dots kept by LeftPart below.
    model_->Doc().Current().Clear();  // the barcode alone on a label of 600 x 150 dots
    model_->Doc().Current().Record().size = CSize(2000, 500);
    auto* barcode =
        dynamic_cast<VDrawBarCode*>(model_->CreateNewObject(kBarcodeObjectType, CRect(50, 20, 1950, 400), 0, 1));
    ASSERT_NE(barcode, nullptr);
    barcode->Barcode() = {.symbologyId = 8, .data = u"RB-2041x", .barHeight = 0.25f, .xDimension = 10};
    for (int mirror : {0, 1}) {
        SCOPED_TRACE(mirror);
        SetOptions(0, mirror);
        const fs::path job = Print(1);
        MonoRaster page = readback::LeftPart(readback::PrintedPage(readback::JobPage(job, 0)), 600);
        // A mirrored print reads from the back of the label.
        if (mirror) page = page.Mirrored();
        const fs::path png = root_ / ("printed" + std::to_string(mirror) + ".png");
        EXPECT_GT(page.Height(), 0);
        ASSERT_TRUE(readback::WriteRasterPng(page, png));
        const auto found = barcode_test_support::ZxingResults(png, "");
        EXPECT_TRUE(barcode_test_support::Contains(found, "Code128", "RB-2041x")) << barcode_test_support::Describe(found);
    }
}

// Changes the text in place, as the translate callback returns its result through the reference.
void MarkTranslated(CString& text) { text = CString(text.Str() + u" (translated)"); }

// The quoted part of a date format is literal text, so the expected result does not depend on the
// day the test runs.
TEST_F(PrintingTest, DateTextsGoThroughTheTranslateCallback) {
    EXPECT_EQ(model_->GetDateTimeText(u"'Made'"), CString(u"Made"));
    model_->Callbacks().translateDate = &MarkTranslated;
    EXPECT_EQ(model_->GetDateTimeText(u"'Made'"), CString(u"Made (translated)"));
}

// The composing callbacks of a job: the user cancels once two labels are sent.
int g_labelsDone = 0;
int g_destroyed = 0;
// Progress reaches 100 once for each label, when it has been sent, so this counts sent labels. The
// counters are globals because the callback slots take plain functions, which cannot capture a
// test's variables.
void CountLabels(int percent, int, int, CDialog*) { g_labelsDone += percent == 100; }
int CancelAfterTwo(CDialog*) { return g_labelsDone >= 2; }
void Destroyed(CDialog*) { ++g_destroyed; }

// A cancel between labels still closes the job properly: StartPrint returns true, the outcome says
// kCancelled, and the converter finds two whole pages with the end marker entries.
TEST_F(PrintingTest, ACancelAfterTheSecondLabelLeavesACompleteJobOfTwo) {
    VPrintInterface slots(fs::path(), 0);
    slots.m_pUpDateComposingDialog = &CountLabels;
    slots.m_pGetComposingAbortStatus = &CancelAfterTwo;
    slots.m_pDestroyComposingDialog = &Destroyed;
    // A second model is needed because the callback slots are handed over in the constructor. It
    // prints through the same printer object, so its job still arrives at link_.
    VInterface model(nullptr, &slots, nullptr);
    model.CreateNewPrinterObj(u"");
    model.Doc().Current().Record().size = CSize(1000, 500);
    model.CreateNewObject(kShapeTypeFirst, CRect(100, 100, 600, 300), 0, 1);
    // These counters outlive a test; a leftover count of 2 would cancel the job before its first
    // label.
    g_labelsDone = g_destroyed = 0;
    model.InitPrintData();
    model.AddPrintData(CString(kCurrentLabel), 1, 1, 10, 0);
    EXPECT_TRUE(model.StartPrint(3, 0, 1, 1));
    EXPECT_EQ(model.GetLastPrintReport().outcome, PrintOutcome::kCancelled);
    EXPECT_EQ(model.GetLastPrintReport().labelsSent, 2);
    EXPECT_EQ(g_destroyed, 1);
    // Nothing else was printed in this test, so the link's whole data is this one job and needs no
    // cutting.
    EXPECT_EQ(FolderEntries(Convert(link_->PrintData())),
              (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
}

// The progress of a job names each label by its number in its list item
// and that item's last number, so a job stopped part way can be resumed.
std::vector<std::pair<int, int>> g_progress;
// Keeps only the report made when a label has been sent; the one at its start would list every
// label twice.
void RecordProgress(int percent, int label, int labels, CDialog*) {
    if (percent == 100) g_progress.emplace_back(label, labels);
}

// AddPrintData takes copies, first number and last number in that order. The first item prints
// labels 3 to 5 once, giving 3/5, 4/5 and 5/5; the second prints label 1 twice, giving 1/1 two
// times. Numbers therefore restart with each item and copies repeat them.
TEST_F(PrintingTest, ProgressNamesLabelsByTheirNumbers) {
    VPrintInterface slots(fs::path(), 0);
    slots.m_pUpDateComposingDialog = &RecordProgress;
    VInterface model(nullptr, &slots, nullptr);
    model.CreateNewPrinterObj(u"");
    model.Doc().Current().Record().size = CSize(1000, 500);
    model.CreateNewObject(kShapeTypeFirst, CRect(100, 100, 600, 300), 0, 1);
    g_progress.clear();
    model.InitPrintData();
    model.AddPrintData(CString(kCurrentLabel), 1, 3, 5, 0);
    model.AddPrintData(CString(kCurrentLabel), 2, 1, 1, 0);
    EXPECT_TRUE(model.StartPrint(3, 0, 1, 1));
    EXPECT_EQ(g_progress, (std::vector<std::pair<int, int>>{{3, 5}, {4, 5}, {5, 5}, {1, 1}, {1, 1}}));
}

// Two failures with different causes: the printer link is down, or a file in the list cannot be
// read.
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
    // The link was up for the second attempt, so empty data shows that the missing file stopped
    // the job before its first byte. It also shows that the attempt with the link down left
    // nothing behind.
    EXPECT_EQ(link_->PrintData(), "");
}

// The last two arguments of StartPrint are rows and columns. Two rows of three 300 x 150 labels
// make a page of 900 x 300 dots.
TEST_F(PrintingTest, MarkersSavedForOneJobPrintInRowsAndColumns) {
    // Two labels saved as the files of one job, printed two rows by three
    // columns: each page holds six copies of its label side by side.
    model_->InitPrintData();
    // With this set, each SaveToFile below adds its file to the print list, so the test makes no
    // AddPrintData call. It has to follow InitPrintData, which starts the list, and come before
    // the saves.
    model_->SetLabelMultiFile(1);
    std::vector<MonoRaster> single;
    for (int n = 1; n <= 2; ++n) {
        const CString file(u"\\Store\\marker_" + std::u16string(1, char16_t(u'0' + n)) + u".lbl");
        // The shape's left edge moves to 100 for the first file and 200 for the second, so pages
        // printed in the wrong order would not match.
        model_->Doc().Current().Objects()[0]->Record().rect = CRect(100 * n, 100, 600, 300);
        ASSERT_EQ(model_->SaveToFile(file, CString(), 0), 1);
        const Label first = LabelForNumber(model_->Doc().Current(), 0, DataSourceTexts{});
        // The expected raster of one copy is composed straight from the label, without going
        // through the print list or the rows and columns.
        single.push_back(PrintRaster(first, {.dpi = 300, .printableDots = int(kHead)}));
    }
    const std::size_t before = link_->PrintData().size();
    ASSERT_TRUE(model_->StartPrint(3, 0, 2, 3)) << model_->GetLastPrintReport().error;
    const fs::path job = Convert(link_->PrintData().substr(before));
    EXPECT_EQ(FolderEntries(job), (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const MonoRaster& one = single[page];
        ASSERT_EQ(one.Width(), 300);
        const MonoRaster printed = Printed(job, page, 3 * one.Width());
        ASSERT_EQ(printed.Height(), 2 * one.Height());
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                // Cuts one copy out of the page by its offset: row 1, column 2 starts at dot (600,
                // 150).
                MonoRaster copy(one.Width(), one.Height());
                for (int y = 0; y < one.Height(); ++y)
                    for (int x = 0; x < one.Width(); ++x)
                        copy.SetDot(x, y, printed.Dot(column * one.Width() + x, row * one.Height() + y));
                EXPECT_EQ(copy, one) << "row " << row << " column " << column;
            }
    }
}

// Copies are grouped by label: two copies of labels 0 and 1 come out as 0, 0, 1, 1, not 0, 1, 0,
// 1. A count of 0 prints one copy, the same as 1.
TEST_F(PrintingTest, CopiesPrintEachLabelNumberThatManyTimesInARow) {
    const std::vector<MonoRaster> labels = Preview(2);  // serial texts 8 and 9
    ASSERT_EQ(labels.size(), 2u);
    // The serial texts must make the two labels differ, or the order of the pages could not be
    // told from their dots.
    ASSERT_NE(labels[0], labels[1]);
    struct Case {
        int copies;
        std::vector<int> pages;  // the label number of each printed page
    };
    const Case cases[] = {{2, {0, 0, 1, 1}}, {1, {0, 1}}, {0, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("copies " + std::to_string(c.copies));
        const std::size_t before = link_->PrintData().size();
        model_->InitPrintData();
        model_->AddPrintData(CString(kCurrentLabel), c.copies, 1, 2, 0);
        ASSERT_TRUE(model_->StartPrint(3, 0, 1, 1)) << model_->GetLastPrintReport().error;
        const fs::path job = Convert(link_->PrintData().substr(before));
        ASSERT_EQ(FolderEntries(job).size(), c.pages.size() + 2);
        for (std::size_t page = 0; page < c.pages.size(); ++page)
            EXPECT_EQ(Printed(job, int(page), 300), labels[c.pages[page]]) << "page " << page;
    }
}

// With unlimited length the set length of 1000 units is ignored in both directions: far edges of
// 300, 1800 and 2400 units give pages of about 90, 540 and 720 dots.
TEST_F(PrintingTest, AnUnlimitedLabelIsAsLongAsItsObjects) {
    struct Case {
        const char* name;
        bool portrait;
        long farEdge;  // of the shape along the feed, logical units
    };
    const Case cases[] = {{"shorter than set", true, 300}, {"longer than set", true, 1800},
                          {"landscape, longer", false, 2400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label& label = model_->Doc().Current();
        label.Clear();
        label.Record().size = CSize(1000, 1000);  // 300 dots across, set length 300 dots
        label.Record().portrait = c.portrait;
        label.Record().unlimitedLength = true;
        // The feed runs along y on a portrait label and along x on a landscape one, so the far
        // edge goes to the bottom or to the right side of the shape.
        const CRect rect = c.portrait ? CRect(100, 100, 600, c.farEdge) : CRect(100, 100, c.farEdge, 600);
        model_->CreateNewObject(kShapeTypeFirst, rect, 0, 1);
        const std::vector<MonoRaster> preview = Preview(1);
        ASSERT_EQ(preview.size(), 1u);
        const MonoRaster printed = Printed(Print(1), 0, 300);
        EXPECT_EQ(printed, preview[0]);
        // The last rows along the feed hold the shape's far edge.
        const int length = int(c.farEdge * 300 / 1000);
        // Two dots of tolerance leave room for rounding at the shape's edge.
        EXPECT_NEAR(printed.Height(), length, 2);
        EXPECT_EQ(printed.Width(), 300);
        bool edgePrinted = false;
        // The page length alone could be right with the shape cut short or misplaced, so one of
        // the last three rows must hold a printed dot.
        for (int y = std::max(printed.Height() - 3, 0); y < printed.Height(); ++y)
            for (int x = 0; x < printed.Width(); ++x) edgePrinted |= printed.Dot(x, y);
        EXPECT_TRUE(edgePrinted);
    }
}

// The two offsets take different paths: the vertical one moves the dots inside the raster and
// shows in the preview, while the horizontal one is applied only to the printed job.
TEST_F(PrintingTest, PrintOffsetsMoveThePrintedPage) {
    const MonoRaster plain = Preview(1).at(0);
    struct Case {
        long x, y;     // logical units
        int leftDots;  // the job's left offset: whole bytes, never below 0
        int dy;        // dots at 300 dpi
    };
    // An x of 100 units is 30 dots, of which the three whole bytes, 24 dots, are used; a negative
    // x gives 0. A y of 200 units is 60 dots down, and -50 is 15 dots up.
    for (const Case& c : {Case{100, 200, 24, 60}, Case{-100, 0, 0, 0}, Case{0, -50, 0, -15}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        model_->SetLabelOffsets(nullptr, c.x, c.y);
        long x = 0, y = 0;
        model_->GetLabelOffset(0, x, y, 0, nullptr);
        EXPECT_EQ(CPoint(x, y), CPoint(c.x, c.y));
        const MonoRaster preview = Preview(1).at(0);
        EXPECT_EQ(preview, plain.Shifted(0, c.dy));
        const MonoRaster printed = Printed(Print(1), 0, preview.Width() + c.leftDots);
        // Shifting the page back by the left offset must give the preview exactly; Printed was
        // told the extra width so that the moved dots do not count as beyond the label.
        EXPECT_EQ(readback::LeftPart(printed.Shifted(-c.leftDots, 0), preview.Width()), preview);
    }
}

// The question before a job goes out with pictures whose files are gone:
// asked once, naming each missing picture once; No sends nothing, Yes the
// job. A picture that reads, one that does not print, and the placeholder
// picture the editor counts as empty ask nothing.
struct Asked {
    // Records each question asked, so that the test can compare both the wording and how often it
    // appeared.
    std::vector<std::u16string> texts;
    int answer = 0;
};
Asked g_asked;
int AnswerQuestion(CString, CString text, int, void*) {
    g_asked.texts.push_back(text.Str());
    return g_asked.answer;
}
// Matches the last 23 characters, the length of the placeholder's file name, so the folder in
// front of it does not matter.
int CountsAsEmpty(CString& file) { return file.Right(23) == CString(u"replaceable graphic.wmf"); }

TEST_F(PrintingTest, AMissingPictureIsNamedAndTheJobGoesOnlyWhenThePersonSaysYes) {
    // These are the Windows dialog results IDYES and IDNO.
    constexpr int kYes = 6, kNo = 7;
    // Gives the "picture that reads" case a real file: the device path \Store\caution.bmp leads to
    // this folder under the test's root.
    fs::copy_file(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics/Safety/caution.bmp",
                  root_ / "Store" / "caution.bmp");
    const struct Case {
        const char* name;
        std::vector<const char16_t*> pictures;  // device paths
        bool printed;                           // the pictures' print flag
        int answer;
        const char16_t* question;  // none: nothing asked
        bool sent;
    } cases[] = {
        {"two objects of one missing picture, No", {u"\\Store\\gone.png", u"\\Store\\gone.png"}, true, kNo,
         u"Picture file not found:\r\ngone.png\r\n\r\nPrint without it?", false},
        {"two missing pictures, Yes", {u"\\Store\\gone.png", u"\\Store\\Logos\\pump.bmp"}, true, kYes,
         u"Picture file not found:\r\ngone.png\r\npump.bmp\r\n\r\nPrint without it?", true},
        {"a picture that reads", {u"\\Store\\caution.bmp"}, true, kNo, nullptr, true},
        {"a missing picture that does not print", {u"\\Store\\gone.png"}, false, kNo, nullptr, true},
        {"the empty placeholder", {u"\\Store\\replaceable graphic.wmf"}, true, kNo, nullptr, true},
    };
    model_->Callbacks().genericDialog = &AnswerQuestion;
    model_->Callbacks().isPictureEmpty = &CountsAsEmpty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh label drops the fixture's objects and the pictures of the case before; its size
        // has to be set again.
        model_->Doc().Current() = Label();
        model_->Doc().Current().Record().size = CSize(1000, 500);
        for (const char16_t* file : c.pictures) {
            // Each picture takes the next free id, so the case with two objects of the same file
            // has two distinct objects.
            auto* picture = dynamic_cast<VDrawPicture*>(
                model_->CreateNewObject(kPictureObjectType, CRect(100, 100, 400, 400), model_->GetNextFreeObjectId(), 0));
            ASSERT_NE(picture, nullptr);
            picture->Picture().file = CString(file);
            picture->Record().print = c.printed;
        }
        // Sets the answer and also empties the recorded texts, as members not named here start
        // afresh.
        g_asked = {.answer = c.answer};
        const std::size_t before = link_->PrintData().size();
        model_->InitPrintData();
        model_->AddPrintData(CString(kCurrentLabel), 1, 1, 1, 0);
        EXPECT_EQ(model_->StartPrint(3, 0, 1, 1), c.sent ? TRUE : FALSE);
        // Comparing the whole list checks the text and that there was exactly one question, or
        // none where the case gives no question.
        EXPECT_EQ(g_asked.texts, c.question ? std::vector<std::u16string>{c.question} : std::vector<std::u16string>{});
        EXPECT_EQ(link_->PrintData().size() > before, c.sent);
        if (!c.sent) {
            // Answering No counts as a cancel rather than a failure, though StartPrint returns
            // FALSE here, unlike a cancel made while labels are being sent.
            EXPECT_EQ(model_->GetLastPrintReport().outcome, PrintOutcome::kCancelled);
        }
    }
}

}  // namespace printing_test
