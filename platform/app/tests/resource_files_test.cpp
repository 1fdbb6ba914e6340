// Template and string files: what they read into, and damaged files giving
// errors that name file and line while the damaged entries answer "not found".
#include "app/resource_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/whole_file.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"

namespace {

// Joins the errors, one per line, so that a single comparison checks their number, order and
// wording. No errors give an empty string.
std::string Errors(const std::vector<app::ResourceError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
}

TEST(TemplateFile, ReadsDialogsAndControls) {
    const std::string text =
        "# the print popup\n"
        "dialog 9013 200 120 WS_POPUP|WS_VISIBLE 8 \"Tahoma\" \"Print\"\n"
        "  static -1 5 5 60 10 SS_RIGHT \"Copies:\"\n"
        "  edit 1001 70 5 40 12 WS_TABSTOP|ES_PASSWORD|0x1000 \"\"\n"
        "  button 1 10 100 50 14 BS_DEFPUSHBUTTON \"O\\\"K\\\\\"\r\n"
        "\n"
        "dialog 7000 10 10 0 8 \"Tahoma\" \"\xC3\x89tat \\n two\"\n";
    app::TemplateFile file = app::ParseTemplates(text, "OVEditor/templates.txt");
    EXPECT_EQ(Errors(file.errors), "");
    ASSERT_EQ(file.templates.size(), 2u);

    const app::DialogTemplate& print = file.templates.at(9013);
    EXPECT_EQ(print.size, CSize(200, 120));
    // WS_POPUP is 0x80000000 and WS_VISIBLE is 0x10000000; the names joined by | are combined into
    // one value.
    EXPECT_EQ(print.style, 0x90000000u);
    EXPECT_EQ(print.fontSize, 8);
    EXPECT_EQ(print.fontFace, u"Tahoma");
    EXPECT_EQ(print.caption, u"Print");
    EXPECT_EQ(print.line, 2);
    ASSERT_EQ(print.controls.size(), 3u);
    const app::ControlTemplate& edit = *print.FindControl(1001);
    EXPECT_EQ(edit.kind, app::ControlKind::kEdit);
    // The file gives position and size, the rectangle holds edges: 70 + 40 = 110 on the right and
    // 5 + 12 = 17 at the bottom.
    EXPECT_EQ(edit.rect, CRect(70, 5, 110, 17));
    EXPECT_EQ(edit.style, 0x00010000u | 0x20u | 0x1000u);
    EXPECT_EQ(edit.line, 4);
    EXPECT_EQ(print.FindControl(1)->text, u"O\"K\\");
    EXPECT_EQ(print.controls[0].id, app::kUnnamedControlId);
    EXPECT_EQ(print.FindControl(4242), nullptr);
    // The file holds a backslash and an n here, which become one line feed; the two bytes C3 89
    // are UTF-8 for U+00C9.
    EXPECT_EQ(file.templates.at(7000).caption, u"\u00c9tat \n two");
}

TEST(TemplateFile, DamagedLinesNameFileAndLineAndDropTheirDialog) {
    struct Case {
        const char* name;
        std::string text;
        std::string errors;          // expected, one per line
        std::vector<UINT> surviving;  // dialogs still found
    };
    const std::string good = "dialog 1 50 50 0 8 \"Tahoma\" \"Good\"\nbutton 1 0 0 10 10 0 \"OK\"\n";
    // The huge ids test the number reader at the edges of 64 bits. 0x1FFFFFFFFFFFFFFFF, for
    // instance, would become the valid id 65535 if it were cut to its low 16 bits; it must be
    // refused and quoted as written.
    const Case cases[] = {
        {"unknown control kind", good + "dialog 2 50 50 0 8 \"Tahoma\" \"x\"\nknob 5 0 0 1 1 0 \"\"\n",
         "t.txt:4: unknown control kind \"knob\"\n", {1}},
        {"missing field", good + "dialog 2 50 50 0 8 \"Tahoma\" \"x\"\nedit 5 0 0 1 1 \"\"\n",
         "t.txt:4: a control line has 8 fields (kind, id, x, y, width, height, style, text), not 7\n", {1}},
        {"bad number", "dialog 2 50 5o 0 8 \"Tahoma\" \"x\"\n" + good,
         "t.txt:1: the height \"5o\" is not a number from 0 to 32767\n", {1}},
        {"negative width", good + "dialog 2 50 50 0 8 \"Tahoma\" \"x\"\nedit 5 0 0 -4 1 0 \"\"\n",
         "t.txt:4: the width \"-4\" is not a number from 0 to 32767\n", {1}},
        {"unknown style", good + "dialog 2 50 50 0 8 \"Tahoma\" \"x\"\nedit 5 0 0 4 1 WS_SPARKLE \"\"\n",
         "t.txt:4: unknown style \"WS_SPARKLE\"\n", {1}},
        {"unclosed text", "dialog 2 50 50 0 8 \"Tahoma\" \"x\nedit 5 0 0 4 1 0 \"\"\n" + good,
         "t.txt:1: a text without its closing quote\n", {1}},
        {"unknown escape", good + "dialog 2 50 50 0 8 \"Tahoma\" \"x\"\nedit 5 0 0 4 1 0 \"a\\qb\"\n",
         "t.txt:4: unknown escape \\q in a text\n", {1}},
        {"text not quoted", good + "dialog 2 50 50 0 8 Tahoma \"x\"\n",
         "t.txt:3: the font face must be a text in double quotes\n", {1}},
        {"not UTF-8", good + "dialog 2 50 50 0 8 \"Tahoma\" \"\xFF\"\n", "t.txt:3: the caption is not valid UTF-8\n", {1}},
        {"control before any dialog", "edit 5 0 0 4 1 0 \"\"\n" + good,
         "t.txt:1: a control line before any dialog line\n", {1}},
        {"dialog id with two signs at -2^63", "dialog --9223372036854775808 50 50 0 8 \"Tahoma\" \"x\"\n" + good,
         "t.txt:1: the dialog id \"--9223372036854775808\" is not a number from 1 to 65535\n", {1}},
        {"dialog id -2^63", "dialog -9223372036854775808 50 50 0 8 \"Tahoma\" \"x\"\n" + good,
         "t.txt:1: the dialog id \"-9223372036854775808\" is not a number from 1 to 65535\n", {1}},
        {"dialog id past 2^64", "dialog 0x1FFFFFFFFFFFFFFFF 50 50 0 8 \"Tahoma\" \"x\"\n" + good,
         "t.txt:1: the dialog id \"0x1FFFFFFFFFFFFFFFF\" is not a number from 1 to 65535\n", {1}},
        {"dialog id zero", "dialog 0 50 50 0 8 \"Tahoma\" \"x\"\n" + good,
         "t.txt:1: the dialog id \"0\" is not a number from 1 to 65535\n", {1}},
        {"dialog twice", good + good, "t.txt:3: dialog 1 is defined twice; the first one counts\n", {1}},
        {"only the damaged dialog goes", good + "dialog 2 5 5 0 8 \"T\" \"x\"\nedit 5 0 0 4 1 0 \"\" extra\n"
                                                "dialog 3 5 5 0 8 \"T\" \"y\"\n",
         "t.txt:4: a control line has 8 fields (kind, id, x, y, width, height, style, text), not 9\n", {1, 3}},
        {"empty file", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::TemplateFile file = app::ParseTemplates(c.text, "t.txt");
        EXPECT_EQ(Errors(file.errors), c.errors);
        std::vector<UINT> ids;
        // The ids are compared in the order the container yields them, so the expected lists are
        // written in ascending order.
        for (const auto& [id, dialog] : file.templates) ids.push_back(id);
        EXPECT_EQ(ids, c.surviving);
    }
}

// Unlike a damaged control, a damaged string line costs only itself. Comment lines count towards
// the line numbers, which is why the line without a tab is number 5.
TEST(StringFile, ReadsEscapesAndReportsDamagedLines) {
    const std::string text =
        "\xEF\xBB\xBF"  // a byte-order mark is skipped
        "9175\tLabel %d of %d\n"
        "9176\tline one\\nline two\\ttab\\\\back\\r\n"
        "9177\t\n"
        "# a comment\n"
        "9178 no tab here\n"
        "abc\ttext\n"
        "9179\tbad \\x escape\n"
        "9175\tagain\n"
        "70000\ttoo big\n"
        "9180\tends in \\\n"
        "9181\t\xE4\xB8\xAD\xE6\x96\x87\r\n"
        "9182\t\xC3\x28\n"
        "--9223372036854775808\tsigned twice\n";
    app::StringFile file = app::ParseStrings(text, "OVEditor/strings.txt");
    EXPECT_EQ(Errors(file.errors),
              "OVEditor/strings.txt:5: a string line is an id, a tab and the text\n"
              "OVEditor/strings.txt:6: the string id \"abc\" is not a number from 0 to 65535\n"
              "OVEditor/strings.txt:7: unknown escape \\x\n"
              "OVEditor/strings.txt:8: string 9175 is defined twice; the first one counts\n"
              "OVEditor/strings.txt:9: the string id \"70000\" is not a number from 0 to 65535\n"
              "OVEditor/strings.txt:10: a backslash ends the text\n"
              "OVEditor/strings.txt:12: the text is not valid UTF-8\n"
              "OVEditor/strings.txt:13: the string id \"--9223372036854775808\" is not a number from 0 to 65535\n");
    // No text means the id must be absent. That differs from 9177, whose line has nothing after
    // the tab and which is present with an empty text.
    struct Case {
        UINT id;
        std::optional<std::u16string> text;
    };
    // The \r kept in 9176 was written as an escape, whereas the real carriage return ending the
    // line of 9181 is dropped. 9175 keeps its first text, and 9182 is absent because byte C3 must
    // be followed by a continuation byte, which 28 is not.
    const Case cases[] = {
        {9175, u"Label %d of %d"}, {9176, u"line one\nline two\ttab\\back\r"}, {9177, u""},
        {9178, std::nullopt},      {9179, std::nullopt},                      {9180, std::nullopt},
        {9181, u"\u4e2d\u6587"},   {9182, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto it = file.strings.find(c.id);
        // This must stop the test on a mismatch: the iterator is dereferenced below whenever a
        // text is expected.
        ASSERT_EQ(it != file.strings.end(), c.text.has_value());
        if (c.text) {
            EXPECT_EQ(it->second.Str(), *c.text);
        }
    }
}

// A key is one character or a number: V is stored as its character code, and 0x70 as that value.
// Flags of 0 make the key a plain character, as with the a in table 9232.
TEST(AcceleratorFile, ReadsTablesAndReportsDamagedLines) {
    app::AcceleratorFile file = app::ParseAccelerators(
        "9231 V VIRTKEY|CONTROL|SHIFT 32771\n"
        "9231 0x70 VIRTKEY 57600\n"
        "9232 a 0 5\n"
        "9233 V WINKEY 1\n"
        "9233 V VIRTKEY\n"
        "9233 x VIRTKEY 70000\n",
        "acc.txt");
    EXPECT_EQ(Errors(file.errors),
              "acc.txt:4: unknown accelerator flag \"WINKEY\"\n"
              "acc.txt:5: an accelerator line is: table id, key (one character or a number), flags "
              "(VIRTKEY|SHIFT|CONTROL|ALT or 0), command id\n"
              "acc.txt:6: the command id \"70000\" is not a number from 0 to 65535\n");
    // Entries keep the order of their lines; each lists flags, key and command id.
    EXPECT_EQ(file.tables.at(9231), (std::vector<ACCEL>{{FVIRTKEY | FCONTROL | FSHIFT, 'V', 32771}, {FVIRTKEY, 0x70, 57600}}));
    EXPECT_EQ(file.tables.at(9232), (std::vector<ACCEL>{{0, 'a', 5}}));
    // All three lines for 9233 are damaged, and a table without a good line is not created, not
    // even as an empty one.
    EXPECT_EQ(file.tables.count(9233), 0u);
}

// Mutants of shipped resource files: every damaged line is named with its
// file and line, and what was read stays within the limits of its kind.
TEST(ResourceFiles, DamagedResourceFilesNameTheirLinesAndReadTheRest) {
    const std::filesystem::path source(PRINTER_SOURCE_DIR);
    // Binary mode keeps the bytes as shipped, line endings included. A file that cannot be opened
    // reads as an empty string, which the assertion below turns into a failure instead of letting
    // the mutants be made from nothing.
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Only the file name and colon are required, because the wording depends on what each mutant
    // damaged.
    const auto named = [](const std::vector<app::ResourceError>& errors) {
        for (const auto& e : errors) EXPECT_NE(e.ToString().find("f.txt:"), std::string::npos) << e.ToString();
    };
    const std::string templates = read(source / "OVControls/resources/OVControls/templates.txt");
    const std::string strings = read(source / "OVControls/resources/OVControls/strings.txt");
    const std::string accelerators = read(source / "OVEditor/resources/OVEditor/accelerators.txt");
    ASSERT_FALSE(templates.empty() || strings.empty() || accelerators.empty());
    for (const auto& [index, bytes] : testsupport::Mutants(templates, 3908, 300)) {
        // Puts the mutant's index into each failure message, so that a failing input can be told
        // from the others.
        SCOPED_TRACE(index);
        const app::TemplateFile file = app::ParseTemplates(bytes, "f.txt");
        named(file.errors);
        for (const auto& [id, dialog] : file.templates) {
            EXPECT_TRUE(id >= 1 && id <= 65535);
            // The findings are ignored on purpose: a mutant may well move a control outside its
            // dialog. The call shows that the check copes with whatever the parser let through.
            app::CheckTemplate(dialog);
        }
    }
    for (const auto& [index, bytes] : testsupport::Mutants(strings, 3909, 300)) {
        SCOPED_TRACE(index);
        const app::StringFile file = app::ParseStrings(bytes, "f.txt");
        named(file.errors);
        // Only the upper limit needs a check, since 0 is a valid string id, unlike a dialog id,
        // which starts at 1.
        for (const auto& [id, text] : file.strings) EXPECT_LE(id, 65535u);
    }
    for (const auto& [index, bytes] : testsupport::Mutants(accelerators, 3910, 300)) {
        SCOPED_TRACE(index);
        named(app::ParseAccelerators(bytes, "f.txt").errors);
    }
}

TEST(ResourceFiles, UnreadableFilesGiveAnErrorAndNothing) {
    testsupport::TempFolder folder("resources");
    app::TemplateFile templates = app::ReadTemplateFile(folder / "missing.txt");
    EXPECT_TRUE(templates.templates.empty());
    EXPECT_EQ(Errors(templates.errors), (folder / "missing.txt").string() + ":0: the file cannot be read\n");
    // A folder where a file should be.
    std::filesystem::create_directory(folder / "strings.txt");
    app::StringFile strings = app::ReadStringFile(folder / "strings.txt");
    EXPECT_TRUE(strings.strings.empty());
    // Only the number of errors is checked here, not the wording.
    EXPECT_EQ(strings.errors.size(), 1u);
}

// A language file past the limit of every file read whole (one brought on a
// stick) is refused by its size, unread: the file here is sparse, so reading
// it would take its whole 600 MiB into memory first.
TEST(ResourceFiles, AFileLargerThanTheLimitIsRefusedUnread) {
    testsupport::TempFolder folder("resources");
    const std::filesystem::path file = folder / "DE_.txt";
    // The file begins with a valid string line, so a reader that took in even its start could
    // return 9170; the empty result below rules that out.
    std::ofstream(file) << "9170\tUSB\n";
    constexpr std::uintmax_t kSize = 600ull << 20;
    // Growing the file adds a hole instead of written data where the file system supports it. The
    // size is 600 * 1048576 = 629145600 bytes and must stay above kMostWholeFileBytes for this
    // test to mean anything.
    std::filesystem::resize_file(file, kSize);
    const std::string refused = file.string() + ":0: the file is " + std::to_string(kSize) +
                                " bytes, more than the " + std::to_string(platform::kMostWholeFileBytes) +
                                " a file read whole may hold\n";
    const app::StringFile strings = app::ReadStringFile(file);
    EXPECT_TRUE(strings.strings.empty());
    EXPECT_EQ(Errors(strings.errors), refused);
    const app::TemplateFile templates = app::ReadTemplateFile(file);
    EXPECT_TRUE(templates.templates.empty());
    EXPECT_EQ(Errors(templates.errors), refused);
    // The three readers must give the same message, so the limit applies to each kind of file and
    // not just to strings.
    const app::AcceleratorFile accelerators = app::ReadAcceleratorFile(file);
    EXPECT_TRUE(accelerators.tables.empty());
    EXPECT_EQ(Errors(accelerators.errors), refused);
}

// Layout faults are separate from parse errors: these lines must parse cleanly, even with a
// negative x, and only CheckTemplate reports them. A control may touch the edges: 95 + 6 = 101
// passes the width of 100, and 45 + 6 = 51 passes the height of 50. For a repeated id, the later
// control is the one named.
TEST(CheckTemplate, FindsControlsOutsideAndRepeatedIds) {
    app::TemplateFile file = app::ParseTemplates(
        "dialog 5 100 50 0 8 \"Tahoma\" \"x\"\n"
        "static -1 0 0 10 10 0 \"a\"\n"
        "static -1 0 10 10 10 0 \"b\"\n"       // unnamed ids may repeat
        "edit 10 0 0 100 50 0 \"\"\n"           // fills the dialog exactly
        "edit 11 95 0 6 10 0 \"\"\n"            // one unit past the right edge
        "button 10 10 10 10 10 0 \"\"\n"        // id used twice
        "check 12 -1 0 5 5 0 \"\"\n"            // left of the dialog
        "radio 13 0 45 5 6 0 \"\"\n",           // below it
        "t.txt");
    ASSERT_EQ(Errors(file.errors), "");
    EXPECT_EQ(Errors(app::CheckTemplate(file.templates.at(5))),
              "t.txt:5: edit 11 of dialog 5 lies outside the dialog\n"
              "t.txt:6: button 10 of dialog 5: the id is used twice\n"
              "t.txt:7: check 12 of dialog 5 lies outside the dialog\n"
              "t.txt:8: radio 13 of dialog 5 lies outside the dialog\n");
}

// Horizontal units count 1.5 pixels and vertical ones 1.625, so 534 by 296 units become 801 by 481
// pixels. Halves round up: 3 units across are 4.5 and become 5.
TEST(DialogUnits, ConvertToPixels) {
    struct Case {
        const char* name;
        CRect units;
        CRect pixels;
    };
    // Each edge is converted from its own coordinate, not from a rounded position plus size, so
    // controls sharing an edge in units still share it in pixels. In the last case, 7 gives 10.5
    // and so 11, and 20 gives 32.5 and so 33.
    const Case cases[] = {
        {"origin", CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
        {"whole screen", CRect(0, 0, 534, 296), CRect(0, 0, 801, 481)},
        {"rounding", CRect(1, 1, 3, 3), CRect(2, 2, 5, 5)},
        {"edges rounded alone", CRect(7, 8, 13, 20), CRect(11, 13, 20, 33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::DialogUnitsToPixels(c.units), c.pixels);
    }
    EXPECT_EQ(app::DialogUnitsToPixels(CSize(534, 296)), CSize(801, 481));
    // Each kind's name must lead back to the same kind, so no two of these three may share a name.
    for (app::ControlKind kind : {app::ControlKind::kStatic, app::ControlKind::kGroupBox, app::ControlKind::kPlaceholder}) {
        EXPECT_EQ(app::ControlKindFromName(app::ControlKindName(kind)), kind);
    }
}

}  // namespace
