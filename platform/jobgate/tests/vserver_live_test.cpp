// The print server's live mode against the whole printer: a host's job
// posts its start and end codes, with the way it came (TCP or USB); a job
// the editor sends itself posts none, nor does one that another program of
// the printer sends.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/cwnd.h"
#include "app/messages.h"
#include "app/window_styles.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "jobgate/vserver_interface.h"
#include "platform/device_root.h"
#include "testsupport/launched_printer.h"
#include "testsupport/socket_client.h"
#include "testsupport/waiting.h"

namespace vserver_live_test {

using namespace testsupport;

TEST(VServerInterfaceLive, HostJobsPostTheirStartAndEndAndThePrintersOwnJobsDoNot) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    platform::SetDeviceRoot(printer.Root());
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"editor", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const UINT message = RegisterWindowMessage(u"OVEditorMainWndThreadMsg");
    auto link = std::make_shared<hostlayer::LivePrinterLink>();
    CEPrinter* printerObject = CEPrinter::Create(link);
    ASSERT_TRUE(WaitUntil([&] { return link->Connected(); }));
    VServerInterface server(2);
    server.StartServer(VServerInterface::eUSB, CString("UPF1:"), 0, CString(), &window, message, nullptr);
    server.FollowPrinter(link);

    // Each code with its lParam: 1 for a job that came through the network
    // module. A job's last page arrives whole only with its end, and its
    // folder may be gone before the page is seen: one activity report after
    // another counts as one here.
    std::vector<std::pair<WPARAM, LPARAM>> codes;
    auto collect = [&] {
        MSG msg;
        while (PeekMessage(&msg, window.GetSafeHwnd(), message, message, PM_REMOVE))
            if (msg.wParam != 5 || codes.empty() || codes.back().first != 5) codes.emplace_back(msg.wParam, msg.lParam);
    };
    using Codes = std::vector<std::pair<WPARAM, LPARAM>>;
    // The editor's own raster job.
    const auto printOwnJob = [&] {
        std::vector<BYTE> line(150, 0xA5);
        ASSERT_TRUE(printerObject->StartDoc());
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(printerObject->PrintRasterLine(line.data(), false));
        ASSERT_TRUE(printerObject->EndPage());
        ASSERT_TRUE(WaitUntil([&] { return printerObject->CheckForDone() == TRUE; })) << printer.Launcher().Output();
        printerObject->EndDoc();
    };
    printOwnJob();
    // A job of another program of the printer, through its own link.
    hostlayer::LivePrinterLink other;
    other.Start([](int) {});
    ASSERT_TRUE(WaitUntil([&] { return other.Connected(); }));
    ASSERT_TRUE(other.BeginJob());
    ASSERT_TRUE(other.SendRasterLine(std::vector<std::uint8_t>(150, 0x3C)));
    ASSERT_TRUE(other.EndPage());
    ASSERT_TRUE(other.EndJob());
    ASSERT_TRUE(WaitUntil([&] { return other.JobDone(); })) << printer.Launcher().Output();
    other.Stop();
    const auto collectUntil = [&](std::size_t count) {
        return WaitUntil([&] {
            collect();
            return codes.size() >= count;
        });
    };
    const std::string firstPage{'\x1b', 'M', 1, 0, '\x1b', 'g', 1, 0, '\x7f', '\x1b', 'E'};
    const std::string end{'\x1b', 'D'};
    // A host's job over each way in: its first page while the host holds
    // the job open, which keeps it with the engine, then its end. lParam
    // names the network module for TCP.
    const struct {
        const char* name;
        bool network;
        LPARAM way;
    } hosts[] = {{"TCP", true, 1}, {"USB", false, 0}};
    for (const auto& h : hosts) {
        SCOPED_TRACE(h.name);
        codes.clear();
        const int host = h.network ? ConnectTcp(printer.TcpPort()) : ConnectLocal(printer.Root() / "dev" / "UPF1");
        ASSERT_GE(host, 0);
        ASSERT_TRUE(SendAll(host, firstPage));
        ASSERT_TRUE(collectUntil(2)) << printer.Launcher().Output();
        EXPECT_EQ(codes, (Codes{{3, h.way}, {5, 0}}));
        ASSERT_TRUE(SendAll(host, end));
        ::close(host);
        ASSERT_TRUE(collectUntil(3)) << printer.Launcher().Output();
        // The editor's own job after it posts nothing.
        printOwnJob();
        collect();
        EXPECT_EQ(codes, (Codes{{3, h.way}, {5, 0}, {4, 0}}));
    }

