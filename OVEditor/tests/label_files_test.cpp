// Label files by category in a device root of their own, with and without
// a USB drive: typed names, saving over labels, failed saves, deleting with
// emptied categories, and new categories.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/label_files.h"
#include "platform/device_root.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const char16_t* text) { return app::ToUtf8(std::u16string_view(text)); }

// Every file and folder under the device root, as relative paths.
std::vector<std::string> Tree(const fs::path& root) {
    // Folders are listed as well as files, so a stray empty folder shows up too. Sorting is needed
    // because the order of directory iteration is unspecified and two listings are compared.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(LabelFileNames, TypedNamesAreCutAndCheckedBeforeTheyBecomePaths) {
    // A label name is cut at its last dot and a category name at its first, but a dot in first
    // place does not count. So v1.2.lbl gives the label v1.2 and the category v1, while .hidden
    // stays whole. For two dots the label rule leaves a single dot, and both forms are refused.
    const struct {
        const char16_t* typed;
        const char16_t* label;     // the label name it gives
        const char16_t* category;  // the category name it gives
        bool labelAllowed;
        bool categoryAllowed;
    } cases[] = {
        {u"Sample", u"Sample", u"Sample", true, true},
        {u"Sample.old", u"Sample", u"Sample", true, true},
        {u"Signs.new", u"Signs", u"Signs", true, true},
        {u"v1.2.lbl", u"v1.2", u"v1", true, true},
        {u".hidden", u".hidden", u".hidden", true, true},
        {u"..", u".", u"..", false, false},
        {u"..\\x", u".", u"..\\x", false, false},
        {u"../x", u".", u"../x", false, false},
        {u"a\\b", u"a\\b", u"a\\b", false, false},
        {u"Tags/Sample", u"Tags/Sample", u"Tags/Sample", false, false},
        {u"what?", u"what?", u"what?", false, false},
        {u"a:b", u"a:b", u"a:b", false, false},
        {u"star*", u"star*", u"star*", false, false},
        {u"<in>", u"<in>", u"<in>", false, false},
        {u"pipe|", u"pipe|", u"pipe|", false, false},
        {u"say \"hi\"", u"say \"hi\"", u"say \"hi\"", false, false},
        {u"tab\there", u"tab\there", u"tab\there", false, false},
        {u"", u"", u"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        const CString label = LabelFiles::LabelNameOf(CString(c.typed));
        const CString category = LabelFiles::CategoryNameOf(CString(c.typed));
        EXPECT_EQ(label, CString(c.label));
        EXPECT_EQ(category, CString(c.category));
        // The check is made on the cut name, the one that would become part of a path. Separators,
        // wildcards, a tab and an empty name are all refused.
        EXPECT_EQ(LabelFiles::NameIsAllowed(label), c.labelAllowed);
        EXPECT_EQ(LabelFiles::NameIsAllowed(category), c.categoryAllowed);
    }
    // The folder ends in a backslash here and the path must not get a second one. The storage
    // tests pass the folder without it.
    EXPECT_EQ(LabelFiles::LabelPath(CString(u"\\Store\\SavedFiles\\Tags\\"), CString(u"Sample")),
              CString(u"\\Store\\SavedFiles\\Tags\\Sample.lbl"));
}

class LabelFilesOnStorage : public oveditor_test::EditorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The mere presence of this folder stands for a plugged-in drive, so the parameter decides
        // whether the test has one.
        if (GetParam()) fs::create_directories(root / "Hard Disk");
        settings = OrviaSettings();
    }
    VInterface& Model() { return *OpenMainWindow().Renderbase()->GetVInterface(); }
    // The relative part is appended as it is, without a separator, so it must not begin with a
    // backslash.
    CString Saved(const char16_t* relative) const { return settings->SavedFilesFolder + relative; }
    fs::path Host(const CString& devicePath) const { return platform::ResolveDevicePath(app::ToUtf8(devicePath.View())); }

    OVSettings* settings = nullptr;
};

