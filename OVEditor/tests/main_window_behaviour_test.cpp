// The main window's own behaviour: the label against the installed supply,
// resizing after a supply change, the save question, clearing, export for
// the label editor, the maintenance reminders and the keyboard accelerators.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/messages.h"
#include "display/script.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/printer_state.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using hostlayer::PrinterState;
using oveditor_test::Utf8;

// Five check bits in one mask. The cases below show 0x01 standing for the width, 0x04 for the
// label colour, 0x08 for objects to cut out and 0x10 for die-cut. Clearing one bit drops that
// check: 0x1e is everything but the width, 0x17 everything but cutting.
constexpr UINT kAllChecks = 0x1f;

// A 4-inch 300-dpi printer on white continuous supply without an XY cutter;
// the current label lies across it, 4 x 2 inches, white, without objects.
class MainWindowBehaviour : public oveditor_test::EditorTest {
public:
    MainWindowBehaviour() {
        // Set before the window opens, so that start-up already finds this printer. 1200 dots at
        // 300 dpi make the 4 inches that the label below just fills.
        link->SetValues([](PrinterState& s) {
            s.dpi = 300;
            s.rasterWidth = 1200;
            s.plotknife = 0;
            s.supplyDieCut = 0;
            s.supplyColor = 0xFFFFFF;
        });
        OpenMainWindow();
        Model().UpdatePrinterStatus(1);
        Model().SetPrinterOrient(FALSE);
        renderbase::LabelRecord& label = Label();
        label.portrait = false;
        // Label sizes are in thousandths of an inch: 4000 x 2000 is 4 x 2 inches. The width equals
        // the printable width exactly, so a test needs to change just one value to produce a
        // mismatch.
        label.size = label.pageSize = CSize(4000, 2000);
        label.dieCut = false;
        label.standardSize = false;
        label.labelColour = RGB(255, 255, 255);
        // The modified flag and the call log are reset last, so that a test sees what it caused
        // itself and not what opening the window and preparing the label left behind.
        Model().SetModifiedFlag(0);
        main->calls.clear();
    }
    VInterface& Model() { return *main->Renderbase()->GetVInterface(); }
    // This is a reference into the current label's own record. Assigning through it changes the
    // label at once, without a call to the model, and the tests use that to produce mismatches.
    renderbase::LabelRecord& Label() { return Model().Doc().Current().Record(); }
    VDrawObj* AddBox(const CRect& rect) {
        // Takes the next free object id from the model, so a test can add several boxes without
        // choosing ids. Type 101 is what nav_panel_test.cpp names kRectangle. Adding an object
        // marks the document as modified, so a test that wants an unchanged label must clear the
        // flag afterwards.
        return Model().CreateNewObject(101, rect, Model().GetNextFreeObjectId(), 0);
    }
    // Attaches a script that checks the message dialog's text and taps.
    void Answer(const std::u16string& text, int button) {
        // Must be called before the code that opens the dialog, because that code returns only
        // once the dialog has been answered. A differing text does not stop the test here but is
        // reported by Failures(), which is why the tests look there after the call.
        screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, text), TapOn(button)}, {}, false);
    }
    std::vector<std::string> Failures() { return screen.Failures(); }
    std::string HostText(const char* devicePath) { return testsupport::ReadFile(root / devicePath); }
};

// --- the label against the supply ---

