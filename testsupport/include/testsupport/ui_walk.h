#pragma once
// A walk of a program's user interface on the headless screen: from the
// program's first screen (or a seeded state, set up by script steps) it taps
// every control a finger reaches, breadth first to a bounded depth, and
// records which screens (by the dialogs and panels they show, see
// display/screen_survey.h) each tap leads to. Every run starts the built
// program afresh in a fresh copy of a device root, replays the taps that
// lead to a screen and then lets the program's explore step tap that
// screen's controls in turn until one changes the screen; so a state never
// leaks from one branch into the next.
//
//   testsupport::WalkProgram program = testsupport::WalkProgramNamed("layoutdesk");
//   testsupport::WalkOptions options;
//   options.out = "gallery";                 // map.txt, NNN.png and NNN.txt
//   const testsupport::WalkResult walk = testsupport::WalkUserInterface(program, options);
//   for (UINT id : walk.unreached) ...       // templates of its modules never shown
//
// The gallery folder holds map.txt (every screen with the taps that lead to
// it, and what each screen's controls lead to), and per screen NNN.png and
// NNN.txt (its survey: one line per window with template id, control id,
// rectangle, kind, text and back colour and caption).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testsupport/spawn.h"

namespace testsupport {

// A start state besides the first screen: the printer as it stands for it
// and the taps that set it up.
struct WalkSeed {
    std::string steps;    // script steps, one a line
    // Files set in the run's device root before the program starts (path
    // relative to the root, content). An ".ini" file's lines are set over
    // the file there ("printer.ini" with "[Status]", "ErrorNumber=66" gives
    // the walk's printer an engine fault), and so are the registry's
    // ("System/Registry.reg", a section per key); other files are written
    // whole.
    std::vector<std::pair<std::string, std::string>> files;
    // Taps from this state at most, below the walk's depth (-1: the walk's);
    // 0: the state's own screen is recorded, its controls are not tapped.
    int depth = -1;
};

struct WalkProgram {
    std::string name;                  // as --program takes it: "layoutdesk"
    std::filesystem::path binary;      // the built program
    std::vector<std::string> modules;  // resource modules whose templates count ("OVDialogs", ...)
    // Arguments of a run that sets the device root up first ("--install").
    std::vector<std::string> install;
    // Files written into each run's device root before it starts (path
    // relative to the root, content).
    std::vector<std::pair<std::string, std::string>> files;
    // Further start states, by name.
    std::map<std::string, WalkSeed> seeds;
};

struct WalkOptions {
    std::filesystem::path out;  // the gallery; nothing is written when empty
    int depth = 3;              // taps from a start state
    int jobs = 2;               // programs run at once
    int maxRuns = 2000;
    // Where the built programs' resources are (bin/resources); the
    // templates of the program's modules are read there.
    std::filesystem::path resources;
    // The printer's language, as its language list names it ("German"),
    // set as a person sets it on the screen; empty: the printer's default,
    // English.
    std::string language;
};

struct WalkScreen {
    std::string signature;
    std::string start;               // "" for the first screen, else the seed's name
    std::vector<std::string> taps;   // script lines from the start state
    std::vector<std::string> route;  // the same as a person reads them
    std::string survey;              // the survey's text
};

struct WalkResult {
    std::vector<WalkScreen> screens;  // in the order of their depth
    // From a screen (its signature) by a control ("template/id caption") to
    // the screen it led to ("(program ended)" when the program ended).
    std::vector<std::string> edges;
    std::set<unsigned> reached;    // template ids seen on any screen
    std::set<unsigned> unreached;  // templates of the modules never seen
    std::vector<std::string> problems;
    int runs = 0;
};

// The programs with a screen: "layoutdesk", "euroductlabel", "ductlabel",
// "selftest"; the program's name and empty fields for another name.
WalkProgram WalkProgramNamed(const std::string& name);
std::vector<std::string> WalkProgramNames();

WalkResult WalkUserInterface(const WalkProgram& program, const WalkOptions& options);

// What is wrong with how a screen reads, from its survey (the format of
// display/screen_survey.h), one line per fault naming the template, the
// control and its caption: a caption written outside its control (an
// edit's value wider than its box among them), a caption
// made smaller to fit, to six sevenths of its control's font or less (tiny
// beside the captions in that font), a control partly over another of its
// dialog (one inside another, as in a group box, is no fault), and on an
// enabled control a caption whose text and back colour stand at a contrast
// under 4.5:1; and a control wholly inside one made after it, which covers
// it (a group box comes before its controls). The walk adds these to its
// problems for each screen it reaches.
std::vector<std::string> ScreenLookProblems(const std::string& survey);

// The ids of the dialogs in a module's template files.
std::set<unsigned> TemplatesOfModule(const std::filesystem::path& moduleFolder);

}  // namespace testsupport
