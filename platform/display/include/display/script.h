#pragma once
// Scripts that drive a screen: one step per line.
//   tap X Y                 a finger press and release at a screen point
//   tap ID                  the same at the centre of the window with that
//                           control id
//   press X Y / move X Y / release X Y
//   key VK                  a key press and release: a name (RETURN, ESCAPE,
//                           BACK, TAB, SPACE, LEFT, RIGHT, UP, DOWN, HOME, END,
//                           DELETE, CAPITAL), a letter or digit, or a number
//   text "..."              typed characters (\" \\ \n \t escapes)
//   wait MS                 time moves on by MS (timers fire on the way)
//   idle                    time jumps to the next timer or worker wake-up,
//                           never to a time-out of the screen left alone
//                           (the sleep time-out): the screen settles lit
//   stay                    the program goes on after the last step instead
//                           of ending there (a test that watches the printer
//                           ends it)
//   shot FILE.png           the screen as a picture
//   survey FILE             the screen's windows as text: where each lies,
//                           where it writes its caption and in what size of
//                           type (display/screen_survey.h)
//   explore FROM FILE       taps the screen's controls one by one, from the
//                           one numbered FROM, until one changes the screen
//                           (see ExploreRecord in headless_screen.h)
//   check ID visible|enabled|checked yes|no
//   check ID text "..."     the window with control id ID
//   await ID ...            as check, but waits (in real time, two minutes
//                           at most) until it holds: for a change that comes
//                           from outside the program, such as a device
//                           plugged in by a test, or for a screen that
//                           shows while the program is busy (the printing
//                           status popup while a job is composed): the
//                           steps after it then run on that screen;
//                           "visible no" holds too once no window has
//                           the id (the window closed)
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display {

struct ScriptStep {
    enum class Kind { Tap, Press, Move, Release, Key, Text, Wait, Idle, Stay, Shot, Survey, Check, Await, Explore };
    Kind kind = Kind::Idle;
    int x = 0;
    int y = 0;
    unsigned virtualKey = 0;
    std::u16string text;  // Text, and the expected text of a text check
    std::int64_t ms = 0;  // Wait; Explore: the first control's number
    std::string file;     // Shot, Survey, Explore
    int controlId = 0;    // Check; a tap's target (its centre), and from C++ any pointer step's
    std::string property; // Check, Await: visible, enabled, checked, text
    bool expected = true; // Check or Await of a yes/no property
    std::string source;   // where the step was written, "file:line"
};

// Steps for scripts written in C++, aimed at controls by id.
namespace steps {
ScriptStep TapOn(int controlId);
ScriptStep Type(std::u16string text);
// A key pressed and released.
ScriptStep KeyPress(unsigned virtualKey);
ScriptStep WaitMs(std::int64_t ms);
ScriptStep TextIs(int controlId, std::u16string text);
// A yes/no property: "visible", "enabled" or "checked".
ScriptStep Is(int controlId, const char* property, bool expected);
ScriptStep Survey(std::string file);
// The screen as a picture.
ScriptStep Shot(std::string file);
}  // namespace steps

struct ScriptProblem {
    std::string where;  // "file:line"
    std::string message;
    std::string ToString() const { return where + ": " + message; }
};

// Steps of a script's text; lines that cannot be read go to `problems` and
// are left out.
std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& fileName,
                                    std::vector<ScriptProblem>& problems);

}  // namespace display
