/*
 * Puts the print driver together in its constructor: the TCP intake, the storage and job folder
 * monitors, and the factories that answer parameter queries and convert print jobs. Engine
 * properties for the converters are reached through engineLinks_, and the converter factory asks
 * it for the current links each time it makes a converter. Callbacks that may outlive the driver's
 * helpers hold them weakly, and the destructor takes those helpers down in a set order.
 */
#include "jobhandler/prn_driver.h"

#include <set>

#include "framework/directory_watcher.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_session.h"
#include "framework/thread_factory.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/engine_links.h"
#include "jobhandler/job_transfer_monitor.h"
#include "jobhandler/printer_query.h"
#include "jobhandler/qpx_converter.h"
#include "jobhandler/read_gate.h"

namespace {

namespace ep = vocabulary::engine_properties;

const char* Engine() { return vocabulary::components::FirmwareDriver.identifier; }

// One of PropertyClient's requests for a property of the given kind.
template <class Kind>
using Ask = std::weak_ptr<Kind> (*)(const std::shared_ptr<PropertySession>&, const std::string&, const std::string&,
                                    const std::string&, std::uint32_t);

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
    // Only this first Reset gets the list of earlier folders; a later change of the path resets
    // without one. The list is a local of this constructor, so its address is good only until the
    // constructor ends.
    transferMonitor_->Reset(pathToJobs_->GetValue(), &earlierJobs);
    transferMonitor_->TakeCurrentRemovalText();
    // A strong pointer in the subscription would keep the monitor alive after the destructor has
    // reset it, and a later path change would still reach it.
    std::weak_ptr<JobTransferMonitor> monitor = transferMonitor_;
    pathToJobs_->Subscribe([monitor](const std::shared_ptr<Property>& property) {
        if (const auto held = monitor.lock()) held->Reset(property->GetValueText());
    });

    auto block = PrinterParameterBlock::Request(session_, kEngineTimeoutMs);
    dataHandlerManager_->RegisterHandler(std::make_unique<PrinterQueryHandlerFactory>(block));

    // The converters' engine properties are looked for again whenever the
    // engine restarts; a link not (yet) found reads as the property's
    // default: false, no part number, kDefaultPageWidthDots.
    engineLinks_ = std::make_shared<EngineLinks>(threads_, log_);
    std::weak_ptr<PropertySession> weakSession = session_;
    // Registers one property with engineLinks_ and returns the index that Current takes. The
    // stored callback gives an empty link once the session is gone. It captures p by reference, so
    // p has to outlive this constructor, as the namespace-level vocabulary entries passed below
    // do.
    const auto keep = [&]<class Kind>(const VocabularyProperty& p, Ask<Kind> ask) {
        return engineLinks_->Keep(p.name, [weakSession, &p, ask]() -> std::weak_ptr<Property> {
            const auto s = weakSession.lock();
            if (!s) return {};
            return ask(s, Engine(), p.group.identifier, p.identifier, kEngineTimeoutMs).lock();
        });
    };
    // Kind follows from the request function passed, and Current has to name the same kind below:
    // pageWidth is asked for with GetUIntProperty and read as UIntProperty.
    const std::size_t continuous = keep(ep::SubstrateIsContinuous, &PropertyClient::GetBoolProperty);
    const std::size_t cutMarks = keep(ep::DrawCutMarks, &PropertyClient::GetBoolProperty);
    const std::size_t partNumber = keep(ep::SubstratePartNumber, &PropertyClient::GetStringProperty);
    const std::size_t substrateInvalid = keep(ep::SubstrateIsInvalid, &PropertyClient::GetBoolProperty);
    const std::size_t pageWidth = keep(ep::PageWidthInDots, &PropertyClient::GetUIntProperty);
    if (engineLinks_->Current(pageWidth).expired())
        log_->Broadcast("The print engine gave no page width: rows are " + std::to_string(kDefaultPageWidthDots) +
                        " dots wide");

    std::weak_ptr<EngineLinks> weakLinks = engineLinks_;
    // The five empty places are the engine links, filled in for each converter.
    QPXConverterLinks fixed{log_, threads_, pathToJobs_, {}, {}, {}, {}, {}, substrateCutPosition_};
    // Captured by copy, since the callback is used after this constructor's locals are gone. It
    // runs once per converter, so a new job starts with the links of that moment. If engineLinks_
    // is gone, the five links stay empty and the converter uses its defaults.
    dataHandlerManager_->RegisterHandler(std::make_unique<QPXConverterFactory>([=] {
        QPXConverterLinks links = fixed;
        if (const auto engine = weakLinks.lock()) {
            links.substrateIsContinuous = engine->Current<BoolProperty>(continuous);
            links.drawCutMarks = engine->Current<BoolProperty>(cutMarks);
            links.substrateIsInvalid = engine->Current<BoolProperty>(substrateInvalid);
            links.substratePartNumber = engine->Current<StringProperty>(partNumber);
            links.pageWidthInDots = engine->Current<UIntProperty>(pageWidth);
        }
        return links;
    }));
}

// The storage monitor is stopped before the threshold that its start returned is dropped. Once the
// last strong references to the monitor and the links go, the weak ones in the callbacks no longer
// lock, so a late path change does nothing.
PrnDriver::~PrnDriver() {
    StopStorageMonitor();
    transferMonitor_.reset();
    engineLinks_.reset();
    storageRecoveryThreshold_.reset();
}
