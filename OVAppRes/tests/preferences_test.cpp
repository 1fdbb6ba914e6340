// The user's text preferences applied to the label model, the cut-font
// list read as UTF-16 lines, and ini values read from 8-bit files.
#include <gtest/gtest.h>

#include <string>

#include "app/cpaint_dc.h"
#include "app/system_calls.h"
#include "appres_fixture.h"
#include "display/script.h"
#include "hivekeeper/cregistry_manager.h"
#include "platform/registry.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/records.h"
#include "renderbase/vinterface.h"

namespace {

using ovappres_test::AppResTest;

// Checks that settings stored in the registry or in ini files arrive in the label model or come
// back from the resource interface. A preference test stores its values below the key that the
// constructor selects, calls the matching method on `res` and then reads the outcome from `model`
// or the registry, so the storing has to come before the call. The cut-font and ini tests write a
// file through the fixture and then query VResInterface about it. The text object made in the
// constructor is what the text preferences act on.
class TextPreferences : public AppResTest {
protected:
    TextPreferences() {
        registry.SetMainKey(u"Software\\QNT\\SysSetup");
        // A selected text takes what the preferences set.
        text = model->CreateNewObject(117, CRect(100, 100, 2000, 400), 0, 1);
    }

    // The path repeats the main key set in the constructor, so that `res` finds the value written
    // here. ASSERT_TRUE needs a function returning void, and its failure leaves this helper while
    // the calling test runs on.
    static void SetInt(const char* section, const char* name, int value) {
        namespace reg = platform::registry;
        auto key = reg::Key::Create(reg::Root::LocalMachine, std::string("Software\\QNT\\SysSetup\\") + section);
        ASSERT_TRUE(key && key->SetDword(name, std::uint32_t(value)));
    }

    // A UTF-16 little-endian file of the text, with or without a mark.
    static std::string Utf16(std::u16string_view text, bool mark) {
        std::string bytes;
        if (mark) bytes += "\xFF\xFE";
        // The low byte goes first: u'A' (0x0041) becomes 0x41, 0x00. Adding single chars keeps the
        // zero bytes, at which appending a C string would stop.
        for (char16_t unit : text) {
            bytes += char(unit & 0xFF);
            bytes += char(unit >> 8);
        }
        return bytes;
    }

    CRegistryManager registry;
    VDrawObj* text = nullptr;
};

TEST_F(TextPreferences, TypeSizeFollowsItsUnit) {
    // The expected sizes show the factor of the unit: unit 1 gives 102 per step (12 * 102 = 1224,
    // 0.5 * 102 = 51), unit 2 gives 4 (12 * 4 = 48), and unit 0 keeps the number but drops its
    // fraction (12.7 becomes 12).
    struct Case {
        const char16_t* typesize;
        int unit;
        int expected;
    } cases[] = {{u"12", 1, 1224}, {u"12", 2, 48}, {u"12.7", 0, 12}, {u"0.5", 1, 51}, {u"10", 2, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.typesize)) + " unit " + std::to_string(c.unit));
        registry.SetRegistryString(u"TextPrefs", u"Typesize", c.typesize);
        SetInt("TextPrefs", "TextUnit", c.unit);
        res->SetSelectedFontSizeFromPrefs();
        EXPECT_EQ(model->GetVInterfaceTextProperties()->GetTextFontSize(2, nullptr), c.expected);
    }
}

TEST_F(TextPreferences, AFontThatIsNotInstalledIsWrittenBackAsArial) {
    CClientDC dc(&*main);
    res->LoadSystemFonts(dc.GetSafeHdc());
    // Stops here on an empty list, because back() below would be undefined on it.
    ASSERT_FALSE(res->Fonts().empty());
    registry.SetRegistryString(u"TextPrefs", u"Font", u"No Such Face");
    res->SetSelectedFontFromPrefs();
    // The empty fallback keeps a missing value from passing as Arial: the call itself must have
    // replaced the unknown name in the registry.
    EXPECT_EQ(registry.GetRegistryString(u"TextPrefs", u"Font", u""), CString(u"Arial"));

    const CString installed(res->Fonts().back()->lfFaceName);
    registry.SetRegistryString(u"TextPrefs", u"Font", installed);
    res->SetSelectedFontFromPrefs();
    EXPECT_EQ(registry.GetRegistryString(u"TextPrefs", u"Font", u""), installed);
    EXPECT_EQ(model->GetVInterfaceTextProperties()->GetTextFontName(2, nullptr), installed);
}

TEST_F(TextPreferences, JustificationAndFrameTypeReachTheTextSettings) {
    // The constructor cannot stop a test, so a failed creation of the text shows up here.
    ASSERT_NE(text, nullptr);
    struct Case {
        int justification, textType, fit;
        int frameType;
    } cases[] = {{0, 0, 1, 1}, {2, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justification);
        SetInt("TextPrefs", "Justification", c.justification);
        SetInt("TextPrefs", "TextType", c.textType);
        SetInt("TextPrefs", "FitToFrame", c.fit);
        res->SetSelectedJustificationFromPrefs();
        res->SetSelectedFrameTypeFromPrefs();
        // The test reads entries 0, 1 and 4. The second row expects 0 for two of them, which an
        // untouched array would also give; its justification of 2 shows that the settings were
        // really filled in.
        int values[6] = {};
        model->GetTextFrameSettings(values[0], values[1], values[2], values[3], values[4], values[5]);
        EXPECT_EQ(values[0], c.frameType);
        EXPECT_EQ(values[1], c.justification);
        EXPECT_EQ(values[4], c.fit);
    }
}

