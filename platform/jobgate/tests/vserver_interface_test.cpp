// The print-server stand-in: calls recorded, its codes posted to the
// editor's window as the registered message.
#include <gtest/gtest.h>

#include <thread>

#include "app/cwnd.h"
#include "app/messages.h"
#include "app/window_styles.h"
#include "hostlayer/scripted_printer_link.h"
#include "jobgate/vserver_interface.h"
#include "testsupport/temp_folder.h"

namespace {

std::vector<std::pair<WPARAM, LPARAM>> Received(HWND window, UINT message) {
    std::vector<std::pair<WPARAM, LPARAM>> received;
    MSG msg;
    while (PeekMessage(&msg, window, message, message, PM_REMOVE)) received.emplace_back(msg.wParam, msg.lParam);
    return received;
}

TEST(VServerInterface, RecordsCallsAndPostsItsCodesWhileRunning) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"editor", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const UINT message = RegisterWindowMessage(u"OVEditorMainWndThreadMsg");

    auto server = std::make_unique<VServerInterface>(2);
    EXPECT_EQ(VServerInterface::Current(), server.get());
    EXPECT_FALSE(server->PostCode(1));  // not started
    server->SetVersionString(CString("1.2"));
    ASSERT_TRUE(server->StartServer(VServerInterface::eUSB, CString("UPF1:"), 0, CString(""), &window, message, nullptr));
    // Posted from the server's own thread, as a host connection would.
    std::thread([&] {
        EXPECT_TRUE(server->PostCode(1));
        EXPECT_TRUE(server->PostCode(3, 1));
        EXPECT_TRUE(server->PostCode(0x102));  // only the low byte is the code
    }).join();
    server->SuspendServer();
    EXPECT_FALSE(server->PostCode(5));
    server->ResumeServer();
    EXPECT_TRUE(server->PostCode(9));
    server->HaveFirmwareError(true, 55);
    server->CancelPeripheralPrinting(true);
    server->StopServer();
    EXPECT_FALSE(server->PostCode(4));

    EXPECT_EQ(Received(window.GetSafeHwnd(), message),
              (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}, {3, 1}, {2, 0}, {9, 0}}));
    EXPECT_EQ(server->ConnectionKind(), 2);
    EXPECT_EQ(server->Calls(),
              (std::vector<std::string>{"VServerInterface 2", "SetVersionString 1.2", "StartServer 2 UPF1: 0",
                                        "SuspendServer", "ResumeServer", "HaveFirmwareError 1 55",
                                        "CancelPeripheralPrinting 1", "StopServer"}));
    server.reset();
    EXPECT_EQ(VServerInterface::Current(), nullptr);
    window.DestroyWindow();
}

// A scripted printer's host jobs are the jobs its state counts: one held
// as the server starts following, and one that starts and ends later.
TEST(VServerInterface, PostsTheHostJobsOfTheFollowedPrinter) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"editor", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const UINT message = RegisterWindowMessage(u"OVEditorMainWndThreadMsg");
    testsupport::TempFolder folder("vserver");
    auto link = std::make_shared<hostlayer::ScriptedPrinterLink>(folder.path() / "printer.ini");
    link->SetValues([](hostlayer::PrinterState& state) { state.activeJobs = 1; });

    VServerInterface server(2);
    server.StartServer(VServerInterface::eUSB, CString("UPF1:"), 0, CString(), &window, message, nullptr);
    server.FollowPrinter(link);
    link->SetValues([](hostlayer::PrinterState& state) { state.activeJobs = 0; });
    link->SetValues([](hostlayer::PrinterState& state) { state.activeJobs = 2; });
    link->SetValues([](hostlayer::PrinterState& state) { state.activeJobs = 1; });  // still a job
    server.FollowPrinter(nullptr);
    link->SetValues([](hostlayer::PrinterState& state) { state.activeJobs = 0; });  // no longer followed
    EXPECT_EQ(Received(window.GetSafeHwnd(), message),
              (std::vector<std::pair<WPARAM, LPARAM>>{{3, 0}, {5, 0}, {4, 0}, {3, 0}, {5, 0}}));
    window.DestroyWindow();
}

}  // namespace
