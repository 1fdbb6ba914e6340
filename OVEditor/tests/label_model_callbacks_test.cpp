// The editor's callbacks as the label model uses them: the questions before
// a job goes to the printer (objects too small to cut, a label of another
// colour than the one-colour ribbon), the model's texts in the editor's
// language, and the editor's placeholder for a picture object without a
// picture.
#include <gtest/gtest.h>

#include "ovcontrols/rb_control.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;

class LabelModelCallbacks : public oveditor_test::EditorTest {
public:
    void SetUp() override {
        OpenMainWindow();
        model = main->Renderbase()->GetVInterface();
        ASSERT_NE(model, nullptr);
        callbacks.SetupCallbacks(model);
    }
    VDrawObj* AddText(int points, bool cut) {
        VDrawObj* object = model->CreateNewObject(kTextObjectType, CRect(100, 100, 1500, 600), model->GetNextFreeObjectId(), 0);
        auto* text = dynamic_cast<VDrawRichText*>(object);
        renderbase::TextRun run;
        run.text = u"Cut";
        run.pointSize = points;
        text->Text().runs = {run};
        object->Record().cut = cut;
        return object;
    }
    VDrawObj* AddBox(const CRect& rect, COLORREF colour, bool cut = false) {
        VDrawObj* object = model->CreateNewObject(kShapeTypeFirst, rect, model->GetNextFreeObjectId(), 0);
        object->Record().colour = colour;
        object->Record().cut = cut;
        return object;
    }
    // Prints the label on screen once, answering what it asks with `taps`;
    // true when anything reached the printer.
    bool Print(std::vector<display::ScriptStep> taps) {
        const std::size_t before = link->PrintData().size();
        if (!taps.empty()) taps.insert(taps.begin(), WaitMs(10));
        screen.Attach(std::move(taps), {}, false);
        model->InitPrintData();
        model->AddPrintData(CString(u"*CurrentLabel*"), 1, 1, 1, 0);
        const BOOL started = model->StartPrint(3, 0, 1, 1);
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        const bool sent = link->PrintData().size() > before;
        EXPECT_EQ(started != FALSE, sent);
        return sent;
    }

    OVCallbacks callbacks;
    VInterface* model = nullptr;
};

TEST_F(LabelModelCallbacks, CutObjectsBelowTheCuttersLeastSizeAreCutOnlyWhenTheUserAgrees) {
    // The printer's least sizes: 80 thousandths for texts (8 points), 125
    // for shapes.
    const std::u16string question =
        u"Label contains cut text or objects smaller than the minimum recommended size.\r\nOutput quality may "
        u"suffer.  Cut anyway?\r\n\r\n\r\nText:  8 pts\r\nShapes:  0.125 inch";
    struct Case {
        const char* name;
        std::function<void(LabelModelCallbacks&)> build;
        bool asks;
    } cases[] = {
        {"a small cut text", [](auto& t) { t.AddText(6, true); }, true},
        {"a small cut shape", [](auto& t) { t.AddBox(CRect(0, 0, 100, 1000), RGB(0, 0, 0), true); }, true},
        {"a small text not cut", [](auto& t) { t.AddText(6, false); }, false},
        {"a large cut text and shape",
         [](auto& t) {
             t.AddText(12, true);
             t.AddBox(CRect(0, 0, 500, 500), RGB(0, 0, 0), true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->DeleteAllLabelObjects();
        c.build(*this);
        if (c.asks) {
            EXPECT_FALSE(Print({TextIs(OVErrorMsgDlg::kTextId, question), TapOn(IDNO)}));
            EXPECT_TRUE(Print({TextIs(OVErrorMsgDlg::kTextId, question), TapOn(IDYES)}));
        } else {
            EXPECT_TRUE(Print({}));
        }
    }
    // Only objects too small to cut make the model ask.
    EXPECT_EQ(OVCallbacks::DisplayObjectPrintError(2, nullptr), 0);
}

// A press in the label view is first offered to the label panel's tool
// windows only in a program that asks for that; any other program hands
// every press to the label model (1), even one on a tool window.
TEST_F(LabelModelCallbacks, WithoutPreProcessingEveryPressGoesToTheModel) {
    VDrawObj* box = model->CreateNewObject(kShapeTypeFirst, CRect(500, 300, 1500, 700), model->GetNextFreeObjectId(), 1);
    ASSERT_NE(box, nullptr);
    model->SetViewZoomFactor(4.0, 1);
    OVPanelLabel& panel = *main->LabelArea()->LabelPanel();
    panel.MoveSizeOn(true);
    screen.RunUntilIdle();
    // Five pixels inside the object's top-left corner: the rotate window's.
    CRect object;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&object, false));
    CWnd* view = GetLabelViewWnd();
    ASSERT_NE(view, nullptr);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        CPoint press(object.left + 5, object.top + 5);
        view->ScreenToClient(&press);
        OrviaSettings()->m_bLButtonPreProcessing = on;
        EXPECT_EQ(OVCallbacks::PreLButtonDown(&press, nullptr), on ? 0 : 1);
    }
    screen.RunUntilIdle();
}

