// The barcode panels on the editor's label: new barcodes in the default
// place or the rectangle given, sizing themselves only when two-
// dimensional; the controls each symbology has; ratio and human-readable
// text written to the barcode at once; the Font button opens the font popup
// and writes the record back; the size buttons stop at the size limits.
#include "display/script.h"
#include "objects_fixture.h"
#include "oveditor/popup_font.h"
#include "oveditor/ov_container_controls.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/rb_support.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using objects_test::ObjectsTest;

class BarcodePanels : public ObjectsTest {
protected:
    template <class Panel>
    Panel* Show() {
        auto* panel = new Panel(Panel::kTemplateId, main->Controls(), 0);
        panel->Create(Panel::kTemplateId, main->Controls());
        main->Controls()->AddPanel(panel, Panel::kTemplateId);
        main->Controls()->SetActivePanel(Panel::kTemplateId, 0);
        screen.RunUntilIdle();
        return panel;
    }
    VDrawObj* NewBarcode(int id, const char16_t* data, const CRect& rect = CRect(500, 100, 2500, 900)) {
        return PanelBarcode::CreateNewBarcodeObject(data, CBarcodeData::IDToSymbology(id), id, rect, true);
    }
    // The control's own visibility, whichever panel the container shows.
    static bool Visible(CWnd& panel, int id) { return (panel.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    static bool Checked(CWnd& panel, int id) {
        return static_cast<CEThreeStateCheckboxButton*>(panel.GetDlgItem(id))->Checked();
    }
};

TEST_F(BarcodePanels, NewBarcodesTakeTheirDataAndPlace) {
    struct Case {
        const char* name;
        int id;
        const char16_t* data;
        CRect rect;
        bool autoSize;
    };
    const Case cases[] = {
        {"Code 39 in its rectangle", 5, u"ABC-123", CRect(500, 100, 2500, 900), false},
        {"QR Code in the default place", 54, u"https://example.com", CRect(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        const CRect expected = c.rect.IsRectEmpty() ? PanelObject::NewObjectRect(1.0, 1.0) : c.rect;
        const BOOL preventHandles = Model().GetPreventHandleCreation();
        VDrawObj* object = NewBarcode(c.id, c.data, c.rect);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Model().GetSelectedObjects(), object);
        EXPECT_EQ(Model().GetPreventHandleCreation(), preventHandles);
        CBarcodeData record;
        ASSERT_TRUE(record.ReadSelectedObject());
        EXPECT_EQ(record.Text(), CString(c.data));
        EXPECT_EQ(record.SymbologyID(), c.id);
        EXPECT_EQ(record.AutoSizeON() != 0, c.autoSize);
        if (!c.autoSize) { EXPECT_EQ(object->GetRect().TopLeft(), expected.TopLeft()); }
    }
}

TEST_F(BarcodePanels, EachSymbologyShowsItsOwnControls) {
    PanelBarcode* panel = Show<PanelBarcode>();
    PanelBarcodeAdv* more = Show<PanelBarcodeAdv>();
    struct Case {
        int id;
        bool ratio, size, checkChar, readableCheckChar, readableStartStop;
    };
    const Case cases[] = {
        {5, true, true, true, true, true},     {8, false, true, false, false, false},
        {3, true, true, false, false, false},  {7, true, true, true, true, false},
        {1, true, true, false, false, false},  {54, false, false, true, true, true},
        {16, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Model().DeleteAllLabelObjects();
        ASSERT_NE(NewBarcode(c.id, c.id == 1 ? u"01234567890" : c.id == 3 ? u"012345678901" : u"1234"), nullptr);
        panel->UpdateControls(false);
        more->UpdateControls(false);
        screen.RunUntilIdle();
        EXPECT_EQ(Visible(*panel, PanelBarcode::kRatioCaptionId), c.ratio);
        EXPECT_EQ(Visible(*panel, PanelBarcode::kRatio25Id), c.ratio);
        EXPECT_EQ(Visible(*panel, PanelBarcode::kLargerId), c.size);
        EXPECT_EQ(Visible(*panel, PanelBarcode::kSizeCaptionId), c.size);
        EXPECT_EQ(Visible(*more, PanelBarcodeAdv::kCheckCharId), c.checkChar);
        EXPECT_EQ(Visible(*more, PanelBarcodeAdv::kReadableCheckCharId), c.readableCheckChar);
        EXPECT_EQ(Visible(*more, PanelBarcodeAdv::kReadableStartStopId), c.readableStartStop);
    }
    main->Controls()->DeletePanel(more);
    main->Controls()->DeletePanel(panel);
}

TEST_F(BarcodePanels, RatioAndTextPositionGoToTheBarcodeAtOnce) {
    ASSERT_NE(NewBarcode(5, u"RATIO"), nullptr);
    PanelBarcode* panel = Show<PanelBarcode>();
    Tap(*panel, PanelBarcode::kRatio3Id);
    CBarcodeData record;
    record.ReadSelectedObject();
    EXPECT_FLOAT_EQ(record.Ratio(), 3.0f);
    EXPECT_TRUE(Checked(*panel, PanelBarcode::kRatio3Id));
    EXPECT_FALSE(Checked(*panel, PanelBarcode::kRatio2Id));
    Tap(*panel, PanelBarcode::kRatio25Id);
    record.ReadSelectedObject();
    EXPECT_FLOAT_EQ(record.Ratio(), 2.5f);

    PanelBarcodeAdv* more = Show<PanelBarcodeAdv>();
    Tap(*more, PanelBarcodeAdv::kTextAboveId);
    record.ReadSelectedObject();
    EXPECT_EQ(record.HumanReadableType(), 1);
    EXPECT_TRUE(Checked(*more, PanelBarcodeAdv::kTextAboveId));
    EXPECT_FALSE(Checked(*more, PanelBarcodeAdv::kTextBelowId));

    // The readable check character waits for the check character.
    if (Checked(*more, PanelBarcodeAdv::kCheckCharId)) Tap(*more, PanelBarcodeAdv::kCheckCharId);
    EXPECT_FALSE(more->GetDlgItem(PanelBarcodeAdv::kReadableCheckCharId)->IsWindowEnabled());
    Tap(*more, PanelBarcodeAdv::kCheckCharId);
    record.ReadSelectedObject();
    EXPECT_EQ(record.CheckCharON(), 1);
    EXPECT_TRUE(more->GetDlgItem(PanelBarcodeAdv::kReadableCheckCharId)->IsWindowEnabled());
    main->Controls()->DeletePanel(more);
    main->Controls()->DeletePanel(panel);
}

TEST_F(BarcodePanels, TheFontButtonOpensTheFontPopup) {
    ASSERT_NE(NewBarcode(5, u"FONT"), nullptr);
    PanelBarcodeAdv* more = Show<PanelBarcodeAdv>();
    screen.Attach({WaitMs(10), TextIs(PopupFont::kTitleId, u"Font"), TapOn(IDCANCEL)}, {}, false);
    Tap(*more, PanelBarcodeAdv::kFontId);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    main->Controls()->DeletePanel(more);
}

// Smaller stops where the barcode would be too small to cut out (or, for a
// barcode that is not cut, the settings' least size), Larger where it would
// pass the printable area; Larger steps it by 1/0.94 until then.
TEST_F(BarcodePanels, SmallerAndLargerStopAtTheLimitsOfTheBarcodesSize) {
    VDrawObj* barcode = NewBarcode(5, u"SIZE");
    ASSERT_NE(barcode, nullptr);
    PanelBarcode* panel = Show<PanelBarcode>();
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    const int least = OrviaSettings()->MinimumCutSize;
    auto enabled = [&](int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    const struct {
        const char* name;
        CRect rect;
        bool smaller, larger;
    } cases[] = {
        {"inside the label", CRect(area.left, area.top, area.left + area.Width() / 2, area.top + area.Height() / 2),
         true, true},
        {"wider than the label", CRect(area.left, area.top, area.right + 100, area.top + area.Height() / 2), true,
         false},
        {"taller than the label", CRect(area.left, area.top, area.left + area.Width() / 2, area.bottom + 100), true,
         false},
        {"at the least size", CRect(area.left, area.top, area.left + least - 2, area.top + least - 2), false, true},
    };
    auto& record = dynamic_cast<VDrawBarCode&>(*barcode).Barcode();
    const renderbase::BarcodeRecord asMade = record;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        barcode->SetRect(c.rect);
        // The barcode is as large as the symbol it draws: at the least size
        // its bars are that short too, with no text under them.
        if (c.rect.Height() < least) {
            record.barHeight = float(c.rect.Height()) / renderbase::kUnitsPerInch;
            record.humanReadableType = 0;
        }
        panel->UpdateControls(false);
        screen.RunUntilIdle();
        EXPECT_EQ(enabled(PanelBarcode::kSmallerId), c.smaller);
        EXPECT_EQ(enabled(PanelBarcode::kLargerId), c.larger);
    }

    // Larger, pressed until it gives up, has taken the barcode to within a
    // step of an edge of the label, and not past it.
    record = asMade;
    barcode->SetRect(cases[0].rect);
    panel->UpdateControls(false);
    screen.RunUntilIdle();
    int presses = 0;
    for (; presses < 40 && enabled(PanelBarcode::kLargerId); ++presses) Tap(*panel, PanelBarcode::kLargerId);
    EXPECT_GT(presses, 1);
    EXPECT_FALSE(enabled(PanelBarcode::kLargerId));
    const CRect bounds = Model().GetObjectBoundingRectWithPen(barcode, 1);
    EXPECT_TRUE(bounds.Width() > area.Width() * 0.94 || bounds.Height() > area.Height() * 0.94) << bounds.Width();
    EXPECT_LE(bounds.Width(), area.Width());
    EXPECT_LE(bounds.Height(), area.Height());
    main->Controls()->DeletePanel(panel);
}

// The Font button ends, like every button of the panel, by writing the
// panel's record back, which also makes it the settings of the next
// barcodes.
TEST_F(BarcodePanels, TheFontButtonWritesTheRecordBack) {
    ASSERT_NE(NewBarcode(5, u"FONT"), nullptr);
    PanelBarcodeAdv* more = Show<PanelBarcodeAdv>();
    Tap(*more, PanelBarcodeAdv::kTextAboveId);
    CBarcodeData preferences;
    preferences.HumanReadableType(0);
    preferences.UpdatePreferenceData();
    preferences.ReadPreferenceData();
    ASSERT_EQ(preferences.HumanReadableType(), 0);

    screen.Attach({WaitMs(10), TextIs(PopupFont::kTitleId, u"Font"), TapOn(IDCANCEL)}, {}, false);
    Tap(*more, PanelBarcodeAdv::kFontId);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    preferences.ReadPreferenceData();
    EXPECT_EQ(preferences.HumanReadableType(), 1);
    main->Controls()->DeletePanel(more);
}

}  // namespace