TEST_F(TextPreferences, LineWidthReachesTheShapeAttributes) {
    // The new shape takes a free id, since the constructor has already made an object. It must
    // exist before the preference is applied, as the width is read back from the shape attributes.
    ASSERT_NE(model->CreateNewObject(101, CRect(100, 100, 900, 400), model->GetNextFreeObjectId(), 1), nullptr);
    SetInt("LineWidthPref", "LineWidth", 7);
    res->SetLineWidthFromPrefs();
    ShapeAttributes attributes;
    model->GetShapeAttributes(attributes);
    EXPECT_EQ(attributes.lineWidth, 7);
}

TEST_F(TextPreferences, CutFontListLines) {
    Write(u"\\Temp\\two.ini", Utf16(u"Arial\r\nCourier\r\n", true));
    // Two CR LF pairs make three lines, because the empty rest after the last pair counts too.
    EXPECT_EQ(VResInterface::GetNumOfCutFonts(u"\\Temp\\two.ini"), 3);
    EXPECT_EQ(VResInterface::IsFontInFile(u"\\Temp\\two.ini", u"Courier"), 1);
    // The search respects case, so a list entry must be spelled exactly like the font's name.
    EXPECT_EQ(VResInterface::IsFontInFile(u"\\Temp\\two.ini", u"courier"), 0);

    struct Case {
        const char16_t* text;
        int n;
        const char16_t* line;
    } cases[] = {
        {u"Arial\r\nCourier\r\n", 1, u"Arial"},
        {u"Arial\r\nCourier\r\n", 2, u"Courier"},
        {u"Arial\r\nCourier\r\n", 3, u"0"},  // the line after the final CR LF
        {u"Arial\r\nCourier", 5, u"Courier"},  // past the last line
        {u"", 1, u"0"},
        // An empty line takes its CR LF and the next line's text.
        {u"A\r\n\r\nB\r\nC", 2, u"\r\nB"},
        {u"A\r\n\r\nB\r\nC", 3, u"C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        for (bool mark : {false, true}) {
            Write(u"\\Temp\\list.ini", Utf16(c.text, mark));
            EXPECT_EQ(VResInterface::GetFontString(c.n, u"\\Temp\\list.ini"), CString(c.line));
        }
    }
    // A list that cannot be read counts as empty.
    EXPECT_EQ(VResInterface::GetNumOfCutFonts(u"\\Temp\\missing.ini"), 1);
    // The count of 1 above does not mean that a font is listed: an unreadable list still matches
    // no name.
    EXPECT_EQ(VResInterface::IsFontInFile(u"\\Temp\\missing.ini", u"Arial"), 0);
}

TEST_F(TextPreferences, CutFontListIsFoundInTheProgramFolderThenOnTheHardDisk) {
    CString path;
    // The script is attached first because the next call brings up a message that waits for OK;
    // without the tap nothing would close it.
    screen.Attach({display::steps::WaitMs(10), display::steps::TapOn(IDOK)}, {}, false);
    EXPECT_EQ(res->GetFontFileIniName(path), 0);
    EXPECT_TRUE(screen.Failures().empty());
    // When no list is found the path is a single blank, not an empty string, so IsEmpty would not
    // detect this case.
    EXPECT_EQ(path, CString(u" "));

    Write(u"\\Hard Disk\\Cut Fonts\\CutFonts.ini", Utf16(u"Arial", true));
    EXPECT_EQ(res->GetFontFileIniName(path), 1);
    EXPECT_EQ(path, CString(u"\\Hard Disk\\Cut Fonts\\CutFonts.ini"));

    // The file on the hard disk still exists at this point, so finding this one proves that the
    // program folder takes precedence.
    const CString inProgram = OrviaSettings()->ProgramFolder + u"Cut Fonts\\CutFonts.ini";
    Write(inProgram, Utf16(u"Arial", true));
    EXPECT_EQ(res->GetFontFileIniName(path), 1);
    EXPECT_EQ(Host(path), Host(inProgram));
}

TEST_F(TextPreferences, ProfileValuesFromEightBitFiles) {
    // The Name line has blanks around the equals sign, quotes and a blank after the closing quote;
    // the value expected from it is the bare text between the quotes.
    Write(u"\\Temp\\p.ini",
          "[First]\r\nName = \"Quoted text\" \r\nEmpty=\r\nNoEnd=x"
          "\r\n[Second]\r\nOnly = later\r\n");
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* expected;
    } cases[] = {
        {u"First", u"Name", u"Quoted text"},
        {u"First", u"Only", u"default"},  // stands only in a later section
        {u"First", u"Empty", u"default"},
        {u"Second", u"Only", u"later"},
        {u"Missing", u"Name", u"default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.key)));
        // The old content makes a result that was left alone visible: where no value is found, the
        // default has to overwrite it.
        CString result(u"old");
        VResInterface::GetPrivateProfileStringUnicode(c.section, c.key, u"default", result, u"\\Temp\\p.ini");
        EXPECT_EQ(result, CString(c.expected));
    }
    // A value without a CR after it keeps the default.
    Write(u"\\Temp\\q.ini", "[S]\r\nKey=value");
    // The file ends straight after the value, unlike the one above, whose last line still has its
    // CR LF and is read normally.
    CString result;
    VResInterface::GetPrivateProfileStringUnicode(u"S", u"Key", u"default", result, u"\\Temp\\q.ini");
    EXPECT_EQ(result, CString(u"default"));
}

}  // namespace
