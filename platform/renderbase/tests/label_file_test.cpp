// Label files: every field comes back, damaged and newer files are refused
// whole, unknown members survive a re-save, picture paths stay inside the
// device folder, and a save never leaves a half-written file.
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "model_fixture.h"
#include "platform/whole_file.h"
#include "testsupport/mutations.h"

namespace label_file_test {

using nlohmann::json;

std::string ReadHost(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteHost(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class LabelFileTest : public ModelTest {
protected:
    // A label with every kind of object and no field left at its default.
    void BuildFullLabel() {
        VInterface& m = *model_;
        m.CreateLabel(u"");
        renderbase::LabelRecord& r = m.Doc().Current().Record();
        r.name = u"Shelf ä";
        r.size = CSize(3000, 2000);
        r.portrait = false;
        r.unlimitedLength = true;
        r.standardSize = false;
        r.dieCut = true;
        r.pageSize = CSize(3100, 2100);
        r.border = LabelBorder{101, RGB(1, 2, 3), 20, 0, 1, {4, 5, 6}};
        r.labelColour = RGB(250, 240, 0);
        r.ribbonColour = RGB(0, 0, 255);
        r.offset = CPoint(-30, 40);
        r.rows = 2;
        r.columns = 3;
        r.ductlabelInfo = u"info";

        m.SetCurrentDrawingColor(RGB(9, 8, 7));
        auto* text = dynamic_cast<VDrawRichText*>(m.CreateNewObject(kTextObjectType, CRect(10, 20, 1010, 420), 0, 1));
        text->Text().runs = {{u"Hello ", u"Arial", 14, true, false, true}, {u"wörld", u"Tahoma", 9, false, true, false}};
        text->Text().alignment = kAlignRight;
        text->Text().reversed = true;
        text->Text().frame = {1, 2, 3, 4, 5, 6};
        text->Text().maximize = true;
        text->Text().wrap = true;
        text->Record().rotation = 90;
        text->Record().print = false;
        text->Record().cut = true;
        text->Record().selectOption = kSelectOptionSkipOnTab;
        text->Record().autoSize = true;
        text->Record().undefined = true;
        text->Record().prompt = u"Name?";
        text->Record().promptCategory = u"Arrows";
        text->Record().dataSource = renderbase::DataSource{
            kDataSourceSerial, {u"A9", 4, 3, 1, u"<", u">"}, u"MM/dd/yy' 'HH:mm", 1};

        auto* barcode = dynamic_cast<VDrawBarCode*>(m.CreateNewObject(kBarcodeObjectType, CRect(0, 500, 2000, 900), 0, 1));
        barcode->Barcode() = renderbase::BarcodeRecord{54, u"DATA 123", 0.75f, 30, 3.0f, 2, 1, 1, 1, 7};
        barcode->Record().rotation = 180;
        barcode->Record().frameWidth = 20;
        barcode->Record().frameType = 1;

        m.CreateNewGraphic(CPoint(100, 1000), CPoint(600, 1500), u"\\Store\\Graphics\\logo.png", kPictureObjectType, 0);
        auto* exported = dynamic_cast<VDrawPicture*>(m.CreateNewObject(kExportedObjectType, CRect(0, 0, 50, 50), 0, 1));
        exported->Picture() = renderbase::PictureRecord{u"\\Store\\x.wmf", true, true};

        auto* shape = dynamic_cast<VDrawShape*>(m.CreateNewObject(kShapeTypeExtra, CRect(5, 6, 700, 800), 0, 1));
        ShapeAttributes own;
        own.fillStyle = 1, own.lineStyle = 2, own.lineWidth = 15, own.keep10 = 10, own.keep11 = 11, own.keep13 = 13;
        own.keep17 = 17, own.keep18 = 18, own.keep22 = 22.5f, own.keep24 = 24, own.keep25 = 25;
        shape->Shape() = own;
        m.CreateNewObject(kPlaceholderObjectType, CRect(1, 2, 3, 4), 0, 1);
    }
};

TEST_F(LabelFileTest, SavedLabelReopensWithEveryField) {
    BuildFullLabel();
    renderbase::Label before = model_->Doc().Current();
    ASSERT_NE(model_->SaveToFile(u"\\Store\\Labels\\full.lbl"), 0);
    EXPECT_FALSE(model_->IsDocumentModified());

    model_->CreateLabel(u"");
    ASSERT_TRUE(model_->CreateLabel(u"\\Store\\Labels\\full.lbl")) << model_->GetLastFileError().message;
    const renderbase::Label& after = model_->Doc().Current();
    EXPECT_TRUE(after.SameContent(before));
    EXPECT_EQ(model_->GetLabelObjectCount(), 6);
    EXPECT_EQ(model_->GetDocumentPathName(), CString(u"\\Store\\Labels\\full.lbl"));
    // Saving what was read gives the same bytes.
    EXPECT_EQ(renderbase::LabelToText(after), ReadHost(root_.Host("/Store/Labels/full.lbl")));

    // A reader of its own sees the documented layout.
    json j = json::parse(ReadHost(root_.Host("/Store/Labels/full.lbl")));
    EXPECT_EQ(j["format"], "label");
    EXPECT_EQ(j["version"], 1);
    EXPECT_EQ(j["label"]["name"], "Shelf ä");
    EXPECT_EQ(j["objects"][0]["text"]["runs"][1]["text"], "wörld");
    EXPECT_EQ(j["objects"][0]["promptCategory"], "Arrows");
    EXPECT_EQ(j["objects"][0]["text"]["wrap"], true);
    EXPECT_FALSE(j["objects"][1].contains("promptCategory"));  // written only when there is one
    EXPECT_EQ(j["objects"][1]["barcode"]["symbologyId"], 54);
    EXPECT_EQ(j["objects"][1]["frame"], json({{"width", 20}, {"type", 1}}));
    EXPECT_FALSE(j["objects"][0].contains("frame"));  // written only when there is one
    EXPECT_EQ(j["objects"][2]["picture"]["file"], "\\Store\\Graphics\\logo.png");
    EXPECT_EQ(j["objects"][4]["rect"], json({5, 6, 700, 800}));
}

TEST_F(LabelFileTest, DamagedFilesAreRefusedWholeAndTheOpenLabelStays) {
    BuildFullLabel();
    std::string good = renderbase::LabelToText(model_->Doc().Current());
    auto edited = [&](const std::function<void(json&)>& change) {
        json j = json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string text;
        renderbase::FileError error;
    };
    const Case cases[] = {
        {"empty", "", renderbase::FileError::kDamaged},
        {"cut in half", good.substr(0, good.size() / 2), renderbase::FileError::kDamaged},
        {"cut before the end", good.substr(0, good.size() - 3), renderbase::FileError::kDamaged},
        {"not JSON", "label: yes", renderbase::FileError::kDamaged},
        {"another JSON", R"({"format": "picture", "version": 1})", renderbase::FileError::kNotALabel},
        {"a list", "[1, 2]", renderbase::FileError::kNotALabel},
        {"no objects", edited([](json& j) { j.erase("objects"); }), renderbase::FileError::kDamaged},
        {"text as number", edited([](json& j) { j["objects"][0]["text"]["runs"][0]["text"] = 5; }),
         renderbase::FileError::kDamaged},
        {"missing barcode", edited([](json& j) { j["objects"][1].erase("barcode"); }), renderbase::FileError::kDamaged},
        {"short rect", edited([](json& j) { j["objects"][0]["rect"] = {1, 2, 3}; }), renderbase::FileError::kDamaged},
        {"inverted rect", edited([](json& j) { j["objects"][0]["rect"] = {10, 0, 5, 5}; }),
         renderbase::FileError::kDamaged},
        {"frame of an unknown type", edited([](json& j) { j["objects"][1]["frame"]["type"] = 2; }),
         renderbase::FileError::kDamaged},
        {"frame of a negative width", edited([](json& j) { j["objects"][1]["frame"]["width"] = -1; }),
         renderbase::FileError::kDamaged},
        {"odd rotation", edited([](json& j) { j["objects"][0]["rotation"] = 45; }), renderbase::FileError::kDamaged},
        {"twice the same id", edited([](json& j) { j["objects"][1]["id"] = j["objects"][0]["id"]; }),
         renderbase::FileError::kDamaged},
        {"unknown type", edited([](json& j) { j["objects"][5]["type"] = 150; }), renderbase::FileError::kDamaged},
        {"zero size", edited([](json& j) { j["label"]["width"] = 0; }), renderbase::FileError::kDamaged},
        {"huge number", edited([](json& j) { j["label"]["rows"] = 1LL << 40; }), renderbase::FileError::kDamaged},
        {"picture outside", edited([](json& j) { j["objects"][2]["picture"]["file"] = "\\Store\\..\\..\\etc\\passwd"; }),
         renderbase::FileError::kDamaged},
        {"newer", edited([](json& j) { j["version"] = 2; }), renderbase::FileError::kNewerVersion},
    };
    model_->CreateLabel(u"");
    VDrawObj* kept = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 100, 100), 0, 1);
    int keptId = kept->GetId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteHost(root_.Host("/Store/Labels/bad.lbl"), c.text);
        EXPECT_FALSE(model_->CreateLabel(u"\\Store\\Labels\\bad.lbl"));
        EXPECT_EQ(model_->GetLastFileError().error, c.error) << model_->GetLastFileError().message;
        EXPECT_FALSE(model_->GetLastFileError().message.empty());
        EXPECT_EQ(model_->GetLabelObjectCount(), 1);
        EXPECT_NE(model_->GetObjectFromId(keptId), nullptr);
        EXPECT_EQ(model_->SetTempLabel(u"\\Store\\Labels\\bad.lbl"), nullptr);
    }
    EXPECT_FALSE(model_->CreateLabel(u"\\Store\\Labels\\missing.lbl"));
    EXPECT_EQ(model_->GetLastFileError().error, renderbase::FileError::kNotFound);
    // A file larger than any label is refused by its size, before it is read.
    const std::filesystem::path huge = root_.Host("/Store/Labels/huge.lbl");
    WriteHost(huge, good);
    std::filesystem::resize_file(huge, platform::kMostWholeFileBytes + 1);
    EXPECT_FALSE(model_->CreateLabel(u"\\Store\\Labels\\huge.lbl"));
    EXPECT_EQ(model_->GetLastFileError().error, renderbase::FileError::kUnreadable);
    EXPECT_NE(model_->GetLastFileError().message.find("16777217 bytes, more than the 16777216"), std::string::npos)
        << model_->GetLastFileError().message;
    EXPECT_EQ(model_->GetLabelObjectCount(), 1);
}

