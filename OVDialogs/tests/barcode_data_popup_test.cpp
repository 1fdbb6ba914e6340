// The barcode data popup on the editor's label: typed characters a
// symbology does not take dropped without a word, data of a length it does
// not take refused with the message of its symbology, the field's shape
// for two-dimensional data, the controls of each data source, Cancel
// putting back what serial choices did, and new barcodes from the object
// panel, the more-objects popup and the barcode panel's Change Barcode.
#include "display/script.h"
#include "objects_fixture.h"
#include "app/window_styles.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_set_data_source.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"

namespace barcode_data_popup_test {

using namespace display::steps;
using objects_test::ObjectsTest;
using P = PopupBarcodeData;

class BarcodeDataPopup : public ObjectsTest {
protected:
    BarcodeDataPopup() {
        OrviaSettings()->Serial.Start = u"7";
        OrviaSettings()->Serial.LabelCount = 3;
    }
    // A barcode of the symbology with the data, alone on the label and
    // selected.
    VDrawObj* Barcode(int id, const char16_t* data) {
        Model().DeleteAllLabelObjects();
        return PanelBarcode::CreateNewBarcodeObject(data, CBarcodeData::IDToSymbology(id), id,
                                                    CRect(500, 100, 2500, 900), true);
    }
    // Fills the popup from the selected barcode, as its panel does.
    static void FromSelected(PopupBarcodeData& popup) {
        const CBarcodeData record = Selected();
        popup.DataString(record.Text());
        popup.Symbology(record.Symbology());
    }
    // Runs the popup modally through the steps; its result.
    INT_PTR Run(PopupBarcodeData& popup, std::vector<display::ScriptStep> steps) {
        screen.Attach(std::move(steps));
        const INT_PTR result = popup.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        return result;
    }
    // Taps a button whose handler runs a popup through the steps.
    void TapThrough(int id, std::vector<display::ScriptStep> steps) {
        // The tap is a step of its own: steps run in the popup's loop only
        // while no step is running.
        steps.insert(steps.begin(), TapOn(id));
        screen.Attach(std::move(steps));
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);  // until the steps end
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
    }
    int Kind() {
        int kind = -1;
        Model().GetDataSourceKind(kind);
        return kind;
    }
    static CBarcodeData Selected() {
        CBarcodeData record;
        record.ReadSelectedObject();
        return record;
    }
    static CRect RectOf(CWnd& popup, int id) {
        CRect r;
        popup.GetDlgItem(id)->GetWindowRect(&r);
        return r;
    }
};

