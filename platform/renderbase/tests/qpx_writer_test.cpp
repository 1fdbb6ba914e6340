// Print data read back by the job handler's own QPX converter, its job
// folders read independently (job_folder_reader.h): rows, blank runs, cut
// modes, the left offset, clipping to the head, and jobs that end early.
#include "renderbase/qpx_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "job_readback.h"
#include "print_ports.h"
#include "testsupport/temp_folder.h"

namespace qpx_writer_test {

using namespace renderbase;
using jobtest::FolderEntries;
using jobtest::Operations;
namespace fs = std::filesystem;

// A raster whose dots come from a seeded generator, with long runs, long
// blank stretches and busy rows.
MonoRaster Pattern(int width, int height, unsigned seed) {
    MonoRaster raster(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        const int kind = y % 5;
        if (kind == 1) continue;  // blank rows between busy ones
        for (int x = 0; x < width; ++x) {
            bool on = false;
            switch (kind) {
                case 0: on = random() % 2; break;               // noise
                case 2: on = x >= 3 && x < width - 2; break;    // runs longer than 128
                case 3: on = x % 2 == 0; break;                 // a run for every dot
                default: on = x == width - 1; break;            // only the last dot
            }
            raster.SetDot(x, y, on);
        }
    }
    return raster;
}

class QpxWriterTest : public ::testing::Test {
protected:
    QpxWriterTest() { std::filesystem::create_directories(root_ / "Store"); }

    static fs::path Convert(const std::string& qpx, std::uint32_t width) { return readback::ReadBackJob(qpx, width); }
    static nlohmann::json Page(const fs::path& folder, int number) { return readback::JobPage(folder, number); }
    static MonoRaster Printed(const nlohmann::json& page) { return readback::PrintedPage(page); }
    // What a head of `width` dots prints of the label with `offset` bytes
    // of left offset: shifted right, cut at the head's end.
    static MonoRaster Expected(const MonoRaster& label, int width, int offset) {
        MonoRaster expected(width, label.Height());
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x)
                if (label.Dot(x, y)) expected.SetDot(x + 8 * offset, y);
        return expected;
    }

    testsupport::DeviceRootFolder root_{"qpx-writer"};
};

