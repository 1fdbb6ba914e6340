#pragma once
// A label model over a scripted printer in a device folder of its own.
#include <gtest/gtest.h>

#include <memory>

#include "hostlayer/ce_printer.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        hostlayer::SavePrinterState(hostlayer::PrinterState{});
        link_ = std::make_shared<hostlayer::ScriptedPrinterLink>();
        CEPrinter::Create(link_);
        model_ = std::make_unique<VInterface>(nullptr, nullptr, nullptr);
        model_->CreateNewPrinterObj(u"");
    }
    ~ModelTest() override {
        model_.reset();
        CEPrinter::Destroy();
    }

    // Changes the printer's values and lets the model read them.
    void SetPrinter(const std::function<void(hostlayer::PrinterState&)>& change) {
        link_->SetValues(change);
        model_->UpdatePrinterStatus(1);
    }

    testsupport::DeviceRootFolder root_;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link_;
    std::unique_ptr<VInterface> model_;
};
