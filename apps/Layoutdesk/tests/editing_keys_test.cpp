// The editing keys of the label editor: Ctrl with C, X, V and the undo key
// work on the label's objects, Ctrl+S and Ctrl+O save and open through the
// program's commands, and none of them touches the home page.
#include <gtest/gtest.h>

#include <algorithm>

#include "oveditor/get_editor_vinterface.h"
#include "renderbase/object_placement.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

// Every object of the label selected.
void SelectEvery(VInterface& model) {
    model.DeselectAll();
    for (VDrawObj* object = model.GetHeadObject(); object; object = model.GetNextObject(object, 1))
        model.Select(object, 1, 0, 1);
}

class EditingKeys : public LayoutdeskTest {
protected:
    // The key pressed with Ctrl held, as a person types it.
    void Press(unsigned key) {
        keybd_event(VK_CONTROL, 0, 0, 0);
        screen.Key(key);
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        screen.RunUntilIdle();
    }
    // A label begun by typing on the home page: one text, selected.
    RecordingDlg& LabelWithOneText() {
        RecordingDlg& dlg = OpenOnATypedLabel();
        VInterface& model = *GetEditorVInterface();
        EXPECT_EQ(model.GetLabelObjectCount(), 1);
        model.CloseSelected(0);
        SelectEvery(model);
        EXPECT_EQ(model.GetSelectionCount(), 1);
        return dlg;
    }
    static long Count(const RecordingDlg& dlg, const std::string& call) {
        return std::count(dlg.calls.begin(), dlg.calls.end(), call);
    }
};

TEST_F(EditingKeys, CopyCutPasteAndUndoWorkOnTheLabelsObjects) {
    LabelWithOneText();
    VInterface& model = *GetEditorVInterface();
    Press('C');
    EXPECT_EQ(model.GetLabelObjectCount(), 1);
    Press('V');
    EXPECT_EQ(model.GetLabelObjectCount(), 2);  // the copy beside the text
    Press('V');
    EXPECT_EQ(model.GetLabelObjectCount(), 3);
    Press('Z');  // the undo key of a US keyboard
    EXPECT_EQ(model.GetLabelObjectCount(), 2);

    SelectEvery(model);
    ASSERT_EQ(model.GetSelectionCount(), 2);
    Press('X');
    EXPECT_EQ(model.GetLabelObjectCount(), 0);
    Press('V');  // what was cut comes back
    EXPECT_EQ(model.GetLabelObjectCount(), 2);
}

// Tab selects the next object the user may select, in the label's order and
// round from the last to the first; objects whose select option is 2 are
// passed over.
TEST_F(EditingKeys, TabStepsRoundTheSelectableObjects) {
    LabelWithOneText();
    VInterface& model = *GetEditorVInterface();
    model.CloseSelected(0);
    VDrawObj* first = model.GetHeadObject();
    VDrawObj* second = model.CreateNewObject(117, CRect(0, 1000, 2000, 1400), model.GetNextFreeObjectId(), 0);
    VDrawObj* third = model.CreateNewObject(117, CRect(0, 2000, 2000, 2400), model.GetNextFreeObjectId(), 0);
    const auto tab = [&](VDrawObj* from) {
        model.DeselectAll();
        model.Select(from, 1, 0, 1);
        screen.Text(u"\t");
        return model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    };
    EXPECT_EQ(tab(second), third);
    EXPECT_EQ(tab(third), first);
    // The second may not be selected.
    model.DeselectAll();
    model.Select(second, 1, 0, 1);
    ObjectPlacement placement;
    ASSERT_TRUE(model.GetSelectedObjectPlacement(placement));
    placement.selectOption = 2;
    ASSERT_TRUE(model.SetSelectedObjectPlacement(placement));
    EXPECT_EQ(tab(first), third);
    EXPECT_EQ(model.GetLabelObjectCount(), 3);
}

TEST_F(EditingKeys, SaveAndOpenGoThroughTheProgramsCommands) {
    RecordingDlg& dlg = LabelWithOneText();
    dlg.calls.clear();
    Press('S');
    Press('O');
    EXPECT_EQ(Count(dlg, "save"), 1);
    EXPECT_EQ(Count(dlg, "open "), 1);  // the open popup, no path given
}

TEST_F(EditingKeys, TheHomePageTakesOnlyOpen) {
    RecordingDlg& dlg = LabelWithOneText();
    Press('C');
    dlg.DoHomeButton(true, true);
    screen.RunUntilIdle();
    ASSERT_TRUE(dlg.OnHomePage());
    VInterface& model = *GetEditorVInterface();
    const int before = model.GetLabelObjectCount();
    dlg.calls.clear();
    for (const unsigned key : {'C', 'X', 'V', 'Z', 'S'}) {
        SCOPED_TRACE(char(key));
        Press(key);
        EXPECT_TRUE(dlg.OnHomePage());
        EXPECT_EQ(model.GetLabelObjectCount(), before);
    }
    EXPECT_EQ(Count(dlg, "save"), 0);
    Press('O');
    EXPECT_EQ(Count(dlg, "open "), 1);
}

}  // namespace
