// The picture chooser and the text list on fixture folders: paging,
// collecting up to a limit, hard-disk categories first, language folders,
// "Shapes" and allowed names, given texts, a picture that cannot be read,
// and the resource interface's single and multiple choices run modally
// with taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cfile_dialog.h"
#include "app/message_box.h"
#include "app/system_calls.h"
#include "appres_fixture.h"
#include "display/script.h"
#include "ovappres/dialog_picture_select.h"
#include "ovappres/dialog_text_list.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

namespace {

using ovappres_test::AppResTest;
namespace steps = display::steps;

// A 2 x 2 picture of 24-bit pixels.
std::string SmallBmp() {
    // The bitmap headers store their numbers with the low byte first, whatever the byte order of
    // the machine running the test.
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string pixels(2 * 8, '\x40');  // two rows of 6 bytes padded to 8
    // The pixels start at 54, after 14 bytes of file header and 40 of info header. With 16 bytes
    // of pixels the whole file is 70 bytes long.
    return "BM" + le32(54 + std::uint32_t(pixels.size())) + le32(0) + le32(54) + le32(40) + le32(2) + le32(2) +
           le16(1) + le16(24) + le32(0) + le32(std::uint32_t(pixels.size())) + le32(2835) + le32(2835) + le32(0) +
           le32(0) + pixels;
}

// Sets up picture folders on the test's device root and opens the choosers without a modal loop,
// so a test can tap a control and look at the dialog straight afterwards. The last test instead
// goes through the resource interface, where the dialogs are modal and a script does the tapping.
class PictureAndListChoosers : public AppResTest {
protected:
    PictureAndListChoosers() { res->SetPictureBaseDirectory(u"\\Graphics"); }
    // The windows go while the main window and the resource interface still exist, because this
    // runs before the base fixture's destructor. The final run handles messages still waiting.
    ~PictureAndListChoosers() override {
        if (picture && picture->GetSafeHwnd()) picture->DestroyWindow();
        if (list && list->GetSafeHwnd()) list->DestroyWindow();
        screen.RunUntilIdle();
    }

    // `count` pictures p00.wmf ... in a category of the program's graphics.
    static std::vector<CString> Pictures(const CString& root, const char16_t* category, int count) {
        // The numbers are padded to two digits, so the order by name is the order by index. The
        // content is no valid picture, which is enough for tests about names and paging.
        std::vector<CString> paths;
        for (int i = 0; i < count; ++i) {
            CString number;
            number.Format(u"%02d", i);
            const CString path = root + u"\\Graphics\\" + category + u"\\p" + number + u".wmf";
            Write(path, "not a picture");
            paths.push_back(path);
        }
        return paths;
    }
    // Takes the last character off the program folder, since callers append their own backslash.
    static CString Program() { return OrviaSettings()->ProgramFolder.Left(OrviaSettings()->ProgramFolder.GetLength() - 1); }

    // The category, earlier choice and limit are set before Create, so that the dialog starts with
    // them. A limit of 0 is the default here.
    void OpenPictures(const char16_t* category, const CStringArray& chosen, int limit = 0) {
        picture = std::make_unique<DialogPictureSelect>(&*main);
        picture->PrepareMultiple(category, chosen);
        picture->KeepChoice(true);
        picture->Limit(limit);
        picture->Create(DialogPictureSelect::kTemplateId, &*main);
        screen.RunUntilIdle();
    }
    // The list receives the address of allowed, and both it and itemText are handed over before
    // the window is created. A test therefore fills them before calling this.
    void OpenList(int mode) {
        list = std::make_unique<DialogTextList>(&*main);
        list->SetMode(mode);
        list->ItemText(itemText);
        list->AllowedNames(&allowed);
        list->Create(DialogTextList::kTemplateId, &*main);
        screen.RunUntilIdle();
    }
    // A tap on a control of the open dialog.
    void Tap(CWnd& dialog, int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        screen.Tap(r.CenterPoint().x, r.CenterPoint().y);
        screen.RunUntilIdle();
    }
    // Plain strings, so that a failed comparison can print the names. The list must have been
    // opened before.
    std::vector<std::u16string> Shown() const {
        std::vector<std::u16string> names;
        for (const CString& name : list->ShownNames()) names.push_back(name.Str());
        return names;
    }

