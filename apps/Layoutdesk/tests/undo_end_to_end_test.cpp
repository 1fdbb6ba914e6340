// Undo in the label editor on the whole printer, worked by taps and typing:
// each press of Undo steps back over one thing the person did, to the label
// exactly as the screen showed it before, and Undo is offered only while
// there is something to step back over, never on a label just opened.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_object_size_pos.h"
#include "ovdialogs/popup_quick_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/popup_graphics_selector.h"
#include "renderbase/vinterface.h"

namespace undo_end_to_end_test {

using namespace layoutdesk_test;

class UndoSteps : public EndToEndTest {
protected:
    void Tap(int id) {
        screen_.Run(TapOn(id));
        Settle();
    }
    static bool Enabled(int id) {
        const HWND control = app::FindControl(nullptr, id);
        return control && IsWindowVisible(control) && IsWindowEnabled(control);
    }
    // The object's centre on the screen.
    static CPoint OnScreen(VDrawObj* object) {
        VInterface* model = GetEditorVInterface();
        POINT centre = model->GetObjectBoundingRectWithPen(object, 0).CenterPoint();
        model->LogToDevice(&centre, 1);
        model->GetParentWnd()->ClientToScreen(&centre);
        return centre;
    }
    // The object dragged by the finger that far on the screen.
    void Drag(VDrawObj* object, int dx, int dy) {
        const CPoint at = OnScreen(object);
        screen_.Press(at.x, at.y);
        for (int step = 1; step <= 4; ++step) screen_.Move(at.x + dx * step / 4, at.y + dy * step / 4);
        screen_.Release(at.x + dx, at.y + dy);
        Settle();
    }
    // The label view's pixels.
    std::vector<COLORREF> View() {
        const CRect r(*app::ScreenRect(GetEditorVInterface()->GetParentWnd()->m_hWnd));
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(app::Screen()->PixelAt(x, y));
        return pixels;
    }
    // The label's objects in their order, the place kept for the next
    // object left out.
    static std::vector<VDrawObj*> Objects() {
        VInterface* model = GetEditorVInterface();
        std::vector<VDrawObj*> objects;
        for (VDrawObj* o = model->GetHeadObject(); o; o = model->GetNextObject(o, 0))
            if (model->GetObjectType(o) != PanelObject::kPlaceholderType) objects.push_back(o);
        return objects;
    }
    // Closes what is open and selected, as Add Object does, so the view
    // shows the label alone.
    void Close() {
        if (Enabled(OVNavPanel::kObjectButtonId)) Tap(OVNavPanel::kObjectButtonId);
        Settle();
    }
};

TEST_F(UndoSteps, EachUndoStepsBackToTheScreenBeforeItsStep) {
    NewLabelsPortrait();
    StartLabelType(u"Custom Label", {});
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    EXPECT_FALSE(Enabled(OVPanelTools::kUndoId)) << "nothing done yet";
    // The placeholder a new label starts with marks the screen, not the
    // label: the screens are compared without it.
    const auto withoutPlaceholder = [&] {
        if (auto* objectPanel = dynamic_cast<PanelObject*>(window_->Controls()->GetActivePanel()))
            objectPanel->DeleteCurrentPlaceholder(true);
        Settle();
    };
    withoutPlaceholder();
    const auto erase = [](int n) { return Type(std::u16string(std::size_t(n), u'\b')); };

    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"Add Object > Text, typed",
         [&] {
             Tap(PanelObject::kTextId);
             screen_.Text(u"HELLO");
             Settle();
         }},
        {"Bold", [&] {
             TapObject(Objects()[0]);
             Tap(PanelText::kSelectAllId);
             Tap(PanelText::kBoldId);
         }},
        {"text Size down", [&] {
             TapObject(Objects()[0]);
             Tap(PanelText::kReduceId);
         }},
        {"moved by Exact Size & Position",
         [&] {
             TapObject(Objects()[0]);
             Tap(OVNavPanel::kNextButtonId);
             Tap(OVNavPanel::kNextButtonId);
             Play({TapOn(PopupObjectSizePos::kLeftId), erase(8), Type(u"0.25"), TapOn(PopupObjectSizePos::kTopId),
                   erase(8), Type(u"0.2"), TapOn(IDOK)},
                  [&] { screen_.Run(TapOn(PanelAlignment::kExactSizeId)); });
             Settle();
         }},
        {"Add Object > Graphic", [&] {
             Play({WaitMs(10), TapOn(OVListBox::kFirstButtonId)}, [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
             Settle();
         }},
        {"Add Object > Barcode",
         [&] {
             Play({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"), TapOn(IDOK)},
                  [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
             Settle();
         }},
        {"Delete the graphic", [&] {
             TapObject(Objects()[1]);
             Tap(OVPanelTools::kDeleteId);
         }},
        {"barcode data changed",
         [&] {
             TapObject(Objects()[1]);
             Play({Is(PopupBarcodeData::kDataId, "visible", true), TapOn(PopupBarcodeData::kDataId), erase(12),
                   Type(u"98765432109"), TapOn(IDOK)},
                  [&] { screen_.Run(TapOn(PanelBarcode::kChangeBarcodeId)); });
             Settle();
         }},
        {"barcode Size down", [&] {
             TapObject(Objects()[1]);
             Tap(PanelBarcode::kSmallerId);
         }},
        {"barcode Size down again", [&] {
             TapObject(Objects()[1]);
             Tap(PanelBarcode::kSmallerId);
         }},
        // Up, away from the end of the label of automatic length, which a
        // drag past would lengthen and the view follow, off the text.
        {"barcode dragged", [&] {
             TapObject(Objects()[1]);
             Drag(Objects()[1], 30, -20);
         }},
        {"Delete the text", [&] {
             TapObject(Objects()[0]);
             Tap(OVPanelTools::kDeleteId);
         }},
    };

    std::vector<std::vector<COLORREF>> before;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Close();
        before.push_back(View());
        s.step();
        EXPECT_TRUE(Enabled(OVPanelTools::kUndoId)) << "the step can be undone";
        Close();
        EXPECT_NE(View(), before.back()) << "the step changes the label";
    }
    Close();
    for (std::size_t i = std::size(steps); i-- > 0;) {
        SCOPED_TRACE(std::string("Undo of ") + steps[i].name);
        ASSERT_TRUE(Enabled(OVPanelTools::kUndoId));
        Tap(OVPanelTools::kUndoId);
        Close();
        withoutPlaceholder();
        const std::vector<COLORREF> now = View();
        ASSERT_EQ(now.size(), before[i].size());
        int differing = 0;
        for (std::size_t p = 0; p < now.size(); ++p) differing += now[p] != before[i][p];
        EXPECT_EQ(differing, 0) << "pixels unlike the screen before the step";
    }
    EXPECT_FALSE(Enabled(OVPanelTools::kUndoId)) << "nothing left to undo";
}

// The first text typed on the home page starts the label and is its first
// step: Undo takes it away again, as it does a text added by Add Object.
// Undo of a size step while the text is open keeps the text on its panel:
// the panel shows the size the text has again, and its arrows as they were.
TEST_F(UndoSteps, TheTextPanelShowsTheSizeAnUndoLeaves) {
    auto readout = [] {
        const HWND window = app::FindControl(nullptr, PanelText::kSizeId);
        CString text;
        if (window) CWnd::FromHandle(window)->GetWindowText(text);
        return std::u16string(text.View());
    };
    screen_.Text(u"400 V");
    Settle();
    ASSERT_TRUE(Enabled(PanelText::kReduceId));
    const std::u16string size = readout();
    const bool enlarge = Enabled(PanelText::kEnlargeId);
    Tap(PanelText::kReduceId);
    ASSERT_NE(readout(), size) << "the step changed the size";
    Tap(OVPanelTools::kUndoId);
    EXPECT_EQ(readout(), size);
    EXPECT_TRUE(Enabled(PanelText::kReduceId));
    EXPECT_EQ(Enabled(PanelText::kEnlargeId), enlarge);
}

TEST_F(UndoSteps, TheFirstTextTypedOnTheHomePageIsOneStep) {
    ASSERT_TRUE(window_->OnHomePage());
    screen_.Text(u"HELLO");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_TRUE(Enabled(OVPanelTools::kUndoId)) << "the typed text can be undone";
    Tap(OVPanelTools::kUndoId);
    Close();
    EXPECT_EQ(Objects().size(), 0u);
    EXPECT_FALSE(Enabled(OVPanelTools::kUndoId)) << "nothing left to undo";
}

// Undoing every step of a new label brings back the label as it started,
// the place kept free for its first object too, and the status bar says so
// as it did then.
TEST_F(UndoSteps, UndoingEveryStepShowsTheFreshLabel) {
    StartLabelType(u"Custom Label", {});
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    const std::string fresh = StatusText();
    const std::vector<COLORREF> freshView = View();
    Tap(PanelObject::kTextId);
    screen_.Text(u"HELLO");
    Settle();
    Close();
    Play({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    Settle();
    ASSERT_EQ(Objects().size(), 2u);
    // Both fit within the label's set length, so the status bar may stay;
    // the view shows them.
    EXPECT_FALSE(View() == freshView);
    for (int undo = 0; undo < 2; ++undo) {
        ASSERT_TRUE(Enabled(OVPanelTools::kUndoId)) << undo;
        Tap(OVPanelTools::kUndoId);
        Close();
    }
    EXPECT_EQ(Objects().size(), 0u);
    EXPECT_FALSE(Enabled(OVPanelTools::kUndoId)) << "nothing left to undo";
    EXPECT_EQ(StatusText(), fresh);
    EXPECT_TRUE(View() == freshView) << "the label view unlike the fresh label's";
}

// A size button held makes the barcode taller on the button's own repeat,
// which the program times: the repeats belong to the press, and one Undo takes
// the barcode back to its size before the hold.
TEST_F(UndoSteps, AHeldSizeButtonIsOneStep) {
    StartLabelType(u"Custom Label", {});
    Settle();
    Play({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    Settle();
    ASSERT_EQ(Objects().size(), 1u);
    const auto height = [] { return GetEditorVInterface()->GetObjectBoundingRectWithPen(Objects()[0], 0).Height(); };
    TapObject(Objects()[0]);
    ASSERT_TRUE(Enabled(PanelBarcode::kLargerId));
    const int before = height();
    const CPoint larger = CRect(*app::ScreenRect(app::FindControl(nullptr, PanelBarcode::kLargerId))).CenterPoint();
    screen_.Press(larger.x, larger.y);
    const int pressed = height();
    ASSERT_GT(pressed, before) << "the press makes the barcode taller";
    EXPECT_TRUE(WaitUntil([&] {
        screen_.RunUntilIdle();
        return height() > pressed;
    })) << "the hold makes it taller still";
    screen_.Release(larger.x, larger.y);
    Settle();

    Tap(OVPanelTools::kUndoId);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(height(), before) << "one Undo takes back the whole hold";
    Close();
    ASSERT_TRUE(Enabled(OVPanelTools::kUndoId)) << "the barcode's adding is left to undo";
    Tap(OVPanelTools::kUndoId);
    Close();
    EXPECT_EQ(Objects().size(), 0u);
    EXPECT_FALSE(Enabled(OVPanelTools::kUndoId)) << "nothing left to undo";
}

TEST_F(UndoSteps, NothingToUndoRightAfterOpening) {
    const struct {
        const char* name;
        const char16_t* labelType;
        std::vector<ScriptStep> steps;
    } cases[] = {
        {"Custom Label", u"Custom Label", {}},
        {"General Templates > the first", u"General Templates",
         {TextIs(PopupGraphicsSelector::kTitleId, u"Select Template"), TapOn(OVListBox::kFirstButtonId)}},
        {"Quick Labels > Browse > the first", u"Quick Labels",
         {TapOn(PopupQuickLabel::kBrowseId), WaitMs(10), TextIs(PopupGraphicsSelector::kTitleId, u"Select Label"),
          TapOn(OVListBox::kFirstButtonId)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        StartLabelType(c.labelType, c.steps);
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        EXPECT_FALSE(Enabled(OVPanelTools::kUndoId));
    }
}

}  // namespace undo_end_to_end_test