TEST_P(LabelFilesOnStorage, StandardFoldersOnlyWhereTheStorageIsThere) {
    // The folder is passed with a trailing backslash here and without one in other tests; both
    // forms must work.
    LabelFiles::CreateLabelDirsIfNeeded(Saved(u"Tags\\"));
    EXPECT_TRUE(fs::is_directory(Host(settings->MyLabelsFolder)));
    EXPECT_TRUE(fs::is_directory(Host(Saved(u"Tags"))));
    EXPECT_EQ(LabelFiles::ExternalStorageExists(), GetParam());
    EXPECT_EQ(fs::is_directory(Host(settings->ExternalMyLabelsFolder)), GetParam());
    // Without a drive its root folder must not be created either, since from then on the storage
    // would seem to be there.
    EXPECT_EQ(fs::exists(root / "Hard Disk"), GetParam());
}

TEST_P(LabelFilesOnStorage, ASavedLabelReopensAsItWasAndItsOldThumbnailGoes) {
    const CString savedFiles = GetParam() ? settings->ExternalSavedFilesFolder : settings->SavedFilesFolder;
    LabelFiles::CreateLabelDirsIfNeeded(savedFiles + u"Tags");
    const CString path = LabelFiles::LabelPath(savedFiles + u"Tags", LabelFiles::LabelNameOf(CString(u"Sample.old")));
    // This thumbnail belongs to an earlier label of the same name. Saving has to remove it, or it
    // would show a picture that no longer matches the label.
    testsupport::WriteFile(Host(savedFiles + u"Tags\\Sample.bmp"), "old thumbnail");

    VInterface& model = Model();
    model.CreateNewObject(101, CRect(100, 100, 900, 400), model.GetNextFreeObjectId(), 0);
    model.CreateNewObject(101, CRect(200, 500, 700, 800), model.GetNextFreeObjectId(), 0);
    // The flag is set by hand so that the check after the save shows that saving cleared it.
    model.SetModifiedFlag(1);
    ASSERT_TRUE(LabelFiles::SaveCurrentLabel(model, path));
    EXPECT_TRUE(fs::exists(Host(savedFiles + u"Tags\\Sample.lbl")));
    EXPECT_FALSE(fs::exists(Host(savedFiles + u"Tags\\Sample.bmp")));
    EXPECT_FALSE(model.IsDocumentModified());

    const std::string saved = testsupport::ReadFile(Host(path));
    // The model is emptied before loading, so the two objects counted next must have come from the
    // file.
    model.DeleteAllLabelObjects();
    model.CreateLabel(path, 1, 0, 0, 0, 0);
    EXPECT_EQ(model.GetLabelObjectCount(), 2);
    const CString again = savedFiles + u"Tags\\Again.lbl";
    ASSERT_TRUE(LabelFiles::SaveCurrentLabel(model, again));
    // Saving the reopened label gives the same bytes under another name. Nothing was lost in
    // loading, and the file's content does not depend on its name.
    EXPECT_EQ(testsupport::ReadFile(Host(again)), saved);
}

TEST_P(LabelFilesOnStorage, AFailedSaveKeepsTheOldLabelAndLeavesNothingNew) {
    LabelFiles::CreateLabelDirsIfNeeded(Saved(u"Tags"));
    VInterface& model = Model();
    model.CreateNewObject(101, CRect(100, 100, 900, 400), model.GetNextFreeObjectId(), 0);
    const CString path = Saved(u"Tags\\Sample.lbl");
    ASSERT_TRUE(LabelFiles::SaveCurrentLabel(model, path));
    // The first save gives a valid file to compare with after the failed one.
    const std::string old = testsupport::ReadFile(Host(path));
    testsupport::WriteFile(Host(Saved(u"Tags\\Sample.bmp")), "thumbnail");

    // The label model's temporary file cannot be made: a folder holds its name.
    model.CreateNewObject(101, CRect(100, 500, 900, 700), model.GetNextFreeObjectId(), 0);
    // The folder at the temporary name contains another folder, so it can be neither opened as a
    // file nor removed by a plain delete.
    fs::create_directories(Host(path + u".tmp") / "blocked");
    EXPECT_FALSE(LabelFiles::SaveCurrentLabel(model, path));
    EXPECT_EQ(testsupport::ReadFile(Host(path)), old);
    // The thumbnail still matches the old label, so a failed save must leave it alone; it goes
    // only when a save succeeds.
    EXPECT_EQ(testsupport::ReadFile(Host(Saved(u"Tags\\Sample.bmp"))), "thumbnail");

    // A new name in a folder that cannot be written leaves no file.
    const CString fresh = Saved(u"Tags\\Fresh.lbl");
    fs::create_directories(Host(fresh + u".tmp") / "blocked");
    EXPECT_FALSE(LabelFiles::SaveCurrentLabel(model, fresh));
    EXPECT_FALSE(fs::exists(Host(fresh)));
    // The category still holds Sample.lbl from the first save, so it is not removed.
    EXPECT_TRUE(LabelFiles::RemoveCategoryIfEmpty(settings->SavedFilesFolder, CString(u"Tags")) == false);
}

