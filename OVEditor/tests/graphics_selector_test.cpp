// The picture selector over a graphics folder of its own: entering and
// leaving "ISO Graphics" with the neighbour rule, paging up inside it, the
// language filter of the folder's "doctype.ini" in both flag states, and
// the imported pictures' category only on request.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/rb_support.h"
#include "oveditor/popup_graphics_selector.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace graphics_selector_test {

namespace fs = std::filesystem;

// A picture chooser as the picture panels make one.
class TestSelector : public PopupGraphicsSelector {
public:
    // The language filter is a callback that is passed only on request; with null no category is
    // filtered. The selector also gets the address of the caller's category string, which it reads
    // as the start and overwrites with each choice, so the string must outlive it.
    TestSelector(const CString& folder, CString* category, bool imported, bool languageFilter)
        : PopupGraphicsSelector(nullptr, folder, imported, 70, CString(u"*.bmp,*.png"),
                                &RBSupport::GraphicsThumbnailMaker, 70,
                                languageFilter ? &PopupGraphicsSelector::GraphicsCategoryLanguageDirFilter : nullptr,
                                category, nullptr, kTemplateId, false) {
        TieExtraCheckboxToLanguageFilter(languageFilter);
    }
    // The setup comes in two parts, and FinishOnInitDialog has to follow the base class's
    // OnInitDialog.
    BOOL OnInitDialog() override {
        PopupGraphicsSelector::OnInitDialog();
        FinishOnInitDialog();
        return TRUE;
    }
    // Fixed at false, as the tests choose categories and never a picture.
    bool SelectionMadeByUser() override { return false; }
};

std::vector<std::u16string> Strings(const CStringArray& array) {
    std::vector<std::u16string> out;
    for (const CString& s : array) out.push_back(s.Str());
    return out;
}

class GraphicsSelector : public oveditor_test::EditorTest {
protected:
    GraphicsSelector() {
        OpenMainWindow();
        // Fetched once the window is open and not owned here. The tests take the folder paths from
        // it and change its flags directly.
        settings = OrviaSettings();
    }
    // The window goes before its object, and both go while the main window, their parent, still
    // exists.
    ~GraphicsSelector() override {
        if (selector && selector->GetSafeHwnd()) selector->DestroyWindow();
        selector.reset();
    }

    // The settings hold device paths; this gives the place on the host's disk where the test can
    // really make the folder or file.
    fs::path Host(const CString& devicePath) const { return platform::ResolveDevicePath(app::ToUtf8(devicePath.View())); }
    // Missing parent folders are made too, and a folder that is already there is no error, so a
    // test can add categories in several calls.
    void Folders(const CString& root, std::initializer_list<const char*> names) {
        for (const char* name : names) fs::create_directories(Host(root) / name);
    }
    // The fixture's category string is both input and output: a test sets it to say where to start
    // and reads it to see what was chosen. Tests that open a second selector destroy the first
    // one's window beforehand.
    void Open(const CString& folder, bool imported = false, bool languageFilter = false) {
        selector = std::make_unique<TestSelector>(folder, &category, imported, languageFilter);
        selector->Create(PopupGraphicsSelector::kTemplateId, &*main);
        screen.RunUntilIdle();
    }
    std::vector<std::u16string> Shown() const { return Strings(selector->Categories()->Items()); }
    CString Selected() const { return selector->Categories()->SelectedString(); }
    // Runs to idle because an entry such as "ISO Graphics" or "-- Up" can change the folder and
    // refill the list, which must be done before the list is read.
    void Choose(const char16_t* entry) {
        selector->Categories()->SelectedString(CString(entry), true);
        screen.RunUntilIdle();
    }
    CString HeaderText(int id) const {
        CString text;
        selector->GetDlgItemText(id, text);
        return text;
    }

    OVSettings* settings = nullptr;
    CString category;
    // Declared after the category it points to, so it is destroyed first.
    std::unique_ptr<TestSelector> selector;
};

