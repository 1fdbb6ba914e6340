// The ini engine on files as the device holds them: three encodings, keys
// without regard to case, comments and order kept, damaged files, and a
// save cut short.
#include <gtest/gtest.h>

#include "framework/settings_file.h"
#include "hostlayer/ini_document.h"
#include "platform/debug_output.h"
#include "platform/whole_file.h"
#include "testsupport/files.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"

namespace ini_document_test {

using hostlayer::IniDocument;
using hostlayer::TextEncoding;
using namespace testsupport;

// The text as UTF-16 LE with its byte-order mark, built here byte by byte.
std::string Utf16File(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST(IniDocument, ReadsTheThreeEncodingsToTheSameValues) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    };
    // "Français" and a CJK font name in each encoding ("\xE7" is ç in 8-bit text).
    const Case cases[] = {
        {"utf-16", Utf16File(u"[French]\r\nName=Fran\u00E7ais\r\nScreenfont=\u5B8B\u4F53\r\n"), TextEncoding::Utf16LE},
        {"utf-8", "[French]\nName=Fran\xC3\xA7" "ais\nScreenfont=\xE5\xAE\x8B\xE4\xBD\x93\n", TextEncoding::Utf8},
        {"utf-8 with mark", "\xEF\xBB\xBF[French]\r\nName=Fran\xC3\xA7" "ais\r\nScreenfont=\xE5\xAE\x8B\xE4\xBD\x93\r\n",
         TextEncoding::Utf8WithMark},
        {"8-bit", "[French]\r\nName=Fran\xE7" "ais\r\n", TextEncoding::EightBit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument ini;
        ini.Parse(c.bytes);
        EXPECT_EQ(ini.Encoding(), c.encoding);
        EXPECT_EQ(ini.Get("French", "Name"), "Fran\xC3\xA7" "ais");
        if (c.encoding != TextEncoding::EightBit) {
            EXPECT_EQ(ini.Get("French", "Screenfont"), "\xE5\xAE\x8B\xE4\xBD\x93");
        }
        // Written back unchanged, in the encoding it came in.
        EXPECT_EQ(ini.Serialize(), c.bytes);
    }
}

// The text in a wide encoding: 2 or 4 bytes a character (all of them in
// the first plane), either byte order, with or without the mark.
std::string WideFile(const std::u16string& text, int width, bool bigEndian, bool mark) {
    std::string bytes;
    const auto put = [&](char32_t c) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            bytes += static_cast<char>((c >> shift) & 0xFF);
        }
    };
    if (mark) put(0xFEFF);
    for (char16_t c : text) put(c);
    return bytes;
}

TEST(IniDocument, UnicodeInEitherByteOrderIsReadOrRefusedWhole) {
    const std::u16string text = u"[French]\r\nName=Fran\u00E7ais\r\nScreenfont=\u5B8B\u4F53\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<TextEncoding> encoding;  // nullopt: refused
    };
    const Case cases[] = {
        {"utf-16 big-endian with mark", WideFile(text, 2, true, true), TextEncoding::Utf16BE},
        {"utf-16 little-endian without mark", WideFile(text, 2, false, false), TextEncoding::Utf16LE},
        {"utf-16 big-endian without mark", WideFile(text, 2, true, false), TextEncoding::Utf16BE},
        {"utf-32 little-endian with mark", WideFile(text, 4, false, true), std::nullopt},
        {"utf-32 big-endian with mark", WideFile(text, 4, true, true), std::nullopt},
        {"utf-32 little-endian without mark", WideFile(text, 4, false, false), std::nullopt},
        {"utf-32 big-endian without mark", WideFile(text, 4, true, false), std::nullopt},
        {"8-bit text with NULs among its letters", std::string("[French]\r\nName=Fr\0an\0\0\0", 20), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument ini;
        std::string why;
        EXPECT_EQ(ini.Parse(c.bytes, &why), c.encoding.has_value());
        if (!c.encoding) {
            EXPECT_FALSE(why.empty());
            EXPECT_TRUE(ini.SectionNames().empty());
            continue;
        }
        EXPECT_EQ(ini.Encoding(), *c.encoding);
        EXPECT_EQ(ini.Get("French", "Name"), "Fran\xC3\xA7" "ais");
        EXPECT_EQ(ini.Get("French", "Screenfont"), "\xE5\xAE\x8B\xE4\xBD\x93");
        // Written back in its byte order, with its mark.
        EXPECT_EQ(ini.Serialize(), WideFile(text, 2, *c.encoding == TextEncoding::Utf16BE, true));
    }
}

