#pragma once
// The driver object: the job handler component plus the parts that depend
// on the print engine and on the job folder: the TCP intake, the storage
// thresholds and monitor, the job-transfer monitor, the engine properties
// that conversion needs, the printer parameter block and the printer-query
// and QPX handler factories.
#include <cstdint>
#include <memory>
#include <string>

#include "jobhandler/job_handler.h"

class DirectoryWatcher;
class EngineLinks;
class JobTransferMonitor;
class ThreadFactory;
class UIntProperty;

class PrnDriver : public JobHandler {
public:
    static constexpr wchar_t kPropertyFile[] = L"/Store/JobHandlerProperties.ini";
    static constexpr wchar_t kOverrideFile[] = L"/Store/JobHandlerPropertiesOverride.ini";
    static constexpr wchar_t kLogFile[] = L"/Store/JobHandlerLogFileName.txt";
    static constexpr std::uint32_t kSubstrateCutPositionDefault = 0;
    static constexpr std::uint32_t kUsbTransmitTimeoutDefault = 35000;
    static constexpr std::uint32_t kEngineTimeoutMs = 1000;
    static constexpr std::uint32_t kEngineStartDelayMs = 5000;

    // Returns once every part runs: after the job-transfer monitor's wait
    // for the print engine and every engine request (1000 ms each at most).
    PrnDriver(const std::wstring& propertyFile, const std::wstring& overrideFile, const std::wstring& logFile,
              std::shared_ptr<ThreadFactory> threads, std::unique_ptr<DirectoryWatcher> transferWatcher,
              std::unique_ptr<DirectoryWatcher> storageWatcher);
    // Detaches the storage monitor, releases the job-transfer monitor and
    // the recovery threshold, then the job handler's parts.
    ~PrnDriver() override;

private:
    std::shared_ptr<ThreadFactory> threads_;
    std::shared_ptr<UIntProperty> storageRecoveryThreshold_;
    std::shared_ptr<JobTransferMonitor> transferMonitor_;
    std::shared_ptr<EngineLinks> engineLinks_;
};
