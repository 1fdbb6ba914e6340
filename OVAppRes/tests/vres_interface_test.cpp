// The resource interface's own values: names, rounding, estimated sizes,
// numbered names and folder counts, common dialog strings, prompt
// translation from a "doctype.ini", the font list, and the module's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/cpaint_dc.h"
#include "app/module_entry.h"
#include "appres_fixture.h"
#include "display/script.h"
#include "ovappres/file_name_manager.h"
#include "ovappres/ov_app_res_module.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

namespace {

using ovappres_test::AppResTest;

// Checks the values that the resource interface computes or looks up itself, mostly by calling
// `res` or a static function of VResInterface with a table of inputs and expected results. Other
// tests first prepare what the call depends on: files and folders written through the fixture, a
// scripted tap for a dialog, or the model's language and document type path. Several tests build
// on their own earlier steps, such as the font list that grows with each load, so their statements
// cannot be reordered freely.
class ResInterface : public AppResTest {};

TEST_F(ResInterface, StartsWithItsDocumentedValuesAndBecomesCurrent) {
    EXPECT_EQ(VResInterface::Current(), res.get());
    EXPECT_EQ(VResInterface::CurrentModel(), model);
    EXPECT_EQ(res->GetFontAndSizeSetStatus(), 1);
    EXPECT_EQ(res->GetLineWidthSetStatus(), 0);
    EXPECT_EQ(res->GetThumbnail(), 1);
    EXPECT_EQ(res->GetCurrentNumberOfLabels(), 0);
    EXPECT_TRUE(res->GetAppName().IsEmpty());
    EXPECT_TRUE(res->GetPictureBaseDirectory().IsEmpty());
    EXPECT_TRUE(res->Fonts().empty());

    // Constructing an interface is enough to make it the current one, even without a model.
    // CurrentModel follows it and becomes null, although the fixture's interface still exists.
    VResInterface second(nullptr);
    EXPECT_EQ(VResInterface::Current(), &second);
    EXPECT_EQ(VResInterface::CurrentModel(), nullptr);
}

TEST_F(ResInterface, TheModuleJoinsTheResourceSearch) {
    const auto attached = app::AttachedModules();
    // The names are C strings, so the comparison goes through std::string; comparing the pointers
    // would test addresses instead of text.
    EXPECT_NE(std::find_if(attached.begin(), attached.end(),
                           [](const char* name) { return std::string(name) == "OVAppRes"; }),
              attached.end());
    CString text;
    // The text serves as the format string below, so the test stops if it cannot be loaded. The
    // numbers 2 and 5 fill it in that order.
    ASSERT_TRUE(text.LoadString(62));
    CString step;
    step.Format(text, 2, 5);
    EXPECT_EQ(step, CString(u" - Step 2 of 5"));
    // No language library ships for English: the module's own texts count.
    EXPECT_EQ(ovappres::LanguageLibrary(), nullptr);
}

TEST_F(ResInterface, AppNameDropsTheLineBreakMarkAndTheCharacterAfterIt) {
    // The mark is a backslash followed by the letter n, not a real line break. In the first row
    // the blank after it goes too, which joins the words to "PipeMarker"; in the third the X goes
    // and nothing remains.
    struct Case {
        const char16_t* given;
        const char16_t* stored;
    } cases[] = {
        {u"Pipe\\n Marker", u"PipeMarker"},
        {u"Pipe Marker", u"Pipe Marker"},
        {u"\\nX", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.given)));
        res->SetAppName(c.given);
        EXPECT_EQ(res->GetAppName(), CString(c.stored));
    }
}

TEST_F(ResInterface, RoundingAndEstimatedSizes) {
    // An exact half goes down (2.5 gives 2) and anything clearly above it goes up (2.51 gives 3).
    // Negative input moves towards zero: -2.7 gives -2, not the nearest whole number -3.
    struct Round {
        float x;
        int expected;
    } rounds[] = {{2.5f, 2}, {2.51f, 3}, {0.0f, 0}, {7.49f, 7}, {-2.7f, -2}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(VResInterface::RoundIt(r.x), r.expected);
    }
    // The neighbouring rows mark the edges of a range: 0.434 and 0.47 become 0.5, while 0.433 and
    // 0.48 just outside stay as they are. A size such as 10.0 also comes back unchanged.
    struct Estimate {
        float x;
        float expected;
    } estimates[] = {{0.47f, 0.5f},   {0.48f, 0.48f}, {3.81f, 4.0f}, {0.434f, 0.5f},
                     {0.433f, 0.433f}, {2.8f, 3.0f},   {1.05f, 1.125f}, {10.0f, 10.0f}};
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(e.x);
        EXPECT_FLOAT_EQ(VResInterface::GetEstimatedOutputSize(e.x), e.expected);
    }
}