    std::unique_ptr<DialogPictureSelect> picture;
    std::unique_ptr<DialogTextList> list;
    CString itemText;
    CStringArray allowed;
};

// A page holds six pictures, so the last page of 14 starts at 14 - 6 = 8 rather than at 12. Going
// back from there takes six off, giving 2, and the next step stops at 0.
TEST_F(PictureAndListChoosers, FourteenPicturesPageAtZeroSixAndEight) {
    Pictures(Program(), u"Arrows", 14);
    OpenPictures(u"Arrows", {});
    ASSERT_EQ(picture->Files().size(), 14u);
    struct Step {
        int button;
        int first;
        bool backEnabled, forwardEnabled;
    } steps_[] = {
        {0, 0, false, true},
        {DialogPictureSelect::kPageForwardId, 6, true, true},
        {DialogPictureSelect::kPageForwardId, 8, true, false},
        {DialogPictureSelect::kPageBackId, 2, true, true},
        {DialogPictureSelect::kPageBackId, 0, false, true},
    };
    for (const Step& s : steps_) {
        SCOPED_TRACE(s.first);
        // Button 0 stands for the state just after opening, before any tap.
        if (s.button) Tap(*picture, s.button);
        EXPECT_EQ(picture->FirstIndex(), s.first);
        // Thumbnails are counted from 1 and files from 0, so the first thumbnail shows the file at
        // the first index.
        EXPECT_EQ(picture->Thumbnail(1).PictureName(), picture->Files()[std::size_t(s.first)]);
        EXPECT_EQ(picture->GetDlgItem(DialogPictureSelect::kPageBackId)->IsWindowEnabled() != FALSE, s.backEnabled);
        EXPECT_EQ(picture->GetDlgItem(DialogPictureSelect::kPageForwardId)->IsWindowEnabled() != FALSE,
                  s.forwardEnabled);
    }
    EXPECT_TRUE(screen.Failures().empty());
}

// Three of five pictures are chosen beforehand with a limit of three, so the choice is full when
// the dialog opens.
TEST_F(PictureAndListChoosers, CollectingStopsAtTheLimitWithABeep) {
    const auto paths = Pictures(Program(), u"Arrows", 5);
    CStringArray chosen;
    for (int i = 0; i < 3; ++i) chosen.Add(paths[std::size_t(i)]);
    OpenPictures(u"Arrows", chosen, 3);
    EXPECT_TRUE(picture->Thumbnail(1).IsChecked());
    EXPECT_FALSE(picture->Thumbnail(4).IsChecked());
    // Clears beeps from the opening, so that the next check sees only the one caused by the tap.
    app::TakeBeeps();

    // Frame ids run from kFirstFrameId, so adding 3 reaches the fourth thumbnail. The refused tap
    // must leave both the choice and the check mark as they were.
    Tap(*picture, DialogPictureSelect::kFirstFrameId + 3);
    EXPECT_EQ(app::TakeBeeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
    EXPECT_EQ(picture->Chosen().GetSize(), 3);
    EXPECT_FALSE(picture->Thumbnail(4).IsChecked());

    // A chosen picture's tap lets it go; then the fourth one is taken.
    Tap(*picture, DialogPictureSelect::kFirstFrameId);
    EXPECT_EQ(picture->Chosen().GetSize(), 2);
    EXPECT_FALSE(picture->Thumbnail(1).IsChecked());
    Tap(*picture, DialogPictureSelect::kFirstFrameId + 3);
    ASSERT_EQ(picture->Chosen().GetSize(), 3);
    // The new picture joins at the end: with the first one let go, the choice is the second, third
    // and fourth picture in that order.
    EXPECT_EQ(picture->Chosen()[2], paths[3]);
    // Neither of the last two taps went over the limit, so nothing beeped.
    EXPECT_TRUE(app::TakeBeeps().empty());
    CString counter;
    picture->GetDlgItemText(DialogPictureSelect::kCounterId, counter);
    EXPECT_EQ(counter, CString(u"Selected: 3 / 3"));
}

// The same category exists in both places. The three program pictures must not be mixed in, which
// is why two files are expected and not five.
TEST_F(PictureAndListChoosers, HardDiskCategoriesWinAndUnreadablePicturesShowEmpty) {
    Pictures(Program(), u"Signs", 3);
    Write(u"\\Hard Disk\\Graphics\\Signs\\only.bmp", SmallBmp());
    Write(u"\\Hard Disk\\Graphics\\Signs\\broken.wmf", "damaged");
    OpenPictures(u"Signs", {});
    EXPECT_TRUE(picture->CategoryOnHardDisk());
    // The metafiles first, then the bitmaps.
    ASSERT_EQ(picture->Files().size(), 2u);
    EXPECT_EQ(picture->Files()[0], CString(u"\\Hard Disk\\Graphics\\Signs\\broken.wmf"));
    // The damaged metafile keeps its place in the list but has no picture, while the valid bitmap
    // beside it has one.
    EXPECT_EQ(picture->Thumbnail(1).Picture(), nullptr);
    EXPECT_NE(picture->Thumbnail(2).Picture(), nullptr);
    // Two files fill two frames, and the third is hidden.
    EXPECT_FALSE(picture->GetDlgItem(DialogPictureSelect::kFirstFrameId + 2)->IsWindowVisible());
}

TEST_F(PictureAndListChoosers, CategoryListsKeepTheLanguagesFoldersAndLeaveOutShapes) {
    // The names cover the separate cases: a folder marked for the current language, one for
    // another language, a plain one, the excluded "Shapes", and one whose languages are given in
    // the ini file.
    for (const char16_t* name : {u"#English#Arrows", u"#German#Pfeile", u"Signs", u"Shapes", u"Hazard"})
        Folder(Program() + u"\\Graphics\\" + name);
    model->SetLanguage(u"English");
    Write(u"\\Applications\\Test\\doctype.ini", "[Hazard]\r\nLanguage=German,French\r\n");
    model->SetDocTypePath(u"\\Applications\\Test\\doctype.ini");

    OpenList(DialogTextList::kPictureCategories);
    // "#English#Arrows" appears without its language mark. Hazard is missing because its section
    // names German and French, while the model's language is English.
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"Arrows", u"Signs"}));
    list->DestroyWindow();

    // With names allowed, a category that would otherwise be listed, here Arrows, drops out.
    allowed.Add(u"Signs");
    OpenList(DialogTextList::kPictureCategories);
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"Signs"}));
    list->DestroyWindow();

    // The named languages are the filter, not the allowed names.
    allowed.RemoveAll();
    allowed.Add(u"Hazard");
    OpenList(DialogTextList::kPictureCategories);
    // Hazard is now listed although its section does not name English, unlike in the first list.
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"Hazard"}));
}

