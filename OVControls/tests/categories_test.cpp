// The categories list over real folders of a device root: its root folder
// and patterns, the category folders it finds, the files it hands to the
// picture grid, and indexes outside its names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cimage.h"
#include "ovcontrols/ov_category_list.h"
#include "testsupport/files.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace {

using ovcontrols_test::ControlsTest;

std::vector<std::u16string> Strings(const CStringArray& array) {
    std::vector<std::u16string> out;
    for (const CString& s : array) out.push_back(s.Str());
    return out;
}

class Categories : public ControlsTest {
protected:
    Categories() {
        // Pictures under \Windows\Graphics: two categories and a stray file.
        const auto add = [&](const char* path) { testsupport::WriteFile(root / "Windows/Graphics" / path, "x"); };
        for (const char* f : {"Signs/stop.WMF", "Signs/exit.png", "Signs/a.b.wmf", "Signs/.hidden.png", "Signs/noext",
                              "Signs/notes.txt", "Arrows/left.bmp", "Arrows/right.BMP", "loose.png"})
            add(f);
        categories.Create(OVListBox::kTemplateId, &main);
        grid.Create(OVPanelGraphicsList::kTemplateId, &main);
        grid.MoveWindow(0, 0, 400, 300);
        grid.ShowFileNames(true);
        categories.PanelGraphicsList(&grid);
    }

    OVPanelCategoriesList categories{OVListBox::kTemplateId, &main, 0};
    OVPanelGraphicsList grid{80, OVPanelGraphicsList::kTemplateId, &main, 0};
};

TEST_F(Categories, TheRootFolderEndsInOneSeparatorAndPatternsAreTrimmed) {
    const struct {
        const char16_t* folder;
        const char16_t* patterns;
        std::vector<std::u16string> expected;
    } cases[] = {{u"\\Windows\\Graphics", u"*.WMF, *.png", {u"*.WMF", u"*.png"}},
                 {u"\\Windows\\Graphics\\", u"*.WMF,,*.bmp ,  *.png", {u"*.WMF", u"*.bmp", u"*.png"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.patterns, c.patterns + std::char_traits<char16_t>::length(c.patterns)));
        categories.SetCategoryDir(CString(c.folder), CString(c.patterns), false);
        EXPECT_EQ(categories.RootFolder().Str(), u"\\Windows\\Graphics\\");
        EXPECT_EQ(Strings(categories.FilePatterns()), c.expected);
    }
}

TEST_F(Categories, ACategoryHandsItsMatchingFilesToTheGrid) {
    categories.SetCategoryDir(CString(u"\\Windows\\Graphics"), CString(u"*.WMF,*.png"), true);
    ASSERT_EQ(categories.NumCategories(), 2);
    EXPECT_EQ(categories.GetCategoryName(0, false).Str(), u"Arrows");
    EXPECT_EQ(Strings(categories.Items()), (std::vector<std::u16string>{u"Arrows", u"Signs"}));
    const struct {
        int index;
        std::u16string name;
    } outside[] = {{-1, u""}, {2, u""}, {1, u"Signs"}};
    for (const auto& o : outside) EXPECT_EQ(categories.GetCategoryName(o.index, true).Str(), o.name) << o.index;

    categories.SetCategory(5, false);  // past the end: the last category
    EXPECT_EQ(categories.GetCategory(), 1);
    // No name without a dot; a name whose only dot leads it counts.
    std::vector<std::u16string> files;
    for (int i = 0; !categories.GetDataFileName(i).IsEmpty(); ++i) files.push_back(categories.GetDataFileName(i).Str());
    EXPECT_EQ(files, (std::vector<std::u16string>{u".hidden.png", u"a.b.wmf", u"exit.png", u"stop.WMF"}));
    EXPECT_EQ(categories.GetDataFileName(-1).Str(), u"");
    // The grid shows the names without their last part.
    EXPECT_EQ(grid.Button(0)->Text().Str(), u".hidden");
    EXPECT_EQ(grid.Button(1)->Text().Str(), u"a.b");

    // A file of another letter case is found and its cell checked, without
    // the selection handler.
    std::vector<int> chosen;
    grid.SelectionHandler([](int index, void* user) { static_cast<std::vector<int>*>(user)->push_back(index); },
                          &chosen);
    categories.SelectedDataFile(CString(u"EXIT.PNG"));
    EXPECT_TRUE(grid.Button(2)->Checked());
    EXPECT_TRUE(chosen.empty());
}

// Each file's thumbnail above its name: the picture keeps clear of the
// row its name is written in, as a person reads the grid.
TEST_F(Categories, AThumbnailStaysAboveItsName) {
    constexpr COLORREF kPicture = RGB(200, 0, 0);
    grid.ThumbnailMaker([](const CString&, int, CImage* image) {
        // A full-size thumbnail: as tall as the grid's icons.
        image->Create(80, 80, 24);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) image->SetPixel(x, y, kPicture);
        return true;
    });
    categories.SetCategoryDir(CString(u"\\Windows\\Graphics"), CString(u"*.png"), true);
    categories.SetCategory(1, true);
    screen.RunUntilIdle();
    ASSERT_GT(grid.ButtonCount(), 0);
    int pictures = 0;
    for (int i = 0; i < grid.ButtonCount(); ++i) {
        OVThreeStateRadioButton& cell = *grid.Button(i);
        if (!cell.IsWindowVisible() || cell.Text().IsEmpty()) continue;
        SCOPED_TRACE(app::ToUtf8(cell.Text().View()));
        CRect name = cell.GetCurrentTextRect();
        cell.ClientToScreen(&name);
        int red = 0, redInName = 0;
        CRect whole;
        cell.GetWindowRect(&whole);
        for (int y = whole.top; y < whole.bottom; ++y)
            for (int x = whole.left; x < whole.right; ++x) {
                if (app::Screen()->PixelAt(x, y) != kPicture) continue;
                ++red;
                if (y >= name.top && y < name.bottom) ++redInName;
            }
        EXPECT_GT(red, 70 * 70) << "the picture shows (the cell's frame may cover its edges)";
        EXPECT_EQ(redInName, 0) << "no part of the picture lies in its name's rows";
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(Categories, WithoutCategoriesNothingIsChosen) {
    categories.SetCategoryDir(CString(u"\\Windows\\Nothing"), CString(u"*.png"), true);
    EXPECT_EQ(categories.NumCategories(), 0);
    categories.SetCategory(0, true);
    EXPECT_EQ(categories.GetCategory(), -1);
    EXPECT_EQ(grid.ButtonCount(), 0);
}

TEST_F(Categories, AFolderFilterLeavesCategoriesOut) {
    categories.DirFilter([](const CString& name, void*) { return name.Str() != u"Arrows"; }, nullptr);
    categories.SetCategoryDir(CString(u"\\Windows\\Graphics"), CString(u"*.png"), true);
    EXPECT_EQ(Strings(categories.Items()), std::vector<std::u16string>{u"Signs"});
}

}  // namespace
