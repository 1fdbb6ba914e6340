// The text panel on the editor's label: new text objects fill their
// rectangle's height, the size buttons step the selected text (1 grows to
// 2, 5 shrinks to 4 and 4 cannot shrink, and a text never grows past the
// label but is maximised into its box), the size shows in the text unit, the
// panel opens the text for typing while it shows, the style
// boxes follow the text, the Font button opens the font popup on the
// selected text, and the object panel's Text button adds an empty text in
// the placeholder's place.
#include "display/script.h"
#include "objects_fixture.h"
#include "oveditor/popup_font.h"
#include "oveditor/popup_special_characters.h"
#include "oveditor/ov_container_controls.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/text_size_steps.h"
#include "hostlayer/ce_printer.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using objects_test::ObjectsTest;

class TextPanel : public ObjectsTest {
protected:
    TextPanel() {
        panel = new PanelText(PanelText::kTemplateId, main->Controls(), 0);
        panel->Create(PanelText::kTemplateId, main->Controls());
        main->Controls()->AddPanel(panel, PanelText::kTemplateId);
        main->Controls()->SetActivePanel(PanelText::kTemplateId, 0);
        screen.RunUntilIdle();
    }
    ~TextPanel() override { main->Controls()->DeletePanel(panel); }

    VInterfaceTextProperties& Texts() { return *Model().GetVInterfaceTextProperties(); }
    // The size the selected text prints at, and the size it is given (a
    // maximised text prints as large as its box holds it, at most that).
    int Size() { return Texts().GetTextFontSize(2, nullptr, 1); }
    int GivenSize() { return static_cast<VDrawRichText*>(Model().GetSelectedObjects())->Text().runs.front().pointSize; }
    void SetSize(int size) { Model().GetVInterfaceTextProperties()->SetTextFontSize(2, nullptr, size, 0, 0.0, true); }
    void Refresh() {
        panel->UpdateControls(false);
        screen.RunUntilIdle();
    }
    bool Enabled(int id) { return panel->GetDlgItem(id)->IsWindowEnabled(); }

    PanelText* panel = nullptr;
};

TEST_F(TextPanel, ANewTextFillsItsRectanglesHeight) {
    const CRect rect(500, 100, 3500, 1100);
    VDrawRichText* text = PanelText::CreateNewTextObject(u"Hello", rect, true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Model().GetSelectedObjects(), text);
    EXPECT_EQ(Model().GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"Hello"));
    const CRect bounds = Model().GetObjectBoundingRectWithPen(text, 1);
    EXPECT_NEAR(bounds.Height(), rect.Height(), rect.Height() / 10);
}

