// The test editor's New, Open, Save and Delete: each runs its file popup
// over the main window, asks the save question first where the label would
// go, and answers whether the popup ended with OK.
#include <gtest/gtest.h>

#include "display/script.h"
#include "oveditor/file_popups.h"
#include "ovcontrols/ov_settings.h"
#include "platform/device_root.h"
#include "ui_test_support/test_editor_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace file_operations_test {

using namespace display::steps;
using testeditor_test::EditorWindow;

constexpr int kPopupTitle = 9291;
constexpr int kMessageText = 9237;

TEST(FileOperations, EachOperationRunsItsPopup) {
    EditorWindow editor;
    const struct {
        const char* what;
        const char16_t* title;  // null: the save popup, whose title is its own
        bool (*run)(TestEditorMainWnd&);
    } cases[] = {
        {"open", u"Open File", [](TestEditorMainWnd& w) { return w.DoOpenFile(CString(), nullptr); }},
        {"delete", u"Delete File", [](TestEditorMainWnd& w) { return w.DoDeleteFile(nullptr); }},
        {"save", nullptr, [](TestEditorMainWnd& w) { return w.DoSaveFile(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<display::ScriptStep> steps{Is(PopupFileBase::kInternalId, "visible", true)};
        if (c.title) steps.push_back(TextIs(kPopupTitle, c.title));
        steps.push_back(Is(PopupFileBase::kFileNameId, "visible", c.title == nullptr));
        steps.push_back(TapOn(IDCANCEL));
        bool result = true;
        editor.RunWith(steps, [&] { result = c.run(*editor.window); });
        EXPECT_FALSE(result);  // cancelled
    }
}

TEST(FileOperations, OpeningAPathAsksToSaveFirstAndNeedsNoPopup) {
    EditorWindow editor;
    editor.Model().CreateNewObject(kShapeTypeFirst, CRect(100, 100, 900, 500), 0, 1);
    ASSERT_NE(editor.Model().SaveToFile(u"\\Store\\one.lbl"), 0);
    editor.Model().DeleteAllLabelObjects();
    editor.Model().CreateNewObject(kShapeTypeFirst, CRect(100, 100, 500, 300), 0, 1);
    editor.Model().CreateNewObject(kShapeTypeFirst, CRect(600, 100, 900, 300), 0, 1);
    editor.Model().SetModifiedFlag(1);

    // Cancel in the save question keeps the label.
    bool opened = true;
    editor.RunWith({TextIs(kMessageText, u"Save changes to label?"), TapOn(IDCANCEL)},
                   [&] { opened = editor.window->DoOpenFile(CString(u"\\Store\\one.lbl"), nullptr); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(editor.Model().GetLabelObjectCount(), 2);

    // No: the file opens without a popup.
    editor.RunWith({TextIs(kMessageText, u"Save changes to label?"), TapOn(IDNO)},
                   [&] { opened = editor.window->DoOpenFile(CString(u"\\Store\\one.lbl"), nullptr); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(editor.Model().GetLabelObjectCount(), 1);

    // New on an unchanged label clears it without a question.
    editor.window->DoNewFile(nullptr);
    editor.screen.RunUntilIdle();
    EXPECT_EQ(editor.Model().GetLabelObjectCount(), 0);
}

TEST(FileOperations, ALabelThatWillNotOpenSaysWhyOnTheScreen) {
    EditorWindow editor;
    ASSERT_NE(editor.Model().SaveToFile(u"\\Store\\bad.lbl"), 0);
    // The label's frame width written past 32 bits.
    const std::filesystem::path file = platform::ResolveDevicePath("\\Store\\bad.lbl");
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t width = text.find("\"width\": ");
    ASSERT_NE(width, std::string::npos);
    text.replace(width, text.find_first_of(",\n", width) - width, "\"width\": 4294967996");
    std::ofstream(file) << text;
    bool opened = true;
    editor.RunWith({TextIs(kMessageText, u"the label file is damaged: \"width\" 4294967996 is out of range (0 to 10000000)"),
                    TapOn(IDOK)},
                   [&] { opened = editor.window->DoOpenFile(CString(u"\\Store\\bad.lbl"), nullptr); });
    EXPECT_FALSE(opened);
}

// Save answers true only when the label was written: the popup ends with OK
// after a failed save too, which would let the save question drop the label.
TEST(FileOperations, SaveIsDoneOnlyWhenTheLabelWasWritten) {
    EditorWindow editor;
    editor.Model().CreateNewObject(kShapeTypeFirst, CRect(100, 100, 900, 500), 0, 1);
    const std::filesystem::path myLabels = platform::ResolveDevicePath(app::ToUtf8(OrviaSettings()->MyLabelsFolder.Str()));
    std::filesystem::create_directories(myLabels);
    // A folder where the label would go cannot be written over.
    std::filesystem::create_directories(myLabels / "blocked.lbl");
    const struct {
        const char16_t* name;
        std::vector<display::ScriptStep> answers;  // after OK
        bool saved;
    } cases[] = {
        {u"kept", {}, true},
        {u"blocked", {TapOn(IDYES), TapOn(IDOK)}, false},  // replace it, then the failure message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.name));
        std::vector<display::ScriptStep> steps{Is(PopupFileBase::kFileNameId, "visible", true), Type(c.name),
                                               TapOn(IDOK)};
        steps.insert(steps.end(), c.answers.begin(), c.answers.end());
        bool saved = !c.saved;
        editor.RunWith(steps, [&] { saved = editor.window->DoSaveFile(nullptr); });
        EXPECT_EQ(saved, c.saved);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(myLabels / "kept.lbl"));

    // Saving first, asked for before the label is cleared, fails: the label
    // stays as it was.
    editor.Model().SetModifiedFlag(1);
    bool cleared = true;
    editor.RunWith({TapOn(IDYES), Is(PopupFileBase::kFileNameId, "visible", true), Type(u"blocked"), TapOn(IDOK),
                    TapOn(IDYES), TapOn(IDOK)},
                   [&] { cleared = editor.window->AskToSaveChanges(nullptr, true); });
    EXPECT_FALSE(cleared);
    EXPECT_EQ(editor.Model().GetLabelObjectCount(), 1);
}

}  // namespace file_operations_test
