// Typing into the test editor's label: characters from the keyboard
// popups and from the pinyin input reach the text open for editing and
// nothing else; keys on the focused label reach it through the message
// loop, past the pinyin input when it is off and through it when it is on.
#include <gtest/gtest.h>

#include "oveditor/ov_ch_dict.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/popup_chinese_ime.h"
#include "testsupport/files.h"
#include "ui_test_support/test_editor_fixture.h"

namespace {

using testeditor_test::EditorWindow;

class Typing : public ::testing::Test {
protected:
    Typing() {
        text = dynamic_cast<VDrawRichText*>(
            editor.Model().CreateNewObject(kTextObjectType, CRect(50, 50, 950, 350), 0, 1));
        text->SetPlainText(u"ab");
    }
    // A character as the keyboard popups hand it to the program.
    void Deliver(std::u16string_view characters) {
        for (char16_t c : characters)
            editor.window->SendMessage(OVEditorMainWnd::SendCharMessage(), WPARAM(c), 0);
        editor.screen.RunUntilIdle();
    }
    // Keys pressed on the label, which has the focus.
    void Press(std::u16string_view keys) {
        GetLabelViewWnd()->SetFocus();
        editor.screen.Text(keys);
    }

    EditorWindow editor;
    VDrawRichText* text = nullptr;
};

TEST_F(Typing, CharactersReachOnlyTheTextOpenForEditing) {
    ASSERT_NE(text, nullptr);
    editor.Model().Select(text, 0, 0, 1);
    Deliver(u"x");
    EXPECT_EQ(text->PlainText(), u"ab") << "a selected text that is not open";

    ASSERT_TRUE(editor.Model().OpenSelected());
    Deliver(u"cd\b");
    EXPECT_EQ(text->PlainText(), u"abc");

    auto* other = editor.Model().CreateNewObject(kTextObjectType, CRect(50, 400, 950, 700), 0, 1);
    editor.Model().Select(text, 0, 0, 1);
    ASSERT_TRUE(editor.Model().OpenSelected());
    editor.Model().Select(other, 1, 0, 1);
    Deliver(u"y");
    EXPECT_EQ(text->PlainText(), u"abc") << "two objects selected";

    editor.Model().DeselectAll();
    Deliver(u"z");
    EXPECT_EQ(text->PlainText(), u"abc") << "nothing selected";
    EXPECT_EQ(editor.Model().GetLabelObjectCount(), 2) << "no text is made for the character";
}

TEST_F(Typing, PinyinCandidatesAreTypedIntoTheOpenText) {
    ASSERT_NE(text, nullptr);
    const auto& root = editor.root;
    testsupport::WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\n");
    testsupport::WriteFile(root / "Windows/languages.ini",
                           "[English]\r\nPrefix=EN_\r\nDefaultFont=Arial\r\n"
                           "[SimChinese]\r\nPrefix=SC_\r\nDefaultFont=WenQuanYi Micro Hei\r\n");
    testsupport::WriteFile(root / "Windows/CHDICT/SGLCHAR/n.txt", "ni[20320 20321]\r\n");
    // Loaded as the window does at its start when the input is supported.
    OVCHDict::ClearTables();
    OVCHDict::InitializeChDict(OrviaSettings()->ProgramFolder);
    editor.Model().Select(text, 0, 0, 1);
    ASSERT_TRUE(editor.Model().OpenSelected());

    Press(u"n");
    EXPECT_EQ(text->PlainText(), u"abn") << "the input is off";

    editor.window->ToggleIME();
    ASSERT_NE(editor.window->ChineseIME(), nullptr);
    Press(u"ni");
    EXPECT_TRUE(editor.window->ChineseIME()->IsWindowVisible());
    EXPECT_EQ(text->PlainText(), u"abn") << "the syllable stays in the popup";
    Press(u"2");
    EXPECT_EQ(text->PlainText(), u"abn\u4F61") << "the second candidate";
    Press(u"7");
    EXPECT_EQ(text->PlainText(), u"abn\u4F61\uFF17") << "a digit in full width";

    editor.window->ToggleIME();
    OVCHDict::ClearTables();
}

}  // namespace
