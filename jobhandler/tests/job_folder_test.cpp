/*
 * Checks the framing and the JSON texts of a print job, and which names count as job folders. Each
 * document test takes an object through its JSON form and FrameBytes, strips the frame with
 * FrameText and reads the rest with an independent JSON parser, so a mistake in the writer cannot
 * be hidden by a matching one in a reader of its own. The bitmap is followed further back, through
 * base64 and LZ4, to the layer's own file bytes. The tests depend on no order among themselves.
 */
#include "jobhandler/job_folder.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "jobhandler/base64.h"

namespace {

const std::uint8_t kMarker[16] = {0xb3, 0xec, 0x09, 0x9a, 0x22, 0x92, 0x48, 0xfa,
                                  0x83, 0xd0, 0x06, 0x84, 0x0b, 0xc9, 0x91, 0x02};

// The JSON text of a frame, after checking marker and length.
std::string FrameText(const std::vector<std::uint8_t>& frame) {
    // Sixteen marker bytes and four length bytes: the size of a frame whose text is empty.
    EXPECT_GE(frame.size(), 20u);
    EXPECT_TRUE(std::equal(kMarker, kMarker + 16, frame.begin()));
    // The length is little-endian and counts the text alone: 2C 01 00 00 is 300, in a frame of 320
    // bytes. The top byte is widened to unsigned first, since as a promoted int a value of 0x80 or
    // more would be shifted into the sign bit.
    const std::uint32_t n = frame[16] | (frame[17] << 8) | (frame[18] << 16) | (std::uint32_t{frame[19]} << 24);
    EXPECT_EQ(n + 20u, frame.size());
    return std::string(frame.begin() + 20, frame.end());
}

TEST(JobFolder, GuidTextsNameJobFolders) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string guid = MakeGuidString();
        // 32 hex digits, 4 hyphens and 2 braces.
        EXPECT_EQ(guid.size(), 38u);
        EXPECT_EQ(guid.front(), '{');
        EXPECT_TRUE(IsJobFolderName(guid)) << guid;
        EXPECT_TRUE(seen.insert(guid).second);
        // Generated names are upper case, although the table below shows that lower case is
        // accepted as well.
        for (char c : guid) EXPECT_FALSE(c >= 'a' && c <= 'z') << guid;
    }
    // The refused rows differ from the good one in a single respect: no braces, no closing brace,
    // a G that is no hex digit, or the first hyphen one place late with the length still 38. The
    // last two guard against names that would lead to the parent folder or to the jobs folder
    // itself.
    const std::pair<const char*, bool> names[] = {
        {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", true},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},
        {"{0F8FAD5B-D9CB-469F-A165-70867728950E", false},
        {"{0F8FAD5B-D9CB-469F-A165-70867728950G}", false},
        {"{0F8FAD5BD-9CB-469F-A165-70867728950E}", false},
        {"..", false},
        {"", false},
    };
    for (const auto& [name, expected] : names) EXPECT_EQ(IsJobFolderName(name), expected) << name;
}

TEST(JobFolder, MetaDataHoldsEveryFieldWithEscapedTexts) {
    JobMediaInfo info;
    // A quote, a backslash and a newline must all be escaped in JSON; comparing the parsed value
    // proves that they survive the round trip.
    info.labelCatalog = "Part \"7\" \\ new\nline";
    const std::string text = FrameText(FrameBytes(info.ToJson()));
    const auto doc = nlohmann::json::parse(text);
    // Three members with values of their own, six zero numbers and six empty texts. The count
    // catches a new member that no line below names.
    EXPECT_EQ(doc.size(), 15u);
    EXPECT_EQ(doc["MetaDataVersion"], "0.0.3");
    EXPECT_EQ(doc["LabelCatalog"], info.labelCatalog);
    EXPECT_EQ(doc["PrintDensity"], 255);
    for (const char* key : {"NumberOfPages", "CurrentPage", "PageSizeX", "PageSizeY", "PrintSpeed", "InternalJobId"})
        EXPECT_EQ(doc[key], 0) << key;
    for (const char* key : {"PrintFileName", "JobName", "JobCreator", "JobID", "JobTime", "InternalJobName"})
        EXPECT_EQ(doc[key], "") << key;
    // The compact form: members in key order, ": " after each key.
    EXPECT_EQ(text.rfind("{\"CurrentPage\": 0,\"InternalJobId\": 0,", 0), 0u) << text;
}

TEST(JobFolder, PageDocumentCarriesLayersAndOperations) {
    PrintPage page;
    page.printFileName = "{JOB}";
    page.pageNumber = 3;
    page.pageWidth = 10;
    page.endOfJob = true;
    page.postPrintOperations = {kOperationSeparator, kOperationCut, kOperationWrap};
    // Ten pixels at one bit each need two bytes, which is why each row below has two.
    auto layer = std::make_shared<RasterLayer>(10, 0, RgbColour{});
    const std::uint8_t row[] = {0x81, 0x40};
    for (int i = 0; i < 3; ++i) layer->bitmap.AddRow(row, 2);
    page.layers.push_back(layer);

    const auto doc = nlohmann::json::parse(FrameText(FrameBytes(BuildPageDocument(page))));
    EXPECT_EQ(doc["PrintFileName"], "{JOB}");
    EXPECT_EQ(doc["LabelCatalog"], "");
    EXPECT_EQ(doc["PageNumber"], 3);
    EXPECT_EQ(doc["PageWidth"], 10);
    EXPECT_EQ(doc["EndOfJob"], true);
    const auto& pages = doc["Pages"];
    EXPECT_EQ(pages["PrePrintOperations"], nlohmann::json::array());
    EXPECT_EQ(pages["PostPrintOperations"],
              nlohmann::json::parse(R"([{"Separator":"DrawCutMarks"},{"Cut":"Shear"},{"Wrap":"Wrap"}])"));
    ASSERT_EQ(pages["Layers"].size(), 1u);
    const auto& item = pages["Layers"][0];
    EXPECT_EQ(item["Compression"], "lz4");
    EXPECT_FALSE(item.contains("Overprint"));

    const auto block = Base64Decode(item["Bitmap"].get<std::string>());
    ASSERT_TRUE(block.has_value());
    // A BMP of 74 bytes: 14 of file header, 40 of info header, 8 for two palette entries and 3
    // rows of 4, each row's two bytes being padded to a multiple of four. A block that unpacks to
    // more does not fit and makes LZ4 return a negative number.
    std::vector<std::uint8_t> bmp(74);
    ASSERT_EQ(LZ4_decompress_safe(reinterpret_cast<const char*>(block->data()), reinterpret_cast<char*>(bmp.data()),
                                  static_cast<int>(block->size()), static_cast<int>(bmp.size())),
              74);
    const auto file = layer->bitmap.FileBytes();
    EXPECT_EQ(bmp, std::vector<std::uint8_t>(file.begin(), file.end()));
    // Byte 22 is the low byte of the little-endian height field; -3 is stored as FD FF FF FF.
    EXPECT_EQ(bmp[22], 0xFD);  // height -3: top row first
}

TEST(JobFolder, EndOfJobMarkIsAbsentOnOtherPages) {
    PrintPage page;
    const auto doc = nlohmann::json::parse(FrameText(FrameBytes(BuildPageDocument(page))));
    // The mark is left out rather than written as false, so a reader has to test for its presence;
    // the list of layers, in contrast, is written even when empty.
    EXPECT_FALSE(doc.contains("EndOfJob"));
    EXPECT_EQ(doc["Pages"]["Layers"], nlohmann::json::array());
}

}  // namespace