    // Jobs of two hosts at once: the second's start names the first's way,
    // as the engine prints the first until it is done; the first done
    // (printed, its folder gone) while the second runs ends nothing but
    // names the second's way: a third job's start comes after it without
    // an end between, naming the second's. The end comes once the last is
    // done.
    {
        codes.clear();
        const std::size_t pictures = printer.PrintedPictures().size();
        LocalClient first(printer.Root() / "dev" / "UPF1");
        ASSERT_TRUE(first.Send(firstPage));
        ASSERT_TRUE(collectUntil(2)) << printer.Launcher().Output();
        LocalClient second = LocalClient::Tcp(printer.TcpPort());
        ASSERT_TRUE(second.Send(firstPage));
        ASSERT_TRUE(collectUntil(4)) << printer.Launcher().Output();
        ASSERT_TRUE(first.Send(end));
        first.HangUp();
        // Printed and gone: only the second's folder is left.
        const auto jobFolders = [&] {
            std::error_code error;
            int count = 0;
            for (std::filesystem::directory_iterator it(printer.Root() / "JobStore", error), last; !error && it != last;
                 it.increment(error))
                ++count;
            return count;
        };
        ASSERT_TRUE(WaitUntil([&] { return printer.PrintedPictures().size() > pictures && jobFolders() == 1; }))
            << printer.Launcher().Output();
        LocalClient third = LocalClient::Tcp(printer.TcpPort());
        ASSERT_TRUE(third.Send(firstPage));
        ASSERT_TRUE(collectUntil(7)) << printer.Launcher().Output();
        EXPECT_EQ(codes, (Codes{{3, 0}, {5, 0}, {3, 0}, {5, 0}, {3, 1}, {3, 1}, {5, 0}}));
        for (LocalClient* host : {&second, &third}) {
            ASSERT_TRUE(host->Send(end));
            host->HangUp();
        }
        ASSERT_TRUE(collectUntil(8)) << printer.Launcher().Output();
        EXPECT_EQ(codes.back(), (std::pair<WPARAM, LPARAM>{4, 0}));
    }

    // A job sent whole that prints within one of the engine's publishing
    // periods still posts its start and its end.
    for (int job = 0; job < 3; ++job) {
        codes.clear();
        ASSERT_TRUE(SendOverTcp(printer.TcpPort(), firstPage + end));
        ASSERT_TRUE(collectUntil(3)) << printer.Launcher().Output();
        EXPECT_EQ(codes, (Codes{{3, 1}, {5, 0}, {4, 0}}));
    }

    // A job of ten pages that the host holds open: each page that arrived
    // whole is reported (the tenth comes whole with the job's end).
    {
        Codes all;
        const auto collectAll = [&](std::size_t count) {
            return WaitUntil([&] {
                MSG msg;
                while (PeekMessage(&msg, window.GetSafeHwnd(), message, message, PM_REMOVE))
                    all.emplace_back(msg.wParam, msg.lParam);
                return all.size() >= count;
            });
        };
        std::string pages{'\x1b', 'M', 1, 0};
        for (int page = 0; page < 10; ++page) pages += {'\x1b', 'g', 1, 0, '\x7f', '\x1b', 'E'};
        LocalClient host = LocalClient::Tcp(printer.TcpPort());
        ASSERT_TRUE(host.Send(pages));
        ASSERT_TRUE(collectAll(11)) << printer.Launcher().Output();
        Codes expected{{3, 1}};
        expected.insert(expected.end(), 10, {5, 0});
        EXPECT_EQ(all, expected);
        ASSERT_TRUE(host.Send(end));
        host.HangUp();
        ASSERT_TRUE(WaitUntil([&] {
            collectAll(0);
            return !all.empty() && all.back().first == 4;
        })) << printer.Launcher().Output();
        EXPECT_LE(all.size(), 13u);  // the tenth page's report at the most, and the end
    }

    server.FollowPrinter(nullptr);
    CEPrinter::Destroy();
    window.DestroyWindow();
    platform::SetDeviceRoot({});
}

}  // namespace vserver_live_test
