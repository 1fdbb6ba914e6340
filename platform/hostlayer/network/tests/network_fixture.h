#pragma once
// A device root of the test's own with both network controllers made, a
// "network.ini" the test writes and may change between steps, and a reader
// of single settings that does not go through the controllers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hostlayer/ce_network_controller.h"
#include "hostlayer/ce_wireless_controller.h"
#include "hostlayer/ini_document.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        network_ = CENetworkController::Create();
        wireless_ = CEWirelessController::Create();
    }
    void TearDown() override {
        CEWirelessController::Destroy();
        CENetworkController::Destroy();
    }

    std::filesystem::path File() const { return root_ / "network.ini"; }
    void World(const std::string& text) { testsupport::WriteFile(File(), text); }
    std::string Bytes() const { return testsupport::ReadFile(File()); }
    std::optional<std::string> Setting(const char* section, const char* key) const {
        hostlayer::IniDocument ini;
        ini.Parse(Bytes());
        return ini.Get(section, key);
    }

    testsupport::DeviceRootFolder root_{"network"};
    CENetworkController* network_ = nullptr;
    CEWirelessController* wireless_ = nullptr;
};
