// The control panels' navigation box, the panels without one, the
// controls container and the launcher's command button, on the editor's
// main window.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/window_api.h"
#include "hostlayer/ce_resizer.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_command_button.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_nav_panel.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using oveditor_test::Utf8;

// Type number for creating a rectangle object through the model.
constexpr int kRectangle = 101;
// The picture id of a button's look; 0 when it has none by id.
UINT ImageId(const CEThreeStateButton& button, int state) {
    // A button's picture is a variant, and get_if gives null when it holds something other than a
    // number. The result is then 0, which differs from the picture ids the tests expect.
    const UINT* id = std::get_if<UINT>(&button.Image(state));
    return id ? *id : 0;
}

// Type number for creating a text object.
constexpr int kText = 117;

// Opens the main window and keeps track of the panels a test adds to the controls container, so
// that they are removed again when the test ends.
class NavPanelTest : public oveditor_test::EditorTest {
protected:
    NavPanelTest() {
        OpenMainWindow();
        // The two target ids are static and shared by the navigation panels, so they would outlast
        // a test. They are set to -1, no target, both before and after.
        OVNavPanel::SetObjectButtonPanelIDs(-1, -1);
    }
    ~NavPanelTest() override {
        // Runs before the base fixture is destroyed, so the main window and its container are
        // still there to delete the panels.
        for (CEPanel* panel : panels_) main->Controls()->DeletePanel(panel);
        OVNavPanel::SetObjectButtonPanelIDs(-1, -1);
    }

