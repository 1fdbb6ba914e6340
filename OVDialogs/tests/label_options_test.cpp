// The label options popup on the editor's label model: what it opens with
// on continuous and die-cut supply, what OK writes into the label and the
// settings of new labels, the length that an auto-sized label leaves
// unread, the range message in inches and millimetres, and the question
// when the label no longer holds its objects.
#include "objects_fixture.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "ovdialogs/popup_label_options.h"
#include "display/script.h"

namespace label_options_test {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using P = PopupLabelOptions;

// Labels are made as length, width and whether the length is fixed, in inches, while the model
// reports thousandths of an inch. The popup is opened without a modal loop, so a test can call
// OnOK itself, look at the result and then destroy the window.
class LabelOptions : public objects_test::ObjectsTest {
protected:
    LabelOptions() {
        // These limits, in inches, are the ends of the range that the message about a wrong length
        // names.
        Supply([](hostlayer::PrinterState& s) {
            s.minLabelLength = 0.5;
            s.maxLabelLength = 40.0;
        });
    }
    // The caller changes just the fields it needs, and the status update then brings the model in
    // line with the link.
    void Supply(const std::function<void(hostlayer::PrinterState&)>& change) {
        link->SetValues(change);
        Model().UpdatePrinterStatus(1);
    }
    // The width is in cx and the length in cy, so a label 3 inches long and 2 wide reads as (2000,
    // 3000).
    CSize LabelSize() {
        CSize size;
        Model().GetLabelSize(0, size);
        return size;
    }
    bool Checked(CWnd& popup, int id) {
        // The cast is unchecked, so the id must belong to a checkbox button of this class that
        // exists in the popup.
        return static_cast<CEThreeStateCheckboxButton*>(popup.GetDlgItem(id))->Checked();
    }
    bool Enabled(CWnd& popup, int id) { return popup.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The message the next save must show; the script closes it.
    void ExpectRangeMessage(const std::u16string& text) {
        // This has to be attached before OnOK is called, because OnOK waits in the message until
        // the script taps OK. The short delay gives the message time to appear.
        screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                       TextIs(OVErrorMsgDlg::kTextId, text), TapOn(IDOK)},
                      {}, false);
    }
};

TEST_F(LabelOptions, ContinuousSupplyOpensWithTheLabelsOwnChoices) {
    Label(3.0f, 1.75f, true);
    // FALSE means landscape here, as the checked button and both pictures below confirm.
    Model().SetLabelOrientation(FALSE);
    P popup(&*main);
    Open(popup);
    EXPECT_TRUE(Checked(popup, P::kFixedId));
    EXPECT_FALSE(Checked(popup, P::kAutosizeId));
    EXPECT_TRUE(Enabled(popup, P::kAutosizeId));
    EXPECT_TRUE(Enabled(popup, P::kLengthEditId));
    EXPECT_TRUE(Enabled(popup, P::kSetWidthId));
    EXPECT_TRUE(Checked(popup, P::kLandscapeId));
    EXPECT_EQ(TextOf(popup, P::kLengthEditId), CString(u"3.000"));
    EXPECT_EQ(oveditor_test::Utf8(TextOf(popup, P::kWidthTextId)), "1.750");
    EXPECT_EQ(PictureOf(popup, P::kLengthPictureId), P::kLandscapeLengthPicture);
    EXPECT_EQ(PictureOf(popup, P::kWidthPictureId), P::kLandscapeWidthPicture);
    // Portrait turns both pictures.
    Tap(popup, P::kPortraitId);
    EXPECT_EQ(PictureOf(popup, P::kLengthPictureId), P::kPortraitLengthPicture);
    EXPECT_EQ(PictureOf(popup, P::kWidthPictureId), P::kPortraitWidthPicture);
    // Auto size leaves the length edit disabled.
    Tap(popup, P::kAutosizeId);
    EXPECT_FALSE(Enabled(popup, P::kLengthEditId));
    popup.DestroyWindow();
}

TEST_F(LabelOptions, DieCutSupplyOffersOnlyAFixedLength) {
    // The die-cut length of 2000 thousandths matches the 2-inch label below. That label is made
    // without a fixed length, yet Fixed must be checked: on this supply the length comes from the
    // supply and not from the label's own choice.
    Supply([](hostlayer::PrinterState& s) {
        s.supplyDieCut = 1;
        s.supplyLabelLength = 2000;
    });
    Label(2.0f, 2.0f, false);
    P popup(&*main);
    Open(popup);
    EXPECT_TRUE(Checked(popup, P::kFixedId));
    EXPECT_TRUE(Enabled(popup, P::kFixedId));
    EXPECT_FALSE(Enabled(popup, P::kAutosizeId));
    EXPECT_FALSE(Enabled(popup, P::kLengthEditId));
    EXPECT_FALSE(Enabled(popup, P::kSetWidthId));
    popup.DestroyWindow();
}

