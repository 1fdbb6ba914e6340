// The main menu as a person sees it in the label editor with the shipped
// pictures: every action shows a picture of its own above its caption.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/window_api.h"
#include "end_to_end_fixture.h"
#include "oveditor/ov_main_menu.h"

namespace main_menu_end_to_end_test {

class MainMenuLooks : public layoutdesk_test::EndToEndTest {};

TEST_F(MainMenuLooks, EachActionShowsAPictureOfItsOwn) {
    OVMainMenu menu(&*window_);
    ASSERT_TRUE(menu.Create(OVMainMenu::kTemplateId, &*window_));
    screen_.RunUntilIdle();
    // The upper half of every shown button, where its picture stands over
    // its caption, in the look it is drawn in (a disabled button has its
    // own faces, so it is left out).
    std::map<std::vector<COLORREF>, int> drawn;
    for (int id : {OVMainMenu::kNewFile, OVMainMenu::kOpenFile, OVMainMenu::kSaveFile, OVMainMenu::kDeleteFile,
                   OVMainMenu::kLabelButton0, OVMainMenu::kLabelButton1, OVMainMenu::kLabelButton2, OVMainMenu::kSetup,
                   OVMainMenu::kMoreTools, OVMainMenu::kInfo, OVMainMenu::kImport, OVMainMenu::kHome}) {
        CWnd* button = menu.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        if (!button->IsWindowVisible() || !button->IsWindowEnabled()) continue;
        const auto rect = app::ScreenRect(button->m_hWnd);
        ASSERT_TRUE(rect) << id;
        std::vector<COLORREF> picture;
        for (int y = rect->top; y < (rect->top + rect->bottom) / 2; ++y)
            for (int x = rect->left; x < rect->right; ++x) picture.push_back(screen_.Surface().PixelAt(x, y));
        const auto [same, fresh] = drawn.emplace(std::move(picture), id);
        EXPECT_TRUE(fresh) << "buttons " << same->second << " and " << id << " show the same picture";
    }
    // The home page leaves Frame and Home disabled and Save File too.
    EXPECT_GE(drawn.size(), 8u);
    menu.DestroyWindow();
    screen_.RunUntilIdle();
}

}  // namespace main_menu_end_to_end_test