TEST_F(TextPanel, SizeButtonsStepTheTextWithinItsLimits) {
    const int most = OrviaSettings()->MaxFontSize();
    struct Case {
        const char* name;
        int size;
        int button;
        int expected;
    };
    // A text the label holds no larger stays at its size.
    const Case cases[] = {
        {"4 grows to 5", 4, PanelText::kEnlargeId, 5},
        {"100 grows to 111", 100, PanelText::kEnlargeId, 111},
        {"5 shrinks to 4", 5, PanelText::kReduceId, 4},
        {"100 shrinks to 90", 100, PanelText::kReduceId, 90},
        {"larger than the label stays", most - 5, PanelText::kEnlargeId, most - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each a new text: its box grows and shrinks with its letters.
        Model().DeleteAllLabelObjects();
        ASSERT_NE(PanelText::CreateNewTextObject(u"Size", CRect(0, 0, 3000, 800), true), nullptr);
        Texts().SetTextMaximize(2, nullptr, 0);
        SetSize(c.size);
        Refresh();
        Tap(*panel, c.button);
        EXPECT_EQ(Size(), c.expected);
        EXPECT_EQ(TextOf(*panel, PanelText::kSizeId), CString(std::to_string(Size()).c_str()));
    }
    // Reduce is off at the least size, enlarge at the largest.
    Texts().SetTextMaximize(2, nullptr, 0);
    SetSize(ovdialogs::kLeastTextSize);
    Refresh();
    EXPECT_FALSE(Enabled(PanelText::kReduceId));
    SetSize(most);
    Refresh();
    EXPECT_FALSE(Enabled(PanelText::kEnlargeId));
    EXPECT_TRUE(Enabled(PanelText::kReduceId));
}

// Enlarge never takes a text past the label: it is off once the next size
// would pass it, and a text whose box is already beyond the printable area
// cannot grow.
TEST_F(TextPanel, EnlargeStopsAtTheLabel) {
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    ASSERT_GT(area.Height(), 100);
    const CRect half(area.left, area.top, area.right, area.top + area.Height() / 2);
    VDrawRichText* text = PanelText::CreateNewTextObject(u"Grow", half, true);
    ASSERT_NE(text, nullptr);
    Refresh();
    for (int press = 0; press < 12 && Enabled(PanelText::kEnlargeId); ++press) {
        SCOPED_TRACE(press);
        Tap(*panel, PanelText::kEnlargeId);
        const CRect drawn = Model().GetObjectBoundingRectWithPen(text, 1);
        EXPECT_LT(drawn.Height(), area.Height() + 8) << "the text passed the label";
    }
    EXPECT_FALSE(Enabled(PanelText::kEnlargeId)) << "the next size would pass the label";

    // A text in a box taller than the label has no room to grow.
    Model().CloseSelected(0);
    text->SetRect(CRect(area.left, area.top, area.right, area.bottom + 200));
    Refresh();
    EXPECT_FALSE(Enabled(PanelText::kEnlargeId));
    EXPECT_TRUE(Enabled(PanelText::kReduceId));
}

// The size field shows the size in the text unit of the moment (36 points
// are half an inch), with the unit's name beside it; a cut text below what the cutter cuts shows that
// least size, the size it will be cut at.
TEST_F(TextPanel, TheSizeFieldShowsTheSizeInTheTextUnit) {
    ASSERT_NE(PanelText::CreateNewTextObject(u"Unit", CRect(0, 0, 3000, 800), true), nullptr);
    SetSize(36);
    Refresh();
    EXPECT_EQ(TextOf(*panel, PanelText::kSizeId), CString(u"36"));
    EXPECT_EQ(TextOf(*panel, PanelText::kUnitId), Model().GetTextUnitOfMeasure());

    RBSupport::SetCurrentTextUnits(1);
    const auto texts = Model().Callbacks().resourceString;
    // In inches the unit's name is the model's text for inches.
    Model().Callbacks().resourceString = [](CString* text, unsigned id, void*) {
        if (id != 1) return 0;
        *text = u"Zoll";
        return 1;
    };
    Refresh();
    EXPECT_EQ(TextOf(*panel, PanelText::kSizeId), CString(u"0.50"));
    EXPECT_EQ(TextOf(*panel, PanelText::kUnitId), CString(u"Zoll"));
    Model().Callbacks().resourceString = texts;
    RBSupport::SetCurrentTextUnits(0);

    const int least = ovdialogs::MinCutTextSize(CEPrinter::GetMinCutTextSize());
    ASSERT_GT(least, 6);
    SetSize(least - 4);
    Model().GetSelectedObjects()->Record().cut = true;
    Refresh();
    EXPECT_EQ(TextOf(*panel, PanelText::kSizeId), CString(std::to_string(least).c_str()));
    EXPECT_EQ(Size(), least - 4) << "only shown, not changed";
    Model().GetSelectedObjects()->Record().cut = false;
    Refresh();
    EXPECT_EQ(TextOf(*panel, PanelText::kSizeId), CString(std::to_string(least - 4).c_str()));
}

// The panel opens an editable text for typing when it comes, in the label
// model's edit mode, and closes it when it goes; the label model's own
// select-all state is cleared each time and by Select All.
TEST_F(TextPanel, ComingAndGoingOpensAndClosesTheText) {
    VDrawRichText* text = PanelText::CreateNewTextObject(u"Edit", CRect(0, 0, 3000, 800), true);
    ASSERT_NE(text, nullptr);
    PreferenceOrvia& preferences = *Model().GetPreferencesOrvia();
    auto* objects = new PanelObject(PanelObject::kTemplateId, main->Controls(), 0);
    objects->Create(PanelObject::kTemplateId, main->Controls());
    main->Controls()->AddPanel(objects, PanelObject::kTemplateId);

    for (const bool selector : {false, true}) {
        SCOPED_TRACE(selector);
        panel->SetSelectorOnActivate(selector);
        main->Controls()->SetActivePanel(PanelObject::kTemplateId, 0);
        screen.RunUntilIdle();
        EXPECT_FALSE(text->IsOpenForEditing());
        EXPECT_EQ(preferences.editFlag, 0);

        preferences.selectAllFlag = 1;
        Model().SetSelectByObject(text, 0);
        main->Controls()->SetActivePanel(PanelText::kTemplateId, 0);
        screen.RunUntilIdle();
        EXPECT_TRUE(text->IsOpenForEditing());
        EXPECT_EQ(preferences.editFlag, 1);
        EXPECT_EQ(preferences.selectAllFlag, 0);

        preferences.selectAllFlag = 1;
        Tap(*panel, PanelText::kSelectAllId);
        EXPECT_EQ(preferences.selectAllFlag, 0);
        EXPECT_EQ(Texts().GetHighlightedText(2, nullptr), CString(u"Edit"));
        preferences.selectAllFlag = 1;
        Tap(*panel, PanelText::kSelectAllId);
        EXPECT_EQ(preferences.selectAllFlag, 0);
        EXPECT_EQ(Texts().GetHighlightedText(2, nullptr), CString());
        preferences.selectAllFlag = 1;
    }
    main->Controls()->SetActivePanel(PanelObject::kTemplateId, 0);
    screen.RunUntilIdle();
    EXPECT_FALSE(text->IsOpenForEditing());
    EXPECT_EQ(preferences.editFlag, 0);
    EXPECT_EQ(preferences.selectAllFlag, 0);
    main->Controls()->DeletePanel(objects);
}

TEST_F(TextPanel, StyleBoxesFollowAndChangeTheText) {
    ASSERT_NE(PanelText::CreateNewTextObject(u"Style", CRect(0, 0, 3000, 800), true), nullptr);
    Refresh();
    auto checked = [&](int id) { return static_cast<CEThreeStateCheckboxButton*>(panel->GetDlgItem(id))->Checked(); };
    EXPECT_FALSE(checked(PanelText::kBoldId));
    Model().HighlightAllText();
    Tap(*panel, PanelText::kBoldId);
    EXPECT_EQ(Model().GetVInterfaceTextProperties()->GetTextFontBold(2, nullptr), 1);
    EXPECT_TRUE(checked(PanelText::kBoldId));
    Model().DeselectAll();
    Refresh();
    EXPECT_FALSE(checked(PanelText::kBoldId));
    EXPECT_FALSE(Enabled(PanelText::kBoldId));
    EXPECT_FALSE(Enabled(PanelText::kEnlargeId));
}

TEST_F(TextPanel, TheFontButtonOpensTheFontPopupOnTheSelectedText) {
    ASSERT_NE(PanelText::CreateNewTextObject(u"Font", CRect(0, 0, 3000, 800), true), nullptr);
    Refresh();
    screen.Attach({WaitMs(10), TextIs(PopupFont::kTitleId, u"Font"), TapOn(PopupFont::kBoldId), TapOn(IDOK)}, {},
                  false);
    Tap(*panel, PanelText::kFontId);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Model().GetVInterfaceTextProperties()->GetTextFontBold(2, nullptr), 1);
}

