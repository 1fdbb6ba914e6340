// The pinyin input popup over a small fixture dictionary: what typing
// commits to the owner window, the pages of candidates, the continuations
// after a choice and where the popup stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/messages.h"
#include "app/window_api.h"
#include "oveditor/ov_ch_dict.h"
#include "oveditor/popup_chinese_ime.h"
#include "ovcontrols/ov_list_box.h"
#include "popup_fixture.h"
#include "testsupport/files.h"
#include "widgetset/ce_edit.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

// The owner: a full-screen dialog that records what the popup sends it.
class Owner : public oveditor_test::ScreenDialog {
public:
    // The two registered messages are taken here and answered with 0. Everything else goes on to
    // the base dialog, so the owner still behaves as an ordinary window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // RegisterWindowMessage gives the same number for the same string, so the names must match
        // the popup's exactly. The number is known only at run time, which rules out a case label.
        // One UTF-16 unit arrives per message, in wParam.
        if (message == RegisterWindowMessage(u"OrviaSendCharCommand")) {
            committed += char16_t(wParam);
            return 0;
        }
        if (message == RegisterWindowMessage(u"OrviaIMEVisibilityChange")) {
            notices.push_back(int(wParam));
            return 0;
        }
        return ScreenDialog::WindowProc(message, wParam, lParam);
    }

    // Grows from key to key until a test clears it, so a later check in the same test sees the
    // earlier text too.
    std::u16string committed;
    std::vector<int> notices;
};

// Keys of a script: characters are typed (WM_CHAR); these stand for key presses.
constexpr char16_t kEnter = u'\n';
// A script cannot type these characters as text, because Type turns them into key presses. '\r' is
// not among them and still goes as WM_CHAR.
constexpr char16_t kRight = u'>';
constexpr char16_t kLeft = u'<';
constexpr char16_t kPageDown = u'}';
constexpr char16_t kPageUp = u'{';
constexpr char16_t kEscape = u'~';

class PinyinPopup : public oveditor_test::PopupTest {
protected:
    // The base fixture has already made the device root and the screen. The dictionary files must
    // be written before InitializeChDict reads them, and the owner opened before its handle is
    // passed to the popup.
    PinyinPopup() {
        // The tables are static and outlive a test, so they are emptied here and again in the
        // destructor.
        OVCHDict::ClearTables();
        const fs::path dict = root / "Windows" / "CHDICT";
        WriteFile(dict / "SGLCHAR/n.txt", "ni[20320 20321 20322]\r\n");
        // Twelve codes in a row, U+4E00 to U+4E0B, enough to fill two pages of five and begin a
        // third.
        WriteFile(dict / "SGLCHAR/y.txt",
                  "yi[19968 19969 19970 19971 19972 19973 19974 19975 19976 19977 19978 19979]\r\n");
        WriteFile(dict / "DBL/n.txt", "nihao[20320 22909 20321 22910]\r\n");
        // The bracket groups follow the order of the ni candidates: U+4F60 is continued by U+597D
        // or U+4EEC, U+4F61 has an empty group, and U+4F62 has none.
        WriteFile(dict / "SGLWORD/w.txt", "ni[22909 20204][]\r\nyi[19968]\r\n");
        OVCHDict::InitializeChDict(u"\\Windows\\");

        owner_.Open();
        popup_ = std::make_unique<PopupChineseIME>(owner_.m_hWnd);
        popup_->Create(PopupChineseIME::kTemplateId, &owner_);
        screen.RunUntilIdle();
    }
    // The popup goes before the owner whose handle it was given, and the screen then runs idle
    // while the base fixture still stands.
    ~PinyinPopup() override {
        popup_->DestroyWindow();
        popup_.reset();
        owner_.DestroyWindow();
        screen.RunUntilIdle();
        OVCHDict::ClearTables();
    }

