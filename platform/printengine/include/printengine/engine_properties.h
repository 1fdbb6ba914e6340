#pragma once
// The "Firmware Driver" component's properties, made from the settings:
// every property that the job handler and the spooler read of the engine.
#include <memory>
#include <string>
#include <vector>

#include "framework/property.h"
#include "printengine/engine_settings.h"

namespace printengine {

struct EngineProperties {
    std::shared_ptr<StringProperty> componentEntry;  // "Firmware Driver" in the group "Components"
    std::shared_ptr<StringProperty> jobFolderToPrint;
    std::shared_ptr<StringProperty> jobFolderToRemove;
    std::shared_ptr<BoolProperty> readyForNextJob;
    std::shared_ptr<UIntProperty> pageWidthInDots;
    std::shared_ptr<StringProperty> jobFolderToDrop;
    std::shared_ptr<StringProperty> jobFolderCutOff;
    // Every property the engine owns, the ones above included.
    std::vector<std::shared_ptr<Property>> all;
};

// Throws std::invalid_argument for a value name that is not an engine
// property or a value its kind cannot take.
EngineProperties MakeEngineProperties(const EngineSettings& settings);

}  // namespace printengine
