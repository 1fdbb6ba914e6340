#pragma once
// A screen program on the whole printer run by its launcher, as the
// end-to-end tests run one: the printer's device root, the program's
// resources in place, the real clock (the engine prints in real time) and
// the printer object on its live link.
//
//   ASSERT_TRUE(testsupport::StartOnPrinter(printer_));
//   ... the program's modules ...
//   ASSERT_TRUE(testsupport::ConnectToPrinter(printer_, link_));
//   ... the main window ...
//   testsupport::EndProgram(window_, app_);   // in TearDown
//
// (Header only: it needs the application framework and the printer
// library, which the tests that use it link.)
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/clock.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "platform/device_root.h"
#include "testsupport/launched_printer.h"
#include "testsupport/waiting.h"

namespace testsupport {

inline ::testing::AssertionResult StartOnPrinter(LaunchedPrinter& printer) {
    if (!printer.WaitUntilReady())
        return ::testing::AssertionFailure() << "the printer did not start\n" << printer.Launcher().Output();
    platform::SetDeviceRoot(printer.Root());
    if (!app::InstallResources()) return ::testing::AssertionFailure() << "the resources were not installed";
    app::UseClock(std::make_shared<app::RealClock>());
    return ::testing::AssertionSuccess();
}

// The printer object on a new live link, once the link has joined the
// printer and announced its supply: a main window made after this sees no
// late supply change undo what a test set on its label.
inline ::testing::AssertionResult ConnectToPrinter(LaunchedPrinter& printer,
                                                   std::shared_ptr<hostlayer::LivePrinterLink>& link) {
    link = std::make_shared<hostlayer::LivePrinterLink>();
    CEPrinter::Create(link);
    if (!WaitUntil([&] { return link->SupplyAnnounced(); }))
        return ::testing::AssertionFailure() << "the live link did not connect\n" << printer.Launcher().Output();
    return ::testing::AssertionSuccess();
}

// The main window destroyed (if it still stands), the modules detached, the
// printer object gone and the device root given back.
template <class Window>
void EndProgram(std::optional<Window>& window, CWinApp& app) {
    if (window && window->GetSafeHwnd()) window->DestroyWindow();
    window.reset();
    app.m_pMainWnd = nullptr;
    app::DetachModules();
    CEPrinter::Destroy();
    platform::SetDeviceRoot({});
}

}  // namespace testsupport
