#pragma once
// A scripted printer in a test's device root, for a main window that makes
// its own printer object: the root's store folder made, and the printer
// state naming the scripted link, so that the window's printer runs over the
// same values as the link the test holds and scripts.
//
//   testsupport::DeviceRootFolder root{"mytest"};
//   auto link = ui_test_support::ScriptedPrinterIn(root);
//   CEPrinter::Create(link);           // before the window is created
#include <filesystem>
#include <memory>

#include "hostlayer/ini_document.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "testsupport/temp_folder.h"

namespace ui_test_support {

inline std::shared_ptr<hostlayer::ScriptedPrinterLink> ScriptedPrinterIn(const testsupport::DeviceRootFolder& root) {
    std::filesystem::create_directories(root / "Store");
    auto link = std::make_shared<hostlayer::ScriptedPrinterLink>();
    link->SetValues([](hostlayer::PrinterState&) {});
    hostlayer::IniDocument state;
    state.Load(hostlayer::PrinterStatePath());
    state.Set("Link", "Kind", "scripted");
    state.Save(hostlayer::PrinterStatePath());
    return link;
}

}  // namespace ui_test_support
