/*
 * Turns the command line into an EngineSettings value in one pass from left to right. It starts
 * from the defaults of that type and lets each option overwrite its own setting, so a repeated
 * option counts with its last value. An empty result has two meanings, told apart by the error
 * text: empty when help was asked for, filled when an argument was refused. The first argument
 * that ends the pass decides which of the two it is.
 */
#include "printengine/engine_settings.h"

#include "framework/property.h"

namespace printengine {

const char kEngineUsage[] =
    "usage: print-engine [options]\n"
    "  Stands in for the print engine (\"Firmware Driver\"): a peer of the property\n"
    "  hub (PRN0: under $PRINTER_DEVICE_ROOT) that owns the engine's properties,\n"
    "  prints every job folder it is handed as PNG pictures and names the folder\n"
    "  for removal when done. Prints \"print-engine: ready\" once on the hub.\n"
    "  --media continuous|gap|edge-notch|center-notch   loaded media (continuous)\n"
    "  --page-width DOTS        print head width in dots (1200: 4 inches at 300 dpi)\n"
    "  --continuous yes|no      \"Substrate is continuous\" (default: by the media)\n"
    "  --cut-marks yes|no       \"Draw cut marks\" (no)\n"
    "  --no-job-requests        never set the job request to true\n"
    "  --keep-metadata          keep a copy of each job's MetaData beside its pictures\n"
    "  --output DEVICE-PATH     folder of the printed pictures (/Printed)\n"
    "  --set \"NAME=VALUE\"       any engine property by name, e.g. \"Substrate Width=4000\"\n";

namespace {

// Exact, case-sensitive words only. The empty result lets the caller refuse "Yes" or "on" instead
// of taking it for no.
std::optional<bool> YesNo(const std::string& text) {
    if (text == "yes" || text == "true" || text == "1") return true;
    if (text == "no" || text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace

std::optional<EngineSettings> ParseEngineArguments(const std::vector<std::string>& args, std::string& error) {
    EngineSettings settings;
    // Cleared first, because an empty error beside an empty result is how a request for help is
    // reported.
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // The next argument is the value whatever it looks like: "--output --keep-metadata" names
        // a folder "--keep-metadata" and sets no flag.
        const std::string value = hasValue ? args[i + 1] : std::string();
        if (arg == "--help" || arg == "-h") return std::nullopt;
        if (arg == "--no-job-requests") {
            settings.asksForJobs = false;
            continue;
        }
        if (arg == "--keep-metadata") {
            settings.keepMetaData = true;
            continue;
        }
        // The options without a value are dealt with by now, so a last argument that gets here is
        // incomplete or unknown. The list below only picks the message; a new option with a value
        // belongs in it as well as in the chain further down.
        if (!hasValue) {
            const bool takesValue = arg == "--media" || arg == "--page-width" || arg == "--continuous" ||
                                    arg == "--cut-marks" || arg == "--output" || arg == "--set";
            error = takesValue ? arg + " needs a value" : "unknown argument '" + arg + "'";
            return std::nullopt;
        }
        // Steps over the value, so that the loop does not read it as an option of its own.
        ++i;
        if (arg == "--media") {
            if (value == "continuous") settings.media = Media::Continuous;
            else if (value == "gap") settings.media = Media::GapSensed;
            else if (value == "edge-notch") settings.media = Media::EdgeNotched;
            else if (value == "center-notch") settings.media = Media::CenterNotched;
            else {
                error = "unknown media: " + value;
                return std::nullopt;
            }
        } else if (arg == "--page-width") {
            std::uint32_t width = 0;
            // The digit test holds whatever the parser itself would accept: signs, blanks and
            // units such as "1200px" are refused.
            if (!ParseUnsignedText(value, width) || value.find_first_not_of("0123456789") != std::string::npos) {
                error = "not a page width in dots: " + value;
                return std::nullopt;
            }
            settings.pageWidthDots = width;
        } else if (arg == "--continuous" || arg == "--cut-marks") {
            const auto flag = YesNo(value);
            if (!flag) {
                error = arg + " takes yes or no, not " + value;
                return std::nullopt;
            }
            if (arg == "--continuous") settings.continuousSubstrate = *flag;
            else settings.drawCutMarks = *flag;
        } else if (arg == "--output") {
            settings.outputFolder = value;
        } else if (arg == "--set") {
            // Splits at the first equals sign, so the value may hold more of them: "A=b=c" sets A
            // to "b=c". "A=" sets an empty text, while "=b" has no name and is refused. The name
            // is not checked against the known properties here.
            const auto equals = value.find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "--set takes NAME=VALUE, not " + value;
                return std::nullopt;
            }
            settings.values[value.substr(0, equals)] = value.substr(equals + 1);
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace printengine
