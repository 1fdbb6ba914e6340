/*
 * Puts the print data service together: property file, logger, session to the hub, USB and TCP job
 * sources, loopback handles and the storage monitor. The constructor starts the hub link and
 * creates the USB source, while TCP intake and storage monitoring wait for their own calls.
 * Connections from the hub and from Open go as PeekStreams to the one DataHandlerManager, which
 * both job sources share. The properties made here are shared too: the storage warning, for
 * instance, goes to the USB listener and to the storage monitor.
 */
#include "jobhandler/job_handler.h"

#include <algorithm>
#include <atomic>

#include "framework/debug_zones.h"
#include "framework/directory_watcher.h"
#include "framework/file_stream.h"
#include "framework/file_utils.h"
#include "framework/job_folder_layout.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/thread_factory.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/listener_job_source.h"
#include "jobhandler/open_handle_registry.h"
#include "jobhandler/peek_stream.h"
#include "jobhandler/property_message_handler.h"
#include "jobhandler/storage_monitor.h"
#include "jobhandler/tcp_listener.h"
#include "jobhandler/tcp_port_setting.h"
#include "jobhandler/usb_printer_listener.h"
#include "platform/text.h"
#include "platform/usbfn/device.h"

namespace names = vocabulary::properties;

namespace {

constexpr std::uint32_t kFactoryPriority = 253;
constexpr std::uint32_t kRemovalPriority = 251;
constexpr std::uint32_t kWriterPriority = 253;
constexpr std::uint32_t kLogPriority = 253;
constexpr std::uint32_t kPublishingPriority = 249;
constexpr std::uint32_t kWorkerPriority = 252;
constexpr int kTcpBacklog = 10;

}  // namespace

JobHandler::JobHandler(std::uint32_t substrateCutPositionDefault, std::uint32_t usbTransmitTimeoutDefault,
                       const std::wstring& propertyFile, const std::wstring& overrideFile,
                       const std::wstring& logFile) {
    // The order of construction follows what each part is given: the property file takes the
    // thread factory, the logger takes the property file, the session takes the component entry,
    // and the data handler manager takes the session and the logger. Moving a step up would hand a
    // null pointer to a later part.
    threadFactory_ = std::make_shared<ThreadFactory>(kFactoryPriority);
    winsock_ = std::make_shared<WinsockSession>();
    propertyFile_ = std::make_shared<PropertyFileComponent>(threadFactory_, kRemovalPriority, kWriterPriority,
                                                            propertyFile, overrideFile);

    auto component = MakeStringProperty(names::JobHandlerEntry, names::JobHandlerEntry.name);
    propertyFile_->AddLocalProperty(component);
    log_ = std::make_shared<Logger>(propertyFile_, threadFactory_, kLogPriority, logFile);

    session_ = MakePropertySession(propertyFile_, threadFactory_, kPublishingPriority, component);
    propertyFile_->AttachSession(session_);
    propertyFile_->StartRemovalThread();

    auto hubLink = std::make_shared<FileStream>(platform::Utf8ToWide(kHubDevice), 0);
    // The hub link is connected before publishing starts, so the session has a peer by then.
    session_->Connect(hubLink);
    session_->StartPublishing();

    currentJobNumber_ = MakeUIntProperty(names::CurrentJobNumber, 0);
    propertyFile_->AddLocalProperty(currentJobNumber_);

    dataHandlerManager_ = std::make_shared<DataHandlerManager>(session_, threadFactory_, log_, kWorkerPriority);

    storageLimitedWarning_ = MakeBoolProperty(names::StorageLimitedWarning, false);
    propertyFile_->Register(storageLimitedWarning_);

    auto usbTransmitTimeout = MakeUIntProperty(names::UsbPrnTxTimeout, usbTransmitTimeoutDefault);
    propertyFile_->AddLocalProperty(usbTransmitTimeout);
    // The listener is given the number that the property holds at this moment, not the property,
    // so a later change of the property does not reach it through this call.
    auto usbListener = CreateUsbPrinterListener(kUsbDevice, platform::usbfn::kAttachEventName,
                                                platform::usbfn::kRemoveEventName, storageLimitedWarning_,
                                                usbTransmitTimeout->GetValue(), kUsbReadTimeoutMs);
    usbJobSource_ = std::make_shared<ListenerJobSource>(usbListener, dataHandlerManager_, threadFactory_);

    openHandles_ = std::make_shared<OpenHandleRegistry>();

    // Only the hub link may set properties or bring other components' values.
    dataHandlerManager_->RegisterHandler(std::make_unique<PropertyMessageHandlerFactory>(log_, hubLink->Id()));
    // The link is submitted after the message handler is registered, so the handler is already
    // known when the hub's first data is examined.
    dataHandlerManager_->Submit(std::make_shared<PeekStream>(hubLink), kHubLinkEndedLine);

    internalPathToJobs_ = MakeStringProperty(names::InternalPathToJobs, InternalJobsFolder());
    propertyFile_->AddLocalProperty(internalPathToJobs_);
    externalPathToJobs_ = MakeStringProperty(names::ExternalPathToJobs, "/Hard Disk/TorvaneLabelFiles");
    propertyFile_->AddLocalProperty(externalPathToJobs_);

    const std::string jobFolder = internalPathToJobs_->GetValue();
    const std::wstring wideJobFolder = platform::Utf8ToWide(jobFolder);
    // Only the folder named by the internal path is made here. The external path is published as a
    // property, but its folder is neither checked nor created.
    if (!FileExists(wideJobFolder)) MakeDirectory(wideJobFolder);
    pathToJobs_ = MakeStringProperty(names::PathToJobs, jobFolder);
    propertyFile_->AddLocalProperty(pathToJobs_);

    substrateCutPosition_ = MakeUIntProperty(names::SubstrateCutPosition, substrateCutPositionDefault);
    propertyFile_->AddLocalProperty(substrateCutPosition_);

    propertyFile_->Register(MakeStringProperty(names::FirmwareVersion, kFirmwareVersion));
    propertyFile_->Register(MakeStringProperty(names::FirmwareBuildNumber, kFirmwareBuildNumber));
    propertyFile_->Register(MakeStringProperty(names::SdkVersion, kSdkVersion));
    propertyFile_->Register(MakeStringProperty(names::SdkOsVersion, kSdkOsVersion));

    DebugZones(propertyFile_);
}

