// The more-objects popup and the serial and date/time data sources on the
// editor's label: "Serial Text" over each kind of selection, a data source
// the label model refuses rolled back, and a cancelled popup changing
// nothing.
#include "display/screen_survey.h"
#include "display/script.h"
#include "objects_fixture.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_date_time.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_serial.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"
#include "testsupport/ui_walk.h"

namespace {

using display::steps::TapOn;
using objects_test::ObjectsTest;

// Checks how serial and date/time data sources reach objects on the label. Tests either tap
// through PopupMoreObjects, which opens the serial or date/time popup on top of itself, or call
// RunSerialPopup and RunDateTimePopup directly to see their result codes. Both routes act on the
// current selection of the label model, so each test sets up the selection first and afterwards
// reads the kind and data back from the model. The serial defaults set here are what an untouched
// serial popup hands on.
class MoreObjects : public ObjectsTest {
protected:
    MoreObjects() {
        OrviaSettings()->Serial.Start = u"7";
        OrviaSettings()->Serial.LabelCount = 3;
    }
    // Starts at -1 so that a kind the model did not write is not mistaken for a real one.
    int Kind() {
        int kind = -1;
        Model().GetDataSourceKind(kind);
        return kind;
    }
    CString Start() {
        CString start, before, after;
        int labels = 0, changeBy = 0, endType = 0;
        Model().GetSerialData(start, labels, changeBy, endType, before, after);
        return start;
    }
};

// A single text or barcode keeps its identity and only changes its data source. A picture or
// placeholder is replaced by a text at the same top left corner. With nothing or with two objects
// selected a new text is added, so the last case ends with 2 + 1 = 3 objects.
TEST_F(MoreObjects, SerialTextOverEachSelection) {
    const CRect box(500, 500, 2500, 1500);
    enum Selection { kNothing, kPicture, kPlaceholder, kText, kBarcode, kTwo };
    const struct {
        const char* name;
        Selection selection;
        int expectedType;
        bool inTheBox;   // the object takes the selection's place
        int objects;     // on the label afterwards
    } cases[] = {
        {"nothing: a new text", kNothing, kTextObjectType, false, 1},
        {"a picture: a text in its place", kPicture, kTextObjectType, true, 1},
        {"a placeholder: a text in its place", kPlaceholder, kTextObjectType, true, 1},
        {"a text: the same text", kText, kTextObjectType, true, 1},
        {"a barcode: the same barcode", kBarcode, kBarcodeObjectType, true, 1},
        {"two objects: a new text", kTwo, kTextObjectType, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All passes share one label, so objects left from the pass before would spoil both the
        // selection and the count.
        Model().DeleteAllLabelObjects();
        switch (c.selection) {
            case kNothing: break;
            case kPicture:
                Model().CreateNewGraphic(box.TopLeft(), box.BottomRight(), u"", PanelGraphic::kPictureType, 0);
                break;
            case kPlaceholder: Model().CreateNewObject(kPlaceholderObjectType, box, 0, 1); break;
            case kText: PanelText::CreateNewTextObject(u"old", box, true); break;
            case kBarcode: PanelBarcode::CreateNewBarcodeObject(u"123", u"Code 39", 5, box, true); break;
            case kTwo: {
                VDrawObj* a = Model().CreateNewObject(101, box, 0, 1);
                Model().CreateNewObject(101, CRect(3000, 500, 4000, 1500), 0, 1);
                // The object created last is already selected, and this adds the first one to it.
                // The check on the next line makes sure the case really starts with two selected.
                Model().Select(a, 1);
                ASSERT_EQ(Model().GetSelectionCount(), 2);
                break;
            }
        }
        // Read before the popup runs, because the selection may be a different object afterwards.
        // It is 0 when nothing is selected.
        const int id = Model().GetSelectedObjects() ? Model().GetSelectedObjects()->GetId() : 0;

        PopupMoreObjects popup(&*main);
        // The first tap opens the serial popup and IDOK accepts that one with its defaults. The
        // more-objects popup then ends with IDCANCEL by itself, so its result does not tell
        // whether a serial was made; the checks on the model do.
        screen.Attach({TapOn(PopupMoreObjects::kSerialTextId), TapOn(IDOK)});
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});

        // Fatal on purpose, as the selected object is dereferenced right after.
        ASSERT_EQ(Model().GetSelectionCount(), 1);
        VDrawObj* target = Model().GetSelectedObjects();
        EXPECT_EQ(target->GetType(), c.expectedType);
        EXPECT_EQ(Model().GetLabelObjectCount(), c.objects);
        EXPECT_EQ(Kind(), kDataSourceSerial);
        EXPECT_EQ(Start(), CString(u"7"));
        // Only the corner is compared, since the size of a text or barcode need not equal the box
        // it was given.
        if (c.inTheBox) { EXPECT_EQ(RBSupport::GetObjectBoundingRectWithPen(target).TopLeft(), box.TopLeft()); }
        if (c.selection == kText || c.selection == kBarcode) { EXPECT_EQ(target->GetId(), id) << "kept"; }
        if (c.expectedType == kTextObjectType) {
            EXPECT_EQ(Model().GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"7"));
        }
    }
}

