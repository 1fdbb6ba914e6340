/*
 * Keeps at most one controller for the wired interface, made by Create and freed by Destroy, which
 * also ends the record GetNetwork lends out. Answers come from the controller's store, so they
 * follow the file. RestoreSettings changes nothing until SaveSettings has taken a snapshot.
 */
#include "hostlayer/ce_network_controller.h"

#include "hostlayer/network_calls.h"

namespace {

class WiredNetwork final : public GenericNetwork {
public:
    explicit WiredNetwork(hostlayer::NetworkStore& store)
        : GenericNetwork(store, hostlayer::NetworkInterfaceId::Ethernet) {}
    // With DHCP on and the link down, GenericNetwork::Get therefore gives empty addresses; static
    // ones still show.
    bool IsConnected() override { return Store().World().link; }
};

std::unique_ptr<CENetworkController>& Instance() {
    static std::unique_ptr<CENetworkController> instance;
    return instance;
}

}  // namespace

CENetworkController::CENetworkController() : wired_(std::make_unique<WiredNetwork>(store_)) {}

CENetworkController::~CENetworkController() = default;

CENetworkController* CENetworkController::Create() {
    if (!Instance()) Instance().reset(new CENetworkController);
    return Instance().get();
}

void CENetworkController::Destroy() { Instance().reset(); }

CENetworkController* CENetworkController::GetCENetworkControllerInstance() { return Instance().get(); }

// Works before Create too: a short-lived store then reads the file. With a controller its own
// store answers, so faults it has already logged are not logged again.
bool CENetworkController::HasNetworkConfiguration() {
    if (Instance()) return Instance()->store_.World().configured;
    hostlayer::NetworkStore store;
    return store.World().configured;
}

GenericNetwork* CENetworkController::GetNetwork() { return wired_.get(); }

CString CENetworkController::PrinterName() { return app::FromUtf8(store_.World().printerName); }

void CENetworkController::SaveSettings() {
    hostlayer::RecordCall("SaveSettings", {"Network"});
    snapshot_ = store_.Snapshot({hostlayer::NetworkInterfaceId::Ethernet});
}

void CENetworkController::RestoreSettings() {
    hostlayer::RecordCall("RestoreSettings", {"Network"});
    if (snapshot_) store_.Restore(*snapshot_);
}
