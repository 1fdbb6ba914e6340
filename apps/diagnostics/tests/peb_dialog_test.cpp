// The print-engine base calibration over the scripted link: which values
// go to the printer in which order, refused entries, restores with good
// and failing reads, and a close while the first read is held up.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "app/clock.h"
#include "app/message_box.h"
#include "app/module_chain.h"
#include "diagnostics/menu_dialogs.h"
#include "diagnostics/peb_dialogs.h"
#include "diagnostics/selftest_ids.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "selftest_module.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/script_failures.h"

namespace {

namespace fs = std::filesystem;
using hostlayer::PrinterState;
using Boxes = std::vector<std::u16string>;
// Opens the calibration dialog on a scripted link and judges it by three things: the
// SetPEBDimensions commands the link recorded, the message boxes shown, and the text left in the
// rows. Most steps call the dialog's handlers directly, after the screen has run until the reader
// is done; the last test runs the dialog modally with its reader held. Taking the boxes clears
// them, while the link's commands pile up for the whole test.
constexpr int kD1 = 1029, kD2 = 1030, kD3 = 1031, kD4 = 1032, kD5 = 1033;

class PebDialog : public ::testing::Test {
protected:
    // Message boxes are recorded for the whole process, so those of an earlier test are cleared,
    // and each new one is answered with OK because nobody is there to press it. The two records
    // differ in every field, so a read of the wrong one shows.
    PebDialog() {
        diagnostics::InstallSelftestModuleForTest();
        app::ClearRecordedMessageBoxes();
        app::SetMessageBoxAnswerer([](const app::MessageBoxRecord&) { return IDOK; });
        link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        link->SetValues([](PrinterState& s) {
            s.peb = "300,600,150,40,90";
            s.factoryPeb = "310,610,160,50,95";
        });
        CEPrinter::Create(link);
    }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    // The answerer is process-wide too and must not reach into the next test.
    ~PebDialog() override {
        CEPrinter::Destroy();
        app::SetMessageBoxAnswerer(nullptr);
    }
    // Returns the boxes shown since the last call, so each check sees only its own.
    static Boxes TakeBoxes() {
        Boxes boxes;
        for (const auto& box : app::RecordedMessageBoxes()) boxes.push_back(box.text);
        app::ClearRecordedMessageBoxes();
        return boxes;
    }
    // Covers every write since the link was made, not just those of the current dialog.
    std::vector<std::string> PebWrites() const {
        std::vector<std::string> writes;
        for (const auto& c : link->Commands()) {
            if (c.starts_with("SetPEBDimensions")) writes.push_back(c);
        }
        return writes;
    }
    std::u16string Text(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.Str();
    }
    // An open dialog whose reader has finished.
    void Open(CQUORPEBCalibrateDlg& dialog) {
        // The reader's values reach the rows while the screen runs; a row edited before that could
        // be overwritten.
        ASSERT_TRUE(dialog.Create(diagnostics::IDD_PEB_CALIBRATE));
        screen.RunUntilIdle();
    }