    // A panel of the controls container under `id`; the first one added is
    // the active one.
    template <class Panel = OVNavPanel>
    Panel& AddPanel(int id) {
        // Works for a class with the usual three constructor arguments: template, parent and the
        // final number. The container takes over the panel, so a test may use the reference but
        // must not delete it.
        auto* panel = new Panel(OVContainerControls::kTemplateId, main->Controls(), 0);
        panel->Create(OVContainerControls::kTemplateId, main->Controls());
        panel->Visible(true);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(main->Controls()->AddPanel(panel, id));
        panels_.push_back(panel);
        return *panel;
    }
    void Activate(int id) {
        ASSERT_TRUE(main->Controls()->SetActivePanel(id, CEPanelContainer::kSlideForward));
        // Lets the slide to the new panel finish, so that its buttons are in place before a test
        // touches them.
        screen.RunUntilIdle();
    }
    int ActiveId() { return main->Controls()->GetActivePanelID(); }
    // A finger on the middle of the window, as the user touches it.
    void Touch(CWnd& window) {
        // Uses the window's real place on the screen, so the tap goes the way of a user's touch.
        // The button must be visible and enabled to react.
        const auto rect = app::ScreenRect(window.m_hWnd);
        ASSERT_TRUE(rect.has_value());
        screen.Tap((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
    }
    VInterface& Model() { return *main->Renderbase()->GetVInterface(); }
    VDrawObj* Add(int type, const CRect& rect) {
        return Model().CreateNewObject(type, rect, Model().GetNextFreeObjectId(), 0);
    }

private:
    std::vector<CEPanel*> panels_;
};

TEST_F(NavPanelTest, ButtonsAreMadeInCodeAndThePanelFillsTheControlsArea) {
    OVNavPanel& panel = AddPanel(1);
    EXPECT_EQ(panel.Bounds(), OrviaSettings()->ControlPanelRect);
    EXPECT_EQ(panel.LayoutMode(), OVNavPanel::kLayoutNavigationBox);
    EXPECT_TRUE(panel.SetSelectorOnActivate());
    struct Case {
        int id;
        CWnd* control;
        CRect bounds;
        const char* text;
    };
    const Case cases[] = {
        {OVNavPanel::kObjectButtonId, &panel.ObjectButton(), {481, 17, 595, 67}, "Add\r\nObject"},
        {OVNavPanel::kMoreOptionsButtonId, &panel.MoreOptionsButton(), {480, 80, 598, 130}, "More\r\nOptions"},
        {OVNavPanel::kPrevButtonId, &panel.PrevButton(), {478, 73, 528, 121}, ""},
        {OVNavPanel::kNextButtonId, &panel.NextButton(), {542, 73, 592, 121}, ""},
        // The caption under the arrows, clear of their lower edge.
        {OVNavPanel::kCaptionId, &panel.Caption(), {477, 121, 594, 137}, "More Options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Looking the control up by its id has to give the same object as the panel's accessor.
        // This shows that a button made in code is tied to its window.
        ASSERT_EQ(panel.GetDlgItem(c.id), c.control);
        // The table holds plain CWnd pointers because the caption is not a button. The cast gets
        // at the part that buttons and caption have in common.
        auto* control = dynamic_cast<CEControl*>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Bounds(), c.bounds);
        EXPECT_EQ(Utf8(control->Text()), c.text);
        // Made in code, yet themed like the controls the dialogs bind.
        EXPECT_EQ(control->ForeColor(), OrviaSettings()->Theme.ButtonTextColor);
    }
    EXPECT_EQ(ImageId(panel.MoreOptionsButton(), CEThreeStateButton::kStateNormal), 5119u);
    EXPECT_EQ(ImageId(panel.PrevButton(), CEThreeStateButton::kStateDown), 5090u);
    EXPECT_EQ(ImageId(panel.NextButton(), CEThreeStateButton::kStateDisabled), 5094u);
}

// The rules behind the table: More Options appears when there is a next panel but no previous one.
// With both, the two arrows and the caption replace it. With only a previous one, just the left
// arrow shows.
TEST_F(NavPanelTest, VisibilityOfTheNavigationButtons) {
    struct Case {
        bool showObject, hasNext, hasPrevious;
        bool object, more, prev, next, caption;
        // 2 is the layout with the navigation box and 0 the one without. In these cases the box is
        // there as soon as the object button is shown or a next panel exists; a previous panel
        // alone does not bring it up.
        int layout;
        // Without a next or a previous panel the place of More Options is free, and the object
        // button takes it. This happens even when the object button is hidden.
        bool objectMovesDown;
    };
    const Case cases[] = {
        {true, false, false, true, false, false, false, false, 2, true},
        {true, true, false, true, true, false, false, false, 2, false},
        {false, true, false, false, true, false, false, false, 2, false},
        {false, false, true, false, false, true, false, false, 0, false},
        {true, false, true, true, false, true, false, false, 2, false},
        {false, true, true, false, false, true, true, true, 2, false},
        {false, false, false, false, false, false, false, false, 0, true},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showObject << c.hasNext << c.hasPrevious);
        OVNavPanel& panel = AddPanel(id);
        // Only the active panel is on screen. Without this step the visibility checks would give
        // false for each button.
        Activate(id++);
        panel.NavButtonVisibility(c.showObject, c.hasNext, c.hasPrevious);
        EXPECT_EQ(bool(panel.ObjectButton().IsWindowVisible()), c.object);
        EXPECT_EQ(bool(panel.MoreOptionsButton().IsWindowVisible()), c.more);
        EXPECT_EQ(bool(panel.PrevButton().IsWindowVisible()), c.prev);
        EXPECT_EQ(bool(panel.NextButton().IsWindowVisible()), c.next);
        EXPECT_EQ(bool(panel.Caption().IsWindowVisible()), c.caption);
        EXPECT_EQ(panel.LayoutMode(), c.layout);
        EXPECT_EQ(panel.ObjectButton().Bounds(),
                  c.objectMovesDown ? OrviaSettings()->MoreOptionsButtonRect : OrviaSettings()->ObjectButtonRect);
    }
}

// The middle of three panels is used so that a step is possible in both directions, and More
// Options does the same as the right arrow.
TEST_F(NavPanelTest, ArrowsStepThroughTheContainerOrThroughTheProgram) {
    enum Button { kPrev, kMore, kNext };
    struct Case {
        bool programSwitches;
        Button button;
        int activeAfter;
        std::vector<std::string> calls;
    };
    // When the container does the switching, it moves from 2 to its neighbour, 1 or 3, and the
    // program is not called. When the program does it, the container stays at 2 and the program
    // gets the ids set below, 7 for back and 8 for forward.
    const Case cases[] = {
        {false, kPrev, 1, {}},
        {false, kMore, 3, {}},
        {false, kNext, 3, {}},
        {true, kPrev, 2, {"SwitchToPanel 7"}},
        {true, kMore, 2, {"SwitchToPanel 8"}},
        {true, kNext, 2, {"SwitchToPanel 8"}},
    };
    AddPanel(1);
    OVNavPanel& middle = AddPanel(2);
    AddPanel(3);
    middle.SetNavButtonSelections(7, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.programSwitches << " " << c.button);
        // Returns to the middle panel, since a previous case may have moved away from it.
        Activate(2);
        main->useSwitchToPanel = c.programSwitches;
        // A hidden button cannot be touched, and More Options and the arrows are not shown
        // together. So the panel is first put into the state that shows the button under test.
        if (c.button == kMore)
            middle.NavButtonVisibility(true, true, false);
        else
            middle.NavButtonVisibility(false, true, true);
        main->calls.clear();
        OVThreeStateButton& button = c.button == kPrev   ? middle.PrevButton()
                                     : c.button == kMore ? middle.MoreOptionsButton()
                                                         : middle.NextButton();
        Touch(button);
        EXPECT_EQ(ActiveId(), c.activeAfter);
        EXPECT_EQ(main->calls, c.calls);
    }
}