// A label that does not open or save is told on the device's debug output,
// as the rest of the platform logs, not through the C++ error stream (which
// a program may point elsewhere or not have at all).
TEST_F(LabelFileTest, OpenAndSaveFailuresGoToTheDebugOutput) {
    WriteHost(root_.Host("/Store/Labels/bad.lbl"), "{ not a label");
    std::filesystem::create_directories(root_.Host("/Store/b.lbl.tmp"));
    const struct {
        const char* what;
        std::function<void()> fail;
    } cases[] = {
        {"open", [&] { EXPECT_FALSE(model_->CreateLabel(u"\\Store\\Labels\\bad.lbl")); }},
        {"open as a temporary label", [&] { EXPECT_EQ(model_->SetTempLabel(u"\\Store\\Labels\\bad.lbl"), nullptr); }},
        {"save", [&] { EXPECT_EQ(model_->SaveToFile(u"\\Store\\b.lbl"), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream stream;
        std::streambuf* const old = std::cerr.rdbuf(stream.rdbuf());
        testing::internal::CaptureStderr();
        c.fail();
        const std::string logged = testing::internal::GetCapturedStderr();
        std::cerr.rdbuf(old);
        EXPECT_NE(logged.find("label model: "), std::string::npos) << logged;
        EXPECT_EQ(stream.str(), "");
    }
}

// Numbers outside what the writer produces are refused by name, never
// wrapped into range; nesting that would overflow the stack is refused.
TEST_F(LabelFileTest, OutOfRangeNumbersAndDeepNestingAreRefusedWithTheirReason) {
    BuildFullLabel();
    const std::string good = renderbase::LabelToText(model_->Doc().Current());
    auto edited = [&](const std::function<void(json&)>& change) {
        json j = json::parse(good);
        change(j);
        return j.dump();
    };
    // The good text with `members` put in after the first `opening`.
    auto twice = [&](const std::string& opening, const std::string& members) {
        std::string text = good;
        text.insert(text.find(opening) + opening.size(), members);
        return text;
    };
    std::string deep = good;
    deep.insert(deep.rfind('}'), ",\"later\":" + std::string(5000, '[') + std::string(5000, ']'));
    // Counted over the bytes before anything is parsed: no memory is spent
    // on a nesting as deep as a file may hold.
    const std::string deepest =
        std::string(platform::kMostWholeFileBytes / 2, '[') + std::string(platform::kMostWholeFileBytes / 2, ']');
    // Brackets inside texts are no nesting.
    std::string bracketsInText = good;
    bracketsInText.insert(bracketsInText.rfind('}'), ",\"note\":\"" + std::string(100, '[') + "\\\"{\"");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"rect edge past 32 bits", edited([](json& j) { j["objects"][4]["rect"][2] = 4294967996ULL; }), "\"rect\" 4294967996"},
        {"rect edge at 2^64 - 1", edited([](json& j) { j["objects"][4]["rect"][3] = 18446744073709551615ULL; }),
         "\"rect\" 18446744073709551615"},
        {"rect edge past the largest label", edited([](json& j) { j["objects"][4]["rect"][2] = 2000000000; }),
         "\"rect\" 2000000000 is out of range"},
        {"offset wrapped", edited([](json& j) { j["label"]["offsetX"] = 4294967266ULL; }), "\"offsetX\""},
        {"frame value wrapped", edited([](json& j) { j["objects"][0]["text"]["frame"][0] = 1ULL << 32; }), "\"frame\""},
        {"kept value wrapped", edited([](json& j) { j["objects"][4]["shape"]["kept"][0] = -(1LL << 33); }), "\"kept\""},
        {"point size zero", edited([](json& j) { j["objects"][0]["text"]["runs"][0]["pointSize"] = 0; }), "\"pointSize\" 0"},
        {"point size huge", edited([](json& j) { j["objects"][0]["text"]["runs"][0]["pointSize"] = 2000000000; }),
         "\"pointSize\" 2000000000 is out of range (1 to 4000)"},
        {"bar height 1e308", edited([](json& j) { j["objects"][1]["barcode"]["barHeight"] = 1e308; }), "\"barHeight\""},
        {"bar height negative", edited([](json& j) { j["objects"][1]["barcode"]["barHeight"] = -0.5; }), "\"barHeight\""},
        {"ratio 1e308", edited([](json& j) { j["objects"][1]["barcode"]["ratio"] = 1e308; }), "\"ratio\""},
        {"kept fraction beyond a float", edited([](json& j) { j["objects"][4]["shape"]["kept22"] = 1e300; }), "\"kept22\""},
        {"version 2^64 - 1", edited([](json& j) { j["version"] = 18446744073709551615ULL; }), "\"version\""},
        {"picture path with a NUL", edited([](json& j) { j["objects"][2]["picture"]["file"] = std::string("\\Store\\a.png\0.bmp", 18); }),
         "NUL"},
        {"page width negative", edited([](json& j) { j["label"]["pageWidth"] = -1; }),
         "\"pageWidth\" -1 is out of range (0 to 10000000)"},
        {"page length negative", edited([](json& j) { j["label"]["pageLength"] = -4000; }), "\"pageLength\" -4000"},
        {"border style -1", edited([](json& j) { j["label"]["border"]["style"] = -1; }),
         "\"style\" -1 is out of range (0 to 114)"},
        {"border style past the shapes", edited([](json& j) { j["label"]["border"]["style"] = 115; }), "\"style\" 115"},
        {"serial labels -1", edited([](json& j) { j["objects"][0]["dataSource"]["serial"]["labels"] = -1; }),
         "\"labels\" -1 is out of range (1 to 999)"},
        {"serial labels 0", edited([](json& j) { j["objects"][0]["dataSource"]["serial"]["labels"] = 0; }),
         "\"labels\" 0"},
        {"serial labels INT_MAX", edited([](json& j) { j["objects"][0]["dataSource"]["serial"]["labels"] = INT32_MAX; }),
         "\"labels\" 2147483647"},
        {"end type INT_MIN", edited([](json& j) { j["objects"][0]["dataSource"]["serial"]["endType"] = INT32_MIN; }),
         "\"endType\" -2147483648 is out of range (0 to 2)"},
        {"select option 3", edited([](json& j) { j["objects"][0]["selectOption"] = 3; }),
         "\"selectOption\" 3 is out of range (0 to 2)"},
        {"select option -1", edited([](json& j) { j["objects"][1]["selectOption"] = -1; }), "\"selectOption\" -1"},
        {"weeding 3", edited([](json& j) { j["objects"][0]["text"]["weeding"] = 3; }),
         "\"weeding\" 3 is out of range (0 to 2)"},
        {"check character INT_MAX", edited([](json& j) { j["objects"][1]["barcode"]["checkChar"] = INT32_MAX; }),
         "\"checkChar\" 2147483647 is out of range (0 to 2)"},
        {"human readable -1", edited([](json& j) { j["objects"][1]["barcode"]["humanReadableType"] = -1; }),
         "\"humanReadableType\" -1 is out of range (0 to 2)"},
        {"bar height 0", edited([](json& j) { j["objects"][1]["barcode"]["barHeight"] = 0; }),
         "\"barHeight\" 0 is out of range (0.001 to 1000"},
        {"x dimension 0", edited([](json& j) { j["objects"][1]["barcode"]["xDimension"] = 0; }),
         "\"xDimension\" 0 is out of range (1 to 10000000)"},
        {"a label member twice", twice(R"("label": {)", R"("name": "first",)"), "\"name\" appears twice"},
        {"an object member twice", twice(R"("barcode": {)", R"("xDimension": 0,)"), "\"xDimension\" appears twice"},
        {"an unknown member twice", twice(R"("label": {)", R"("later": 1, "later": 2,)"), "\"later\" appears twice"},
        {"unknown member nested 5,000 deep", deep, "nested more than"},
        {"nested 8 million deep", deepest, "nested more than 64 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderbase::FileResult result;
        EXPECT_FALSE(renderbase::LabelFromText(c.text, result));
        EXPECT_EQ(result.error, renderbase::FileError::kDamaged);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    }
    {
        renderbase::FileResult result;
        EXPECT_TRUE(renderbase::LabelFromText(bracketsInText, result)) << result.message;
    }
    // The edges of each range are what the editor writes, and are read.
    const struct {
        const char* what;
        std::function<void(json&)> change;
    } edges[] = {
        {"page of no size, no frame of style 0", [](json& j) {
             j["label"]["pageWidth"] = 0, j["label"]["pageLength"] = 0, j["label"]["border"]["style"] = 0;
         }},
        {"rounded frame", [](json& j) { j["label"]["border"]["style"] = 114; }},
        {"largest serial", [](json& j) {
             j["objects"][0]["dataSource"]["serial"]["labels"] = 999;
             j["objects"][0]["dataSource"]["serial"]["endType"] = 2;
         }},
        {"one serial label", [](json& j) { j["objects"][0]["dataSource"]["serial"]["labels"] = 1; }},
        {"weeding by object, selected first", [](json& j) {
             j["objects"][0]["text"]["weeding"] = 2, j["objects"][0]["selectOption"] = 0;
         }},
        {"thinnest barcode", [](json& j) {
             json& b = j["objects"][1]["barcode"];
             b["xDimension"] = 1, b["barHeight"] = 0.001, b["humanReadableType"] = 0, b["checkChar"] = 2;
         }},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.what);
        renderbase::FileResult result;
        EXPECT_TRUE(renderbase::LabelFromText(edited(edge.change), result)) << result.message;
    }
    // Nesting a re-save keeps is read and written again.
    std::string nested = good;
    nested.insert(nested.rfind('}'), ",\"later\":" + std::string(40, '[') + std::string(40, ']'));
    renderbase::FileResult result;
    const auto label = renderbase::LabelFromText(nested, result);
    ASSERT_TRUE(label) << result.message;
    EXPECT_EQ(json::parse(renderbase::LabelToText(*label))["later"], json::parse(nested)["later"]);
}

TEST_F(LabelFileTest, NewerVersionSaysSo) {
    BuildFullLabel();
    json j = json::parse(renderbase::LabelToText(model_->Doc().Current()));
    j["version"] = 7;
    WriteHost(root_.Host("/Store/new.lbl"), j.dump());
    EXPECT_FALSE(model_->CreateLabel(u"\\Store\\new.lbl"));
    EXPECT_NE(model_->GetLastFileError().message.find("newer version"), std::string::npos);
}

TEST_F(LabelFileTest, UnknownMembersSurviveAReSave) {
    BuildFullLabel();
    json j = json::parse(renderbase::LabelToText(model_->Doc().Current()));
    j["creator"] = {{"tool", "later"}};
    j["label"]["texture"] = "linen";
    j["objects"][3]["shadow"] = {1, 2};
    // A text run's own too, as its object's.
    std::size_t text = 0;
    while (text < j["objects"].size() && !j["objects"][text].contains("text")) ++text;
    ASSERT_LT(text, j["objects"].size());
    j["objects"][text]["text"]["runs"][0]["kerning"] = 3;
    WriteHost(root_.Host("/Store/extra.lbl"), j.dump());
    ASSERT_TRUE(model_->CreateLabel(u"\\Store\\extra.lbl")) << model_->GetLastFileError().message;
    for (VDrawObj* o = model_->GetHeadObject(); o; o = model_->GetNextObject(o)) model_->Select(o, 1);
    model_->MoveSelectedObject(CSize(10, 0));
    ASSERT_NE(model_->SaveToFile(u"\\Store\\extra.lbl"), 0);
    json again = json::parse(ReadHost(root_.Host("/Store/extra.lbl")));
    EXPECT_EQ(again["creator"], j["creator"]);
    EXPECT_EQ(again["label"]["texture"], "linen");
    EXPECT_EQ(again["objects"][3]["shadow"], json({1, 2}));
    EXPECT_EQ(again["objects"][text]["text"]["runs"][0]["kerning"], 3);
    EXPECT_EQ(again["objects"][3]["rect"][0], j["objects"][3]["rect"][0].get<int>() + 10);
}

TEST_F(LabelFileTest, PicturePathsLeavingTheDeviceFolderAreRefused) {
    for (const char16_t* path : {u"..\\..\\secret.png", u"\\Store\\..\\..\\secret.png"}) {
        SCOPED_TRACE(app::ToUtf8(path));
        EXPECT_EQ(model_->CreateNewGraphic(CPoint(0, 0), CPoint(10, 10), path, kPictureObjectType, 0), nullptr);
    }
    EXPECT_EQ(model_->GetLabelObjectCount(), 0);
    EXPECT_EQ(model_->SaveToFile(u"\\Store\\..\\..\\out.lbl"), 0);
    EXPECT_EQ(model_->GetLastFileError().error, renderbase::FileError::kBadPath);
}

TEST_F(LabelFileTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    BuildFullLabel();
    ASSERT_NE(model_->SaveToFile(u"\\Store\\a.lbl"), 0);
    std::string saved = ReadHost(root_.Host("/Store/a.lbl"));
    model_->DeleteAllLabelObjects();
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directories(root_.Host("/Store/a.lbl.tmp"));
    EXPECT_EQ(model_->SaveToFile(u"\\Store\\a.lbl"), 0);
    EXPECT_EQ(model_->GetLastFileError().error, renderbase::FileError::kWriteFailed);
    EXPECT_TRUE(model_->IsDocumentModified());
    EXPECT_EQ(ReadHost(root_.Host("/Store/a.lbl")), saved);
    std::filesystem::remove(root_.Host("/Store/a.lbl.tmp"));
    ASSERT_NE(model_->SaveToFile(u"\\Store\\a.lbl"), 0);
    EXPECT_FALSE(std::filesystem::exists(root_.Host("/Store/a.lbl.tmp")));
}

TEST_F(LabelFileTest, TemporaryLabelsLiveBesideTheCurrentOne) {
    BuildFullLabel();
    ASSERT_NE(model_->SaveToFile(u"\\Store\\t.lbl"), 0);
    model_->CreateLabel(u"");
    POSITION temp = model_->SetTempLabel(u"\\Store\\t.lbl");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(model_->GetTempLabel(), temp);
    EXPECT_EQ(model_->GetLabelRibbonColor(1, temp), RGB(0, 0, 255));
    EXPECT_EQ(model_->GetLabelName(0, temp), CString(u"Shelf ä"));
    EXPECT_EQ(model_->MarkLabelTemplateObjects(1, temp), 1);
    EXPECT_EQ(model_->GetLabelObjectCount(), 0) << "the current label is untouched";
    EXPECT_TRUE(model_->DeleteTempLabel(temp));
    EXPECT_FALSE(model_->DeleteTempLabel(temp));
    EXPECT_EQ(model_->GetTempLabel(), nullptr);
    EXPECT_FALSE(model_->DeleteTempLabel(model_->Doc().CurrentPosition()));
}

// A mutant is refused with a reason, or it reads into a label whose saved
// text reads back to the same text.
void ExpectRefusedOrStable(const std::string& bytes) {
    renderbase::FileResult result;
    const std::optional<renderbase::Label> label = renderbase::LabelFromText(bytes, result);
    if (!label) {
        EXPECT_NE(result.error, renderbase::FileError::kNone);
        EXPECT_FALSE(result.message.empty());
        return;
    }
    EXPECT_TRUE(result) << result.message;
    const std::string saved = renderbase::LabelToText(*label);
    renderbase::FileResult again;
    const std::optional<renderbase::Label> reread = renderbase::LabelFromText(saved, again);
    ASSERT_TRUE(reread) << again.message;
    EXPECT_EQ(renderbase::LabelToText(*reread), saved);
}

TEST_F(LabelFileTest, DamagedLabelFilesAreRefusedWithAReasonOrReadAsTheyReSave) {
    BuildFullLabel();
    const std::string good = renderbase::LabelToText(model_->Doc().Current());
    for (const auto& [index, bytes] : testsupport::Mutants(good, 3901, 400)) {
        SCOPED_TRACE(index);
        ExpectRefusedOrStable(bytes);
    }
}

TEST(LabelTemplates, DamagedTemplatesAreRefusedWithAReasonOrReadAsTheyReSave) {
    const std::filesystem::path shipped = std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications";
    std::uint32_t seed = 3902;
    for (const char* name : {"GeneralTemplates/Templates/4 x 2 Labels/Caution.tpl",
                             "QuickLabels/Languages/usenglish/templates/Signs/001.tpl"}) {
        SCOPED_TRACE(name);
        const std::string good = ReadHost(shipped / name);
        ASSERT_FALSE(good.empty());
        for (const auto& [index, bytes] : testsupport::Mutants(good, seed++, 200)) {
            SCOPED_TRACE(index);
            ExpectRefusedOrStable(bytes);
        }
    }
}

}  // namespace label_file_test
