#include "jobhandler/prn_driver.h"

#include <set>
#include <vector>

#include "framework/directory_watcher.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_session.h"
#include "framework/thread_factory.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/job_transfer_monitor.h"
#include "jobhandler/printer_query.h"
#include "jobhandler/qpx_converter.h"
#include "jobhandler/read_gate.h"

namespace {

namespace ep = vocabulary::engine_properties;

const char* Engine() { return vocabulary::components::FirmwareDriver.identifier; }

std::weak_ptr<BoolProperty> RequestBool(const std::shared_ptr<PropertySession>& session, const VocabularyProperty& p) {
    return PropertyClient::GetBoolProperty(session, Engine(), p.group.identifier, p.identifier,
                                           PrnDriver::kEngineTimeoutMs);
}

template <class Kind>
std::weak_ptr<Kind> LookUp(const std::shared_ptr<PropertySession>& session, const VocabularyProperty& p) {
    return std::dynamic_pointer_cast<Kind>(session->FindRemoteProxy(Engine(), p.group.identifier, p.identifier));
}

}  // namespace

PrnDriver::PrnDriver(const std::wstring& propertyFile, const std::wstring& overrideFile, const std::wstring& logFile,
                     std::shared_ptr<ThreadFactory> threads, std::unique_ptr<DirectoryWatcher> transferWatcher,
                     std::unique_ptr<DirectoryWatcher> storageWatcher)
    : JobHandler(kSubstrateCutPositionDefault, kUsbTransmitTimeoutDefault, propertyFile, overrideFile, logFile),
      threads_(std::move(threads)) {
    // The job folders that were there before any print data could come in:
    // the only ones the first clean-up of the jobs root may take.
    const std::set<std::string> earlierJobs = ListJobFolders(pathToJobs_->GetValue());

    StartTcpIntake(MakeReadGate(storageLimitedWarning_));
    storageRecoveryThreshold_ = StartStorageMonitor(std::move(storageWatcher));

    transferMonitor_ = MakeJobTransferMonitor(threads_, session_, std::move(transferWatcher), log_, kEngineStartDelayMs);
    transferMonitor_->Reset(pathToJobs_->GetValue(), &earlierJobs);
    transferMonitor_->TakeCurrentRemovalText();
    std::weak_ptr<JobTransferMonitor> monitor = transferMonitor_;
    pathToJobs_->Subscribe([monitor](const std::shared_ptr<Property>& property) {
        if (const auto held = monitor.lock()) held->Reset(property->GetValueText());
    });

    // Stand-by properties (false) take the place of engine properties that
    // did not come; only the converters use them.
    std::vector<std::shared_ptr<Property>> standBys;
    std::weak_ptr<BoolProperty> continuous = RequestBool(session_, ep::SubstrateIsContinuous);
    if (continuous.expired()) {
        auto standBy = MakeBoolProperty(ep::SubstrateIsContinuous, false);
        continuous = standBy;
        standBys.push_back(standBy);
    }
    std::weak_ptr<BoolProperty> cutMarks = RequestBool(session_, ep::DrawCutMarks);
    if (cutMarks.expired()) {
        auto standBy = MakeBoolProperty(ep::DrawCutMarks, false);
        cutMarks = standBy;
        standBys.push_back(standBy);
    }

    auto block = PrinterParameterBlock::Request(session_, kEngineTimeoutMs);
    const auto partNumber = LookUp<StringProperty>(session_, ep::SubstratePartNumber);
    const auto substrateInvalid = LookUp<BoolProperty>(session_, ep::SubstrateIsInvalid);
    dataHandlerManager_->RegisterHandler(std::make_unique<PrinterQueryHandlerFactory>(block));

    const auto pageWidth = PropertyClient::GetUIntProperty(session_, Engine(), ep::PageWidthInDots.group.identifier,
                                                           ep::PageWidthInDots.identifier, kEngineTimeoutMs);
    if (pageWidth.expired())
        log_->Broadcast("The print engine gave no page width: rows are " + std::to_string(kDefaultPageWidthDots) +
                        " dots wide");

    QPXConverterLinks links{log_, threads_, pathToJobs_, continuous, cutMarks, substrateInvalid, partNumber,
                            pageWidth, substrateCutPosition_};
    dataHandlerManager_->RegisterHandler(std::make_unique<QPXConverterFactory>(std::move(links), std::move(standBys)));
}

PrnDriver::~PrnDriver() {
    StopStorageMonitor();
    transferMonitor_.reset();
    storageRecoveryThreshold_.reset();
}