TEST(IniDocument, AFileItCannotReadIsNamedOncePerProgram) {
    TempFolder folder("ini");
    const fs::path file = folder / "printer.ini";
    WriteFile(file, WideFile(u"[S]\r\nk=v\r\n", 4, false, true));
    IniDocument ini;
    EXPECT_FALSE(ini.Load(file));
    EXPECT_FALSE(ini.Load(file));
    // The line was said by the first load: asking to say it again is refused.
    EXPECT_FALSE(platform::DebugOutputOnce("ini file " + file.string() +
                                           ": UTF-32 text is not read (save it as UTF-16 or UTF-8); its settings are "
                                           "not read\n"));
    // One larger than a whole read may hold is refused by its size, unread.
    const fs::path huge = folder / "huge.ini";
    WriteFile(huge, "[S]\r\nk=v\r\n");
    fs::resize_file(huge, platform::kMostWholeFileBytes + 1);
    EXPECT_FALSE(ini.Load(huge));
    EXPECT_EQ(ini.Get("S", "k"), std::nullopt);
    EXPECT_FALSE(platform::DebugOutputOnce("ini file " + huge.string() + ": the file is 16777217 bytes, more than "
                                           "the 16777216 a file read whole may hold; its settings are not read\n"));
    // A missing file is the caller's to mention.
    EXPECT_FALSE(ini.Load(folder / "none.ini"));
    EXPECT_TRUE(platform::DebugOutputOnce("ini file " + (folder / "none.ini").string() + ": anything\n"));
}

// Damaged ini files in each encoding are refused with a reason or read,
// and what was read saves to bytes that read back to the same document.
TEST(IniDocument, DamagedFilesAreRefusedWithAReasonOrReadAsTheyReSave) {
    const std::string text = "; settings\r\n[Printer]\r\nType=65\r\nDPI=300\r\n[Settings]\r\nDensity=1.05\r\n"
                             "Name=Fran\xC3\xA7" "ais\r\n[Counters]\r\nLabels=-9\r\n";
    const std::string files[] = {text, "\xEF\xBB\xBF" + text, Utf16File(u"[Printer]\r\nType=65\r\nName=\u5B8B\u4F53\r\n"),
                                 "[Printer]\r\nName=Fran\xE7" "ais\r\n"};
    std::uint32_t seed = 3906;
    for (const std::string& good : files) {
        for (const auto& [index, bytes] : Mutants(good, seed++, 100)) {
            SCOPED_TRACE(index);
            IniDocument ini;
            std::string why;
            if (!ini.Parse(bytes, &why)) {
                EXPECT_FALSE(why.empty());
                continue;
            }
            for (const std::string& section : ini.SectionNames())
                for (const std::string& key : ini.KeyNames(section)) EXPECT_TRUE(ini.Get(section, key));
            const std::string saved = ini.Serialize();
            IniDocument reread;
            ASSERT_TRUE(reread.Parse(saved, &why)) << why;
            EXPECT_EQ(reread.Serialize(), saved);
            EXPECT_EQ(reread.SectionNames(), ini.SectionNames());
        }
    }
}

TEST(IniDocument, SectionsAndKeysMatchWithoutRegardToCase) {
    IniDocument ini;
    ini.Parse("[General]\r\nLanguage=EN_\r\n[Fonts]\r\nlanguage=Hidden\r\nDefault=Arial\r\n");
    const struct {
        std::optional<std::string> section;
        std::string key;
        std::optional<std::string> value;
    } cases[] = {
        {"general", "LANGUAGE", "EN_"},  {"FONTS", "Language", "Hidden"}, {"fonts", "default", "Arial"},
        {"General", "Default", std::nullopt}, {"Missing", "Language", std::nullopt},
        // No section chosen: the first section that holds the key.
        {std::nullopt, "LANGUAGE", "EN_"}, {std::nullopt, "default", "Arial"}, {std::nullopt, "none", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section.value_or("(any)") + "/" + c.key);
        EXPECT_EQ(ini.Get(c.section ? std::optional<std::string_view>(*c.section) : std::nullopt, c.key), c.value);
    }
    // Setting a key in another case changes the existing line.
    ini.Set("FONTS", "DEFAULT", "Tahoma");
    EXPECT_EQ(ini.KeyNames("Fonts"), (std::vector<std::string>{"language", "Default"}));
    EXPECT_EQ(ini.Get("Fonts", "Default"), "Tahoma");
}

