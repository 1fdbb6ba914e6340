// The editor screen's label side in the test editor: the tool panel's
// buttons and their enabling, and the print preview of a serial job paged
// label by label, drawn from the composed pages, left with Cancel or
// printed with Start Print.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/panel_preview.h"
#include "renderbase/draw_objects.h"
#include "renderbase/label_printing.h"
#include "renderbase/mono_raster.h"
#include "renderbase/view_window.h"
#include "ui_test_support/test_editor_fixture.h"

namespace {

using testeditor_test::AddSerialText;
using testeditor_test::EditorWindow;
using testeditor_test::SetUpJob;



// Taps the middle of a control of `dialog`.
void TapControl(EditorWindow& editor, CWnd& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    CRect r;
    control->GetWindowRect(&r);
    editor.screen.Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class ToolPanel : public ::testing::Test {
protected:
    OVPanelTools& Tools() { return *editor.window->ToolPanel(); }
    CWnd& Control(int id) { return *Tools().GetDlgItem(id); }
    EditorWindow editor;
};

TEST_F(ToolPanel, ZoomRectanglesOfZoomIn) {
    const CRect printable(0, 0, 4000, 2000);
    const CRect object(4500, 400, 4700, 600);
    struct Case {
        const char* name;
        CRect viewable;
        const CRect* object;
        CRect expected;
    };
    const Case cases[] = {
        {"nine units wide grows to ten", CRect(0, 0, 9, 9), nullptr, CRect(1, 1, 11, 11)},
        {"a step in on every side", CRect(0, 0, 2000, 1000), nullptr, CRect(250, 125, 1750, 875)},
        {"kept inside the printable area on the right", CRect(3000, 0, 5000, 1000), nullptr,
         CRect(2500, 125, 4000, 875)},
        {"and at the bottom", CRect(0, 1500, 1000, 2500), nullptr, CRect(125, 1250, 875, 2000)},
        {"centred on the object even past the edge", CRect(3000, 0, 5000, 1000), &object,
         CRect(3850, 125, 5350, 875)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OVPanelTools::ZoomInRect(c.viewable, c.object, printable), c.expected);
    }
    EXPECT_EQ(OVPanelTools::ZoomOutRect(CRect(0, 0, 2000, 1000), &object), CRect(3600, 0, 5600, 1000));
}

// The home page's Help takes turns with the label tools: it takes the place
// of one of them whole or stands clear of them, never partly over one (as
// it would show in the screens' gallery, and on a screen between the two
// states).
TEST_F(ToolPanel, TheHomeHelpTakesALabelToolsPlaceWholeOrNone) {
    CRect help;
    Control(OVPanelTools::kHomeHelpId).GetWindowRect(&help);
    for (int id : {OVPanelTools::kUndoId, OVPanelTools::kSizeId, OVPanelTools::kDeleteId, OVPanelTools::kLabelHelpId,
                   OVPanelTools::kZoomOutId, OVPanelTools::kZoomInId}) {
        SCOPED_TRACE(id);
        CRect tool, common;
        Control(id).GetWindowRect(&tool);
        EXPECT_TRUE(tool == help || !common.IntersectRect(&tool, &help))
            << "Help (" << help.left << "," << help.top << "," << help.right << "," << help.bottom << ") and ("
            << tool.left << "," << tool.top << "," << tool.right << "," << tool.bottom << ")";
    }
}

TEST_F(ToolPanel, ButtonsFollowTheLabelTheSelectionAndThePreview) {
    // An empty label counts as none open: only the home help shows.
    Tools().UpdateControls(false);
    EXPECT_TRUE(Control(OVPanelTools::kHomeHelpId).IsWindowVisible());
    EXPECT_FALSE(Control(OVPanelTools::kZoomInId).IsWindowVisible());

    VInterface& model = editor.Model();
    VDrawObj* first = model.CreateNewObject(101, CRect(100, 100, 600, 400), model.GetNextFreeObjectId(), 1);
    ASSERT_NE(first, nullptr);
    editor.window->UpdateControls(false);
    EXPECT_FALSE(Control(OVPanelTools::kHomeHelpId).IsWindowVisible());
    EXPECT_TRUE(Control(OVPanelTools::kZoomInId).IsWindowVisible());
    struct Case {
        const char* name;
        int selected;
        bool preview;
        bool del, size;
    };
    const Case cases[] = {
        {"one object", 1, false, true, true},
        {"two objects", 2, false, false, false},
        {"none", 0, false, false, false},
        {"one object in the preview", 1, true, false, false},
    };
    VDrawObj* second = model.CreateNewObject(101, CRect(800, 100, 1200, 400), model.GetNextFreeObjectId(), 1);
    ASSERT_NE(second, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.DeselectAll();
        if (c.selected >= 1) model.Select(first, 0);
        if (c.selected >= 2) model.Select(second, 1);
        editor.window->DoingPrintPreview(c.preview);
        EXPECT_EQ(Control(OVPanelTools::kDeleteId).IsWindowEnabled() != FALSE, c.del);
        EXPECT_EQ(Control(OVPanelTools::kSizeId).IsWindowEnabled() != FALSE, c.size);
        EXPECT_EQ(Control(OVPanelTools::kUndoId).IsWindowEnabled() != FALSE, !c.preview);
    }
    editor.window->DoingPrintPreview(false);

    // The zoom buttons stop at four times, and a quarter of, the whole label.
    const double fit = static_cast<float>(model.CalcLabelZoomFactorToFitWindow(0, 0, 0, 1));
    model.SetViewZoomFactor(fit * 4.2, 1);
    Tools().UpdateControls(false);
    EXPECT_FALSE(Control(OVPanelTools::kZoomInId).IsWindowEnabled());
    EXPECT_TRUE(Control(OVPanelTools::kZoomOutId).IsWindowEnabled());
    model.SetViewZoomFactor(fit / 4.2, 1);
    Tools().UpdateControls(false);
    EXPECT_TRUE(Control(OVPanelTools::kZoomInId).IsWindowEnabled());
    EXPECT_FALSE(Control(OVPanelTools::kZoomOutId).IsWindowEnabled());
}

// Undo is offered as each action on the label ends, by the steps the action
// leaves: not after a finger takes a text or opens it (which keeps a step
// until the action's end finds nothing changed), but after a letter is
// typed into it, with no refresh of the screen's controls on the way, and
// after a finger drags it.
TEST_F(ToolPanel, UndoFollowsTheStepsWhenAnActionEnds) {
    VInterface& model = editor.Model();
    auto* text = dynamic_cast<VDrawRichText*>(
        model.CreateNewObject(kTextObjectType, CRect(100, 100, 900, 400), model.GetNextFreeObjectId(), 1));
    ASSERT_NE(text, nullptr);
    text->SetPlainText(u"AB");
    model.DeselectAll();
    model.UndoReset();
    editor.window->UpdateControls(false);
    editor.screen.RunUntilIdle();
    const auto undoOffered = [&] { return Control(OVPanelTools::kUndoId).IsWindowEnabled() != FALSE; };
    const auto onScreen = [&] {
        POINT centre = model.GetObjectBoundingRectWithPen(text, 0).CenterPoint();
        model.LogToDevice(&centre, 1);
        model.GetParentWnd()->ClientToScreen(&centre);
        return CPoint(centre);
    };
    ASSERT_FALSE(undoOffered());
    const CRect start = text->GetRect();

    CPoint at = onScreen();
    editor.screen.Tap(at.x, at.y);
    ASSERT_TRUE(model.Doc().IsSelected(text));
    EXPECT_FALSE(undoOffered()) << "a text taken";
    editor.screen.Tap(at.x, at.y);
    EXPECT_TRUE(text->IsOpenForEditing());
    EXPECT_FALSE(undoOffered()) << "a text opened";
    editor.screen.Text(u"C");
    EXPECT_EQ(text->PlainText(), u"ABC");
    EXPECT_TRUE(undoOffered()) << "a letter typed";
    model.DeselectAll();

    at = onScreen();
    editor.screen.Press(at.x, at.y);
    for (int step = 1; step <= 4; ++step) editor.screen.Move(at.x + 10 * step, at.y + 5 * step);
    editor.screen.Release(at.x + 40, at.y + 20);
    ASSERT_NE(text->GetRect(), start);
    EXPECT_TRUE(undoOffered()) << "a text dragged";
}

TEST_F(ToolPanel, ZoomAndSizeButtonsActOnTheLabelPanel) {
    VInterface& model = editor.Model();
    ASSERT_NE(model.CreateNewObject(101, CRect(100, 100, 600, 400), model.GetNextFreeObjectId(), 1), nullptr);
    model.DeselectAll();
    editor.window->UpdateControls(false);
    const double before = model.GetViewZoomFactor();
    TapControl(editor, Tools(), OVPanelTools::kZoomInId);
    EXPECT_GT(model.GetViewZoomFactor(), before);
    EXPECT_TRUE(editor.window->ZoomScrollButtonIsCurrentlyPressed());
    const double zoomed = model.GetViewZoomFactor();
    TapControl(editor, Tools(), OVPanelTools::kZoomOutId);
    EXPECT_LT(model.GetViewZoomFactor(), zoomed);

    // Size switches the move/size windows round the selected object.
    ASSERT_NE(model.CreateNewObject(101, CRect(700, 100, 1200, 400), model.GetNextFreeObjectId(), 1), nullptr);
    editor.window->UpdateControls(false);
    OVPanelLabel& panel = *editor.window->LabelArea()->LabelPanel();
    TapControl(editor, Tools(), OVPanelTools::kSizeId);
    EXPECT_TRUE(panel.MoveSizeOn());
    EXPECT_TRUE(panel.MoveSizeVisible());
    TapControl(editor, Tools(), OVPanelTools::kSizeId);
    EXPECT_FALSE(panel.MoveSizeVisible());
}

class PrintPreview : public ::testing::Test {
protected:
    PrintPreview() {
        // A solid box beside the serial number, for the picture's check.
        VInterface& model = editor.Model();
        EXPECT_NE(model.CreateNewObject(101, CRect(1100, 50, 1900, 450), model.GetNextFreeObjectId(), 0), nullptr);
        AddSerialText(editor.Model(), 5);
        SetUpJob(editor.Model(), 1, 5);
        editor.window->DoPrintPreview();
        editor.screen.RunUntilIdle();
    }
    PanelPreview* Preview() {
        OVContainerControls* controls = editor.window->Controls();
        return controls ? dynamic_cast<PanelPreview*>(controls->GetActivePanel()) : nullptr;
    }
    OVPanelLabel& Label() { return *editor.window->LabelArea()->LabelPanel(); }
    std::u16string Counter() {
        CString text;
        Preview()->GetDlgItem(PanelPreview::kCounterId)->GetWindowText(text);
        return std::u16string(text.GetString());
    }
    bool Enabled(int id) { return Preview()->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The preview control on the screen, checked against the composed page
    // it shows, turned as the label lies on the screen, where the label view
    // shows the label and at the view's zoom: wherever the page is the same
    // all round a spot, the screen shows that colour there. Returns the
    // black spots seen.
    int CheckShownPage(int page) {
        const renderbase::MonoRaster* printed = editor.Model().GetPrintPreviewRaster(page);
        EXPECT_NE(printed, nullptr);
        if (!printed) return 0;
        // A landscape label prints turned a quarter clockwise.
        const bool portrait = editor.Model().Doc().Current().Record().portrait;
        const renderbase::MonoRaster seen = printed->Turned(portrait ? 0 : -1);
        const renderbase::MonoRaster* raster = &seen;
        CRect area;
        Label().Preview()->GetWindowRect(&area);
        const renderbase::ViewGeometry& view = editor.Model().GetView()->MeasuredGeometry();
        const double scale = view.PixelsPerUnit() * renderbase::kUnitsPerInch / editor.Model().GetPrinterDPI();
        const CPoint corner = area.TopLeft() + view.LabelOrigin();
        const int reach = int(std::ceil(1 / scale)) + 1;
        auto uniform = [&](int dx, int dy) {
            const bool dot = raster->Dot(dx, dy);
            for (int y = std::max(0, dy - reach); y <= std::min(raster->Height() - 1, dy + reach); ++y)
                for (int x = std::max(0, dx - reach); x <= std::min(raster->Width() - 1, dx + reach); ++x)
                    if (raster->Dot(x, y) != dot) return false;
            return true;
        };
        int black = 0, wrong = 0;
        for (int py = 0; py < int(raster->Height() * scale); py += 2) {
            for (int px = 0; px < int(raster->Width() * scale); px += 2) {
                const int dx = int((px + 0.5) / scale), dy = int((py + 0.5) / scale);
                if (!uniform(dx, dy)) continue;
                const bool dot = raster->Dot(dx, dy);
                if (!area.PtInRect(corner + CSize(px, py))) continue;
                const COLORREF shown = editor.screen.Surface().PixelAt(corner.x + px, corner.y + py);
                if (shown != (dot ? RGB(0, 0, 0) : RGB(255, 255, 255))) ++wrong;
                black += dot;
            }
        }
        EXPECT_EQ(wrong, 0) << "page " << page;
        return black;
    }
    EditorWindow editor;
};

TEST_F(PrintPreview, PagesThroughTheComposedLabels) {
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(editor.window->DoingPrintPreview());
    EXPECT_TRUE(Label().Preview()->IsWindowVisible());
    EXPECT_FALSE(Label().Renderbase()->IsWindowVisible());
    EXPECT_EQ(editor.Model().GetPrintPreviewPageCount(), 5);
    EXPECT_EQ(Counter(), u"Label 1\r\nof 5");
    EXPECT_FALSE(Enabled(PanelPreview::kPreviousId));
    EXPECT_TRUE(Enabled(PanelPreview::kNextId));
    EXPECT_GT(CheckShownPage(1), 0);

    TapControl(editor, *Preview(), PanelPreview::kNextId);
    EXPECT_EQ(Counter(), u"Label 2\r\nof 5");
    EXPECT_EQ(Label().Preview()->Page(), 2);
    EXPECT_EQ(Preview()->CurrentLabelNum(), 2);
    EXPECT_TRUE(Enabled(PanelPreview::kPreviousId));
    EXPECT_GT(CheckShownPage(2), 0);
    // The second label's number differs from the first's on the page.
    const renderbase::MonoRaster& one = *editor.Model().GetPrintPreviewRaster(1);
    const renderbase::MonoRaster& two = *editor.Model().GetPrintPreviewRaster(2);
    int differing = 0;
    for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x) differing += one.Dot(x, y) != two.Dot(x, y);
    EXPECT_GT(differing, 0);

    for (int i = 0; i < 3; ++i) TapControl(editor, *Preview(), PanelPreview::kNextId);
    EXPECT_EQ(Counter(), u"Label 5\r\nof 5");
    EXPECT_FALSE(Enabled(PanelPreview::kNextId));

    // Leaving the panel goes back to the first label.
    Preview()->OnKillActive();
    editor.screen.RunUntilIdle();
    EXPECT_EQ(Preview()->CurrentLabelNum(), 1);
    EXPECT_EQ(Label().Preview()->Page(), 1);
}

TEST_F(PrintPreview, CancelReturnsToEditing) {
    ASSERT_NE(Preview(), nullptr);
    TapControl(editor, *Preview(), IDCANCEL);
    EXPECT_FALSE(editor.window->DoingPrintPreview());
    EXPECT_TRUE(Label().Renderbase()->IsWindowVisible());
    EXPECT_FALSE(Label().Preview()->IsWindowVisible());
    EXPECT_FALSE(Preview()->IsWindowVisible());
    EXPECT_EQ(editor.Model().GetLastPrintReport().labelsSent, 5);  // composed for the preview only
    // A second preview starts afresh.
    editor.window->DoPrintPreview();
    editor.screen.RunUntilIdle();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(Preview()->IsWindowVisible());
    EXPECT_EQ(Counter(), u"Label 1\r\nof 5");
}

TEST_F(PrintPreview, StartPrintPrintsTheJobFromTheEditingScreen) {
    ASSERT_NE(Preview(), nullptr);
    bool editingWhenSent = false;
    editor.link->SetCallGate([&](const std::string& call) {
        if (call == "SendPrintData") editingWhenSent = !editor.window->DoingPrintPreview();
    });
    editor.RunWith({}, [&] { TapControl(editor, *Preview(), IDOK); });
    editor.link->SetCallGate(nullptr);
    EXPECT_TRUE(editingWhenSent);
    const auto& report = editor.Model().GetLastPrintReport();
    EXPECT_EQ(report.outcome, renderbase::PrintOutcome::kPrinted);
    EXPECT_EQ(report.labelsSent, 5);
    EXPECT_TRUE(Label().Renderbase()->IsWindowVisible());
}

}  // namespace
