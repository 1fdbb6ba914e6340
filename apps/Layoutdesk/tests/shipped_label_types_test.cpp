// The label types shipped with the editor: each folder a label type with
// its three button faces, and every template a label the label model reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostlayer/ini_document.h"
#include "renderbase/label_file.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications";

TEST(ShippedLabelTypes, EachHasItsNamesCommandAndFaces) {
    const struct {
        const char* folder;
        const char* english;
        const char* command;
        const char* parameters;
    } cases[] = {
        {"GeneralTemplates", "General Templates", "RUN_TEMPLATE_SELECTOR", "GeneralTemplates"},
        {"CustomLabel", "Custom Label", "RUN_APPLICATION_COMMAND", "START_NEW_LABEL"},
        {"QuickLabels", "Quick Labels", "RUN_APPLICATION_COMMAND", "RUN_QUICK_LABEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = kShipped / c.folder;
        hostlayer::IniDocument docType;
        ASSERT_TRUE(docType.Load(folder / "doctype.ini"));
        EXPECT_EQ(docType.Get("name", "English"), c.english);
        EXPECT_TRUE(docType.Get("name", "Deutsch").has_value());
        EXPECT_EQ(docType.Get("executable", "command"), c.command);
        EXPECT_EQ(docType.Get("executable", "name"), "internal");
        EXPECT_EQ(docType.Get("executable", "parameters"), c.parameters);
        for (const char* face : {"button_normal.jpg", "button_down.jpg", "button_disabled.jpg"})
            EXPECT_TRUE(fs::is_regular_file(folder / face)) << face;
    }
}

TEST(ShippedLabelTypes, EveryTemplateIsALabel) {
    // The label model reads files inside its device root only.
    testsupport::DeviceRootFolder root("shippedtemplates");
    fs::copy(kShipped, root / "Applications", fs::copy_options::recursive);
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Applications")) {
        if (entry.path().extension() != ".tpl") continue;
        SCOPED_TRACE(entry.path().string());
        ++templates;
        renderbase::FileResult result;
        EXPECT_TRUE(renderbase::ReadLabelFile(CString(entry.path().u16string()), result).has_value())
            << result.message;
    }
    // Two general categories, and three numbered quick labels in each English set.
    EXPECT_EQ(templates, 8);
}

// The general templates' texts a person reads (their constant texts and
// prompts) each have a German text beside them in "template texts.ini".
TEST(ShippedLabelTypes, TheGeneralTemplatesTextsAreSaidInGerman) {
    const fs::path folder = kShipped / "GeneralTemplates";
    hostlayer::IniDocument texts;
    ASSERT_TRUE(texts.Load(folder / "template texts.ini"));
    int said = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".tpl") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const nlohmann::json label = nlohmann::json::parse(in);
        for (const nlohmann::json& object : label.at("objects")) {
            std::vector<std::string> shown = {object.value("prompt", "")};
            if (object.contains("text") && object.value("dataSource", nlohmann::json::object()).value("kind", 0) == 0) {
                std::string whole;
                for (const nlohmann::json& run : object.at("text").at("runs")) whole += run.value("text", "");
                shown.push_back(whole);
            }
            for (const std::string& text : shown) {
                if (text.empty()) continue;
                ++said;
                EXPECT_TRUE(texts.Get(text, "Deutsch").has_value()) << "\"" << text << "\" has no German";
            }
        }
    }
    EXPECT_GE(said, 5);
}

}  // namespace