// The cleaning up happens whatever the target is, even when there is none or when it is the panel
// already showing.
TEST_F(NavPanelTest, ObjectButtonClearsTheSelectionThenGoesToItsTarget) {
    struct Case {
        int target;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {-1, {}},
        {1, {}},  // the active panel's own id
        {OVNavPanel::kHomeTarget, {"DoHomeButton"}},
        {5, {"SwitchToPanel 5"}},
    };
    OVNavPanel& panel = AddPanel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The second id, 99, is the target for labels from a template. This label is an ordinary
        // one, so the first id must be used.
        OVNavPanel::SetObjectButtonPanelIDs(c.target, 99);
        VDrawObj* box = Add(kRectangle, CRect(100, 100, 600, 400));
        Add(kText, CRect(700, 100, 1200, 300));  // a text object without text
        Model().Select(box, 0);
        // The button takes over its target and its look when the controls are updated, not when
        // the ids are set.
        main->UpdateControls(false);
        EXPECT_EQ(panel.ObjectTarget(), c.target);
        EXPECT_EQ(Utf8(panel.ObjectButton().Text()), "Add\r\nObject");
        EXPECT_EQ(ImageId(panel.ObjectButton(), CEThreeStateButton::kStateNormal), 5117u);
        EXPECT_EQ(Model().GetSelectionCount(), 1);

        main->calls.clear();
        Touch(panel.ObjectButton());
        EXPECT_EQ(Model().GetSelectionCount(), 0);
        // The function returns how many objects it deleted, so 0 means the press had already
        // removed the empty text.
        EXPECT_EQ(Model().DeleteEmptyTextObjects(1), 0) << "the empty text is gone already";
        // Compares the total number of switching calls first, so an unexpected extra one fails
        // even though the loop below looks just for the expected ones.
        EXPECT_EQ(main->CallsOf("Switch").size() + main->CallsOf("DoHome").size(), c.calls.size());
        for (const auto& call : c.calls) EXPECT_EQ(main->CallsOf(call).size(), 1u) << call;
        // Removes the box as well, so that the next case starts from an empty label.
        Model().Select(box, 0);
        Model().DeleteSelection();
    }
}

