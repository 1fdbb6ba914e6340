// Reading and rewriting a job folder's "MetaData" file, checked against
// frames written and read with an independent JSON library.
#include "spooler/job_metadata.h"

#include <gtest/gtest.h>

#include "framework/json_writer.h"
#include "printer_test_support/spooler_test_support.h"

namespace job_metadata_test {

using namespace spooler_test;
using spooler::JobMediaInfo;

// Gives each test its own device root and one job folder, named in two ways: kFolder is mapped by
// root_.Host to the real path where the test writes and looks, and kWideFolder is the device path
// handed to the code under test.
class SpoolerMetaDataTest : public ::testing::Test {
protected:
    fs::path Folder() const { return root_.Host(kFolder); }
    fs::path File() const { return Folder() / "MetaData"; }
    void WriteMetaDataFile(const std::string& bytes) { WriteFile(File(), bytes); }
    // With no argument the reader gets a null problem pointer, so tests that do not ask for the
    // reason cover that way of calling too.
    JobMediaInfo Read(std::string* problem = nullptr) { return spooler::ReadMetaData(kWideFolder, problem); }

    static constexpr char kFolder[] = "/JobStore/{A1}/";
    const std::wstring kWideFolder = L"/JobStore/{A1}/";
    DeviceRootFolder root_;
};

TEST_F(SpoolerMetaDataTest, AJobHandlerFileKeepsEveryMemberAndTakesTheNumberOnRewrite) {
    WriteMetaDataFile(JobHandlerMetaData("{JOB-7}", 3));
    // Taken with the independent reader before the rewrite, as the measure for all members the
    // test does not change.
    const auto before = ReadFrameFile(File());
    ASSERT_TRUE(before);

    // Starts with a text so that the check below shows a good read empties it, not merely leaves
    // it alone.
    std::string problem = "unset";
    JobMediaInfo record = Read(&problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(record.jobID, "{JOB-7}");
    EXPECT_EQ(record.numberOfPages, 3);
    EXPECT_EQ(record.pageSizeY, 1800);
    record.internalJobId = 12;
    record.internalJobName = "Job 12";
    ASSERT_TRUE(spooler::WriteMetaData(kWideFolder, record));

    auto after = ReadFrameFile(File());
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["InternalJobId"], 12);
    EXPECT_EQ((*after)["InternalJobName"], "Job 12");
    // Every other member is as the job handler wrote it.
    (*after)["InternalJobId"] = (*before)["InternalJobId"];
    (*after)["InternalJobName"] = (*before)["InternalJobName"];
    EXPECT_EQ(*after, *before);
    // The rewrite left nothing beside the file.
    EXPECT_FALSE(fs::exists(Folder() / spooler::kMetaDataScratchName));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(SpoolerMetaDataTest, TextsWithQuotesBackslashesAndLineBreaksComeBackAsTheyWere) {
    // Holds characters that JSON must escape, a slash that it may escape, and a letter of two
    // UTF-8 bytes.
    const std::string awkward = "say \"hi\"\\ \n\ttab \xC3\xA9 / end";
    WriteMetaDataFile(FrameOf(json{{"JobID", "x"}, {"JobName", awkward}}.dump()));
    JobMediaInfo record = Read();
    EXPECT_EQ(record.jobName, awkward);
    ASSERT_TRUE(spooler::WriteMetaData(kWideFolder, record));
    auto after = ReadFrameFile(File());
    ASSERT_TRUE(after);
    // Checked through the independent library and then through ReadMetaData, so a writer and
    // reader that shared the same escaping mistake would not pass.
    EXPECT_EQ((*after)["JobName"], awkward);
    EXPECT_EQ(Read().jobName, awkward);
}

// A file is accepted if it has JobID or MetaDataVersion. The third case has neither, so its
// PrintSpeed of 6 is dropped and reads as 0, with a problem reported.
TEST_F(SpoolerMetaDataTest, EitherKeyIsEnoughAndMissingMembersKeepTheirDefaults) {
    struct Case {
        json object;
        bool accepted;
        std::string version;
    };
    const Case cases[] = {
        {{{"JobID", "only-id"}, {"PrintSpeed", 6}}, true, "0.0.3"},
        {{{"MetaDataVersion", "0.0.9"}, {"PrintSpeed", 6}}, true, "0.0.9"},
        {{{"PrintSpeed", 6}, {"JobName", "no key"}}, false, "0.0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.dump());
        WriteMetaDataFile(FrameOf(c.object.dump()));
        std::string problem;
        const JobMediaInfo record = Read(&problem);
        EXPECT_EQ(record.metaDataVersion, c.version);
        EXPECT_EQ(record.printSpeed, c.accepted ? 6 : 0);
        // No case sets the density, so its default of 255 must hold for accepted and refused files
        // alike.
        EXPECT_EQ(record.printDensity, 255);
        EXPECT_EQ(problem.empty(), c.accepted) << problem;
    }
}

TEST_F(SpoolerMetaDataTest, AnUnreadableFileGivesTheDefaultsAndSaysWhy) {
    const JobMediaInfo defaults;
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no file at all
    };
    // The cases go from no file, through frames that end too early, to whole frames with the wrong
    // content; "[1,2,3]" is valid JSON but still refused, as it is no object.
    const Case cases[] = {
        {"no file", std::nullopt},
        {"empty file", std::string()},
        {"header only", FrameOf("").substr(0, 20)},
        {"cut short", FrameOf("{\"JobID\": \"abc\"}").substr(0, 25)},
        {"not an object", FrameOf("[1,2,3]")},
        {"not JSON", FrameOf("MetaData!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Removes the file of the case before, so that a case without bytes really meets a missing
        // file.
        fs::remove(File(), ec);
        if (c.bytes) WriteMetaDataFile(*c.bytes);
        std::string problem;
        const JobMediaInfo record = Read(&problem);
        EXPECT_FALSE(problem.empty());
        // Comparing the JSON texts covers every member ToJson writes, so no value from a half-read
        // file can slip through.
        EXPECT_EQ(JsonValueText(record.ToJson()), JsonValueText(defaults.ToJson()));
    }
}

// With neither key present the file is refused, and the record written back starts from the
// defaults: the name and the speed of 9 are lost, and only the number and name set here are kept.
TEST_F(SpoolerMetaDataTest, ARefusedFileIsReplacedByTheDefaultsWithTheNumber) {
    WriteMetaDataFile(FrameOf(json{{"JobName", "stays?"}, {"PrintSpeed", 9}}.dump()));
    JobMediaInfo record = Read();
    record.internalJobId = 1;
    record.internalJobName = "Job 1";
    ASSERT_TRUE(spooler::WriteMetaData(kWideFolder, record));
    auto after = ReadFrameFile(File());
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["JobName"], "");
    EXPECT_EQ((*after)["PrintSpeed"], 0);
    EXPECT_EQ((*after)["MetaDataVersion"], "0.0.3");
    EXPECT_EQ((*after)["InternalJobName"], "Job 1");
    // The file read had two members; the rewrite puts out the full set, whatever was there before.
    EXPECT_EQ(after->size(), 15u);
}

// 4294967298 is 2^32 + 2, so its low 32 bits are 2. The -5 comes back unchanged because the field
// is signed.
TEST_F(SpoolerMetaDataTest, NumbersAreTakenAsTheirLow32Bits) {
    WriteMetaDataFile(FrameOf(R"({"JobID": "n", "NumberOfPages": 4294967298, "PageSizeX": -5, "CurrentPage": "7"})"));
    const JobMediaInfo record = Read();
    EXPECT_EQ(record.numberOfPages, 2);
    EXPECT_EQ(record.pageSizeX, -5);
    EXPECT_EQ(record.currentPage, 0);  // a text is no number
}

TEST_F(SpoolerMetaDataTest, AFailedRewriteLeavesTheOldFileWhole) {
    WriteMetaDataFile(JobHandlerMetaData("{OLD}", 1));
    // Kept as raw bytes, so the later check also notices a file rewritten with equal content in
    // another form.
    const std::string old = ReadFile(File());
    // A folder where the scratch file should go makes the write fail.
    fs::create_directories(Folder() / spooler::kMetaDataScratchName);
    JobMediaInfo record = Read();
    record.internalJobId = 3;
    EXPECT_FALSE(spooler::WriteMetaData(kWideFolder, record));
    EXPECT_EQ(ReadFile(File()), old);
    // A missing job folder is a failure too, and the writer must not create it on the way.
    EXPECT_FALSE(spooler::WriteMetaData(L"/JobStore/{missing}/", record));
    EXPECT_FALSE(fs::exists(root_.Host("/JobStore/{missing}")));
}

// States 0 to 6 have a text. 7 is the first one past the end, and 0xFFFFFFFF would pass an upper
// limit check if it were taken as a signed -1.
TEST(SpoolerJobStateTextTest, TheSevenStatesAndNothingElse) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "Streaming"},   {1, "Print Pending"},  {2, "Printing"},      {3, "Print Complete"},
        {4, "Print Error"}, {5, "Print Canceled"}, {6, "Print on Hold"}, {7, ""},
        {0xFFFFFFFF, ""},
    };
    for (const auto& [state, text] : cases) EXPECT_EQ(spooler::JobStateText(state), text) << state;
}

}  // namespace job_metadata_test