TEST_F(PictureAndListChoosers, GivenTextsAreListedAndPicked) {
    itemText = u"b^a^c";
    OpenList(DialogTextList::kGivenTexts);
    // The caret separates the texts, and they keep the order given instead of being sorted.
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"b", u"a", u"c"}));
    list->DestroyWindow();

    // A pick from an empty list does nothing.
    OpenList(DialogTextList::kCutCategories);
    EXPECT_TRUE(Shown().empty());
    Tap(*list, DialogTextList::kNextId);
    EXPECT_TRUE(list->Result().IsEmpty());
    // Next without a selection must also leave the dialog open.
    EXPECT_TRUE(list->GetSafeHwnd() && list->IsWindowVisible());
}

TEST_F(PictureAndListChoosers, SingleAndMultipleChoicesRunModally) {
    const auto paths = Pictures(Program(), u"Arrows", 4);
    // A single choice starts in the category of the picture chosen before.
    CString file = paths[0];
    int already = 0;
    // The script is attached before the call, because the modal dialog does not return until a
    // step ends it. In a single choice the tap on a picture is enough, with no Next after it.
    screen.Attach({steps::WaitMs(10), steps::TapOn(DialogPictureSelect::kFirstFrameId + 1)}, {}, false);
    EXPECT_EQ(res->GetPictureFilename(0, file, already, false, 0), 1);
    // The second frame gives the second picture, which shows that the chooser opened in the
    // category of the path passed in.
    EXPECT_EQ(file, paths[1]);
    EXPECT_EQ(res->GetLastPictureFolder(), CString(u"Arrows"));

    // The file dialog starts in the picture base directory and shows its
    // folders and pictures; a name without extension is a ".wmf".
    const CString base = res->GetPictureBaseDirectory();
    res->SetPictureBaseDirectory(Program() + u"\\Graphics");
    // The typed name is relative to the folder shown, and its missing extension is added, so
    // "Arrows\p02" leads to the third picture.
    const std::vector<display::ScriptStep> openArrows = {
        steps::WaitMs(10), steps::TextIs(CFileDialog::kFolderId, (Program() + u"\\Graphics").Str()),
        steps::TapOn(CFileDialog::kNameId), steps::Type(u"Arrows\\p02"), steps::TapOn(IDOK)};
    screen.Attach(openArrows, {}, false);
    EXPECT_EQ(res->GetPictureFilename(1, file, already, false, 0), 1);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(file, paths[2]);
    // A file that is not there is refused until the user cancels.
    screen.Attach({steps::WaitMs(10), steps::TapOn(CFileDialog::kNameId), steps::Type(u"missing"), steps::TapOn(IDOK),
                   steps::Is(CFileDialog::kListId, "visible", true), steps::TapOn(IDCANCEL)},
                  {}, false);
    EXPECT_EQ(res->GetPictureFilename(1, file, already, false, 0), 0);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // The earlier choice is gone too, because the name is emptied before the dialog opens.
    EXPECT_TRUE(file.IsEmpty());
    res->SetPictureBaseDirectory(base);

    // Without the thumbnails, or with a picture already chosen, nothing shows.
    already = 1;
    // The call returns at once, so no script is attached for it.
    EXPECT_EQ(res->GetPictureFilename(0, file, already, false, 0), 1);
    EXPECT_TRUE(file.IsEmpty());

    CStringArray files;
    // This picture counts as chosen from the start, and the tap on the first frame adds another.
    // The expected order shows that the earlier choice stays in front.
    files.Add(paths[3]);
    screen.Attach({steps::WaitMs(10), steps::TapOn(DialogPictureSelect::kFirstFrameId),
                   steps::TapOn(DialogPictureSelect::kNextId)},
                  {}, false);
    EXPECT_EQ(res->GetMultiplePictureFilenames(files, u"Arrows", true, 0, 0, 0, nullptr, 0, nullptr), 1);
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files[0], paths[3]);
    EXPECT_EQ(files[1], paths[0]);

    // Collecting without keep-choice: Cancel, Next (ends as 1) and Back.
    screen.Attach({steps::WaitMs(10), steps::TapOn(DialogPictureSelect::kFirstFrameId + 2), steps::TapOn(IDCANCEL)},
                  {}, false);
    // A tap on a picture before Cancel does not turn the result into OK.
    EXPECT_EQ(res->GetMultiplePictureFilenames(files, u"Arrows", false, 0, 0, 0, nullptr, 0, nullptr), IDCANCEL);
    screen.Attach({steps::WaitMs(10), steps::TapOn(DialogPictureSelect::kNextId)}, {}, false);
    EXPECT_EQ(res->GetMultiplePictureFilenames(files, u"Arrows", false, 0, 0, 0, nullptr, 0, nullptr), IDOK);
    screen.Attach({steps::WaitMs(10), steps::TapOn(DialogPictureSelect::kBackId)}, {}, false);
    // Back is neither of the results that are mapped to OK, so its number reaches the caller
    // unchanged.
    EXPECT_EQ(res->GetMultiplePictureFilenames(files, u"Arrows", false, 0, 0, 0, nullptr, 0, nullptr), 1007);
    EXPECT_TRUE(screen.Failures().empty());
}

}  // namespace