TEST_F(ResInterface, NumberedNamesAndFolderCounts) {
    // The number is padded to three digits. Beyond 999 and below 0 the name stays at file_999, so
    // different numbers can share a name.
    struct Case {
        int n;
        const char16_t* name;
    } cases[] = {{0, u"file_000"},   {7, u"file_007"},    {42, u"file_042"}, {100, u"file_100"},
                 {999, u"file_999"}, {1000, u"file_999"}, {-1, u"file_999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(res->GetFileNumName(c.n), CString(c.name));
    }
    Write(u"\\Temp\\Count\\a.hpm", "a");
    Write(u"\\Temp\\Count\\b.hpm", "b");
    Folder(u"\\Temp\\Count\\sub");
    // The subfolder counts like a file: two files and one folder make 3. A missing folder gives 0,
    // the same as an empty one, so the count cannot tell them apart.
    EXPECT_EQ(res->GetFileCount(u"\\Temp\\Count"), 3);
    EXPECT_EQ(res->GetFileCount(u"\\Temp\\Missing"), 0);
    Folder(u"\\Temp\\Empty");
    EXPECT_EQ(CFileNameManager().GetFileCount(u"\\Temp\\Empty"), 0);
}

TEST_F(ResInterface, CommonDialogStringsMarkUnknownIdsBelow134) {
    CString text(u"Before");
    // Both ids return 0, so the return value does not show what happened to the text: 133 appends
    // a marker to the existing content, whereas 134 clears it.
    EXPECT_EQ(res->GetCommonDialogString(&text, 133), 0);
    EXPECT_EQ(text, CString(u"Before DRAWCODE_ID_#_133"));
    text = u"Before";
    EXPECT_EQ(res->GetCommonDialogString(&text, 134), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(res->GetCommonDialogString(nullptr, 1), 0);
}

TEST_F(ResInterface, SpecialCharactersCancelledGiveNothing) {
    // Attached before the dialog opens, as the call below returns only once the dialog has been
    // closed.
    screen.Attach({display::steps::WaitMs(10), display::steps::TapOn(IDCANCEL)}, {}, false);
    EXPECT_TRUE(res->DoDialogInsertChar(nullptr).IsEmpty());
    EXPECT_TRUE(screen.Failures().empty());
}

TEST_F(ResInterface, PromptTextsAndCategoryNamesComeFromTheDocumentType) {
    model->SetLanguage(u"German");
    // Without a document type nothing is translated.
    CString arrows(u"Arrows");
    res->InternationalizePromptText(arrows);
    EXPECT_EQ(arrows, CString(u"Arrows"));
    // An empty category has a fixed name here, a path gives its last part, and a name without a
    // backslash gives "Name".
    EXPECT_EQ(res->GetCategoryName(u""), CString(u"Custom"));
    EXPECT_EQ(res->GetCategoryName(u"\\Graphics\\Arrows"), CString(u"Arrows"));
    EXPECT_EQ(res->GetCategoryName(u"Arrows"), CString(u"Name"));

    Write(u"\\Applications\\Test\\doctype.ini",
          "[Arrows]\r\nGerman=Pfeile\r\n[Name]\r\nGerman=Rohrmarkierer\r\nEnglish=Pipe Marker\r\n");
    // From here on a text is looked up as a section name and the model's language as the key in
    // it: Arrows with German gives Pfeile. Signs has no section and stays as it is.
    model->SetDocTypePath(u"\\Applications\\Test\\doctype.ini");
    res->InternationalizePromptText(arrows);
    EXPECT_EQ(arrows, CString(u"Pfeile"));
    CString signs(u"Signs");
    res->InternationalizePromptText(signs);
    EXPECT_EQ(signs, CString(u"Signs"));
    // The empty category now takes its name from the [Name] section, in German because of the
    // language set at the start.
    EXPECT_EQ(res->GetCategoryName(u""), CString(u"Rohrmarkierer"));
}

TEST_F(ResInterface, FontListHoldsTrueTypeCopiesSortedWithoutRegardToCase) {
    LOGFONTW zeta{}, alpha{}, beta{}, bitmap{};
    std::u16string_view names[] = {u"zeta", u"Alpha", u"beta", u"Courier"};
    LOGFONTW* fonts[] = {&zeta, &alpha, &beta, &bitmap};
    // The names are copied without a terminator; the zeroed structures supply it, as each name is
    // shorter than lfFaceName.
    for (int i = 0; i < 4; ++i) std::copy(names[i].begin(), names[i].end(), fonts[i]->lfFaceName);
    const LPARAM self = reinterpret_cast<LPARAM>(res.get());
    for (LOGFONTW* font : {&zeta, &alpha, &beta}) EXPECT_EQ(VResInterface::FillFontFacename(font, nullptr, 4, self), 1);
    // In the Windows font callback, type 4 stands for TrueType and 1 for raster fonts. The raster
    // font is left out, yet the return value is still 1, because 0 would end the enumeration.
    EXPECT_EQ(VResInterface::FillFontFacename(&bitmap, nullptr, 1, self), 1);
    ASSERT_EQ(res->Fonts().size(), 3u);
    // The lookup respects case although the sorting does not, so "alpha" misses the stored
    // "Alpha".
    EXPECT_EQ(res->GetLogFontFromName(u"alpha"), nullptr);
    EXPECT_EQ(res->GetLogFontFromName(u"Courier"), nullptr);

    // The device's families join and the whole list is sorted.
    CClientDC dc(&*main);
    res->LoadSystemFonts(dc.GetSafeHdc());
    const std::size_t once = res->Fonts().size();
    ASSERT_GT(once, 3u);
    for (std::size_t i = 1; i < once; ++i)
        EXPECT_LE(CString(res->Fonts()[i - 1]->lfFaceName).CompareNoCase(res->Fonts()[i]->lfFaceName), 0);
    res->LoadSystemFonts(dc.GetSafeHdc());
    // A second load adds the device's families again without removing duplicates, while the three
    // fonts added by hand stay single. With 5 families, `once` is 3 + 5 = 8 and the new size 13,
    // which is 2 * 8 - 3.
    EXPECT_EQ(res->Fonts().size(), 2 * once - 3);

    auto first = res->GetLogFontFromName(u"Alpha");
    auto second = res->GetLogFontFromName(u"Alpha");
    ASSERT_TRUE(first && second);
    // Two lookups of one name give separate objects, so changing one result leaves the other
    // alone.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(CString(first->lfFaceName), CString(u"Alpha"));
}

}  // namespace
