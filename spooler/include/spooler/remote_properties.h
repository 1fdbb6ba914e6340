#pragma once
// The properties of other components that the spooler follows: the job
// handler's "Path to Jobs", and the print engine's job path (where the
// spooler names the folder to print) and job request (true when the engine
// wants the next job).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/property_session.h"
#include "framework/property_vocabulary.h"

namespace spooler {

// One property of another component.
struct RemoteProperty {
    const char* component;
    const char* group;
    const char* identifier;
};

inline constexpr RemoteProperty kPathToJobs{vocabulary::components::JobHandler.identifier,
                                            vocabulary::properties::PathToJobs.group.identifier,
                                            vocabulary::properties::PathToJobs.identifier};
inline constexpr RemoteProperty kEngineJobPath{vocabulary::components::FirmwareDriver.identifier,
                                               vocabulary::engine_properties::JobFolderToPrint.group.identifier,
                                               vocabulary::engine_properties::JobFolderToPrint.identifier};
inline constexpr RemoteProperty kEngineJobRequest{vocabulary::components::FirmwareDriver.identifier,
                                                  vocabulary::engine_properties::ReadyForNextJob.group.identifier,
                                                  vocabulary::engine_properties::ReadyForNextJob.identifier};

// Time-outs of one request.
inline constexpr std::uint32_t kEngineRequestTimeoutMs = 1000;
inline constexpr std::uint32_t kPathToJobsTimeoutMs = 2000;

// The engine's job path while no job is handed over.
inline constexpr char kNoPage[] = "NO PAGE";

// Reads the property's current value once, without subscribing and without
// keeping a proxy: from the session's live proxy when it has one, else with
// one get request. True with the value in `value` when it came with
// "Successful" in the first answer item; false (and `value` empty)
// otherwise. Never call it on the thread that reads the session's link.
bool ReadRemotePropertyOnce(const std::shared_ptr<PropertySession>& session, std::string& value,
                            const RemoteProperty& property, std::uint32_t timeoutMs);

}  // namespace spooler