TEST_F(GraphicsSelector, IsoGraphicsIsEnteredAndLeftThroughItsEntries) {
    Folders(settings->GraphicsFolder, {"Arrows", "Hazard", "Signs"});
    Folders(settings->IsoGraphicsFolder, {"-- Up", "Fire", "Warning"});
    category = u"Arrows";
    Open(settings->GraphicsFolder);
    // "ISO Graphics" is sorted in among the other categories and not put at either end. Its
    // neighbours decide what is selected on leaving it.
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"Arrows", u"Hazard", u"ISO Graphics", u"Signs"}));
    EXPECT_EQ(Selected(), CString(u"Arrows"));
    EXPECT_EQ(HeaderText(PopupGraphicsSelector::kCategoriesHeaderId), CString(u"Category"));

    Choose(u"ISO Graphics");
    EXPECT_EQ(selector->CategoryFolder(), settings->IsoGraphicsFolder);
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"-- Up", u"Fire", u"Warning"}));
    // The first entry, "-- Up", is the way out, so entering selects the first real category behind
    // it.
    EXPECT_EQ(Selected(), CString(u"Fire"));
    EXPECT_EQ(category, CString(u"Fire"));
    EXPECT_EQ(HeaderText(PopupGraphicsSelector::kCategoriesHeaderId), CString(u"ISO Graphics"));
    EXPECT_EQ(HeaderText(PopupGraphicsSelector::kGridHeaderId), CString(u"Fire"));
    EXPECT_EQ(settings->LastGraphicsFolder, settings->IsoGraphicsFolder);

    // "ISO Graphics" does not head its page: the entry above it.
    Choose(u"-- Up");
    EXPECT_EQ(selector->CategoryFolder(), settings->GraphicsFolder);
    // In Arrows, Hazard, ISO Graphics, Signs the entry left is the third, so the one above it is
    // Hazard. The selection does not return to Arrows, where the test began.
    EXPECT_EQ(Selected(), CString(u"Hazard"));
    EXPECT_EQ(category, CString(u"Hazard"));
    EXPECT_EQ(settings->LastGraphicsFolder, settings->GraphicsFolder);
}

TEST_F(GraphicsSelector, OnATemplatesLabelThePromptsCategoryIsShownFirst) {
    Folders(settings->GraphicsFolder, {"Arrows", "Hazard", "Signs"});
    Folders(settings->IsoGraphicsFolder, {"-- Up", "Fire", "Warning"});
    VInterface& model = *main->Renderbase()->GetVInterface();
    VDrawObj* picture = model.CreateNewObject(115, CRect(100, 100, 900, 600), model.GetNextFreeObjectId(), 0);
    // The picture must be the selected object, since the chooser gets no object passed to it and
    // can find the prompt's category only through the selection.
    model.SetSelectByObject(picture);
    model.SetObjectUndefined(picture, true, u"Pick a sign", u"Signs");

    // Not a template's label: the last category used.
    category = u"Arrows";
    Open(settings->GraphicsFolder);
    EXPECT_EQ(Selected(), CString(u"Arrows"));
    selector->DestroyWindow();

    main->CurLabelIsFromTemplate(true);
    // Set again before each Open, because the selector writes its own choice into the string.
    category = u"Arrows";
    Open(settings->GraphicsFolder);
    EXPECT_EQ(Selected(), CString(u"Signs"));
    selector->DestroyWindow();

    // From inside "ISO Graphics" the chooser moves up to the graphics folder.
    category = u"Fire";
    Open(settings->IsoGraphicsFolder);
    EXPECT_EQ(selector->CategoryFolder(), settings->GraphicsFolder);
    // Signs is a category of the graphics folder, so the chooser has to change folder before it
    // can select it; "Fire" from the ISO folder is dropped.
    EXPECT_EQ(Selected(), CString(u"Signs"));
    selector->DestroyWindow();

    // A category that is not there changes nothing.
    model.SetObjectUndefined(picture, true, u"Pick a sign", u"Nowhere");
    category = u"Hazard";
    Open(settings->GraphicsFolder);
    EXPECT_EQ(Selected(), CString(u"Hazard"));
}

TEST_F(GraphicsSelector, LeavingIsoGraphicsAtThePageTopSelectsTheEntryBelow) {
    Folders(settings->IsoGraphicsFolder, {"-- Up", "Fire"});
    // Opened just to learn how many entries fit on a page; the folders that depend on it are made
    // afterwards.
    Open(settings->GraphicsFolder);
    const int perPage = selector->Categories()->ButtonCount();
    // With one entry to a page every entry would head its page, and the case could not be told
    // from the ordinary one.
    ASSERT_GT(perPage, 1);
    selector->DestroyWindow();
    // perPage categories sort before "ISO Graphics", so it heads page two.
    for (int i = 0; i < perPage; ++i) Folders(settings->GraphicsFolder, {("A" + std::to_string(10 + i)).c_str()});
    // If six fit on a page, A10 to A15 fill the first, "ISO Graphics" heads the second and Zone
    // follows it. Without Zone there would be no entry below to select.
    Folders(settings->GraphicsFolder, {"Zone"});
    Open(settings->GraphicsFolder);
    Choose(u"ISO Graphics");
    Choose(u"-- Up");
    EXPECT_EQ(Selected(), CString(u"Zone"));
}