    // Hands each key of the script to the popup as its owner would.
    void Type(std::u16string_view keys) {
        // Keys go straight to InterceptIMEMessage and its result is dropped, so a key the popup
        // declines is not passed on to the owner. Running the screen idle after each key lets
        // queued work finish before the next key or check.
        for (char16_t key : keys) {
            MSG msg{};
            msg.hwnd = owner_.m_hWnd;
            switch (key) {
                case kEnter: msg.message = WM_KEYDOWN, msg.wParam = VK_RETURN; break;
                case kRight: msg.message = WM_KEYDOWN, msg.wParam = VK_RIGHT; break;
                case kLeft: msg.message = WM_KEYDOWN, msg.wParam = VK_LEFT; break;
                case kPageDown: msg.message = WM_KEYDOWN, msg.wParam = 0x22; break;
                case kPageUp: msg.message = WM_KEYDOWN, msg.wParam = 0x21; break;
                case kEscape: msg.message = WM_KEYDOWN, msg.wParam = VK_ESCAPE; break;
                default: msg.message = WM_CHAR, msg.wParam = key; break;
            }
            popup_->InterceptIMEMessage(&msg);
            screen.RunUntilIdle();
        }
    }
    // The usage counts start over, so each case sees the file order.
    void ForgetChoices() {
        // The saved counts must go before the tables are loaded again. remove_all accepts a folder
        // that does not exist, as before the first choice.
        fs::remove_all(root / "Windows/CHDICT/SGLFREQ");
        fs::remove_all(root / "Windows/CHDICT/DBLFREQ");
        OVCHDict::ClearTables();
        OVCHDict::InitializeChDict(u"\\Windows\\");
    }
    bool Shown() const { return popup_->IsWindowVisible() != FALSE; }
    std::vector<std::u16string> Items() const {
        std::vector<std::u16string> items;
        for (const CString& item : popup_->Items()) items.push_back(item.Str());
        return items;
    }
    // Counts from 0, while the numbers in the item texts count from 1.
    int Highlight() const { return popup_->CandidateList()->SelectedIndex(); }

    Owner owner_;
    std::unique_ptr<PopupChineseIME> popup_;
};