// "Serial & Date/Time" as a person sees it: Cancel lies inside the popup,
// clear of its frame, and the walk's look check finds nothing on it (no
// caption cut or made tiny, no control over another).
TEST_F(MoreObjects, ThePopupReadsWithCancelInsideIt) {
    PopupMoreObjects popup(&*main);
    // Created modeless, so the screen can be surveyed while the popup is up, without a script.
    ASSERT_TRUE(popup.Create(PopupMoreObjects::kTemplateId, &*main));
    screen.RunUntilIdle();
    const std::string survey = display::FormatSurvey(display::SurveyScreen());
    std::string problems;
    // The survey covers the whole screen, so only problems whose line starts with this popup's
    // template id are kept. The slash in the prefix stops a longer id that begins with the same
    // digits from matching.
    for (const std::string& p : testsupport::ScreenLookProblems(survey))
        if (p.rfind(std::to_string(PopupMoreObjects::kTemplateId) + "/", 0) == 0) problems += p + "\n";
    EXPECT_EQ(problems, "") << survey;
    // Cancel keeps off the popup's frame.
    CRect inside, cancel;
    popup.GetWindowRect(&inside);
    inside.DeflateRect(2, 2);
    popup.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
    CRect both;
    // The intersection equals the button's own rectangle only if the button lies wholly inside the
    // popup less 2 pixels on each side.
    both.IntersectRect(&cancel, &inside);
    EXPECT_EQ(both, cancel);
    popup.DestroyWindow();
}

// The serial popup lets only starts through that the label model counts;
// this one hands on a start that counts nothing once OK has run.
class PopupSerialWithUncountedStart : public PopupSerial {
public:
    using PopupSerial::PopupSerial;

protected:
    // The base class has to run first, while the start is still one it accepts. Replacing the
    // start earlier would let the popup's own check stop it, and the model's refusal would never
    // be reached.
    void OnOK() override {
        PopupSerial::OnOK();
        StartValue(u"!");
    }
};

TEST_F(MoreObjects, ASerialTheLabelModelRefusesIsRolledBack) {
    for (const bool earlierSerial : {true, false}) {
        SCOPED_TRACE(earlierSerial ? "a serial text" : "a plain text");
        // The label is not cleared between the passes, so the second text is placed below the
        // first, from 1200 where the first ends at 1000. Each new text becomes the only selection.
        PanelText::CreateNewTextObject(u"x", earlierSerial ? CRect(0, 0, 2000, 1000) : CRect(0, 1200, 2000, 2200), true);
        ASSERT_EQ(Model().GetSelectionCount(), 1);
        if (earlierSerial) {
            ASSERT_TRUE(Model().SetDataSourceKind(kDataSourceSerial));
            // These values differ from the fixture's defaults of 7 and 3 labels, so data left
            // behind by the popup would show up in the comparison after the rollback.
            ASSERT_TRUE(Model().SetSerialData(u"5", 2, 1, 1, u"No. ", u"", u""));
        }
        PopupSerialWithUncountedStart popup(false, &*main);
        screen.Attach({TapOn(IDOK)});
        const int result = RunSerialPopup(kTextObjectType, popup, false, false);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(result, kDataSourceRefused);
        // The rollback restores the kind the object had before: serial stays serial, and the plain
        // text is constant again.
        EXPECT_EQ(Kind(), earlierSerial ? kDataSourceSerial : kDataSourceConstant);
        CString start, before, after;
        int labels = 0, changeBy = 0, endType = 0;
        Model().GetSerialData(start, labels, changeBy, endType, before, after);
        // Only the earlier serial has data of its own to get back; for the plain text the kind is
        // all there is to compare.
        if (earlierSerial) {
            EXPECT_EQ(start, CString(u"5"));
            EXPECT_EQ(labels, 2);
            EXPECT_EQ(endType, 1);
            EXPECT_EQ(before, CString(u"No. "));
        }
    }
}

// Both popups run over the same text and the label is checked once after them, so a change made by
// either would be seen. The count of 1 also rules out an extra object being created.
TEST_F(MoreObjects, ACancelledPopupChangesNothing) {
    PanelText::CreateNewTextObject(u"plain", CRect(0, 0, 2000, 1000), true);
    {
        PopupSerial serial(false, &*main);
        screen.Attach({TapOn(IDCANCEL)});
        EXPECT_EQ(RunSerialPopup(kTextObjectType, serial, true, true), kDataSourceCancelled);
    }
    {
        PopupDateTime dateTime(&*main);
        screen.Attach({TapOn(IDCANCEL)});
        EXPECT_EQ(RunDateTimePopup(kTextObjectType, dateTime, true, true), kDataSourceCancelled);
    }
    EXPECT_EQ(Kind(), kDataSourceConstant);
    EXPECT_EQ(Model().GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"plain"));
    EXPECT_EQ(Model().GetLabelObjectCount(), 1);
}

// Nothing is selected at the start, so a new text is made. The date/time popup is accepted
// untouched, and the format stored must therefore be the last one used, from the settings.
TEST_F(MoreObjects, DateTimeTextTakesTheFormat) {
    PopupMoreObjects popup(&*main);
    screen.Attach({TapOn(PopupMoreObjects::kDateTimeTextId), TapOn(IDOK)});
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    ASSERT_EQ(Model().GetSelectionCount(), 1);
    EXPECT_EQ(Model().GetSelectedObjectType(), kTextObjectType);
    EXPECT_EQ(Kind(), kDataSourceDateTime);
    CString format;
    int option = 0;
    Model().GetDateTimeFormat(format, option);
    EXPECT_EQ(format, OrviaSettings()->LastDateTimeFormat);
    EXPECT_EQ(option, 1);
}

}  // namespace