TEST_F(NavPanelTest, OnATemplateLabelTheObjectButtonStepsToTheNextOpenPlace) {
    OVNavPanel& panel = AddPanel(1);
    OVNavPanel::SetObjectButtonPanelIDs(4, 6);
    VDrawObj* open = Add(kText, CRect(100, 100, 600, 300));
    VDrawObj* filled = Add(kRectangle, CRect(700, 100, 1200, 400));
    // Marks the text as a place still to be filled in. The rectangle is left unmarked and so
    // counts as filled.
    Model().SetObjectUndefined(open, true, CString(u"Name"));
    main->CurLabelIsFromTemplate(true);

    struct Case {
        const char* name;
        std::vector<VDrawObj*> selected;
        bool enabledBefore;
        // With exactly one object selected, the button is off if that object is the open place, as
        // there is nowhere further to go, and on if it is a filled one. With two or none selected,
        // the update leaves the button as it was.
        bool enabledAfter;
    };
    const Case cases[] = {
        {"the open place", {open}, true, false},
        {"a filled object", {filled}, false, true},
        {"both: left as it was (on)", {open, filled}, true, true},
        {"both: left as it was (off)", {open, filled}, false, false},
        {"nothing: left as it was", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeselectAll();
        for (VDrawObj* object : c.selected) Model().Select(object, 1);
        ASSERT_EQ(Model().GetSelectionCount(), int(c.selected.size()));
        // Set by hand before the update, so that "left as it was" can be told apart from being
        // switched on or off.
        panel.ObjectButton().Enabled(c.enabledBefore);
        main->UpdateControls(false);
        EXPECT_EQ(Utf8(panel.ObjectButton().Text()), "Next\r\nObject");
        EXPECT_EQ(ImageId(panel.ObjectButton(), CEThreeStateButton::kStateNormal), 5152u);
        // While the template is unfinished the button uses the second id, 6, instead of 4.
        EXPECT_EQ(panel.ObjectTarget(), 6);
        EXPECT_EQ(panel.ObjectButton().Enabled(), c.enabledAfter);
    }

    // A press asks the program for the next place and keeps the selection.
    Model().Select(filled, 0);
    // The last case left the button disabled. A single filled object switches it on again, so that
    // the touch below has an effect.
    main->UpdateControls(false);
    main->calls.clear();
    Touch(panel.ObjectButton());
    // The whole log is compared: the program is asked for the next object, and no panel switch
    // takes place although a target is set.
    EXPECT_EQ(main->calls, std::vector<std::string>{"DoNextObject"});
    EXPECT_EQ(Model().GetSelectionCount(), 1);

    // Once the template is done the button adds objects again.
    main->TemplateIsDone(true);
    main->UpdateControls(false);
    EXPECT_EQ(Utf8(panel.ObjectButton().Text()), "Add\r\nObject");
    EXPECT_EQ(panel.ObjectTarget(), 4);
    EXPECT_TRUE(panel.ObjectButton().Enabled());
}

// A control panel without navigation that counts its refreshes.
class PlainPanel : public OVPanelControls {
public:
    using OVPanelControls::OVPanelControls;
    // Does not derive from OVNavPanel and overrides the refresh just to count it.
    void UpdateControls(bool) override { ++updates; }
    int updates = 0;
};

TEST_F(NavPanelTest, ContainerRefreshesOnlyNavigationPanelsAndPassesOnItsEnabledState) {
    PlainPanel& plain = AddPanel<PlainPanel>(1);
    OVNavPanel& nav = AddPanel(2);
    EXPECT_EQ(plain.Bounds(), OrviaSettings()->ControlPanelRect);
    // The plain panel is the active one here, as it was added first, and is still not refreshed.
    main->Controls()->UpdateControls(false);
    EXPECT_EQ(plain.updates, 0);

    // A navigation panel is refreshed: its object button follows the ids.
    Activate(2);
    OVNavPanel::SetObjectButtonPanelIDs(12, 13);
    // The ids were changed after the panel had become active, so the new target can only have come
    // from this refresh.
    main->Controls()->UpdateControls(false);
    EXPECT_EQ(nav.ObjectTarget(), 12);

    main->Controls()->Enabled(false);
    EXPECT_FALSE(main->Controls()->Enabled());
    EXPECT_FALSE(nav.Enabled());
    EXPECT_TRUE(plain.Enabled()) << "only the active panel follows";
    main->Controls()->Enabled(true);
    EXPECT_TRUE(nav.Enabled());
}

// Reads the colours from the screen itself, so it checks what was really drawn and not just the
// panel's layout number.
TEST_F(NavPanelTest, BackgroundShowsTheNavigationBoxOnlyInItsLayout) {
    OVNavPanel& panel = AddPanel(1);
    const ThemeParams& theme = OrviaSettings()->Theme;
    // The box's left edge, between the object button and More Options,
    // and the body's top edge left of it, in screen pixels.
    auto pixel = [&](int x, int y) {
        // The offsets move a point within the panel to its place in the window's layout. ToActual
        // then converts the layout's units into real screen pixels.
        CPoint at(195 + x, 313 + y);
        CEResizer::ToActual(at);
        return screen.Surface().PixelAt(at.x, at.y);
    };
    for (int mode : {OVNavPanel::kLayoutNavigationBox, OVNavPanel::kLayoutNoNavigation}) {
        SCOPED_TRACE(mode);
        // Asking for the object button alone gives the layout with the box, asking for nothing
        // gives the one without.
        panel.NavButtonVisibility(mode == OVNavPanel::kLayoutNavigationBox, false, false);
        // Forces a repaint, so that nothing drawn for the previous layout remains under the pixels
        // read below.
        panel.Invalidate(TRUE);
        screen.RunUntilIdle();
        EXPECT_EQ(panel.LayoutMode(), mode);
        EXPECT_EQ(pixel(300, 0), theme.PanelBorderColor);
        EXPECT_EQ(pixel(300, 60), theme.PanelBackColor);
        // The one point that differs between the two layouts: the border of the box, or plain
        // background where there is no box.
        EXPECT_EQ(pixel(468, 72), mode == OVNavPanel::kLayoutNavigationBox ? theme.PanelBorderColor
                                                                             : theme.PanelBackColor);
        // Right of the body the main window's colour shows.
        EXPECT_EQ(pixel(599, 60), theme.MainWndBackColor);
    }
}

TEST_F(NavPanelTest, CommandButtonHandsItsCommandToTheProgram) {
    OVPanelControls& panel = AddPanel<OVPanelControls>(1);
    OVCommandButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(10, 10, 132, 104), &panel, 500, true));
    screen.RunUntilIdle();
    const ThemeParams& theme = OrviaSettings()->Theme;
    EXPECT_EQ(button.ForeColor(), theme.AppButtonTextColor);
    EXPECT_EQ(button.DownTextColor(), theme.AppButtonDownTextColor);
    EXPECT_EQ(button.TextAlignment(), CEControl::ALIGN_TOP);

    CString folder(u"\\Templates\\Pipes");
    CProgramCommand command(CProgramCommand::RUN_TEMPLATE_SELECTOR, folder);
    command.ButtonText(CString(u"Pipes"));
    button.Command(command);
    // The button has to keep its own copy of the command, so a change to the original after
    // handing it over must not show in the button.
    command.CommandString(u"changed afterwards");
    EXPECT_EQ(Utf8(button.Command().CommandString()), "\\Templates\\Pipes");

    main->calls.clear();
    // Called directly and not through a touch, which tests the handing over by itself. The command
    // must arrive complete, with its kind, its string and its button text.
    button.PostCommandToApp();
    EXPECT_EQ(main->calls, std::vector<std::string>{"PostEditorCommand"});
    EXPECT_EQ(main->lastCommand.Command(), CProgramCommand::RUN_TEMPLATE_SELECTOR);
    EXPECT_EQ(Utf8(main->lastCommand.CommandString()), "\\Templates\\Pipes");
    EXPECT_EQ(Utf8(main->lastCommand.ButtonText()), "Pipes");

    // A button held down (its release lost) goes back up.
    const auto rect = app::ScreenRect(button.m_hWnd);
    // Presses without releasing, which leaves the button in its down state.
    screen.Press((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
    EXPECT_EQ(button.ButtonState(), CEThreeStateButton::kStateDown);
    button.SetToUpState();
    EXPECT_EQ(button.ButtonState(), CEThreeStateButton::kStateNormal);
    // The button is a local object on a panel that lives longer, so its window is destroyed before
    // the object goes out of scope.
    button.DestroyWindow();
}

TEST_F(NavPanelTest, LabelContainerHandsTheMoveSizeStateToItsPanel) {
    OVContainerLabel& area = *main->LabelArea();
    OVPanelLabel& panel = *area.LabelPanel();
    for (bool on : {true, false}) {
        // Switching on and then off again shows that the container passes on both values. Its own
        // getters must agree with the panel after each change, or the two would report different
        // states to the program.
        SCOPED_TRACE(on);
        area.MoveSizeOn(on);
        EXPECT_EQ(panel.MoveSizeOn(), on);
        EXPECT_EQ(area.MoveSizeOn(), on);
        EXPECT_EQ(area.MoveSizeVisible(), panel.MoveSizeVisible());
    }
}

}  // namespace
