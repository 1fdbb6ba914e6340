#pragma once
// What the print engine is told at start: the loaded media, the head width,
// whether it asks for jobs, where the printed pictures go, and any engine
// property's value by name.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace printengine {

enum class Media { Continuous, GapSensed, EdgeNotched, CenterNotched };

struct EngineSettings {
    Media media = Media::Continuous;
    // A 4-inch print head at 300 dots per inch.
    std::uint32_t pageWidthDots = 1200;
    // "Substrate is continuous": by default whether the media is continuous.
    std::optional<bool> continuousSubstrate;
    bool drawCutMarks = false;
    // Whether the engine sets its job request to true when it is ready.
    bool asksForJobs = true;
    // Whether a copy of each job's "MetaData" is kept beside its pictures.
    bool keepMetaData = false;
    // Device path of the folder that receives one sub-folder of pictures per job.
    std::string outputFolder = "/Printed";
    // Values by property name ("Substrate Width" -> "4000"), applied last.
    std::map<std::string, std::string> values;
};

// Reads the settings from command-line arguments. On a bad argument the
// result is empty and `error` says why; "--help" gives an empty result and
// an empty error.
std::optional<EngineSettings> ParseEngineArguments(const std::vector<std::string>& args, std::string& error);

extern const char kEngineUsage[];

}  // namespace printengine