// Full-width forms lie 0xFEE0 above ASCII: '7' is 0x37 and becomes U+FF17. Space is the exception,
// U+3000. The popup stays up after "ni " because U+4F60 has continuations, and hides after "ni2"
// because the group of U+4F61 is empty.
TEST_F(PinyinPopup, TypingCommitsCandidatesOrFullWidthCharacters) {
    const struct {
        const char* name;
        std::u16string keys;
        std::u16string committed;
        bool shown;
    } cases[] = {
        {"a comma while hidden", u",", u"\uFF0C", false},
        {"a space while hidden", u" ", u"\u3000", false},
        {"control characters pass unchanged", u"\b\r", u"\b\r", false},
        {"signs of Latin-1", u"\u00A2\u00A3\u00A5\u00A6\u00AC\u00E9", u"\uFFE0\uFFE1\uFFE5\uFFE4\uFFE2\u00E9", false},
        {"a digit chooses its candidate", u"ni2", u"\u4F61", false},
        {"a number without candidate is typed", u"ni7", u"\uFF17", true},
        {"space takes the highlighted one", u"ni ", u"\u4F60", true},
        {"the highlight moved right", u"ni> ", u"\u4F61", false},
        {"enter commits the letters", u"ni\n", u"\uFF4E\uFF49", false},
        {"escape drops the pinyin", u"ni~", u"", false},
        {"backspace on one letter hides", u"n\b", u"", false},
        {"no candidates: space commits nothing", u"q ", u"", true},
        {"no candidates: a digit is typed", u"q3", u"\uFF13", true},
        {"a word by its number", u"nihao2", u"\u4F61\u597E", false},
        {"an uppercase letter goes at once", u"niA", u"\uFF21", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one popup and dictionary. Without the reset, the choice in "ni2" would
        // move U+4F61 to the front, and "ni " would commit it instead of U+4F60.
        Type(u"~");  // hidden again
        ForgetChoices();
        owner_.committed.clear();
        Type(c.keys);
        EXPECT_EQ(owner_.committed, c.committed);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(PinyinPopup, OwnerHearsWhenThePopupShowsAndHides) {
    Type(u"ni");
    EXPECT_EQ(popup_->CompositionLine().Text(), CString(u"ni"));
    Type(u"\n");
    // Two letters give a single 1, since the popup was already up at the second. Enter adds the 0.
    EXPECT_EQ(owner_.notices, (std::vector<int>{1, 0}));
    Type(u"h");
    EXPECT_EQ(popup_->CompositionLine().Text(), CString(u"h")) << "the composition line starts empty";
}

TEST_F(PinyinPopup, TwelveCandidatesMakeThreePages) {
    Type(u"yi");
    EXPECT_EQ(Items(), (std::vector<std::u16string>{u"1. \u4E00", u"2. \u4E01", u"3. \u4E02", u"4. \u4E03", u"5. \u4E04"}));
    EXPECT_TRUE(popup_->NextArrow().Enabled());
    EXPECT_FALSE(popup_->PreviousArrow().Enabled());
    // Pages count from 1, so two presses lead from page 1 to page 3, which holds the remaining 12
    // - 10 = 2 candidates.
    Type(u"}}");
    EXPECT_EQ(popup_->Page(), 3);
    EXPECT_EQ(Items(), (std::vector<std::u16string>{u"1. \u4E0A", u"2. \u4E0B"}));
    EXPECT_FALSE(popup_->NextArrow().Enabled());
    EXPECT_TRUE(popup_->PreviousArrow().Enabled());
    Type(u"}");
    EXPECT_EQ(popup_->Page(), 3) << "no page past the last";

    Type(u"{");
    EXPECT_EQ(popup_->Page(), 2);
    // Turning the page has put the highlight on the first item, so one press left is enough to
    // cross to the fifth item of page 1.
    Type(u"<");
    EXPECT_EQ(popup_->Page(), 1) << "left of the first item goes back a page";
    EXPECT_EQ(Highlight(), 4);
    Type(u">");
    EXPECT_EQ(popup_->Page(), 2) << "right of the fifth item goes on a page";
    EXPECT_EQ(Highlight(), 0);
    // From page 2 this goes to page 3 and takes item 2: (3 - 1) * 5 + 2 = 12, code 19979 or
    // U+4E0B.
    Type(u"}2");
    EXPECT_EQ(owner_.committed, u"\u4E0B") << "the second of page 3 is candidate 12";
}

TEST_F(PinyinPopup, ContinuationsFollowAChoice) {
    Type(u"ni1");
    EXPECT_EQ(owner_.committed, u"\u4F60");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Items(), (std::vector<std::u16string>{u"1. \u597D", u"2. \u4EEC"}));
    EXPECT_EQ(popup_->CompositionLine().Text(), CString());
    // The digit now picks from the continuations, with no pinyin typed. The dictionary lists
    // nothing after U+4EEC, so the popup hides.
    Type(u"2");
    EXPECT_EQ(owner_.committed, u"\u4F60\u4EEC");
    EXPECT_FALSE(Shown());

    // A letter leaves the continuations for a new pinyin.
    Type(u"ni1n");
    EXPECT_EQ(popup_->CompositionLine().Text(), CString(u"n"));
    // The vector holds five empty strings: an empty list still shows five blank rows.
    EXPECT_EQ(Items(), std::vector<std::u16string>(5)) << "n alone lists nothing";
}

TEST_F(PinyinPopup, ChoicesAreCounted) {
    // One choice is enough to move U+4F62 from third place to first, ahead of candidates never
    // chosen.
    Type(u"ni3");
    Type(u"ni");
    EXPECT_EQ(Items().front(), u"1. \u4F62") << "the last choice now comes first";
}

// The popup is 423 by 80 and keeps a gap of 5. Centred: 400 - 211 = 189, top 130 + 5 = 135. At the
// right, 695 - 211 = 484 would run off the screen, so 367 is used, which leaves 10 free. Above:
// 400 - 5 - 80 = 315.
TEST_F(PinyinPopup, ThePopupStandsBelowTheEditOrAboveItNearTheBottom) {
    const struct {
        const char* name;
        CRect edit;
        CPoint topLeft;
    } cases[] = {
        {"below, centred", CRect(200, 100, 600, 130), CPoint(189, 135)},
        {"10 from the right edge", CRect(600, 100, 790, 130), CPoint(367, 135)},
        {"above near the bottom", CRect(200, 400, 600, 430), CPoint(189, 315)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popup_->PositionBelow(c.edit);
        CRect at;
        popup_->GetWindowRect(&at);
        EXPECT_EQ(at.TopLeft(), c.topLeft);
        EXPECT_EQ(at.Size(), CSize(423, 80));
    }
}

TEST_F(PinyinPopup, AFocusedEditNearTheBottomHasThePopupAboveIt) {
    CEEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE, CRect(600, 420, 780, 450), &owner_, 1001);
    // PositionBelow is not called here: the popup finds the focused edit itself, so the focus must
    // be set before typing. The top is 420 - 5 - 80 = 335.
    edit.SetFocus();
    Type(u"ni");
    CRect at;
    popup_->GetWindowRect(&at);
    EXPECT_EQ(at, CRect(CPoint(367, 335), CSize(423, 80)));
    // The edit is a local object, while its parent lives until the fixture's destructor, so its
    // window is closed before it leaves scope.
    edit.DestroyWindow();
}

}  // namespace