    testsupport::DeviceRootFolder root{"selftestpeb"};
    display::HeadlessScreen screen;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
};

// The record 300,600,150,40,90 fills kD4, kD1, kD2 and kD5 in that order; kD3 shows 0 and the
// fifth field has no row. Saving sends the four rows back in the record's order, not the screen's.
TEST_F(PebDialog, RowsShowTheStoredRecordAndSaveSendsFourOfThem) {
    CQUORPEBCalibrateDlg dialog;
    Open(dialog);
    EXPECT_EQ(Text(dialog, kD1), u"600");
    EXPECT_EQ(Text(dialog, kD2), u"150");
    EXPECT_EQ(Text(dialog, kD3), u"0");
    EXPECT_EQ(Text(dialog, kD4), u"300");
    EXPECT_EQ(Text(dialog, kD5), u"40");
    dialog.SetDlgItemText(kD3, u"777");  // shown and edited, never sent
    // Above the largest signed 32-bit number, 2147483647, yet accepted and sent unchanged.
    dialog.SetDlgItemText(kD1, u"3000000000");
    dialog.OnSave();
    EXPECT_EQ(PebWrites(), std::vector<std::string>{"SetPEBDimensions 300,3000000000,150,40"});
    EXPECT_EQ(TakeBoxes(), Boxes{u"PEB Dimensions saved."});
    dialog.DestroyWindow();

    // A second dialog reads the printer again: the saved 3000000000 is there, while the 777 was
    // lost with the first dialog.
    CQUORPEBCalibrateDlg again;
    Open(again);
    EXPECT_EQ(Text(again, kD1), u"3000000000");
    EXPECT_EQ(Text(again, kD3), u"0");
    again.DestroyWindow();
}

TEST_F(PebDialog, ARefusedEntryWritesNothing) {
    // 4294967296 is 2^32, one more than 32 bits hold. "12 3" shows that the whole entry must be a
    // number, not just its beginning.
    for (const char16_t* entry : {u"-1", u"abc", u"4294967296", u"", u"12 3"}) {
        SCOPED_TRACE(app::ToUtf8(entry));
        CQUORPEBCalibrateDlg dialog;
        Open(dialog);
        dialog.SetDlgItemText(kD2, entry);
        dialog.OnSave();
        EXPECT_TRUE(PebWrites().empty());
        EXPECT_EQ(TakeBoxes(), Boxes{u"Please enter a positive integer."});
        dialog.DestroyWindow();
    }
}

TEST_F(PebDialog, AFailedWriteSaysSoAndKeepsTheRecord) {
    CQUORPEBCalibrateDlg dialog;
    Open(dialog);
    dialog.SetDlgItemText(kD5, u"41");
    // Set after Open, since the read on opening would otherwise use up the one failure.
    link->FailNextCalls(1);
    dialog.OnSave();
    EXPECT_EQ(TakeBoxes(), Boxes{u"PEB Dimensions Error"});
    EXPECT_EQ(link->State()->peb, "300,600,150,40,90");
    dialog.DestroyWindow();
}

// Choices 1067 and 1068 read a record into the rows and then save them. If that read fails,
// nothing is written and the edited 9 stays. Choice 1069 reads nothing, so the 9 itself is sent:
// 300,9,150,40.
TEST_F(PebDialog, RestoreReadsTheChosenRecordThenSaves) {
    const struct {
        const char* name;
        int choice;
        bool failRead;
        std::vector<std::string> writes;
        Boxes boxes;
        std::u16string d1;
    } cases[] = {
        {"factory record", 1067, false, {"SetPEBDimensions 310,610,160,50"}, {u"PEB Dimensions saved."}, u"610"},
        {"printer record", 1068, false, {"SetPEBDimensions 300,600,150,40"}, {u"PEB Dimensions saved."}, u"600"},
        {"factory read fails", 1067, true, {}, {u"PEB Dimensions Error"}, u"9"},
        {"printer read fails", 1068, true, {}, {u"PEB Dimensions Error"}, u"9"},
        {"defaults: the edits as they are", 1069, false, {"SetPEBDimensions 300,9,150,40"}, {u"PEB Dimensions saved."},
         u"9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful save in the case before has changed the printer's record, so it is put
        // back.
        link->SetValues([](PrinterState& s) { s.peb = "300,600,150,40,90"; });
        // The link is shared by all cases; only commands from this index on belong to this one.
        const auto before = link->Commands().size();
        CQUORPEBCalibrateDlg dialog;
        Open(dialog);
        // Neither record holds 9, so the row tells afterwards whether a read replaced it.
        dialog.SetDlgItemText(kD1, u"9");
        dialog.CheckRadioButton(1067, 1069, c.choice);
        if (c.failRead) link->FailNextCalls(1);
        dialog.OnRestore();
        std::vector<std::string> writes;
        const auto commands = link->Commands();
        for (auto i = before; i < commands.size(); ++i) {
            if (commands[i].starts_with("SetPEBDimensions")) writes.push_back(commands[i]);
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(TakeBoxes(), c.boxes);
        EXPECT_EQ(Text(dialog, kD1), c.d1);
        dialog.DestroyWindow();
    }
}

TEST_F(PebDialog, AQuorPrinterShowsFourRowsUnderItsOwnLabels) {
    // Must be set before the dialog opens and reads the printer.
    link->SetValues([](PrinterState& s) { s.quor = 1; });
    CQUORPEBCalibrateDlg dialog;
    Open(dialog);
    // The row of kD3 goes, and so does choice 1069, which leaves the two records to restore from.
    EXPECT_FALSE(dialog.GetDlgItem(1039)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(kD3)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(1069)->IsWindowVisible());
    EXPECT_EQ(Text(dialog, 1037), u"Print Line to Cutter");
    EXPECT_EQ(Text(dialog, 1038), u"Leading Edge to Print Line: ");
    EXPECT_EQ(Text(dialog, 1040), u"Print Line to Edge Notch");
    EXPECT_EQ(Text(dialog, 1041), u"Rocker Steps: ");
    EXPECT_EQ(Text(dialog, 1067), u"Factory Default");
    EXPECT_EQ(Text(dialog, 1068), u"Printer Default");
    EXPECT_EQ(dialog.IsDlgButtonChecked(1067), BST_CHECKED);
    dialog.DestroyWindow();
}

// Close while the first read is held up inside the printer link: the dialog
// waits for its reader, which then finds its windows still there.
class HeldPebDialog : public CQUORPEBCalibrateDlg {
public:
    // Keeps a reference, so the flag must outlive the dialog; the test declares it first.
    explicit HeldPebDialog(std::atomic<bool>& release) : release_(release) {}
    void OnCancel() override {
        // Must come before the base call, which waits for the reader: the reader is held until
        // this flag is set, so the other order would never end.
        release_ = true;
        release_.notify_all();
        CQUORPEBCalibrateDlg::OnCancel();
    }

private:
    std::atomic<bool>& release_;
};

TEST_F(PebDialog, CloseDuringADelayedReadWaitsForTheReader) {
    std::atomic<bool> release{false};
    std::atomic<bool> held{false};
    // The dialog runs on this same thread. Holding one of its own calls would stop the thread that
    // has to tap Close.
    const auto screenThread = std::this_thread::get_id();
    // For a call on the screen's thread the test stops at the first condition, so `held` stays
    // unset. The reader's first call finds it false, sets it and is held; later calls pass.
    link->SetCallGate([&](const std::string&) {
        // Only the reader's call is held, not the dialog's own.
        if (std::this_thread::get_id() == screenThread || held.exchange(true)) return;
        // Held on the screen's clock, so the screen goes on to tap Close.
        while (!release) app::SleepOnClock(10);
    });
    HeldPebDialog dialog(release);
    screen.Attach({{.kind = display::ScriptStep::Kind::Tap, .controlId = 1043, .source = "close"}});
    dialog.DoModal();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // Without this the test could pass with no read ever held.
    EXPECT_TRUE(held);
    // The link belongs to the fixture and outlives the flags that the gate refers to.
    link->SetCallGate(nullptr);
}

}  // namespace