TEST_F(MainWindowBehaviour, MismatchBitsOnlyForTheChecksAskedFor) {
    struct Case {
        const char* what;
        // Gets the fixture passed in, so the table's lambdas need no captures. The helpers they
        // call are public for this reason: a test class derives from the fixture and could not
        // reach protected members through a plain MainWindowBehaviour reference.
        std::function<void(MainWindowBehaviour&)> change;
        UINT checks;
        UINT failed;
    };
    const Case cases[] = {
        {"a fitting label", [](auto&) {}, kAllChecks, 0},
        {"too wide", [](auto& t) { t.Label().size.cx = 4100; }, kAllChecks, 0x01},
        {"too wide, width not asked", [](auto& t) { t.Label().size.cx = 4100; }, 0x1e, 0},
        {"too wide, nothing asked", [](auto& t) { t.Label().size.cx = 4100; }, 0, 0},
        {"yellow label", [](auto& t) { t.Label().labelColour = RGB(255, 255, 0); }, kAllChecks, 0x04},
        {"die-cut label on continuous supply", [](auto& t) { t.Label().dieCut = true; }, kAllChecks, 0x10},
        {"an object to cut out", [](auto& t) { t.AddBox(CRect(0, 0, 500, 500))->Record().cut = true; }, kAllChecks,
         0x08},
        {"an object to cut out, cutting not asked",
         [](auto& t) { t.AddBox(CRect(0, 0, 500, 500))->Record().cut = true; }, 0x17, 0},
        {"portrait label across the supply", [](auto& t) { t.Label().portrait = true; }, kAllChecks, 0},
        {"wide and yellow", [](auto& t) {
             // Two faults at once give both bits, 0x01 | 0x04 = 0x05, so the comparison does not
             // stop at the first mismatch.
             t.Label().size.cx = 4100;
             t.Label().labelColour = RGB(255, 255, 0);
         }, 0x05, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        EXPECT_EQ(main->CompareLabelToSupply(c.checks, 0, nullptr), c.failed);
        // The cases share one window and one label, so whatever a case changed is put back here.
        // Without this the 4100 width of one case would add 0x01 to the result of the next, and a
        // leftover object to cut out would add 0x08.
        Model().DeleteAllLabelObjects();
        Label().size.cx = 4000;
        Label().labelColour = RGB(255, 255, 255);
        Label().dieCut = false;
        Label().portrait = false;
    }
}

TEST_F(MainWindowBehaviour, TheCurrentLabelIsSavedBeforeASupplyItDoesNotMatch) {
    // An empty label needs no question.
    Label().size.cx = 4100;
    // No script is attached, as no dialog is expected although the width is wrong.
    EXPECT_TRUE(main->VerifyLabelMismatch(kAllChecks, &*main, nullptr));

    AddBox(CRect(0, 0, 500, 500));
    // Just the width differs at this point, and the message carries no "Label:" or "Media:" lines.
    Answer(u"Label does not match supply and will be updated.\r\n\r\nSave current label before proceeding?", IDNO);
    // The result tells the caller whether it may go on with the new supply. After No it may, and
    // the label is given up unsaved.
    EXPECT_TRUE(main->VerifyLabelMismatch(kAllChecks, &*main, nullptr));
    EXPECT_EQ(Failures(), std::vector<std::string>{});
    EXPECT_TRUE(main->CallsOf("DoSaveFile").empty());

    // The width is still 4100 from above, so the colour becomes the second mismatch. That is what
    // turns the message into the longer form with "Multiple Mismatches".
    Label().labelColour = RGB(255, 255, 0);
    Answer(u"Label does not match supply and will be updated.\r\n\r\nLabel: Multiple Mismatches\r\n\r\n"
           u"Media: Multiple Mismatches\r\n\r\nSave current label before proceeding?",
           IDYES);
    // After Yes the window itself starts the save and goes to the home page, so the caller is told
    // not to continue. The call log has not been cleared since the fixture was built, so the
    // one-entry lists below cover the whole test.
    EXPECT_FALSE(main->VerifyLabelMismatch(kAllChecks, &*main, nullptr));
    EXPECT_EQ(Failures(), std::vector<std::string>{});
    EXPECT_EQ(main->CallsOf("DoSaveFile"), std::vector<std::string>{"DoSaveFile"});
    EXPECT_EQ(main->CallsOf("DoHomeButton"), std::vector<std::string>{"DoHomeButton"});
}

TEST_F(MainWindowBehaviour, ALabelFileIsCheckedBeforeItOpens) {
    Label().size.cx = 4100;
    AddBox(CRect(0, 0, 500, 500));
    ASSERT_NE(Model().SaveToFile(u"\\Store\\wide.lbl"), 0);
    // The label on screen goes back to a fitting, empty one after the wide label was written to
    // disk. Any mismatch reported from here on must therefore come from the file and not from the
    // current label.
    Model().DeleteAllLabelObjects();
    Label().size.cx = 4000;
    CString file(u"\\Store\\wide.lbl");
    for (int button : {IDYES, IDNO}) {
        SCOPED_TRACE(button);
        Answer(u"Label does not match supply and will be updated.\r\n\r\nProceed?", button);
        // With a file given, the question is whether to proceed instead of whether to save, and
        // Yes is the answer that returns true. The file is read into a temporary label for the
        // comparison, which must be released whatever the answer.
        EXPECT_EQ(main->VerifyLabelMismatch(kAllChecks, &*main, &file), button == IDYES);
        EXPECT_EQ(Failures(), std::vector<std::string>{});
        EXPECT_EQ(Model().GetTempLabel(), nullptr);  // let go again
    }
    EXPECT_TRUE(main->CallsOf("DoSaveFile").empty());

    // A quick label in plain colours opens whatever its size.
    EXPECT_TRUE(main->VerifyQuickLabelMismatch(&*main, &file));
    // wide.lbl just passed the quick check without a question, although the full check stopped at
    // its width. This second file has the same width of 4100, so it is the yellow that brings up
    // the question.
    Label().labelColour = RGB(255, 255, 0);
    Label().size.cx = 4100;
    ASSERT_NE(Model().SaveToFile(u"\\Store\\yellow.lbl"), 0);
    CString yellow(u"\\Store\\yellow.lbl");
    Answer(u"Label does not match supply.\r\n\r\nUpdate label?", IDNO);
    EXPECT_FALSE(main->VerifyQuickLabelMismatch(&*main, &yellow));
    EXPECT_EQ(Failures(), std::vector<std::string>{});
    EXPECT_EQ(Model().GetTempLabel(), nullptr);
}

TEST_F(MainWindowBehaviour, ASupplyChangeResizesTheLabel) {
    struct Case {
        const char* what;
        bool fitToContent;
        CRect content;     // an object's rectangle; empty: none
        // Expected scale: the printable width divided by the content's width, but not above 1.
        // Content 5000 wide gives 4000 / 5000 = 0.8. Content 4006 wide would give about 0.9985 and
        // is left at 1.0 as near enough; the tolerance of 0.001 in the check still tells these two
        // apart.
        float scale;
        // The label shrinks together with its content: 4000 * 0.8 = 3200.
        long labelWidth;   // afterwards
    };
    // The printer prints 4 inches across; a continuous supply is long.
    const Case cases[] = {
        {"content that fits is not enlarged", true, CRect(0, 0, 3000, 1000), 1.0f, 4000},
        {"content a little too wide stays", true, CRect(0, 0, 4006, 1000), 1.0f, 4000},
        {"content too wide shrinks", true, CRect(0, 0, 5000, 1000), 0.8f, 3200},
        {"no content: nothing to scale", true, CRect(), 1.0f, 4000},
        {"the label itself at its size", false, CRect(), 1.0f, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model().DeleteAllLabelObjects();
        // Restored for each case, since a case that scales leaves a narrower label behind.
        Label().size = CSize(4000, 2000);
        if (!c.content.IsRectEmpty()) AddBox(c.content);
        main->calls.clear();
        EXPECT_NEAR(main->HandleSupplyChange(c.fitToContent, 0, 0, 0, 0), c.scale, 0.001);
        EXPECT_EQ(Label().size.cx, c.labelWidth);
        // The layout change is reported once even when the scale is 1. The exception is fitting to
        // content without any content: then the function leaves the label alone and reports
        // nothing.
        EXPECT_EQ(main->CallsOf("LabelLayoutHasChanged").size(), c.fitToContent && c.content.IsRectEmpty() ? 0u : 1u);
    }

    // Without fitting to content the resize runs even at scale 1, takes the
    // narrower supply as the standard size, and the offsets go.
    Model().SetInstalledMediaNarrowThanLabel(TRUE);
    // The narrower-supply flag is held both in the model and in the settings. Both are set here,
    // so that the checks below show both being cleared.
    OrviaSettings()->MediaNarrowerThanLabel = true;
    OrviaSettings()->m_fHorzLabelOffset = 0.5f;
    OrviaSettings()->m_fVertLabelOffset = -0.25f;
    EXPECT_FLOAT_EQ(main->HandleSupplyChange(false, 0, 0, 0, 0), 1.0f);
    EXPECT_TRUE(Label().standardSize);
    EXPECT_FALSE(Model().GetInstalledMediaNarrowThanLabel());
    EXPECT_FALSE(OrviaSettings()->MediaNarrowerThanLabel);
    EXPECT_EQ(OrviaSettings()->m_fHorzLabelOffset, 0.0f);
    EXPECT_EQ(OrviaSettings()->m_fVertLabelOffset, 0.0f);

    // A supply width given by the caller replaces the printer's.
    Label().standardSize = false;
    Model().DeleteAllLabelObjects();
    AddBox(CRect(0, 0, 3000, 1000));
    // The width from the caller is in inches: 2.0 is 2000 label units, and over content 3000 wide
    // that gives 2/3. The printer's own 4 inches would have left the scale at 1.
    EXPECT_NEAR(main->HandleSupplyChange(true, 2.0f, 1, 0, 0), 2.0f / 3.0f, 0.001);
}

// --- the save question, clearing and export ---

TEST_F(MainWindowBehaviour, TheSaveQuestionBeforeTheLabelGoes) {
    AddBox(CRect(0, 0, 500, 500));
    // Adding the box marked the label as modified, so the flag is cleared after it. The label has
    // content but no unsaved changes, which shows that the flag decides about the question and not
    // the presence of objects.
    Model().SetModifiedFlag(0);
    main->calls.clear();
    // Unchanged: cleared without a question.
    EXPECT_TRUE(main->AskToSaveChanges(nullptr, true));
    EXPECT_EQ(Model().GetLabelObjectCount(), 0);
    EXPECT_EQ(main->CallsOf("PreClearLabel").size(), 1u);
    EXPECT_EQ(main->CallsOf("CreateNewLabel").size(), 1u);
    EXPECT_TRUE(main->ControlPanelSwitchingOnSelection());

    struct Case {
        int button;
        bool saveResult;
        bool result;
        int objectsLeft;
    };
    // Cancel keeps the label and returns false, No clears it and returns true. Yes clears it only
    // if the save succeeds: with a failed save the object stays and the result is false, so
    // unsaved work is not lost.
    const Case cases[] = {
        {IDCANCEL, true, false, 1}, {IDNO, true, true, 0}, {IDYES, true, true, 0}, {IDYES, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + (c.saveResult ? " saved" : " not saved"));
        Model().DeleteAllLabelObjects();
        AddBox(CRect(0, 0, 500, 500));
        Model().SetModifiedFlag(1);
        main->saveResult = c.saveResult;
        main->calls.clear();
        Answer(u"Save changes to label?", c.button);
        EXPECT_EQ(main->AskToSaveChanges(nullptr, true), c.result);
        EXPECT_EQ(Failures(), std::vector<std::string>{});
        EXPECT_EQ(Model().GetLabelObjectCount(), c.objectsLeft);
        EXPECT_EQ(main->CallsOf("DoSaveFile").size(), c.button == IDYES ? 1u : 0u);
    }
    // On the home page nothing is asked.
    main->onHomePage = true;
    // The last case ended with a failed save, so one object and the modified flag are still there.
    // On the home page the result is true and yet the label is not cleared, which is why one
    // object remains.
    EXPECT_TRUE(main->AskToSaveChanges(nullptr, true));
    EXPECT_EQ(Model().GetLabelObjectCount(), 1);
}

TEST_F(MainWindowBehaviour, ExportTakesTheFirstFreeNumberAndCancelTakesItBack) {
    const OVSettings& settings = *OrviaSettings();
    AddBox(CRect(0, 0, 500, 500));
    // A precondition for the check after Cancel: only a label that was modified before can show
    // that a cancelled export leaves the flag set.
    ASSERT_TRUE(Model().IsDocumentModified());
    // The numbers 0, 1 and 3 are taken. The export must fill the gap at 2 and not continue after
    // the highest number with 4.
    for (const char* name : {"CG0000.lbl", "CG0001.lbl", "CG0003.lbl"})
        testsupport::WriteFile(root / "Store" / "SavedFiles" / "My Labels" / name, "{}");
    const std::filesystem::path exported = root / "Store" / "SavedFiles" / "My Labels" / "CG0002.lbl";
    ASSERT_EQ(Utf8(settings.MyLabelsFolder), "\\Store\\SavedFiles\\My Labels\\");

    const std::filesystem::path startUp = root / "Store" / "SavedFiles" / "DKStartUp.ini";
    // Cancel takes the export back.
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Exported"), TapOn(IDCANCEL)}, {}, false);
    // The popup appears after the label has been written, so Cancel has to delete the file again.
    // The start-up file must not have been written by then either.
    EXPECT_FALSE(main->DoExportLabel(&*main));
    EXPECT_EQ(Failures(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(exported));
    EXPECT_FALSE(std::filesystem::exists(startUp));
    // The label on screen is still unsaved: the next save question comes.
    EXPECT_TRUE(Model().IsDocumentModified());

    // OK leaves the label and its name in the start-up file, and the program ends.
    screen.Attach({WaitMs(10), TapOn(IDOK)}, {}, false);
    // The cancelled export freed its number, so this second one gets CG0002 again.
    EXPECT_TRUE(main->DoExportLabel(&*main));
    MSG quit{};
    // Checks that the program was asked to end and also takes the quit message out of the queue,
    // so that no later message loop in this test ends on it.
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    ASSERT_TRUE(std::filesystem::exists(exported));
    hostlayer::IniDocument file;
    file.Load(startUp);
    EXPECT_EQ(file.Get(std::nullopt, "openfile").value_or(""), "\\Store\\SavedFiles\\My Labels\\CG0002.lbl");
    // A separate model without a window reads the file back, so the object count comes from the
    // disk and not from the label still on screen.
    VInterface reader(nullptr, nullptr);
    EXPECT_TRUE(reader.CreateLabel(u"\\Store\\SavedFiles\\My Labels\\CG0002.lbl"));
    EXPECT_EQ(reader.GetLabelObjectCount(), 1);
}

TEST_F(MainWindowBehaviour, AFailedExportSaysSoInTheExportsPopup) {
    AddBox(CRect(0, 0, 500, 500));
    // A file where the labels' folder should be: nothing can be saved there.
    testsupport::WriteFile(root / "Store" / "SavedFiles" / "My Labels", "");
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Export Failed"), Is(IDCANCEL, "visible", true),
                   TapOn(IDOK)},
                  {}, false);
    EXPECT_FALSE(main->DoExportLabel(&*main));
    EXPECT_EQ(Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    // The start-up file names a label to open, so a failed export must not leave one behind.
    EXPECT_FALSE(std::filesystem::exists(root / "Store" / "SavedFiles" / "DKStartUp.ini"));
}

// --- maintenance reminders ---

class Reminders : public MainWindowBehaviour {
protected:
    // The printed length in inches and the cutter's cycles.
    void Lifetime(long inches, long cuts) {
        link->SetValues([&](PrinterState& s) {
            // The length is counted in dots, at the 300 dpi set in the fixture: 15001 inches are
            // 4500300 dots. It is widened before the multiplication because a 32-bit long could
            // overflow on a long printer life.
            s.lifetimeDots = std::int64_t(inches) * 300;
            s.lifetimeCuts = cuts;
        });
    }
    // The reminder value kept in "SystemSettings.ini", read apart from the
    // settings object.
    std::string Kept(const char* key) {
        // Loads the file afresh on each call, so the value returned is what the check has really
        // written to disk.
        hostlayer::IniDocument file;
        file.Load(root / "Store" / "SystemSettings.ini");
        return file.Get("SystemSettings", key).value_or("unset");
    }
    std::vector<std::string> RaisedEvents() {
        // The reminders reach the window through the message queue, so the queue is emptied before
        // the log is read. Clearing the log afterwards makes each call return just the events
        // raised since the previous one.
        screen.RunUntilIdle();
        std::vector<std::string> raised = main->CallsOf("ProcessPrinterMessage");
        main->calls.clear();
        return raised;
    }
};

TEST_F(Reminders, PrintheadCleaningAtEachInterval) {
    link->SetValues([](PrinterState& s) {
        s.printheadInchInterval = 10000;
        s.cutterCycleInterval = 50000;
        s.wiperInchInterval = 200000;
    });
    struct Case {
        long inches;
        bool raised;
        const char* next;
    };
    // The cases build on each other and must run in this order. The first check finds 15000
    // inches, already past the interval, and sets the reminder one inch further on instead of
    // raising it. At 15001 it is raised, and the next one falls on the following multiple of
    // 10000, which is 20000. Reaching the value exactly is enough to raise it.
    const Case cases[] = {
        {15000, false, "15001"}, {15001, true, "20000"}, {19999, false, "20000"}, {20000, true, "30000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        // One cut keeps the cutter far below its interval, while a count of zero would skip the
        // whole check.
        Lifetime(c.inches, 1);
        main->DoLifetimeChecks();
        EXPECT_EQ(RaisedEvents(), c.raised ? std::vector<std::string>{"ProcessPrinterMessage 1024"}
                                           : std::vector<std::string>{});
        EXPECT_EQ(Kept("CleanPrintheadReminderInches"), c.next);
    }
    EXPECT_EQ(Kept("CutterReminderCycles"), "50000");  // a first check below the interval keeps the interval
    EXPECT_EQ(Kept("ReplaceWiperReminderInches"), "200000");
}

TEST_F(Reminders, TheCutterComesFirstAndOnlyWithACutter) {
    link->SetValues([](PrinterState& s) {
        s.printheadInchInterval = 1000;
        s.cutterCycleInterval = 100;
    });
    Lifetime(500, 50);  // both below their intervals: nothing yet
    main->DoLifetimeChecks();
    EXPECT_EQ(RaisedEvents(), std::vector<std::string>{});
    // Both counters reach their intervals together. One check raises one reminder: the cutter's
    // 1025 now, and the printhead's 1024 at the next check with unchanged counters.
    Lifetime(1000, 100);
    main->DoLifetimeChecks();
    EXPECT_EQ(RaisedEvents(), std::vector<std::string>{"ProcessPrinterMessage 1025"});
    main->DoLifetimeChecks();
    EXPECT_EQ(RaisedEvents(), std::vector<std::string>{"ProcessPrinterMessage 1024"});

    link->SetValues([](PrinterState& s) { s.cutter = 0; });
    // The reminders raised above moved on to 200 cycles and 2000 inches, so both are due again,
    // this time on a printer without a cutter.
    Lifetime(2000, 200);
    main->DoLifetimeChecks();
    EXPECT_EQ(RaisedEvents(), std::vector<std::string>{});  // the due cutter ends the check
    // The cutter's reminder moves on by its interval of 100 although nothing was raised. The
    // printhead's stays at 2000, as it was not looked at in this check.
    EXPECT_EQ(Kept("CutterReminderCycles"), "300");
    EXPECT_EQ(Kept("CleanPrintheadReminderInches"), "2000");

    Lifetime(2000, 0);  // no counter: no check at all
    // The printhead is still due at 2000 inches, so the silence here comes from the cut counter
    // being zero.
    main->DoLifetimeChecks();
    EXPECT_EQ(RaisedEvents(), std::vector<std::string>{});
    EXPECT_EQ(Kept("CleanPrintheadReminderInches"), "2000");
}

// --- keyboard accelerators ---

class Accelerators : public MainWindowBehaviour {
protected:
    // Ctrl (when `control`) held while the key is pressed.
    std::vector<std::string> Press(unsigned key, bool control = true) {
        main->calls.clear();
        // Ctrl has to be down before the key arrives and is let go afterwards, so that a later
        // press without Ctrl is not taken for an accelerator.
        if (control) keybd_event(VK_CONTROL, 0, 0, 0);
        screen.Key(key);
        if (control) keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        // The command runs from the message queue, so the log is complete only once the queue is
        // empty.
        screen.RunUntilIdle();
        std::vector<std::string> calls;
        // Keeps the calls that begin with "Do", the program's commands, and leaves out whatever
        // else the window logged while handling the key.
        for (const auto& call : main->calls)
            if (call.rfind("Do", 0) == 0) calls.push_back(call);
        return calls;
    }
    void Layout(int layout) {
        link->SetValues([&](PrinterState& s) { s.keyboardLayout = layout; });
        // The layout is set first, so that the reloaded table is built from it.
        main->ReloadAccelerators();
    }
};

TEST_F(Accelerators, EachKeyReachesTheProgram) {
    // Gives the main window the keyboard focus, so that the simulated keys go to it.
    main->SetFocus();
    struct Case {
        unsigned key;
        bool control;
        const char* call;
    };
    // The recorded text is compared exactly, so the space at the end of "DoOpenFile " belongs to
    // the expected value.
    const Case cases[] = {
        {'N', true, "DoNewFile"},   {'C', true, "DoCopyAccel"},  {'X', true, "DoCutAccel"},
        {'V', true, "DoPasteAccel"}, {'S', true, "DoSaveFile"},  {'O', true, "DoOpenFile "},
        {'P', true, "DoPrintButton"}, {0x7B, true, "DoDemoLabelAccel"}  // F12,
    };
    for (int round = 0; round < 2; ++round) {  // a reload leaves the same table
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.call) + " round " + std::to_string(round));
            EXPECT_EQ(Press(c.key, c.control), std::vector<std::string>{c.call});
        }
        // Two reloads in a row: if a reload added to the table instead of replacing it, a key
        // could call its command more than once, and the one-entry lists of the second round would
        // show that.
        main->ReloadAccelerators();
        main->ReloadAccelerators();
    }
    EXPECT_EQ(Press('N', false), std::vector<std::string>{});  // N alone is no accelerator
}

