/*
 * Parses a screen survey, one window per line, into records, and ties each control to the latest
 * dialog line with the same template number. Lines without the twelve leading fields are skipped.
 */
#include "testsupport/survey_lines.h"

#include <map>
#include <sstream>

namespace testsupport {

std::vector<SurveyLine> ReadSurvey(const std::string& survey) {
    std::vector<SurveyLine> lines;
    std::map<unsigned, int> instances;  // template: the line of its latest window
    std::istringstream in(survey);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        SurveyLine l;
        if (!(words >> l.dialog >> l.id >> l.left >> l.top >> l.right >> l.bottom >> l.kind >> l.state >> l.text >> l.back >>
              l.box >> l.font))
            continue;
        std::getline(words, l.caption);
        // Taking the first and last quote keeps quotes inside the caption: "Say "hi"" gives Say
        // "hi".
        const auto open = l.caption.find('"'), close = l.caption.rfind('"');
        l.caption = open != std::string::npos && close > open ? l.caption.substr(open + 1, close - open - 1) : "";
        char comma = 0;
        std::istringstream box(l.box);
        // "-" means no box; "10,20,90,40" is read as left, top, right and bottom.
        l.hasBox = l.box != "-" && box >> l.boxLeft >> comma >> l.boxTop >> comma >> l.boxRight >> comma >> l.boxBottom;
        std::istringstream font(l.font);
        if (l.font == "-" || !(font >> l.writtenFont >> comma >> l.ownFont)) l.writtenFont = l.ownFont = 0;
        // The index this line is about to get in the result.
        if (l.kind == "Dialog") instances[l.dialog] = static_cast<int>(lines.size());
        l.instance = instances[l.dialog];
        lines.push_back(l);
    }
    return lines;
}

}  // namespace testsupport
