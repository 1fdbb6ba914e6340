// The text panel on the editor's label: new text objects fill their
// rectangle's height, the size buttons step the selected text (1 grows to
// 2, the largest holds, 5 shrinks to 4 and 4 cannot shrink), the style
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

    int Size() { return Model().GetVInterfaceTextProperties()->GetTextFontSize(2, nullptr, 1); }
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
    ASSERT_NE(PanelText::CreateNewTextObject(u"Size", CRect(0, 0, 3000, 800), true), nullptr);
    const int most = OrviaSettings()->MaxFontSize();
    struct Case {
        const char* name;
        int size;
        int button;
        int expected;
    };
    const Case cases[] = {
        {"1 grows to 2", 1, PanelText::kEnlargeId, 2},
        {"100 grows to 111", 100, PanelText::kEnlargeId, 111},
        {"5 shrinks to 4", 5, PanelText::kReduceId, 4},
        {"100 shrinks to 90", 100, PanelText::kReduceId, 90},
        {"just below the largest grows to it", most - 5, PanelText::kEnlargeId, most},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSize(c.size);
        Refresh();
        Tap(*panel, c.button);
        EXPECT_EQ(Size(), c.expected);
        EXPECT_EQ(TextOf(*panel, PanelText::kSizeId), CString(std::to_string(c.expected).c_str()));
    }
    // At the limits the buttons are off.
    SetSize(ovdialogs::kLeastTextSize);
    Refresh();
    EXPECT_FALSE(Enabled(PanelText::kReduceId));
    SetSize(most);
    Refresh();
    EXPECT_FALSE(Enabled(PanelText::kEnlargeId));
    EXPECT_TRUE(Enabled(PanelText::kReduceId));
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