TEST_F(LabelModelCallbacks, ALabelInAColourTheOneColourRibbonLacksIsPrintedOnlyWhenTheUserAgrees) {
    struct Case {
        const char* name;
        std::vector<COLORREF> colours;
        bool asks;
    } cases[] = {
        {"red", {RGB(255, 0, 0)}, false},
        {"black", {RGB(0, 0, 0)}, true},
        {"black on white", {RGB(0, 0, 0), RGB(255, 255, 255)}, true},
        // Labels of several colours print by lightness.
        {"green and black", {RGB(0, 128, 0), RGB(0, 0, 0)}, false},
    };
    // A black ribbon prints every label by lightness.
    AddBox(CRect(0, 0, 800, 400), RGB(0, 128, 0));
    EXPECT_TRUE(Print({}));
    // A red ribbon on a one-colour printer.
    link->SetValues([](hostlayer::PrinterState& s) { s.ribbonColor = s.reportedRibbonColor = RGB(255, 0, 0); });
    model->UpdatePrinterStatus(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->DeleteAllLabelObjects();
        int top = 0;
        for (COLORREF colour : c.colours) AddBox(CRect(0, top, 800, top + 400), colour), top += 500;
        if (c.asks) {
            const std::vector<display::ScriptStep> asked = {
                TextIs(OVErrorMsgDlg::kTitleId, u"Color Needed"),
                TextIs(OVErrorMsgDlg::kTextId,
                       u"Install ribbon color: Black\r\n\r\nOr, press OK to print with current color: Red.")};
            auto cancel = asked, ok = asked;
            cancel.push_back(TapOn(IDCANCEL));
            ok.push_back(TapOn(IDOK));
            EXPECT_FALSE(Print(cancel));
            EXPECT_TRUE(Print(ok));
        } else {
            EXPECT_TRUE(Print({}));
        }
    }
}

TEST_F(LabelModelCallbacks, TheModelsUnitsComeFromTheEditorsTexts) {
    EXPECT_EQ(model->GetTextUnitOfMeasure(), CString(u"pts"));
    EXPECT_EQ(model->GetLinearUnitName(), CString(u"in"));
    // The text unit is the one the text defaults choose; sizes are kept in
    // points and shown in it.
    const struct {
        int units;
        const char16_t* name;
        const char16_t* sizeOf55Points;
    } units[] = {{1, u"in", u"0.76"}, {2, u"mm", u"19.4"}, {0, u"pts", u"55"}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.units);
        RBSupport::SetCurrentTextUnits(u.units);
        EXPECT_EQ(model->GetTextUnitOfMeasure(), CString(u.name));
        EXPECT_EQ(RBSupport::FormatTextSize(55), CString(u.sizeOf55Points));
    }
    // Without the editor the model keeps its own.
    model->Callbacks().resourceString = nullptr;
    EXPECT_EQ(model->GetTextUnitOfMeasure(), CString(u"pt"));
}

// The label view asks the editor to draw a picture object that has no
// picture, or whose file the editor counts as empty, at the object's size.
struct Placeholders {
    static inline std::vector<CSize> drawn;
    static inline std::vector<CString> asked;
    static int Draw(CDC* dc, CSize& size) {
        drawn.push_back(size);
        dc->FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 0, 0));
        return 1;
    }
    static int Empty(CString& file) {
        asked.push_back(file);
        return file.Find(u"empty") >= 0 ? 1 : 0;
    }
};

TEST_F(LabelModelCallbacks, APictureObjectWithoutAPictureShowsTheEditorsPlaceholder) {
    model->Callbacks().drawEmptyBitmap = &Placeholders::Draw;
    model->Callbacks().isPictureEmpty = &Placeholders::Empty;
    VDrawObj* picture = model->CreateNewObject(kPictureObjectType, CRect(100, 100, 1100, 600), model->GetNextFreeObjectId(), 0);
    ASSERT_NE(picture, nullptr);
    CWnd* view = GetLabelViewWnd();
    ASSERT_NE(view, nullptr);
    const auto paint = [&] {
        Placeholders::drawn.clear();
        view->Invalidate();
        view->UpdateWindow();
        screen.RunUntilIdle();
    };
    paint();
    ASSERT_FALSE(Placeholders::drawn.empty());
    const CSize size = Placeholders::drawn.back();
    EXPECT_GT(size.cx, size.cy);  // the object's shape, 1000 by 500
    EXPECT_NEAR(double(size.cx) / size.cy, 2.0, 0.1);

    // A file the editor counts as empty shows the placeholder too.
    dynamic_cast<VDrawPicture*>(picture)->Picture().file = u"\\Graphics\\empty.bmp";
    paint();
    EXPECT_FALSE(Placeholders::drawn.empty());
    ASSERT_FALSE(Placeholders::asked.empty());
    EXPECT_EQ(Placeholders::asked.back(), CString(u"\\Graphics\\empty.bmp"));
}

}  // namespace
