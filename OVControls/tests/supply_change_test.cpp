// The main window's supply change on the label model, and its other uses
// of the label model.
#include <gtest/gtest.h>

#include "ovcontrols/ov_settings.h"
#include "testsupport/files.h"
#include "ui_test_support/label_model_window.h"

namespace {

using hostlayer::PrinterState;
using Calls = std::vector<std::string>;

class SupplyChange : public ::testing::Test, public ovtest::LabelModelWindow {
protected:
    // The printer reports event 6 and the window handles it.
    void SupplyChanged() {
        link->PostEvent(COrviaPrinter::eSupplyChanged);
        screen.RunUntilIdle();
    }
    void RibbonColour(COLORREF colour) {
        link->SetValues([&](PrinterState& s) { s.reportedRibbonColor = colour; });
    }
};

TEST_F(SupplyChange, EventSixAdaptsTheLabelToTheNewSupply) {
    struct Case {
        const char* name;
        COLORREF ribbonBefore;      // the ribbon the label model knows
        COLORREF ribbon;            // the newly installed one
        bool standardSize;
        long labelWidth;            // logical units
        Calls calls;
    };
    const Case cases[] = {
        {"a red ribbon, a standard label that fits", RGB(0, 0, 0), RGB(255, 0, 0), true, 4000,
         {"UpdatePrinterDataFromFirmwareToRegistry 10", "VerifyLabelMismatch 31 this null",
          "UpdateLabelAfterSupplyChange", "UpdateSupplyIndicators"}},
        // The warning compares the colours the label model knows before it
        // reads the printer again.
        {"a white ribbon on white labels warns", RGB(255, 255, 255), RGB(0, 0, 255), true, 4000,
         {"UpdatePrinterDataFromFirmwareToRegistry 10", "DoSameColorWarning", "VerifyLabelMismatch 31 this null",
          "UpdateLabelAfterSupplyChange", "UpdateSupplyIndicators"}},
        // 6 inches at 300 dpi across a head of 1200 dots: the label is resized.
        {"a non-standard label wider than the supply", RGB(0, 0, 0), RGB(255, 0, 0), false, 6000,
         {"UpdatePrinterDataFromFirmwareToRegistry 10", "VerifyLabelMismatch 31 this null",
          "UpdateLabelAfterSupplyChange", "HandleSupplyChange 0 0.000000 0 0.000000 0", "UpdateSupplyIndicators"}},
        {"a non-standard label that fits", RGB(0, 0, 0), RGB(255, 0, 0), false, 3000,
         {"UpdatePrinterDataFromFirmwareToRegistry 10", "VerifyLabelMismatch 31 this null",
          "UpdateLabelAfterSupplyChange", "UpdateSupplyIndicators"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonColour(c.ribbonBefore);
        Model().UpdatePrinterStatus(1);
        Label().standardSize = c.standardSize;
        Label().size.cx = c.labelWidth;
        window->calls.clear();
        RibbonColour(c.ribbon);
        SupplyChanged();
        EXPECT_EQ(window->calls, c.calls);
    }
}

TEST_F(SupplyChange, AnEmptyLabelTurnsToThePrintersTextDirection) {
    struct Case {
        const char* name;
        bool withObject;
        bool keepOrientation;
        float newLabelWidth;  // 0: no size set for new labels
        bool portraitBefore;  // the label's; new labels are portrait before
        bool portraitAfter;   // the label's and new labels'
    };
    const Case cases[] = {
        {"empty label", false, false, 0.0f, true, false},
        // New labels follow the printer also when this one need not turn.
        {"empty label lying already as the printer says", false, false, 0.0f, false, false},
        {"label with an object", true, false, 0.0f, true, true},
        {"orientation kept", false, true, 0.0f, true, true},
        // What a person set for new labels outlasts the reading at start.
        {"orientation set for new labels", false, false, 2.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        if (c.withObject) Model().CreateNewObject(117, CRect(0, 0, 1000, 300), Model().GetNextFreeObjectId(), 0);
        Label().portrait = c.portraitBefore;
        OrviaSettings()->NewLabelPortrait = true;
        OrviaSettings()->NewLabelWidth = c.newLabelWidth;
        RibbonColour(RGB(0, 0, 0));
        Model().UpdatePrinterStatus(1);
        RibbonColour(RGB(0, 0, 255));
        window->DoSupplyChange(false, c.keepOrientation, 0.0f, 0, 0.0f, 0, true);
        EXPECT_EQ(Label().portrait, c.portraitAfter);
        EXPECT_EQ(OrviaSettings()->NewLabelPortrait, c.portraitAfter);
        if (!c.portraitAfter) {
            EXPECT_FALSE(Model().IsPrinterPortrait());
        }
    }
    OrviaSettings()->NewLabelWidth = 0.0f;
}

TEST_F(SupplyChange, ForcingAdaptsTheLabelEvenWithoutAChange) {
    VDrawObj* text = Model().CreateNewObject(117, CRect(0, 0, 1000, 300), Model().GetNextFreeObjectId(), 0);
    text->Record().colour = RGB(255, 0, 0);
    window->supplyChangeResult = 0.5f;
    window->calls.clear();
    EXPECT_EQ(window->DoSupplyChange(true, true, 1.5f, 1, 2.5f, 0, false), 0.5f);
    EXPECT_EQ(window->calls, (Calls{"UpdatePrinterDataFromFirmwareToRegistry 10",
                                    "HandleSupplyChange 1 1.500000 1 2.500000 0", "UpdateSupplyIndicators"}));
    // The objects take the ribbon's colour (black).
    EXPECT_EQ(text->Record().colour, RGB(0, 0, 0));

    window->calls.clear();
    EXPECT_EQ(window->DoSupplyChange(false, false, 0.0f, 0, 0.0f, 0, false), 1.0f);
    EXPECT_EQ(window->calls, (Calls{"UpdatePrinterDataFromFirmwareToRegistry 10", "UpdateSupplyIndicators"}));
}

TEST_F(SupplyChange, AnEventDuringTheChangesOwnDialogStartsNoSecondOne) {
    int nested = 0;
    window->onSameColorWarning = [&] {
        // The warning's message loop delivers another supply event.
        ++nested;
        window->SendMessage(WM_PRINTER_EVENT, COrviaPrinter::eSupplyChanged);
        EXPECT_EQ(window->DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true), 1.0f);
    };
    RibbonColour(RGB(255, 255, 255));
    Model().UpdatePrinterStatus(1);
    window->calls.clear();
    SupplyChanged();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(window->CallsOf("UpdateSupplyIndicators").size(), 1u);
    EXPECT_EQ(window->CallsOf("UpdatePrinterDataFromFirmwareToRegistry").size(), 1u);
    // Over: the next event runs a change again.
    window->onSameColorWarning = nullptr;
    SupplyChanged();
    EXPECT_EQ(window->CallsOf("UpdateSupplyIndicators").size(), 2u);
}

TEST_F(SupplyChange, NothingWithoutALabelModelOrForAnotherEvent) {
    window->renderbase = nullptr;
    SupplyChanged();
    EXPECT_EQ(window->calls, Calls{});
    window->renderbase = &*view;
    link->PostEvent(COrviaPrinter::ePrinterReady);
    screen.RunUntilIdle();
    EXPECT_EQ(window->calls, Calls{});
}

TEST_F(SupplyChange, UnknownRibbonColoursGoIntoTheColourProfile) {
    testsupport::WriteFile(root / "Windows" / "languages.ini", "[English]\r\nPrefix=EN_\r\n");
    // The test's printer has no colour table: every ribbon colour is new.
    RibbonColour(RGB(0, 0, 0));
    Model().UpdatePrinterStatus(1);
    RibbonColour(RGB(200, 16, 46));
    SupplyChanged();
    const std::string profile = testsupport::ReadFile(root / "Store" / "Color.ini");
    std::string text;
    for (std::size_t i = 2; i < profile.size(); i += 2) text += profile[i];
    EXPECT_EQ(text, "[ColorCount]\r\nRibbon = \"1\"\r\n\r\n[Ribbon_1]\r\nrgb=\"200,16,46\"\r\nEnglish=\"?\"");
}

TEST_F(SupplyChange, LabelDataAndTheDocumentTypesFolder) {
    EXPECT_FALSE(window->LabelHasData());
    Model().CreateNewObject(117, CRect(0, 0, 1000, 300), Model().GetNextFreeObjectId(), 0);
    EXPECT_TRUE(window->LabelHasData());

    EXPECT_EQ(window->GetAppFilePath(CString(u"a.ini")), CString(u"\\Windows\\a.ini"));
    Model().SetDocTypePath(CString(u"\\Windows\\Applications\\Pipes\\doctype.ini"));
    EXPECT_EQ(window->GetAppFilePath(CString(u"a.ini")), CString(u"\\Windows\\Applications\\Pipes\\a.ini"));
    window->renderbase = nullptr;
    EXPECT_EQ(window->GetAppFilePath(CString(u"a.ini")), CString(u"\\Windows\\a.ini"));
    EXPECT_FALSE(window->LabelHasData());
    window->renderbase = &*view;
}

}  // namespace