TEST_F(QpxWriterTest, LabelsArePrintedDotForDot) {
    struct Case {
        const char* name;
        int labelWidth, height, headWidth;
        std::uint8_t offset;
    };
    const Case cases[] = {
        {"label as wide as the head", 200, 40, 200, 0},
        {"narrow label", 61, 23, 200, 0},
        {"left offset", 100, 20, 200, 3},
        {"label wider than the head is cut, not wrapped", 300, 30, 200, 0},
        {"offset pushes the label past the head", 200, 25, 200, 5},
        {"busy rows of more than 255 runs", 1200, 12, 1200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPort port;
        QpxWriter writer(port, {.cutOption = 0, .leftOffsetBytes = c.offset, .rasterWidth = c.headWidth});
        const MonoRaster first = Pattern(c.labelWidth, c.height, 1), second = Pattern(c.labelWidth, c.height + 7, 2);
        ASSERT_TRUE(writer.AddLabel(first));
        ASSERT_TRUE(writer.AddLabel(second));
        ASSERT_TRUE(writer.End());
        EXPECT_EQ(port.closes_, 1);

        const fs::path folder = Convert(port.bytes_, static_cast<std::uint32_t>(c.headWidth));
        EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
        EXPECT_EQ(Printed(Page(folder, 0)), Expected(first, c.headWidth, c.offset));
        EXPECT_EQ(Printed(Page(folder, 1)), Expected(second, c.headWidth, c.offset));
    }
}

TEST_F(QpxWriterTest, BlankStretchesOfEveryLengthKeepTheirRows) {
    // Blank runs that need one ESC "Y", one ESC "Z", and several of them.
    for (int blank : {1, 255, 256, 70000}) {
        SCOPED_TRACE(blank);
        MonoRaster label(16, blank + 2);
        label.SetDot(0, 0);
        label.SetDot(15, blank + 1);
        RecordingPort port;
        QpxWriter writer(port, {.rasterWidth = 16});
        ASSERT_TRUE(writer.AddLabel(label));
        ASSERT_TRUE(writer.End());
        EXPECT_EQ(Printed(Page(Convert(port.bytes_, 16), 0)), label);
    }
}

TEST_F(QpxWriterTest, TheCutOptionSaysWhereTheJobIsCut) {
    using Ops = std::vector<std::string>;
    struct Case {
        int option;
        std::vector<Ops> operations;
    };
    const Case cases[] = {
        {0, {Ops{"Cut"}, Ops{"Cut"}, Ops{"Cut"}}},   // cut between labels
        {1, {Ops{}, Ops{}, Ops{"Cut"}}},             // cut at the end of the job
        {2, {Ops{}, Ops{}, Ops{}}},                  // do not cut
        {9, {Ops{}, Ops{}, Ops{"Cut"}}},             // unknown: at the end of the job
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        RecordingPort port;
        int cutsMade = 0;
        {
            QpxWriter writer(port, {.cutOption = c.option, .rasterWidth = 32});
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.AddLabel(Pattern(32, 4, i)));
            cutsMade = writer.CutsMade();
        }  // ended by the destructor
        const fs::path folder = Convert(port.bytes_, 32);
        int cuts = 0;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(Operations(Page(folder, p)), c.operations[p]) << "page " << p;
            cuts += static_cast<int>(std::count(c.operations[p].begin(), c.operations[p].end(), "Cut"));
        }
        // What the writer reckons for the lifetime counters is what the job holds.
        EXPECT_EQ(cutsMade, cuts);
    }
}

TEST_F(QpxWriterTest, AJobThatEndsEarlyIsStillWholeOrReportedLost) {
    {
        SCOPED_TRACE("stopped after two labels: a complete job of two");
        RecordingPort port;
        {
            QpxWriter writer(port, {.rasterWidth = 32});
            ASSERT_TRUE(writer.AddLabel(Pattern(32, 4, 1)));
            ASSERT_TRUE(writer.AddLabel(Pattern(32, 4, 2)));
        }
        EXPECT_EQ(port.bytes_.substr(port.bytes_.size() - 2), "\x1b" "D");
        EXPECT_EQ(FolderEntries(Convert(port.bytes_, 32)),
                  (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
    }
    {
        SCOPED_TRACE("no label at all: a job with no page");
        RecordingPort port;
        EXPECT_TRUE(QpxWriter(port, {.rasterWidth = 32}).End());
        EXPECT_EQ(FolderEntries(Convert(port.bytes_, 32)), (std::vector<std::string>{"MetaData", "TransferDone"}));
    }
    {
        SCOPED_TRACE("port lost at the third label: failure, nothing more sent");
        RecordingPort port(2);
        QpxWriter writer(port, {.rasterWidth = 32});
        EXPECT_TRUE(writer.AddLabel(Pattern(32, 4, 1)));
        EXPECT_TRUE(writer.AddLabel(Pattern(32, 4, 2)));
        EXPECT_FALSE(writer.AddLabel(Pattern(32, 4, 3)));
        EXPECT_FALSE(writer.AddLabel(Pattern(32, 4, 4)));
        EXPECT_FALSE(writer.End());
        EXPECT_FALSE(writer.End());
        EXPECT_EQ(writer.LabelsSent(), 2);
        EXPECT_EQ(port.closes_, 1);
        // The job handler sees the stream end inside the job, closes it
        // with the labels it has and marks it cut off.
        EXPECT_EQ(FolderEntries(Convert(port.bytes_, 32)),
                  (std::vector<std::string>{"0", "1", "MetaData", "TransferDone", "TransferIncomplete"}));
    }
}

}  // namespace qpx_writer_test