TEST_F(TextPanel, SpecialCharactersChosenAreTypedIntoTheTextOnlyOnOk) {
    ASSERT_NE(PanelText::CreateNewTextObject(u"Ab", CRect(0, 0, 3000, 800), true), nullptr);
    Refresh();
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        screen.Attach({WaitMs(10), display::steps::Type(u"\u00B5"), TapOn(button)}, {}, false);
        Tap(*panel, PanelText::kSpecialCharactersId);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        const std::u16string text = Model().GetVInterfaceTextProperties()->GetText(2, nullptr).Str();
        EXPECT_EQ(text.find(u'\u00B5') != std::u16string::npos, button == IDOK) << std::string(text.begin(), text.end());
    }
}

TEST_F(TextPanel, TheObjectPanelsTextButtonAddsAnEmptyTextInThePlaceholdersPlace) {
    auto* objects = new PanelObject(PanelObject::kTemplateId, main->Controls(), 0);
    objects->Create(PanelObject::kTemplateId, main->Controls());
    main->Controls()->AddPanel(objects, PanelObject::kTemplateId);
    main->Controls()->SetActivePanel(PanelObject::kTemplateId, 0);
    screen.RunUntilIdle();
    objects->TogglePlaceholderOnObjectScreen(CPoint(10, 10));
    screen.Wait(PanelObject::kPlaceholderTickMs);
    const CRect place = PanelObject::GetNextObjectRectStatic();
    ASSERT_FALSE(place.IsRectEmpty());

    Tap(*objects, PanelObject::kTextId);
    VDrawObj* text = Model().GetSelectedObjects();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Model().GetObjectType(text), PanelText::kTextType);
    EXPECT_EQ(Model().GetVInterfaceTextProperties()->GetText(2, nullptr), CString());
    EXPECT_EQ(text->GetRect().TopLeft(), place.TopLeft());
    main->Controls()->DeletePanel(objects);
}

}  // namespace