TEST_F(GraphicsSelector, PagingUpOntoTheUpEntryStaysInside) {
    Folders(settings->GraphicsFolder, {"Arrows"});
    Folders(settings->IsoGraphicsFolder, {"-- Up", "Fire", "Warning"});
    category = u"Warning";
    Open(settings->IsoGraphicsFolder);
    ASSERT_EQ(Selected(), CString(u"Warning"));
    settings->ScrolledUp = true;  // what the list's scroll bar marks on paging up
    Choose(u"-- Up");
    // The mark is used up by this one choice, so the next "-- Up" leaves the folder again.
    EXPECT_FALSE(settings->ScrolledUp);
    EXPECT_EQ(selector->CategoryFolder(), settings->IsoGraphicsFolder);
    // The selection lands on the first real category, not on "-- Up" and not back on Warning.
    EXPECT_EQ(Selected(), CString(u"Fire"));
    EXPECT_EQ(category, CString(u"Fire"));
}

TEST_F(GraphicsSelector, TheLanguageFilterHidesCategoriesOfOtherLanguages) {
    Folders(settings->GraphicsFolder, {"Arrows", "Hazard", "Signs", "Symbols"});
    // One category for each rule: Hazard names only other languages and is hidden, Signs has
    // English after a comma and a space and is kept, Symbols has an empty entry and is kept, and
    // Arrows has no section and is kept.
    testsupport::WriteFile(Host(settings->GraphicsFolder) / "doctype.ini",
                           "[Hazard]\r\nLanguage=French,German\r\n[Signs]\r\nLanguage=German, English\r\n"
                           "[Symbols]\r\nLanguage=\r\n");
    const CString language = main->Renderbase()->GetVInterface()->GetLanguage();
    // The expected lists hold for English only, so another language stops the test here.
    ASSERT_EQ(language.CompareNoCase(u"English"), 0);
    const struct {
        bool filter;
        std::vector<std::u16string> shown;
    } cases[] = {
        {true, {u"Arrows", u"Signs", u"Symbols"}},
        {false, {u"Arrows", u"Hazard", u"Signs", u"Symbols"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        settings->LanguageFilter = c.filter;
        Open(settings->GraphicsFolder, false, true);
        EXPECT_EQ(Shown(), c.shown);
        // Categories with a language make the "Show all languages" box appear.
        CWnd* box = selector->GetDlgItem(PopupGraphicsSelector::kExtraCheckboxId);
        ASSERT_NE(box, nullptr);
        // The box has to be there in both flag states, not only while something is hidden.
        EXPECT_TRUE(box->IsWindowVisible());
        EXPECT_EQ(HeaderText(PopupGraphicsSelector::kExtraCheckboxId), CString(u"Show all languages"));
        selector->DestroyWindow();
    }

    // Without the filter every folder is a category and the box stays hidden.
    Open(settings->GraphicsFolder);
    EXPECT_EQ(Shown().size(), 4u);
    EXPECT_FALSE(selector->GetDlgItem(PopupGraphicsSelector::kExtraCheckboxId)->IsWindowVisible());
}

TEST_F(GraphicsSelector, ImportedPicturesAreACategoryOnlyOnRequest) {
    Folders(settings->GraphicsFolder, {"Arrows"});
    Folders(settings->IsoGraphicsFolder, {"-- Up", "Fire"});
    // The folder exists in every case, so its absence from a list comes from the request or the
    // place and not from a missing folder.
    fs::create_directories(Host(settings->ImportedGraphicsFolder));
    const struct {
        bool imported;
        bool iso;
        std::vector<std::u16string> shown;
    } cases[] = {
        {true, false, {u"Arrows", u"Imported Graphics", u"ISO Graphics"}},
        {false, false, {u"Arrows", u"ISO Graphics"}},
        {true, true, {u"-- Up", u"Fire"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.imported) + " " + std::to_string(c.iso));
        // The starting category has to belong to the folder that is opened.
        category = c.iso ? u"Fire" : u"Arrows";
        Open(c.iso ? settings->IsoGraphicsFolder : settings->GraphicsFolder, c.imported);
        // Sorting ignores case: "Imported" comes before "ISO" because m comes before s, while by
        // plain character codes the capital S would come first. Inside the ISO folder the imported
        // pictures are left out even when asked for.
        EXPECT_EQ(Shown(), c.shown);
        selector->DestroyWindow();
    }
}

}  // namespace graphics_selector_test
