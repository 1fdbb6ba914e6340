// The label types shipped with the editor: each folder a label type with
// its three button faces, and every template a label the label model reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
