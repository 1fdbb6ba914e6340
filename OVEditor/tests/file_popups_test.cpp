// The file popups on the headless screen in a device root of their own,
// with and without a USB drive: saving over a label with Replace, No and
// Cancel, read-only labels, deleting a category's last label, the demo
// labels, every button inside its popup, and a name typed in Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostlayer/ce_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/file_popups.h"
#include "oveditor/label_files.h"
#include "oveditor/ov_ch_dict.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "platform/device_root.h"
#include "platform/gdi/picture.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::Type;
using display::steps::WaitMs;

// Drives the save, open, delete and demo popups against real folders below the test's device root
// and checks both the screen and the files left behind. SetUp prepares the drive folder, the main
// window, one label object and a category, in that order, and each test then builds its popup on
// that state. Modal popups get their taps from a script attached before DoModal; the others are
// created without a modal loop and stepped with RunUntilIdle. The parameter runs each test of this
// fixture with and without the USB drive's folder. A second fixture repeats the save with pinyin
// input switched on.
class FilePopups : public oveditor_test::EditorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The drive's folder is made before the main window opens, so the editor starts with the
        // drive already in place.
        if (GetParam()) fs::create_directories(root / "Hard Disk");
        OpenMainWindow();
        // Both pointers are borrowed and are taken only once the main window is open, since the
        // model is reached through it.
        settings = OrviaSettings();
        model = main->Renderbase()->GetVInterface();
        model->CreateNewObject(101, CRect(100, 100, 900, 400), model->GetNextFreeObjectId(), 0);
        fs::create_directories(Host(settings->SavedFilesFolder) / "Tags");
        settings->LastLabelCategory = u"Tags";
    }
    // Turns a path as the device writes it into one the host's file system can open, so tests can
    // check with std::filesystem what the popups did.
    fs::path Host(const CString& devicePath) const { return platform::ResolveDevicePath(app::ToUtf8(devicePath.View())); }
    fs::path Tags() const { return Host(settings->SavedFilesFolder) / "Tags"; }
    // Runs the popup with the script; its result.
    INT_PTR Run(CDialog& popup, std::vector<display::ScriptStep> steps) {
        // The steps are taken by value, so the short wait can be put in front without changing the
        // caller's list.
        steps.insert(steps.begin(), WaitMs(10));
        // The script has to be attached first, because DoModal does not return until the popup
        // closes and only the script can close it.
        screen.Attach(steps, {}, false);
        const INT_PTR result = popup.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        return result;
    }

    OVSettings* settings = nullptr;
    VInterface* model = nullptr;
};

TEST_P(FilePopups, DeletingACategorysLastLabelRemovesItButNotMyLabels) {
    // The two categories differ in one result: the emptied Tags folder must go, while My Labels
    // must stay although it is empty too.
    for (const char16_t* category : {u"Tags", u"My Labels"}) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(category)));
        const fs::path folder = Host(settings->SavedFilesFolder) / app::ToUtf8(std::u16string_view(category));
        testsupport::WriteFile(folder / "Only.lbl", "label");
        testsupport::WriteFile(folder / "Only.bmp", "thumbnail");
        // Starting from the category about to be emptied shows that the setting really moves: for
        // Tags it must change to My Labels, and for My Labels it must stay.
        settings->LastLabelCategory = category;
        PopupDeleteFile popup(&*main);
        std::vector<CString> deleted;
        // The handler is a plain function with a user pointer, so the lambda captures nothing and
        // reaches the list through that pointer.
        popup.DeleteHandler([](const CString& path, void* user) { static_cast<std::vector<CString>*>(user)->push_back(path); },
                            &deleted);
        // Created without DoModal, so the test keeps control and can call the selection handler
        // itself.
        popup.Create(PopupFileBase::kTemplateId, &*main);
        screen.RunUntilIdle();
        popup.Categories()->SelectedString(CString(category), true);
        screen.RunUntilIdle();
        ASSERT_EQ(popup.Categories()->SelectedString(), CString(category));
        ASSERT_EQ(popup.Grid()->ButtonCount() > 0, true);
        // The script is attached before the handler runs because the handler asks its question in
        // a dialog that waits for an answer.
        screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Delete File"), TapOn(IDYES)}, {}, false);
        PopupGraphicsSelector::GraphicsSelectionHandler(0, &popup);
        screen.RunUntilIdle();
        // The handler hears of one deletion although two files go, the label and its thumbnail.
        EXPECT_EQ(deleted.size(), 1u);
        EXPECT_FALSE(fs::exists(folder / "Only.lbl"));
        EXPECT_FALSE(fs::exists(folder / "Only.bmp"));
        const bool myLabels = CString(category) == settings->MyLabelsName;
        EXPECT_EQ(fs::exists(folder), myLabels);
        EXPECT_EQ(settings->LastLabelCategory, settings->MyLabelsName);
        popup.DestroyWindow();
    }
}