TEST_F(Accelerators, UndoFollowsTheKeyboardLayout) {
    main->SetFocus();
    struct Case {
        int layout;
        unsigned undoKey;
    };
    const Case cases[] = {{0, 'Z'}, {1, 'Z'}, {2, 'W'}, {3, 'Y'}, {6, 'Z'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Layout(c.layout);
        // All three candidates are pressed under each layout. The two that are not the undo key
        // must do nothing, which also shows that the key of the previous layout was dropped.
        for (unsigned key : {unsigned('Z'), unsigned('W'), unsigned('Y')})
            EXPECT_EQ(Press(key), key == c.undoKey ? std::vector<std::string>{"DoUndoAccel"}
                                                   : std::vector<std::string>{})
                << char(key);
    }
}

TEST_F(Accelerators, PrintOnlyWhenPrintingOrCancellingIsPossible) {
    main->SetFocus();
    main->printEnabled = false;
    // With printing disabled, a running job could still be cancelled through the same command. No
    // active jobs rules that out, so the key must do nothing.
    link->SetValues([](PrinterState& s) { s.activeJobs = 0; });
    EXPECT_EQ(Press('P'), std::vector<std::string>{});
    // The job count stays at zero, so being able to print is enough by itself.
    main->printEnabled = true;
    EXPECT_EQ(Press('P'), std::vector<std::string>{"DoPrintButton"});
}

}  // namespace