TEST(IniDocument, CommentsOrderAndUnreadableLinesSurviveAnEdit) {
    const std::string before =
        "; printer settings\r\n"
        "[A]\r\n"
        "one=1\r\n"
        "# kept\r\n"
        "two = 2\r\n"
        "\r\n"
        "; about B\r\n"
        "[B]\r\n"
        "no equals sign here\r\n"
        "three=3\r\n";
    IniDocument ini;
    ini.Parse(before);
    ini.Set("A", "one", "10");
    ini.Set("A", "four", "4");
    ini.Set("C", "five", "5");
    ini.Remove("B", "three");
    EXPECT_EQ(ini.Serialize(),
              "; printer settings\r\n"
              "[A]\r\n"
              "one=10\r\n"
              "# kept\r\n"
              "two = 2\r\n"
              "four=4\r\n"
              "\r\n"
              "; about B\r\n"
              "[B]\r\n"
              "no equals sign here\r\n"
              "[C]\r\n"
              "five=5\r\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(IniDocument, DamagedFilesReadAsFarAsTheyGoAndNeverThrow) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> value;  // of [S] k
    };
    const Case cases[] = {
        {"utf-16 cut in the middle of a character", Utf16File(u"[S]\r\nk=v\r\n").substr(0, 19), "v"},
        {"utf-16 lone surrogate", Utf16File(u"[S]\r\nk=a\xD800z\r\n"), "a\xEF\xBF\xBDz"},
        {"binary junk", std::string("\x00\x01[S\x00]\xFF\xFE\x80", 9), std::nullopt},
        {"unclosed section", "[S\r\nk=v\r\n", std::nullopt},
        {"carriage returns alone as line ends", "[S]\rj=1\rk=v\r", "v"},
        {"line ends of every kind", "[S]\r\nj=1\rk=v\n", "v"},
        {"no line end", "[S]\r\nk=v", "v"},
        {"empty", "", std::nullopt},
        {"only a mark", "\xFF\xFE", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument ini;
        EXPECT_NO_THROW(ini.Parse(c.bytes));
        EXPECT_EQ(ini.Get("S", "k"), c.value);
    }
}

// A CR alone ends a line as CR LF and LF do; a save writes the line end
// the file came with.
TEST(IniDocument, EachKindOfLineEndIsReadAndKept) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        IniDocument ini;
        ASSERT_TRUE(ini.Parse("; kept" + end + "[A]" + end + "one=1" + end + "[B]" + end + "two=2" + end));
        EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(ini.UnreadableLines().empty());
        ini.Set("A", "three", "3");
        EXPECT_EQ(ini.Serialize(), "; kept" + end + "[A]" + end + "one=1" + end + "three=3" + end + "[B]" + end +
                                       "two=2" + end);
    }
}

TEST(IniDocument, ASaveCutShortLeavesTheOldFileWhole) {
    TempFolder folder("ini");
    const fs::path file = folder / "settings.ini";
    const std::string old = "[S]\r\nk=old\r\n";
    WriteFile(file, old);

    IniDocument ini;
    ASSERT_TRUE(ini.Load(file));
    ini.Set("S", "k", std::string(100000, 'x'));
    // The machine stops with half of the new file written.
    SetSettingsReplaceHookForTesting([](const fs::path& temporary) {
        fs::resize_file(temporary, fs::file_size(temporary) / 2);
        return false;
    });
    EXPECT_FALSE(ini.Save(file));
    SetSettingsReplaceHookForTesting(nullptr);

    EXPECT_EQ(ReadFile(file), old);
    IniDocument reread;
    ASSERT_TRUE(reread.Load(file));
    EXPECT_EQ(reread.Get("S", "k"), "old");
    // The next save goes through over the leftover.
    ASSERT_TRUE(ini.Save(file));
    ASSERT_TRUE(reread.Load(file));
    EXPECT_EQ(reread.Get("S", "k")->size(), 100000u);
}

TEST(IniDocument, AMissingFileLoadsEmptyAndANewOneIsWrittenAsUtf8) {
    TempFolder folder("ini");
    IniDocument ini;
    EXPECT_FALSE(ini.Load(folder / "none.ini"));
    EXPECT_TRUE(ini.SectionNames().empty());
    ini.Set("Sekti\xC3\xB6n", "k", "\xE2\x82\xAC");
    ASSERT_TRUE(ini.Save(folder / "sub" / "new.ini"));
    EXPECT_EQ(ReadFile(folder / "sub" / "new.ini"), "[Sekti\xC3\xB6n]\r\nk=\xE2\x82\xAC\r\n");
}

TEST(IniDocument, EightBitTextThatNoLongerFitsIsSavedAsUtf8) {
    IniDocument ini;
    ini.Parse("[S]\r\nk=\xE9\r\n");
    ASSERT_EQ(ini.Encoding(), TextEncoding::EightBit);
    ini.Set("S", "k", "\xC3\xA9\xE2\x82\xAC");  // é€
    EXPECT_EQ(ini.Serialize(), "[S]\r\nk=\xC3\xA9\xE2\x82\xAC\r\n");
}

}  // namespace ini_document_test