TEST_P(LabelFilesOnStorage, DeletingTheLastLabelRemovesItsCategoryButNotMyLabels) {
    LabelFiles::CreateLabelDirsIfNeeded(Saved(u"Tags"));
    // Both folders go through the same steps and end up empty. The difference is the name: Tags is
    // removed, My Labels is kept.
    for (const char16_t* category : {u"Tags", u"My Labels"}) {
        SCOPED_TRACE(Utf8(category));
        const CString folder = Saved(category);
        const CString label = folder + u"\\Only.lbl";
        testsupport::WriteFile(Host(label), "label");
        testsupport::WriteFile(Host(folder + u"\\Only.bmp"), "thumbnail");
        fs::permissions(Host(label), fs::perms::owner_read);  // read-only labels are deleted too
        LabelFiles::DeleteLabel(label);
        EXPECT_FALSE(fs::exists(Host(label)));
        // The thumbnail has to go with its label, otherwise the folder would not be empty and the
        // category would stay.
        EXPECT_FALSE(fs::exists(Host(folder + u"\\Only.bmp")));
        const bool myLabels = CString(category) == settings->MyLabelsName;
        // The return value tells whether the folder was removed, so it is false for My Labels even
        // though that folder is empty.
        EXPECT_EQ(LabelFiles::RemoveCategoryIfEmpty(settings->SavedFilesFolder, CString(category)), !myLabels);
        EXPECT_EQ(fs::exists(Host(folder)), myLabels);
    }
    // A category that still holds a label stays.
    testsupport::WriteFile(Host(Saved(u"Signs\\One.lbl")), "label");
    EXPECT_FALSE(LabelFiles::RemoveCategoryIfEmpty(settings->SavedFilesFolder, CString(u"Signs")));
    EXPECT_TRUE(fs::exists(Host(Saved(u"Signs"))));
}

TEST_P(LabelFilesOnStorage, NewCategoriesAndBadNamesCreateNothingOutside) {
    // The standard folders are made before the listing is taken, so any later difference must come
    // from CreateCategory.
    LabelFiles::CreateLabelDirsIfNeeded(CString());
    const std::vector<std::string> before = Tree(root.path());
    CString created;
    for (const char16_t* bad : {u"..", u"..\\Escape", u"../Escape", u"a\\b", u"what?", u""}) {
        SCOPED_TRACE(Utf8(bad));
        EXPECT_EQ(LabelFiles::CreateCategory(settings->SavedFilesFolder, CString(bad), created),
                  LabelFiles::CategoryResult::kNameRefused);
    }
    // Comparing the whole tree also catches a folder made outside the saved files, which names
    // with two dots could otherwise reach.
    EXPECT_EQ(Tree(root.path()), before);
    // A refused name leaves the output string untouched, still empty.
    EXPECT_TRUE(created.IsEmpty());

    EXPECT_EQ(LabelFiles::CreateCategory(settings->SavedFilesFolder, CString(u"Signs.new"), created),
              LabelFiles::CategoryResult::kCreated);
    // The caller gets the cut name back, which is the name of the folder on disk and not the text
    // that was typed.
    EXPECT_EQ(created, CString(u"Signs"));
    EXPECT_TRUE(fs::is_directory(Host(Saved(u"Signs"))));
    EXPECT_FALSE(fs::exists(Host(Saved(u"Signs.new"))));
    // Signs.new was cut to Signs above, so asking for Signs now meets the folder that call made.
    EXPECT_EQ(LabelFiles::CreateCategory(settings->SavedFilesFolder, CString(u"Signs"), created),
              LabelFiles::CategoryResult::kExists);
}

// Each storage test runs twice, first without the drive and then with it. The lambda gives the two
// runs readable suffixes, which may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(UsbDrive, LabelFilesOnStorage, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithUsbDrive" : "InternalOnly"; });

}  // namespace
