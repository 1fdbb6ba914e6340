// The pipe-marker programs' data shipped in the program folder: the two
// application folders the launcher offers, the legend list with a section
// for each shipped language, and the button faces of each pipe-marker label
// type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "hostlayer/ini_document.h"
#include "platform/gdi/picture.h"
#include "pipe_marker/page_texts.h"
#include "platform/system_programs.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kApplications = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications";

TEST(ShippedMarkerData, BothApplicationsStartTheProgramWithTheirExtension) {
    const struct {
        const char* folder;
        const char* extension;
    } cases[] = {{"RURA DuctLabel", "hpm"}, {"CLP DuctLabel", "cpm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        hostlayer::IniDocument docType;
        ASSERT_TRUE(docType.Load(kApplications / c.folder / "doctype.ini"));
        EXPECT_EQ(docType.Get("FileExtension", "Ext"), c.extension);
        EXPECT_TRUE(docType.Get("name", "English").has_value());
        EXPECT_TRUE(docType.Get("name", "Deutsch").has_value());
        EXPECT_EQ(docType.Get("executable", "command"), "RUN_PROGRAM_WAIT");
        EXPECT_EQ(docType.Get("executable", "name"), "\\Windows\\EuroDuctlabel.exe");
        for (const char* face : {"button_normal.jpg", "button_down.jpg", "button_disabled.jpg"})
            EXPECT_TRUE(fs::is_regular_file(kApplications / c.folder / face)) << face;
    }
}

// A launcher button starts its program by the path it names; only the
// programs the system installs in its program folder exist there.
TEST(ShippedMarkerData, EveryProgramALabelTypeStartsIsOneTheSystemInstalls) {
    int programs = 0;
    for (const auto& folder : fs::directory_iterator(kApplications)) {
        hostlayer::IniDocument docType;
        if (!docType.Load(folder.path() / "doctype.ini")) continue;
        if (docType.Get("executable", "command") != "RUN_PROGRAM_WAIT") continue;
        SCOPED_TRACE(folder.path().filename().string());
        ++programs;
        const std::string name = docType.Get("executable", "name").value_or("");
        const auto installed = platform::processes::SystemPrograms();
        EXPECT_TRUE(std::any_of(installed.begin(), installed.end(), [&](const auto& program) {
            return platform::processes::SystemProgramPath(program.deviceName) == name;
        })) << name;
    }
    EXPECT_EQ(programs, 3);
}

// The launcher's and the start panel's faces, and the main menu's label
// button's: JPEG pictures of the size the buttons take, a look per state.
TEST(ShippedMarkerData, EachPipeMarkerLabelTypeHasItsButtonFaces) {
    const struct {
        const char* normal;
        const char* down;
        const char* disabled;
        int width, height;
    } faces[] = {{"button_normal.jpg", "button_down.jpg", "button_disabled.jpg", 122, 94},
                 {"ductlabels_med.jpg", "ductlabels_med_f2.jpg", "ductlabels_med_f3.jpg", 120, 71}};
    for (const char* folder : {"RURA DuctLabel", "CLP DuctLabel", "DuctLabel"}) {
        for (const auto& face : faces) {
            std::vector<platform::gdi::ColourRef> corners;
            for (const char* file : {face.normal, face.down, face.disabled}) {
                const fs::path path = kApplications / folder / file;
                SCOPED_TRACE(path.string());
                EXPECT_EQ(testsupport::ReadFile(path).substr(0, 3), "\xFF\xD8\xFF");
                std::string error;
                const auto picture = platform::gdi::LoadPicture(path, &error);
                ASSERT_TRUE(picture) << error;
                EXPECT_EQ(picture->Width(), face.width);
                EXPECT_EQ(picture->Height(), face.height);
                corners.push_back(picture->PixelAt(face.width - 1, face.height - 1) & 0xFFFFFF);
            }
            EXPECT_NE(corners[0], corners[1]) << folder;
            EXPECT_NE(corners[0], corners[2]) << folder;
        }
    }
}

TEST(ShippedMarkerData, TheLegendListHasASectionPerLanguage) {
    const std::string bytes = testsupport::ReadFile(kApplications / "RURA DuctLabel" / "Substance.dat");
    const CString text(bytes.c_str());
    for (const char16_t* language : {u"English", u"Deutsch"}) {
        SCOPED_TRACE(app::ToUtf8(language));
        const std::vector<CString> entries = pipemarker::LegendEntries(text, CString(language));
        EXPECT_GT(entries.size(), 30u);
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    }
}

}  // namespace
