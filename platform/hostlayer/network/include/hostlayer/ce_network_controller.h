#pragma once
// The wired network's controller: one instance, made by Create and freed by
// Destroy (the main window does both); callers borrow it and never free it.
// It stands on "network.ini" in the device root (hostlayer/network_world.h)
// and never touches the host's network.
//
//   CENetworkController::Create();
//   auto* network = CENetworkController::GetCENetworkControllerInstance();
//   network->SaveSettings();
//   ... network->GetNetwork()->ApplySettings() ...
//   network->RestoreSettings();   // undoes every change since SaveSettings
//   CENetworkController::Destroy();
#include <memory>
#include <optional>
#include <vector>

#include "app/cstring.h"
#include "hostlayer/generic_network.h"
#include "hostlayer/network_store.h"

class CENetworkController {
public:
    // The instance, made on the first call.
    static CENetworkController* Create();
    static void Destroy();
    // Null before Create and after Destroy.
    static CENetworkController* GetCENetworkControllerInstance();

    // Whether the file says the printer has a network configuration to
    // offer; false without the file. Needs no instance.
    static bool HasNetworkConfiguration();

    // The wired interface; always there (link down in a world without one).
    GenericNetwork* GetNetwork();
    CString PrinterName();

    void SaveSettings();
    // Nothing happens without an earlier SaveSettings.
    void RestoreSettings();

    ~CENetworkController();

private:
    CENetworkController();

    hostlayer::NetworkStore store_;
    std::unique_ptr<GenericNetwork> wired_;
    std::optional<std::vector<hostlayer::NetworkStore::Entry>> snapshot_;
};