TEST_P(FilePopups, SavingOverALabelAsksAndOnlyReplaceReplaces) {
    const struct {
        const char* name;
        // After No or Cancel a second tap on Cancel is needed: the first answer closes only the
        // question, and the save popup stays open behind it.
        std::vector<display::ScriptStep> answer;  // in the "File Exists" question, or to the refusal
        bool readOnly;
        // Decides both the popup's result and whether the file's content may change.
        bool replaced;
    } cases[] = {
        {"Replace", {TextIs(OVErrorMsgDlg::kTitleId, u"File Exists"), TapOn(OVErrorMsgDlg::kYesId)}, false, true},
        {"No", {TextIs(OVErrorMsgDlg::kTitleId, u"File Exists"), TapOn(OVErrorMsgDlg::kNoId), TapOn(IDCANCEL)},
         false, false},
        {"Cancel", {TextIs(OVErrorMsgDlg::kTitleId, u"File Exists"), TapOn(IDCANCEL), TapOn(IDCANCEL)}, false,
         false},
        // A read-only label is refused without a question.
        {"read-only", {Is(OVErrorMsgDlg::kYesId, "visible", false), TapOn(IDOK), TapOn(IDCANCEL)}, true, false},
    };
    // The label saved once where the popup saves it.
    PopupSaveFile first(&*main);
    // No label has this name yet, so OK saves without a question. The path it reports is the one
    // each case below writes over.
    ASSERT_EQ(Run(first, {Type(u"Boiler"), TapOn(IDOK)}), IDOK);
    const fs::path label = Host(first.SavedFileFullPath());
    ASSERT_TRUE(fs::exists(label));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A known content is put back for each case, so anything other than "old" afterwards means
        // the popup wrote the file.
        testsupport::WriteFile(label, "old");
        if (c.readOnly) fs::permissions(label, fs::perms::owner_read);
        PopupSaveFile popup(&*main);
        std::vector<display::ScriptStep> steps{Type(u"Boiler"), TextIs(PopupFileBase::kFileNameId, u"Boiler"),
                                               TapOn(IDOK)};
        steps.insert(steps.end(), c.answer.begin(), c.answer.end());
        EXPECT_EQ(Run(popup, steps), c.replaced ? IDOK : IDCANCEL);
        // Steps left over would mean that a dialog expected by the case never came or that the
        // popup closed too early.
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(testsupport::ReadFile(label) != "old", c.replaced);
        // Write permission is given back so that the file can be written or removed again after
        // the read-only case.
        fs::permissions(label, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_P(FilePopups, TheDemoPopupNeverOffersTheUsbDrive) {
    fs::create_directories(Host(settings->DemoLabelsFolder) / "Demo Labels");
    fs::create_directories(Host(settings->DemoLabelsFolder) / "Pipes");
    PopupOpenDemoFile demo(&*main);
    demo.Create(PopupFileBase::kTemplateId, &*main);
    screen.RunUntilIdle();
    // This must hold in both parameter runs, so the button stays disabled even when the drive's
    // folder exists.
    EXPECT_FALSE(demo.GetDlgItem(PopupFileBase::kExternalId)->IsWindowEnabled());
    EXPECT_EQ(demo.CategoryFolder(), settings->DemoLabelsFolder);
    // The two categories are the folders made above, Demo Labels and Pipes.
    EXPECT_EQ(demo.Categories()->Items().GetSize(), 2);
    EXPECT_FALSE(demo.GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_FALSE(demo.GetDlgItem(PopupFileBase::kFileNameId)->IsWindowVisible());
    demo.DestroyWindow();
}

// OK, Cancel and the storage buttons take their own size whatever the
// template says; every button shown still lies whole inside its popup.
TEST_P(FilePopups, EveryButtonLiesInsideItsPopup) {
    PopupSaveFile save(&*main);
    PopupOpenFile open(false, &*main);
    PopupDeleteFile remove(&*main);
    PopupGraphicsSelector graphics(&*main, settings->SavedFilesFolder, false, 88, u"*.png",
                                   &RBSupport::GraphicsThumbnailMaker, 88, nullptr, nullptr, nullptr,
                                   PopupGraphicsSelector::kTemplateId, false);
    const struct {
        const char* name;
        // A reference to the common base lets one loop treat the four popups alike; the objects
        // themselves live in the variables above.
        PopupGraphicsSelector& popup;
        UINT templateId;
    } cases[] = {
        {"save", save, PopupFileBase::kTemplateId},
        {"open", open, PopupFileBase::kTemplateId},
        {"delete", remove, PopupFileBase::kTemplateId},
        {"select graphic", graphics, PopupGraphicsSelector::kTemplateId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.popup.Create(c.templateId, &*main));
        screen.RunUntilIdle();
        CRect inside;
        c.popup.GetClientRect(&inside);
        // GetWindowRect below reports screen coordinates, so the client area is moved into them
        // before the two are compared.
        c.popup.ClientToScreen(&inside);
        std::vector<CRect> shown;
        for (const int id : {IDOK, IDCANCEL, PopupFileBase::kInternalId, PopupFileBase::kExternalId,
                             PopupFileBase::kNewCategoryId, PopupFileBase::kFileNameId,
                             PopupGraphicsSelector::kExtraButtonId}) {
            // The list covers controls of both templates, so one that a popup lacks or hides is
            // skipped and does not fail.
            CWnd* button = c.popup.GetDlgItem(id);
            if (!button || !button->IsWindowVisible()) continue;
            SCOPED_TRACE(id);
            CRect r;
            button->GetWindowRect(&r);
            CRect both;
            both.IntersectRect(&r, &inside);
            // The intersection equals the button's own rectangle only when no part sticks out.
            // With an inner right edge at 480, a button from 470 to 500 would be cut to 470 to 480
            // and differ.
            EXPECT_EQ(both, r);
            // Nor does one cover another.
            for (const CRect& other : shown) EXPECT_FALSE(both.IntersectRect(&r, &other));
            // Added only after the comparison, so a button is not tested against itself and each
            // pair is tested once.
            shown.push_back(r);
        }
        // Without this, a popup that showed none of the listed controls would pass.
        EXPECT_FALSE(shown.empty());
        c.popup.DestroyWindow();
    }
}

// A label opened from a file is offered under its own name, and saving it
// asks before it replaces the file; a name typed takes the offered one's
// place; a label never saved starts unnamed.
TEST_P(FilePopups, SaveOffersAnOpenedLabelsName) {
    const CString opened = LabelFiles::LabelPath(settings->SavedFilesFolder + u"Tags", u"Boiler Room");
    ASSERT_EQ(model->SaveToFile(opened, CString(), 0), 1);
    // An empty path starts a new label, so the name just saved must not be offered in the first
    // case.
    ASSERT_TRUE(model->CreateLabel(CString(), 1, 0, 0, 0, 1));
    {
        SCOPED_TRACE("a new label");
        PopupSaveFile popup(&*main);
        EXPECT_EQ(Run(popup, {TextIs(PopupFileBase::kFileNameId, u""), TapOn(IDCANCEL)}), IDCANCEL);
    }
    ASSERT_TRUE(model->CreateLabel(opened, 1, 0, 0, 0, 1));
    {
        SCOPED_TRACE("the opened label");
        PopupSaveFile popup(&*main);
        EXPECT_EQ(Run(popup, {TextIs(PopupFileBase::kFileNameId, u"Boiler Room"), TapOn(IDOK), WaitMs(10),
                              TextIs(OVErrorMsgDlg::kTitleId, u"File Exists"), TapOn(IDYES)}),
                  IDOK);
        // The 16 characters are the backslash, the 11 of the name and the 4 of the extension.
        // Including the backslash proves that nothing stands before the name.
        EXPECT_EQ(popup.SavedFileFullPath().Right(16), CString(u"\\Boiler Room.lbl"));
    }
    {
        SCOPED_TRACE("another name typed over the offered one");
        PopupSaveFile popup(&*main);
        // The script answers no question here, as no file called Level 2 exists yet.
        EXPECT_EQ(Run(popup, {Type(u"Level 2"), TextIs(PopupFileBase::kFileNameId, u"Level 2"), TapOn(IDOK)}), IDOK);
        EXPECT_EQ(popup.SavedFileFullPath().Right(12), CString(u"\\Level 2.lbl"));
    }
}

// The name box follows the typing: with a name longer than the box, the
// last letter typed changes what the screen shows.
TEST_P(FilePopups, TheNameBoxShowsTheEndOfALongName) {
    // Builds a step that saves the screen as a picture in the device root, where the test reads it
    // back.
    const auto shot = [&](const char* name) {
        display::ScriptStep step;
        step.kind = display::ScriptStep::Kind::Shot;
        step.file = (root / name).string();
        return step;
    };
    PopupSaveFile popup(&*main);
    // The text check proves that the box keeps the whole name; only the two pictures tell which
    // part of it is visible.
    EXPECT_EQ(Run(popup, {Type(u"Boiler room level two east wing valve tags"),
                          TextIs(PopupFileBase::kFileNameId, u"Boiler room level two east wing valve tags"),
                          shot("before.png"), Type(u"X"), shot("after.png"), TapOn(IDCANCEL)}),
              IDCANCEL);
    const auto pixels = [&](const char* name) {
        std::vector<COLORREF> all;
        const auto picture = platform::gdi::LoadPicture(root / name);
        if (!picture) return all;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) all.push_back(picture->PixelAt(x, y));
        return all;
    };
    const std::vector<COLORREF> before = pixels("before.png");
    // An unreadable picture gives an empty list, so the first one must have pixels before it can
    // serve for comparison.
    ASSERT_FALSE(before.empty());
    EXPECT_NE(pixels("after.png"), before) << "the X typed at the end shows";
}

// Open File shows only labels it can open: a file whose name is not UTF-8
// or holds "\\" or ":" gets no thumbnail; the one it shows opens when
// tapped.
TEST_P(FilePopups, OpenFileShowsOnlyLabelsThatOpen) {
    const CString shelf = settings->SavedFilesFolder + u"\\Tags\\Shelf.lbl";
    ASSERT_NE(model->SaveToFile(shelf), 0);
    // The three are copies of a good label, so only their names can keep them out. The byte 0xFF
    // never occurs in UTF-8, and a backslash or colon, which the host allows in a file name, has a
    // meaning of its own in a device path.
    for (const char* odd : {"Bad\xff.lbl", "Back\\slash.lbl", "Co:lon.lbl"})
        fs::copy_file(Tags() / "Shelf.lbl", Tags() / odd);
    PopupOpenFile popup(false, &*main);
    popup.Create(PopupFileBase::kTemplateId, &*main);
    screen.RunUntilIdle();
    popup.Categories()->SelectedString(CString(u"Tags"), true);
    screen.RunUntilIdle();
    ASSERT_EQ(popup.Categories()->SelectedString(), CString(u"Tags"));
    std::vector<OVThreeStateRadioButton*> shown;
    for (int i = 0; i < popup.Grid()->ButtonCount(); ++i)
        if (popup.Grid()->Button(i)->IsWindowVisible()) shown.push_back(popup.Grid()->Button(i));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Text(), CString(u"Shelf"));
    // A tap is a press and a release at the same point just inside the button, sent straight to
    // it.
    shown[0]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    shown[0]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    screen.RunUntilIdle();
    const std::vector<std::string> opened = main->CallsOf("OpenLabel ");
    ASSERT_EQ(opened.size(), 1u);
    // The recorded call is the word OpenLabel, a space and the device path. Comparing host paths
    // keeps differences in how the path is written out of the result.
    EXPECT_EQ(Host(app::FromUtf8(opened[0].substr(std::string("OpenLabel ").size()))), Tags() / "Shelf.lbl");
    // Opening a label may already have closed the popup, so it is destroyed only if its window
    // still exists.
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(UsbDrive, FilePopups, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithUsbDrive" : "InternalOnly"; });

// With pinyin switched on in the editor, a name typed in the save popup is
// composed by the popup's own pinyin window and names the saved file.
class FilePopupsWithPinyin : public oveditor_test::EditorTest {
protected:
    void SetUp() override {
        // The settings, the language list and the dictionary file are all written before the main
        // window opens, so they are there when the editor starts.
        testsupport::WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\n");
        testsupport::WriteFile(root / "Windows/languages.ini",
                               "[English]\r\nPrefix=EN_\r\nDefaultFont=Arial\r\n"
                               "[SimChinese]\r\nPrefix=SC_\r\nDefaultFont=WenQuanYi Micro Hei\r\n");
        // The dictionary tables outlive a single test, so those of an earlier one are dropped
        // before this test's small dictionary is used.
        OVCHDict::ClearTables();
        // The syllable ni has two candidates, 20320 and 20321. The first is U+4F60, so typing
        // "ni1" picks that character.
        testsupport::WriteFile(root / "Windows/CHDICT/SGLCHAR/n.txt", "ni[20320 20321]\r\n");
        OpenMainWindow();
        VInterface* model = main->Renderbase()->GetVInterface();
        model->CreateNewObject(101, CRect(100, 100, 900, 400), model->GetNextFreeObjectId(), 0);
    }
    void TearDown() override {
        // Cleared again so that later tests do not find this two-character dictionary.
        OVCHDict::ClearTables();
        EditorTest::TearDown();
    }
};

TEST_F(FilePopupsWithPinyin, AChineseNameTypedInSaveNamesTheSavedFile) {
    // Pinyin is switched on in the main window before the popup exists, and the popup has to take
    // that state over.
    main->ToggleIME();
    ASSERT_TRUE(main->IMEActive());
    PopupSaveFile popup(&*main);
    // The name box must hold the composed character alone, with neither the letters nor the digit
    // that chose it.
    screen.Attach({WaitMs(10), Type(u"ni1"), TextIs(PopupFileBase::kFileNameId, u"\u4F60"), TapOn(IDOK)}, {}, false);
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    const fs::path saved = platform::ResolveDevicePath(app::ToUtf8(OrviaSettings()->SavedFilesFolder.View())) /
                           "My Labels" / fs::path(u8"\u4F60.lbl");
    EXPECT_TRUE(fs::exists(saved)) << saved;
    // The last five UTF-16 units are the one character and the extension.
    EXPECT_EQ(popup.SavedFileFullPath().Right(5), CString(u"\u4F60.lbl"));
    // Nothing reached the label while the popup had the keys.
    EXPECT_EQ(main->Renderbase()->GetVInterface()->GetLabelObjectCount(), 1);
}

}  // namespace
