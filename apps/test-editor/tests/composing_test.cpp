// Printing the print list from the test editor: the "Printing Status"
// popup follows the labels while the main window waits disabled; a Cancel
// during the job cancels the printer once and stops it early; an
// interrupted job is resumed with the current or the next label, or
// cancelled, with one cancel order however the question ends.
#include <gtest/gtest.h>

#include "app/window_api.h"
#include "display/script.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_print_interrupted.h"
#include "oveditor/print_status.h"
#include "renderbase/label_printing.h"
#include "ui_test_support/test_editor_fixture.h"
#include "widgetset/ce_progress_ctrl.h"

namespace composing_test {

using namespace display::steps;
using testeditor_test::AddSerialText;
using testeditor_test::EditorWindow;
using testeditor_test::SetUpJob;

constexpr int kMessageText = 9237;
constexpr int kYes = 6, kNo = 7;



std::pair<int, int> ListRange(VInterface& model) {
    const auto& list = model.GetPrintData();
    if (list.size() != 1) return {0, 0};
    return {list[0].first, list[0].last};
}

int Count(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

int Position(PopupPrintStatus& popup, int id) {
    auto* bar = dynamic_cast<CEProgressCtrl*>(popup.GetDlgItem(id));
    return bar ? bar->GetPos() : -1;
}


TEST(Composing, TheStatusPopupFollowsTheLabelsWhileTheMainWindowWaits) {
    EditorWindow editor;
    OVCallbacks::StartComposingDialog(nullptr);
    PrintStatusController* controller = editor.window->Callbacks()->StatusController();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Popup(), nullptr);
    PopupPrintStatus& popup = *controller->Popup();
    EXPECT_FALSE(editor.window->IsWindowEnabled());
    EXPECT_TRUE(popup.IsWindowVisible());

    const struct {
        int percent, label, labels, job;
        const char16_t* line;
    } steps[] = {{0, 1, 4, 0, u"Label 1 of 4"}, {100, 1, 4, 25, u"Label 1 of 4"}, {50, 3, 4, 62, u"Label 3 of 4"},
                 {100, 4, 4, 100, u"Label 4 of 4"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(app::ToUtf8(s.line));
        OVCallbacks::UpDateComposingDialog(s.percent, s.label, s.labels, nullptr);
        CString line;
        popup.GetDlgItemText(PopupPrintStatus::kLabelLineId, line);
        EXPECT_EQ(line.Str(), s.line);
        EXPECT_EQ(Position(popup, PopupPrintStatus::kLabelBarId), s.percent);
        EXPECT_EQ(Position(popup, PopupPrintStatus::kJobBarId), s.job);
        EXPECT_EQ(OrviaSettings()->m_nCurrentLabel, s.label);
    }
    EXPECT_EQ(OVCallbacks::GetComposingAbortStatus(nullptr), 0);
    OVCallbacks::DestroyComposingDialog(nullptr);
    EXPECT_EQ(editor.window->Callbacks()->StatusController(), nullptr);
    EXPECT_TRUE(editor.window->IsWindowEnabled());
    EXPECT_EQ(app::FindControl(nullptr, PopupPrintStatus::kCancelId), nullptr);
    // Again without a job: the window stays enabled and nothing breaks.
    OVCallbacks::DestroyComposingDialog(nullptr);
    EXPECT_TRUE(editor.window->IsWindowEnabled());
}

TEST(Composing, ACancelStaysUntilTheEndOfTheJobAndIsNothingOutsideOne) {
    EditorWindow editor;
    OVCallbacks::DoCancelPrint();  // no job: no order, no message
    EXPECT_EQ(editor.link->JobsCancelled(), 0);

    OVCallbacks::StartComposingDialog(nullptr);
    editor.RunWith({TextIs(kMessageText, u"Print Job Interrupted"), TapOn(IDOK)}, [] { OVCallbacks::DoCancelPrint(); });
    EXPECT_EQ(editor.link->JobsCancelled(), 1);
    for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(OVCallbacks::GetComposingAbortStatus(nullptr), 1);
    OVCallbacks::DestroyComposingDialog(nullptr);
    EXPECT_EQ(OVCallbacks::GetComposingAbortStatus(nullptr), 0);
    // The next job starts without the cancel.
    OVCallbacks::StartComposingDialog(nullptr);
    EXPECT_EQ(OVCallbacks::GetComposingAbortStatus(nullptr), 0);
    editor.window->Callbacks()->SetComposingAbortStatus(true);
    EXPECT_EQ(OVCallbacks::GetComposingAbortStatus(nullptr), 1);
    OVCallbacks::DestroyComposingDialog(nullptr);
}

// The user presses Cancel on the status popup once the first label has
// gone to the printer.
TEST(Composing, CancelDuringTheJobCancelsThePrinterOnceAndPrintsFewerLabels) {
    EditorWindow editor;
    AddSerialText(editor.Model(), 5);
    SetUpJob(editor.Model(), 1, 5);
    bool pressed = false;
    editor.link->SetCallGate([&](const std::string& call) {
        if (call != "SendPrintData" || pressed) return;
        pressed = true;
        const auto rect = app::ScreenRect(app::FindControl(nullptr, PopupPrintStatus::kCancelId));
        ASSERT_TRUE(rect);
        const POINT at{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
        app::InjectPointer(WM_LBUTTONDOWN, at);
        app::InjectPointer(WM_LBUTTONUP, at);
    });
    editor.RunWith({TextIs(kMessageText, u"Print Job Interrupted"), TapOn(IDOK)},
                   [&] { editor.window->DoPrintWithCurrentSettings(); });
    editor.link->SetCallGate(nullptr);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(editor.link->JobsCancelled(), 1);
    const auto& report = editor.Model().GetLastPrintReport();
    EXPECT_EQ(report.outcome, renderbase::PrintOutcome::kCancelled);
    EXPECT_LT(report.labelsSent, 5);
    EXPECT_TRUE(editor.window->IsWindowEnabled());
    EXPECT_FALSE(editor.window->IsPrinting());
}

// Keys pressed while the job is composed: Escape is the popup's Cancel, as
// its text says; Enter leaves the popup up and the job going.
TEST(Composing, EscapeCancelsTheJobAndEnterLeavesItBe) {
    const struct {
        const char* name;
        UINT key;
        int cancels;
    } cases[] = {{"Escape", VK_ESCAPE, 1}, {"Enter", VK_RETURN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow editor;
        AddSerialText(editor.Model(), 5);
        SetUpJob(editor.Model(), 1, 5);
        int sends = 0;
        bool shownAfterTheKey = true;
        editor.link->SetCallGate([&](const std::string& call) {
            if (call != "SendPrintData") return;
            if (++sends == 1) {
                app::InjectKey(c.key, true);
                app::InjectKey(c.key, false);
            } else {
                shownAfterTheKey = shownAfterTheKey && IsWindowVisible(app::FindControl(nullptr, PopupPrintStatus::kCancelId));
            }
        });
        std::vector<display::ScriptStep> steps;
        if (c.cancels) steps = {TextIs(kMessageText, u"Print Job Interrupted"), TapOn(IDOK)};
        editor.RunWith(steps, [&] { editor.window->DoPrintWithCurrentSettings(); });
        editor.link->SetCallGate(nullptr);
        EXPECT_EQ(editor.link->JobsCancelled(), c.cancels);
        const auto& report = editor.Model().GetLastPrintReport();
        EXPECT_EQ(report.outcome, c.cancels ? renderbase::PrintOutcome::kCancelled : renderbase::PrintOutcome::kPrinted);
        EXPECT_EQ(report.labelsSent < 5, c.cancels == 1);
        if (!c.cancels) {
            // The popup was looked at after the key: the job went on in
            // more than one send.
            EXPECT_GT(sends, 1);
            EXPECT_TRUE(shownAfterTheKey);
        }
        EXPECT_TRUE(editor.window->IsWindowEnabled());
    }
}

// Labels 1 to 10 interrupted at a label, on a printer without a print
// queue: the print list is rebuilt from the label that was printing or the
// next one; at the last label there is no next one.
TEST(Interruption, ResumingWithoutAQueueRebuildsThePrintList) {
    const struct {
        int current;
        int button;
        std::pair<int, int> range;
    } cases[] = {{4, kYes, {4, 10}}, {4, kNo, {5, 10}}, {9, kYes, {9, 10}},
                 {9, kNo, {10, 10}}, {10, kYes, {10, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "label " << c.current << (c.button == kYes ? " current" : " next"));
        EditorWindow editor;
        SetUpJob(editor.Model(), 1, 10);
        OrviaSettings()->m_nCurrentLabel = static_cast<std::int16_t>(c.current);
        OrviaSettings()->m_bPrintInterrupted = true;
        PopupPrintInterrupted popup(editor.window.operator->());
        EXPECT_EQ(editor.RunModal(popup, {Is(kNo, "visible", c.current != 10), TapOn(c.button)}), IDOK);
        EXPECT_EQ(ListRange(editor.Model()), c.range);
        EXPECT_FALSE(OrviaSettings()->m_bPrintInterrupted);
        EXPECT_EQ(OrviaSettings()->m_nCurrentLabel, c.current);
    }
}

TEST(Interruption, ResumingWithAQueueOrdersThePrinter) {
    const struct {
        int current;
        int button;
        const char* order;
    } cases[] = {{4, kYes, "ResumePrintJob"}, {4, kNo, "ResumePrintJobOnNextPage"}, {10, kNo, "ResumePrintJobOnNextPage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        EditorWindow editor;
        editor.link->SetValues([](hostlayer::PrinterState& s) { s.printQueue = 1; });
        SetUpJob(editor.Model(), 1, 10);
        OrviaSettings()->m_nCurrentLabel = static_cast<std::int16_t>(c.current);
        PrintQueueEnabledPopupPrintInterrupted popup(editor.window.operator->());
        EXPECT_EQ(editor.RunModal(popup, {Is(kNo, "visible", true), TapOn(c.button)}), IDOK);
        EXPECT_EQ(Count(editor.link->Commands(), c.order), 1);
        EXPECT_EQ(ListRange(editor.Model()), std::pair(1, 10));  // the list is the printer's business now
    }
}

// However the question ends with Cancel (pressed, or not shown at all
// because another message is open), the printer gets one cancel order, and
// the flag says whether the cancelled job was the one being received.
TEST(Interruption, OneCancelGivesOneCancelOrder) {
    const struct {
        const char* name;
        bool queue;
        int activeJobs;
        bool shown;
        bool interrupted;
        int orders;
    } cases[] = {
        {"no queue, pressed", false, 0, true, true, 0},
        {"no queue, not shown", false, 0, false, true, 0},
        {"queue, same job, pressed", true, 1, true, true, 1},
        {"queue, other job, pressed", true, 2, true, false, 1},
        {"queue, same job, not shown", true, 1, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow editor;
        editor.link->SetValues([&](hostlayer::PrinterState& s) {
            s.printQueue = c.queue;
            s.activeJobs = c.activeJobs;
        });
        SetUpJob(editor.Model(), 1, 10);
        OrviaSettings()->m_bPrintInterrupted = false;
        OVErrorMsgDlg::m_sbErrorIsAlreadyDisplayed = !c.shown;
        std::vector<display::ScriptStep> steps;
        if (c.shown) steps = {TextIs(9244, u"Print Job Interrupted"), TapOn(IDCANCEL)};
        editor.RunWith(steps, [&] { editor.window->HandlePrintJobInterruption(); });
        OVErrorMsgDlg::m_sbErrorIsAlreadyDisplayed = false;
        EXPECT_EQ(OrviaSettings()->m_bPrintInterrupted, c.interrupted);
        EXPECT_EQ(Count(editor.link->Commands(), "CancelCurrentPrintJob"), c.orders);
        EXPECT_EQ(editor.link->JobsBegun(), 0);  // nothing printed again
    }
}

TEST(Interruption, ResumingWithoutAQueuePrintsTheRestAgain) {
    EditorWindow editor;
    AddSerialText(editor.Model(), 10);
    SetUpJob(editor.Model(), 1, 10);
    OrviaSettings()->m_nCurrentLabel = 4;
    editor.RunWith({TapOn(kNo)}, [&] { editor.window->HandlePrintJobInterruption(); });
    EXPECT_EQ(ListRange(editor.Model()), std::pair(5, 10));
    EXPECT_EQ(editor.link->JobsBegun(), 1);
    EXPECT_EQ(editor.Model().GetLastPrintReport().labelsSent, 6);
}

}  // namespace composing_test
