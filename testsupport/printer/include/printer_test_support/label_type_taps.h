#pragma once
// The pipe-marker label types of the label editor's home screen, as the
// headless scripts of the whole-system tests and the benchmark reach them:
// More Label Types, then the label type's button, whose program takes the
// screen (its own script through PRINTER_DISPLAY_<NAME>) until it ends.
#include <ostream>
#include <string>

namespace launcher_test {

struct PipeMarkerType {
    const char* name;       // for the test's name
    int button;             // in More Label Types, whose buttons follow the folders' names
    const char* text;       // the button's text, checked before the tap
    const char* program;    // the program of the build the label type starts
    const char* display;    // that program's screen setting
    bool clpComments;       // its wizard asks for a signal word and a comment
};

inline void PrintTo(const PipeMarkerType& type, std::ostream* out) { *out << type.name; }

inline constexpr PipeMarkerType kPipeMarkerTypes[] = {
    {"ClpPipeMarker", 7039, "CLP Pipe Marker", "EuroDuctlabel", "PRINTER_DISPLAY_EURODUCTLABEL", true},
    {"DuctLabels", 7041, "Duct Labels", "Ductlabel", "PRINTER_DISPLAY_DUCTLABEL", false},
    {"PipeMarker", 7044, "Pipe Marker", "EuroDuctlabel", "PRINTER_DISPLAY_EURODUCTLABEL", false},
};

constexpr int kMoreLabelTypesButton = 1006;
constexpr int kLabelTypeCaption = 1002;  // the editor's home page, "...or select a Label Type:"
constexpr int kPrintButton = 9006;

// The label editor's script: the home page drawn (`home`, when given),
// More Label Types and the label type's button; once its program has
// ended, the home page is checked to be shown again and `back` drawn once
// no job runs: while the program's last job still prints, the editor's
// Print button stands lit to cancel it.
inline std::string TapOnLabelType(const PipeMarkerType& type, const std::string& home, const std::string& back) {
    const std::string caption = std::to_string(kLabelTypeCaption);
    return "wait 500\ncheck " + caption + " visible yes\n" + (home.empty() ? "" : "shot " + home + "\n") +
           "tap " + std::to_string(kMoreLabelTypesButton) + "\nwait 300\ncheck " + std::to_string(type.button) +
           " text \"" + type.text + "\"\ntap " + std::to_string(type.button) + "\nwait 300\ncheck " + caption +
           " visible yes\nawait " + std::to_string(kPrintButton) + " enabled no\nshot " + back + "\n";
}

// The pipe-marker program's first screen: its start panel's "Create New
// File" button, drawn into `first`.
inline std::string FirstScreen(const std::string& first) { return "wait 500\ncheck 1044 visible yes\nshot " + first + "\n"; }

// From the program's first screen: a new marker of one Standard label,
// "Water", without pictures or arrows, made through the real wizard pages
// up to their Finish.
inline std::string NewMarker(const PipeMarkerType& type) {
    std::string script = "tap 1044\nwait 300\n"                          // Create New File
                         "tap 1001\nwait 300\n"                          // style: Standard
                         "tap 1\nwait 300\n"                             // dimensions
                         "tap 1\nwait 300\n"                             // contents
                         "tap 1009\ntext \"Water\"\ntap 1\nwait 300\n";  // legend
    if (type.clpComments) script += "tap 1\nwait 300\n";                // signal word and comment
    return script + "tap 1008\nwait 300\n"                              // pictures: none
                    "tap 1\nwait 300\n";                                // arrows: Finish
}

}  // namespace launcher_test
