#pragma once
// A screen survey read back: the text display::FormatSurvey writes (its
// format is described in display/screen_survey.h), one line per window,
// for tests and tools that look at a screen a script surveyed.
//
//   for (const SurveyLine& window : ReadSurvey(text))
//       if (window.id == IDOK) ...
#include <string>
#include <vector>

namespace testsupport {

struct SurveyLine {
    unsigned dialog = 0;
    // Which window of that template: a screen can show one template twice
    // (two lists), and a control belongs to the one listed last before it.
    int instance = 0;
    int id = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    // The colours as written ("#RRGGBB"), the caption box and fonts as
    // written, and the caption without its quotes (escapes kept).
    std::string kind, state, text, back, box, font, caption;
    bool hasBox = false;
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    int writtenFont = 0, ownFont = 0;  // the caption's type and the control's font, em in pixels; 0: not told
};

// The window lines of a survey, in its order; the "# screen" line and
// lines of no window are left out.
std::vector<SurveyLine> ReadSurvey(const std::string& survey);

}  // namespace testsupport