// Works whether or not StartStorageMonitor was called, since StopStorageMonitor does nothing
// without a monitor.
JobHandler::~JobHandler() { StopStorageMonitor(); }

// Makes a loopback pair: the caller reaches the near end through FindOpenHandle with the returned
// number, while the far end is handled like any other incoming connection.
std::uint32_t JobHandler::Open() {
    const std::uint32_t handle = openHandles_->Open();
    // The registry returns just a number, so the stream is looked up again, and nothing is
    // submitted if the handle is already gone.
    if (auto stream = openHandles_->Find(handle))
        dataHandlerManager_->Submit(std::make_shared<PeekStream>(stream->FarEnd()));
    return handle;
}

bool JobHandler::Close(std::uint32_t handle) { return openHandles_->Remove(handle); }

std::shared_ptr<LoopbackStream> JobHandler::FindOpenHandle(std::uint32_t handle) {
    return openHandles_->Find(handle);
}

void JobHandler::CloseAllHandles() { openHandles_->Clear(); }

void JobHandler::StartTcpIntake(std::shared_ptr<ReadContext> storageGate) {
    auto listener = winsock_->MakeTcpListener(std::move(storageGate), TcpPortSetting(), kTcpBacklog);
    // The idle time and the callbacks exist on TcpListener only. A listener of another type is
    // still used as a job source, without them.
    if (auto* tcp = dynamic_cast<TcpListener*>(listener.get())) {
        const std::uint64_t idleMs = std::uint64_t{TcpIdleSecondsSetting()} * 1000;
        // The product is made in 64 bits and then capped, so a large setting does not wrap round
        // to a short time: 5,000,000 seconds would be 5,000,000,000 ms and becomes 4,294,967,295.
        tcp->SetIdleTimeout(static_cast<std::uint32_t>(std::min<std::uint64_t>(idleMs, 0xFFFFFFFFu)));
        std::weak_ptr<Logger> log = log_;
        // A port that cannot be opened is retried; it is logged once until it opens.
        auto failing = std::make_shared<std::atomic<bool>>(false);
        // Both callbacks share the failing flag, which lives as long as either of them. They hold
        // the logger weakly, so a listener that outlasts this object does not keep the logger
        // alive.
        tcp->SetBoundCallback([log, failing](std::uint16_t port) {
            failing->store(false);
            const bool written = WriteTcpPortFile(port);
            if (auto open = log.lock())
                open->Broadcast("Print data is taken on TCP port " + std::to_string(port) +
                                (written ? "" : " (the port file could not be written)"));
        });
        const std::uint16_t port = TcpPortSetting();
        tcp->SetOpenFailedCallback([log, failing, port](const std::string& reason) {
            // Of a run of failures only the first finds the flag false and is logged. Once the
            // port is bound the flag is reset, so the next run is logged again.
            if (failing->exchange(true)) return;
            if (auto open = log.lock())
                open->Broadcast("TCP port " + std::to_string(port) + " cannot be opened (" + reason +
                                "); trying again");
        });
    }
    tcpJobSource_ =
        std::make_shared<ListenerJobSource>(listener, dataHandlerManager_, threadFactory_, TcpConnectionsSetting());
}

std::shared_ptr<UIntProperty> JobHandler::StartStorageMonitor(std::unique_ptr<DirectoryWatcher> watcher) {
    // The default for recovery lies above the one for the warning, 12582912 against 10485760,
    // which leaves a gap between the two limits.
    storageWarningThreshold_ = MakeUIntProperty(names::StorageWarningThreshold, 10485760);
    auto recoveryThreshold = MakeUIntProperty(names::StorageWarningRecoveryThreshold, 12582912);
    storageMonitor_ = std::make_shared<StorageMonitor>(storageLimitedWarning_, storageWarningThreshold_,
                                                       recoveryThreshold, pathToJobs_, std::move(watcher));
    // The subscription stays with the property, so a strong pointer in it would keep the monitor
    // alive for as long as the callback is held.
    std::weak_ptr<StorageMonitor> monitor = storageMonitor_;
    pathToJobs_->Subscribe([monitor](const std::shared_ptr<Property>& property) {
        auto held = monitor.lock();
        auto* path = dynamic_cast<StringProperty*>(property.get());
        if (held && path) held->ChangePath(path->GetValue());
    });
    propertyFile_->AddLocalProperty(storageWarningThreshold_);
    propertyFile_->AddLocalProperty(recoveryThreshold);
    storageMonitor_->Start();
    // Handed back because this object keeps no member for it, unlike the warning threshold.
    return recoveryThreshold;
}

void JobHandler::StopStorageMonitor() {
    if (storageMonitor_) storageMonitor_->Stop();
}