TEST_F(BarcodeDataPopup, ACharacterTheSymbologyDoesNotTakeIsDroppedAsItIsTyped) {
    const struct {
        const char* name;
        int symbology;
        const char16_t* data;
        std::vector<display::ScriptStep> typing;
        const char16_t* shown;
    } cases[] = {
        {"a digit in UPC-A data stays", 1, u"0123", {Type(u"4")}, u"01234"},
        {"a letter in UPC-A data goes", 1, u"0123", {Type(u"A")}, u"0123"},
        {"lower case in Code 39 goes", 5, u"AB", {Type(u"c")}, u"AB"},
        {"Code 128 takes lower case", 8, u"AB", {Type(u"c")}, u"ABc"},
        // Only the last character is judged as it is typed.
        {"a letter put before the last digit stays", 1, u"0123", {KeyPress(VK_LEFT), Type(u"A")}, u"012A3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Barcode(c.symbology, c.data);
        PopupBarcodeData popup(&*main);
        FromSelected(popup);
        std::vector<display::ScriptStep> steps{KeyPress(VK_END)};
        steps.insert(steps.end(), c.typing.begin(), c.typing.end());
        steps.insert(steps.end(), {TextIs(P::kDataId, c.shown), Is(IDOK, "enabled", true), TapOn(IDCANCEL)});
        EXPECT_EQ(Run(popup, steps), IDCANCEL);
        EXPECT_EQ(Selected().Text(), CString(c.data)) << "Cancel leaves the barcode's data";
    }
}

TEST_F(BarcodeDataPopup, DataOfALengthTheSymbologyDoesNotTakeIsRefusedWithItsMessage) {
    const struct {
        const char* name;
        int symbology;
        std::vector<display::ScriptStep> typing;  // over the selected data
        const char16_t* message;
    } cases[] = {
        {"UPC-A, 10 digits", 1, {Type(u"0123456789")},
         u"The current bar code symbology requires 11, 13, 16 digits."},
        {"EAN/JAN-13, 5 digits", 3, {Type(u"01234")}, u"The current bar code symbology requires 12, 14, 17 digits."},
        {"Interleaved 2-of-5, 1 digit", 7, {Type(u"1")}, u"The current bar code symbology requires 2 to 50 digits."},
        {"Code 39 emptied", 5, {KeyPress(VK_BACK)}, u"The current bar code symbology requires 1 to 50 digits."},
        {"Code 128, 51 characters", 8, {Type(std::u16string(51, u'x'))},
         u"The current bar code symbology requires 1 to 50 digits."},
        {"PDF417, 2 characters", 16, {Type(u"ab")}, u"The current bar code symbology requires 3 to 2000 characters."},
        {"Code 39 with lower case put in the middle", 5, {Type(u"AB"), KeyPress(VK_LEFT), Type(u"a")},
         u"Invalid characters for given symbology"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Barcode(c.symbology, c.symbology == 1 ? u"01234567890" : c.symbology == 3 ? u"012345678901" : u"1234");
        const CString before = Selected().Text();
        PopupBarcodeData popup(&*main);
        FromSelected(popup);
        std::vector<display::ScriptStep> steps = c.typing;
        steps.insert(steps.end(), {TapOn(IDOK), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                                   TextIs(OVErrorMsgDlg::kTextId, c.message), TapOn(IDOK),
                                   Is(P::kDataId, "visible", true), TapOn(IDCANCEL)});
        EXPECT_EQ(Run(popup, steps), IDCANCEL) << "the popup stayed open after the message";
        EXPECT_EQ(Selected().Text(), before);
    }
}

TEST_F(BarcodeDataPopup, TwoDimensionalDataTakesSeveralLines) {
    Barcode(54, u"HELLO");
    PopupBarcodeData popup(&*main);
    FromSelected(popup);
    Open(popup);
    auto* list = static_cast<OVSymbologiesList*>(popup.GetDlgItem(P::kSymbologyListId));
    // Two-dimensional data: the field as tall as the list beside it shows.
    const auto shape = [&](bool twoD) {
        CRect beside;
        list->ListBox()->GetWindowRect(&beside);
        const CRect field = RectOf(popup, P::kDataId);
        const bool wantReturn = (popup.GetDlgItem(P::kDataId)->GetStyle() & ES_WANTRETURN) != 0;
        EXPECT_EQ(wantReturn, twoD);
        EXPECT_EQ(field.top == beside.top && field.bottom == beside.bottom, twoD);
    };
    SCOPED_TRACE("QR Code");
    shape(true);
    // The data source button goes down beside OK, out of the field's way.
    const CRect lowered = RectOf(popup, P::kSetDataSourceId);
    EXPECT_GE(lowered.bottom, RectOf(popup, IDOK).top);

    list->ListBox()->SelectedIndex(0, true);  // Code 39
    screen.RunUntilIdle();
    SCOPED_TRACE("Code 39");
    EXPECT_EQ(popup.SymbologyID(), 5);
    shape(false);
    const CRect raised = RectOf(popup, P::kSetDataSourceId);
    EXPECT_LT(raised.bottom, lowered.bottom);
    EXPECT_EQ(raised.Height(), lowered.Height());
    EXPECT_EQ(raised.left, lowered.left);
    list->ListBox()->SelectedIndex(6, true);  // PDF417
    screen.RunUntilIdle();
    SCOPED_TRACE("PDF417");
    EXPECT_EQ(popup.SymbologyID(), 16);
    shape(true);
    popup.DestroyWindow();
}

// The seven symbologies stand on one page of the list: none hides behind a
// scroll bar that would page to a list of one.
TEST_F(BarcodeDataPopup, EverySymbologyIsInViewWithoutPaging) {
    Barcode(5, u"ABC");
    PopupBarcodeData popup(&*main);
    FromSelected(popup);
    Open(popup);
    auto* list = static_cast<OVSymbologiesList*>(popup.GetDlgItem(P::kSymbologyListId));
    ASSERT_NE(list, nullptr);
    OVListBox& box = *list->ListBox();
    ASSERT_EQ(box.Items().GetSize(), 7);
    ASSERT_GE(box.ButtonCount(), 7);
    EXPECT_FALSE(box.Scrollbar() && box.Scrollbar()->IsWindowVisible());
    CRect area;
    box.GetClientRect(&area);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        OVThreeStateRadioButton& button = *box.Button(row);
        EXPECT_TRUE(button.IsWindowVisible());
        EXPECT_EQ(button.Text(), box.Items()[row]);
        CRect rect;
        button.GetWindowRect(&rect);
        box.ScreenToClient(&rect);
        EXPECT_LE(rect.bottom, area.bottom) << "the whole row is in the list";
    }
    popup.DestroyWindow();
}

TEST_F(BarcodeDataPopup, EachDataSourceShowsItsOwnControls) {
    const struct {
        const char* name;
        int kind;
        bool field, dateTime, serial;
    } cases[] = {
        {"constant", kDataSourceConstant, true, false, false},
        {"serial", kDataSourceSerial, false, false, true},
        {"date/time", kDataSourceDateTime, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Barcode(5, u"123");
        if (c.kind == kDataSourceSerial) {
            ASSERT_TRUE(Model().SetDataSourceKind(kDataSourceSerial));
            ASSERT_TRUE(Model().SetSerialData(u"5", 3, 1, 1, u"", u"", u""));
        } else if (c.kind == kDataSourceDateTime) {
            ASSERT_TRUE(Model().SetDataSourceKind(kDataSourceDateTime));
            ASSERT_TRUE(Model().SetDateTimeFormat(u"MM/dd/yy", 1));
        }
        PopupBarcodeData popup(&*main);
        EXPECT_EQ(Run(popup, {Is(P::kDataId, "visible", c.field), Is(P::kDataCaptionId, "visible", c.field),
                              Is(P::kEditDateTimeId, "visible", c.dateTime), Is(P::kEditSerialId, "visible", c.serial),
                              Is(P::kSetDataSourceId, "visible", true), Is(IDOK, "enabled", true), TapOn(IDCANCEL)}),
                  IDCANCEL);
    }
}

TEST_F(BarcodeDataPopup, CancelPutsBackTheBarcodeAndItsSource) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "OK");
        Barcode(5, u"OLD");
        PopupBarcodeData popup(&*main);
        FromSelected(popup);
        // A serial source chosen goes to the barcode at once.
        const INT_PTR result =
            Run(popup, {TapOn(P::kSetDataSourceId), TapOn(PopupSetDataSource::kSerialId), TapOn(IDOK),
                        Is(P::kEditSerialId, "visible", true), Is(P::kDataId, "visible", false),
                        TapOn(cancel ? IDCANCEL : IDOK)});
        EXPECT_EQ(result, cancel ? IDCANCEL : IDOK);
        EXPECT_EQ(Kind(), cancel ? kDataSourceConstant : kDataSourceSerial);
        EXPECT_EQ(cancel ? Selected().Text() : popup.DataString(), CString(cancel ? u"OLD" : u"7"));
    }
}

