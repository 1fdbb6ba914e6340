#pragma once
// The "Job Handler" component: builds, in a fixed order, the parts the job
// handler needs whatever the print engine says (thread factory, sockets
// session, settings store, log, property session on the property hub
// "PRN0:", data handler manager, USB intake, open-handle registry, its own
// properties with the job folder, product information and debug zones), and
// serves the opens of its own device. The driver object derives from it and
// adds the parts that depend on the print engine and on the job folder.
#include <cstdint>
#include <memory>
#include <string>

class BoolProperty;
class DataHandlerManager;
class DirectoryWatcher;
class ListenerJobSource;
class Logger;
class LoopbackStream;
class OpenHandleRegistry;
class PropertyFileComponent;
class PropertySession;
class ReadContext;
class StorageMonitor;
class StringProperty;
class ThreadFactory;
class UIntProperty;
class WinsockSession;

class JobHandler {
public:
    // Product information of this build.
    static constexpr char kFirmwareVersion[] = "1.0.152242";
    static constexpr char kFirmwareBuildNumber[] = "152242";
    static constexpr char kSdkVersion[] = "2.7.827269";
    static constexpr char kSdkOsVersion[] = "Windows Embedded Compact 2013 - 8.4.6283.0";

    static constexpr char kUsbDevice[] = "UPF1:";
    static constexpr std::uint32_t kUsbReadTimeoutMs = 35000;
    static constexpr char kHubDevice[] = "PRN0:";
    static constexpr char kHubLinkEndedLine[] = "The property hub link PRN0: has ended";

    // Returns when every part exists and its threads run. The paths are
    // device paths (L"/Store/JobHandlerProperties.ini").
    JobHandler(std::uint32_t substrateCutPositionDefault, std::uint32_t usbTransmitTimeoutDefault,
               const std::wstring& propertyFile, const std::wstring& overrideFile, const std::wstring& logFile);
    JobHandler(const JobHandler&) = delete;
    JobHandler& operator=(const JobHandler&) = delete;
    // Detaches the storage monitor, then lets the parts go in the reverse of
    // the member order.
    virtual ~JobHandler();

    // A new open of the device: a handle whose loopback stream's far end goes
    // to the data handler manager.
    std::uint32_t Open();
    // False when the handle was not open.
    bool Close(std::uint32_t handle);
    std::shared_ptr<LoopbackStream> FindOpenHandle(std::uint32_t handle);
    void CloseAllHandles();

    const std::shared_ptr<PropertySession>& Session() const { return session_; }
    const std::shared_ptr<PropertyFileComponent>& Properties() const { return propertyFile_; }
    const std::shared_ptr<Logger>& Log() const { return log_; }
    const std::shared_ptr<DataHandlerManager>& Manager() const { return dataHandlerManager_; }
    const std::shared_ptr<StringProperty>& PathToJobs() const { return pathToJobs_; }
    const std::shared_ptr<BoolProperty>& StorageLimitedWarning() const { return storageLimitedWarning_; }

protected:
    // For the driver object. The TCP intake on the port setting (default
    // 9100, backlog 10) with reads held by the storage gate, held as the TCP
    // job source; the bound port is logged and written to TcpPortFile().
    void StartTcpIntake(std::shared_ptr<ReadContext> storageGate);
    // Makes both storage thresholds, the storage monitor on the watcher
    // (following "Path to Jobs"), keeps the thresholds in the settings file
    // and starts the monitor. Returns the recovery threshold, which the
    // driver object holds.
    std::shared_ptr<UIntProperty> StartStorageMonitor(std::unique_ptr<DirectoryWatcher> watcher);
    // Detaches the storage monitor from its watcher (first step of the stop).
    void StopStorageMonitor();

    // Members, in member order; each empty until set.
    std::shared_ptr<ThreadFactory> threadFactory_;
    std::shared_ptr<WinsockSession> winsock_;
    std::shared_ptr<PropertyFileComponent> propertyFile_;
    std::shared_ptr<Logger> log_;
    std::shared_ptr<DataHandlerManager> dataHandlerManager_;
    std::shared_ptr<ListenerJobSource> tcpJobSource_;  // set by the driver object
    std::shared_ptr<ListenerJobSource> usbJobSource_;
    std::shared_ptr<OpenHandleRegistry> openHandles_;
    std::shared_ptr<PropertySession> session_;
    std::shared_ptr<UIntProperty> storageWarningThreshold_;  // set by the driver object
    std::shared_ptr<BoolProperty> storageLimitedWarning_;
    std::shared_ptr<StorageMonitor> storageMonitor_;  // set by the driver object
    std::shared_ptr<UIntProperty> currentJobNumber_;
    std::shared_ptr<StringProperty> pathToJobs_;
    std::shared_ptr<StringProperty> internalPathToJobs_;
    std::shared_ptr<StringProperty> externalPathToJobs_;
    std::shared_ptr<UIntProperty> substrateCutPosition_;
};