TEST_F(LabelOptions, OKWithNothingChangedLeavesTheLabelAsItWas) {
    // Margins along the supply (top and bottom on a portrait printer) are
    // shown as part of the length and taken off again.
    Supply([](hostlayer::PrinterState& s) {
        s.dpi = 300;
        s.margins = "30,60,90,150";
    });
    // The printer's orientation follows the label's.
    Model().SetLabelOrientation(TRUE);
    Model().SetPrinterOrient(TRUE);
    // At 300 dots per inch the second and fourth margins, 60 and 150, make 210 dots or 0.7 inch.
    // The label is therefore asked for at 3.7 inches, the model keeps 3000 without the margins,
    // and the edit shows 3.700 again.
    Label(3.0f + 210 / 300.0f, 2.0f, true);
    const CSize before = LabelSize();
    ASSERT_EQ(before, CSize(2000, 3000));
    // The second round opens on what the first one wrote, so margins added but not taken off, or
    // taken off twice, would show as a growing or shrinking length.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        P popup(&*main);
        Open(popup);
        EXPECT_EQ(TextOf(popup, P::kLengthEditId), CString(u"3.700"));
        popup.OnOK();
        EXPECT_EQ(LabelSize(), before);
        EXPECT_TRUE(Model().IsLabelPageSizeLimited());
        popup.DestroyWindow();
    }
}

TEST_F(LabelOptions, AFixedLengthReachesTheLabelAndTheSettingsOfNewLabels) {
    Label(3.0f, 2.0f, false);
    P popup(&*main);
    Open(popup);
    // The label starts auto-sized, so the fixed length has to be chosen before a typed length
    // counts.
    Tap(popup, P::kFixedId);
    SetText(popup, P::kLengthEditId, u"5.25");
    popup.OnOK();
    EXPECT_EQ(LabelSize(), CSize(2000, 5250));
    EXPECT_TRUE(Model().IsLabelPageSizeLimited());
    EXPECT_FALSE(Model().CanDoEditUndoOnSelected());
    const OVSettings& settings = *OrviaSettings();
    EXPECT_TRUE(settings.NewLabelFixedLength);
    // The settings hold inches as floats, while the label holds 5250 thousandths. The width of 2
    // inches is stored along with the length and marked as custom, although the test never touches
    // the width.
    EXPECT_FLOAT_EQ(settings.NewLabelLength, 5.25f);
    EXPECT_FLOAT_EQ(settings.NewLabelWidth, 2.0f);
    EXPECT_TRUE(settings.NewLabelCustomWidth);
    popup.DestroyWindow();
}

TEST_F(LabelOptions, AnAutoSizedLabelLeavesTheLengthUnread) {
    Label(3.0f, 2.0f, true);
    P popup(&*main);
    Open(popup);
    Tap(popup, P::kAutosizeId);
    // Neither read nor checked: no message, and the length shown on opening
    // is what the label and the settings keep.
    SetText(popup, P::kLengthEditId, u"abc");
    popup.OnOK();
    EXPECT_FALSE(Model().IsLabelPageSizeLimited());
    EXPECT_EQ(LabelSize().cy, 3000);
    EXPECT_FALSE(OrviaSettings()->NewLabelFixedLength);
    EXPECT_FLOAT_EQ(OrviaSettings()->NewLabelLength, 3.0f);
    popup.DestroyWindow();
}

TEST_F(LabelOptions, ALengthOutOfRangeNamesTheRangeInTheDisplayUnit) {
    // The metric limits are the inch limits times 25.4: 0.5 gives 12.7 and 40 gives 1016.0. The
    // typed 12.6 therefore lies just below the range. Text that is no number gets the same message
    // as a number out of range.
    const struct {
        const char* name;
        bool metric;
        const char16_t* typed;
        std::u16string message;
    } cases[] = {
        {"inches, too short", false, u"0.4", u"Enter a number between 0.5 and 40.0"},
        {"inches, too long", false, u"40.5", u"Enter a number between 0.5 and 40.0"},
        {"inches, no number", false, u"x", u"Enter a number between 0.5 and 40.0"},
        {"millimetres", true, u"12.6", u"Enter a number between 12.7 and 1016.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first option selects millimetres, and the other seven are zero because the list
        // leaves them out. It is set for every case, as the model keeps it from one to the next.
        int options[8] = {c.metric ? 1 : 0};
        Model().SetDocumentOptions(options);
        Label(3.0f, 2.0f, true);
        P popup(&*main);
        Open(popup);
        EXPECT_EQ(TextOf(popup, P::kLengthEditId), CString(c.metric ? u"76.200" : u"3.000"));
        SetText(popup, P::kLengthEditId, c.typed);
        ExpectRangeMessage(c.message);
        popup.OnOK();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        // After the message the popup stays open for another try, and nothing of the refused
        // length has reached the label.
        EXPECT_TRUE(popup.IsWindowVisible());
        EXPECT_EQ(LabelSize(), CSize(2000, 3000));
        popup.DestroyWindow();
    }
}

TEST_F(LabelOptions, ALabelTooSmallForItsObjectsAsksFirst) {
    Label(6.0f, 2.0f, true);
    // The object ends at 5000 thousandths, which fits the 6-inch label but not the 3 inches typed
    // below.
    Model().CreateNewObject(kTextObjectType, CRect(100, 100, 1900, 5000), 0, 1);
    Model().DeselectAll();
    // Refusing comes first because it leaves the label at 6 inches, so the second pass can ask the
    // same question. In the other order the label would already be 3 inches long.
    for (const bool adjust : {false, true}) {
        SCOPED_TRACE(adjust);
        P popup(&*main);
        Open(popup);
        SetText(popup, P::kLengthEditId, u"3");
        screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TextIs(IDYES, u"Adjust"),
                       TextIs(IDNO, u"Cancel"), TapOn(adjust ? IDYES : IDNO)},
                      {}, false);
        popup.OnOK();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(LabelSize().cy, adjust ? 3000 : 6000);
        popup.DestroyWindow();
    }
}

}  // namespace label_options_test