TEST_F(BarcodeDataPopup, AConstantSourceKeepsTheDataTyped) {
    // The data-source popup reads the label; a new barcode has none there.
    Model().DeleteAllLabelObjects();
    PopupBarcodeData popup(&*main);
    // (A new barcode takes the defaults' UPC-A.)
    EXPECT_EQ(Run(popup, {Type(u"01234567890"), TapOn(P::kSetDataSourceId), TapOn(PopupSetDataSource::kConstantId),
                          TextIs(P::kDataId, u"01234567890"), TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(popup.DataString(), CString(u"01234567890"));
}

TEST_F(BarcodeDataPopup, TheObjectPanelAddsTheBarcodeOfTheDataTyped) {
    Model().DeleteAllLabelObjects();
    ShowPanel<PanelObject>();
    // The new barcode takes the symbology of the barcode defaults.
    CBarcodeData defaults;
    defaults.ReadPreferenceData();
    TapThrough(PanelObject::kBarcodeId, {Is(P::kDataId, "visible", true), Type(u"01234567890"), TapOn(IDOK)});
    ASSERT_EQ(Model().GetSelectedObjectType(), kBarcodeObjectType);
    const CBarcodeData made = Selected();
    EXPECT_EQ(made.Text(), CString(u"01234567890"));
    EXPECT_EQ(made.SymbologyID(), defaults.SymbologyID());
    EXPECT_EQ(Kind(), kDataSourceConstant);
    EXPECT_EQ(main->calls.back(), "SwitchToPanel 7135");

    // Cancel adds nothing.
    Model().DeleteAllLabelObjects();
    TapThrough(PanelObject::kBarcodeId, {Type(u"123"), TapOn(IDCANCEL)});
    EXPECT_EQ(Model().GetLabelObjectCount(), 0);
    DeleteShownPanel();
}

TEST_F(BarcodeDataPopup, SerialBarcodeFromTheMoreObjectsPopup) {
    Model().DeleteAllLabelObjects();
    // New barcodes are Code 39, which takes a serial's numbers of any length.
    CBarcodeData defaults;
    defaults.ReadPreferenceData();
    defaults.SymbologyID(5);
    defaults.Symbology(CBarcodeData::IDToSymbology(5));
    defaults.UpdatePreferenceData();
    PopupMoreObjects more(&*main);
    // The serial popup opens at once; its first value is the barcode's data.
    screen.Attach({TapOn(PopupMoreObjects::kSerialBarcodeId), TapOn(IDOK), Is(P::kEditSerialId, "visible", true),
                   Is(IDOK, "enabled", true), TapOn(IDOK)});
    EXPECT_EQ(more.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    ASSERT_EQ(Model().GetSelectedObjectType(), kBarcodeObjectType);
    EXPECT_EQ(Kind(), kDataSourceSerial);
    EXPECT_EQ(Selected().Text(), CString(u"7"));
    EXPECT_EQ(main->calls.back(), "SwitchToPanel 7135");

    // A serial popup cancelled ends the barcode popup at once: nothing made.
    Model().DeleteAllLabelObjects();
    PopupMoreObjects again(&*main);
    screen.Attach({TapOn(PopupMoreObjects::kSerialBarcodeId), TapOn(IDCANCEL)});
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Model().GetLabelObjectCount(), 0);
}

TEST_F(BarcodeDataPopup, ChangeBarcodeEditsTheData) {
    Barcode(5, u"OLD");
    ShowPanel<PanelBarcode>();
    TapThrough(PanelBarcode::kChangeBarcodeId, {TextIs(P::kDataId, u"OLD"), Type(u"0123456789012"),
                                                        TapOn(IDOK)});
    EXPECT_EQ(Selected().Text(), CString(u"0123456789012"));
    EXPECT_EQ(Selected().SymbologyID(), 5);
    DeleteShownPanel();
}

}  // namespace barcode_data_popup_test
