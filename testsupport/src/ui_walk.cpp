// The walk of a program's user interface: runs of the built program on the
// headless screen, each replaying the taps to one screen and exploring it.
#include "testsupport/ui_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <thread>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// The picture of the printer that every program's walk starts from: the
// scripted link keeps the printer in printer.ini, an XY cutter fitted and a
// red ribbon loaded (a spot colour: the colour buttons show).
constexpr const char* kPrinterIni =
    "[Link]\nKind=scripted\n[Printer]\nPlotknife=1\n[Supplies]\nRibbonColor=255\nReportedRibbonColor=255\n";

// An explore step's first control past any screen's controls.
constexpr int kPastEveryControl = 1 << 20;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ini text with each "Key=value" line of `over` set in the section
// that precedes it there (a section the text lacks is added at its end).
std::string MergeIni(const std::string& text, const std::string& over) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The programs write their files with CR LF line ends (and may start
    // one with a byte order mark): lines are compared without them.
    for (std::string line; std::getline(in, line);) {
        if (lines.empty() && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const auto isHeader = [](const std::string& line) { return !line.empty() && line.front() == '['; };
    std::istringstream setting(over);
    std::string section;
    for (std::string line; std::getline(setting, line);) {
        if (line.empty()) continue;
        if (isHeader(line)) {
            section = line;
            if (std::find(lines.begin(), lines.end(), section) == lines.end()) lines.push_back(section);
            continue;
        }
        const std::string key = line.substr(0, line.find('=') + 1);
        const auto header = std::find(lines.begin(), lines.end(), section);
        const auto end = std::find_if(header + 1, lines.end(), isHeader);
        const auto same = std::find_if(header + 1, end, [&](const std::string& l) { return l.rfind(key, 0) == 0; });
        if (same != end) *same = line;
        else lines.insert(end, line);
    }
    std::string merged;
    for (const std::string& line : lines) merged += line + "\n";
    return merged;
}

// What one run's explore file says.
struct Exploration {
    std::string startSignature;
    std::string startSurvey;
    struct Control {
        int x = 0, y = 0;
        std::string label;  // "template/id caption"
        bool edit = false;
    };
    std::vector<Control> controls;
    struct Change {
        int control = -1;
        std::string signature;
        std::string survey;
    };
    std::vector<Change> changes;
    // Dialogs that showed while a tap's work ran, gone when it settled.
    std::vector<std::pair<int, std::set<unsigned>>> glimpses;
    int lastTap = -1;
    bool back = false;  // the way back from the last change led home
    bool ended = false;  // every control was tapped
};

Exploration ReadExploration(const std::string& text) {
    Exploration e;
    std::istringstream lines(text);
    std::string line;
    bool inChange = false;
    const auto survey = [&]() -> std::string& { return inChange ? e.changes.back().survey : e.startSurvey; };
    while (std::getline(lines, line)) {
        if (line == "# start") {
            inChange = false;
        } else if (line.rfind("# screen ", 0) == 0) {
            (inChange ? e.changes.back().signature : e.startSignature) = line.substr(9);
            survey() += line + "\n";
        } else if (line.rfind("control ", 0) == 0) {
            std::istringstream words(line.substr(8));
            int number = 0;
            unsigned dialog = 0;
            int id = 0;
            std::string kind;
            Exploration::Control c;
            words >> number >> c.x >> c.y >> dialog >> id >> kind;
            std::string caption;
            std::getline(words, caption);
            c.label = std::to_string(dialog) + "/" + std::to_string(id) + caption;
            c.edit = kind == "Edit";
            e.controls.push_back(c);
        } else if (line.rfind("tap ", 0) == 0) {
            e.lastTap = std::stoi(line.substr(4));
            e.back = false;
            inChange = false;
        } else if (line.rfind("changed ", 0) == 0) {
            e.changes.push_back({std::stoi(line.substr(8)), "", ""});
            inChange = true;
        } else if (line.rfind("glimpsed ", 0) == 0) {
            // "glimpsed start ...": on the way to the first screen.
            std::istringstream words(line.substr(9));
            std::string when;
            words >> when;
            const int control = when == "start" ? -1 : std::stoi(when);
            std::set<unsigned> ids;
            for (unsigned id = 0; words >> id;) ids.insert(id);
            e.glimpses.push_back({control, ids});
        } else if (line == "back") {
            e.back = true;
            inChange = false;
        } else if (line == "stuck") {
            inChange = false;
        } else if (line == "end") {
            e.ended = true;
        } else {
            survey() += line + "\n";
        }
    }
    return e;
}

// The template ids a survey's dialog lines show.
std::set<unsigned> TemplatesIn(const std::string& survey) {
    std::set<unsigned> ids;
    std::istringstream lines(survey);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        unsigned dialog = 0;
        int id = 0, l = 0, t = 0, r = 0, b = 0;
        std::string kind;
        if (words >> dialog >> id >> l >> t >> r >> b >> kind && kind == "Dialog") ids.insert(unsigned(id));
    }
    return ids;
}

double Luminance(const std::string& hex) {
    unsigned value = 0;
    std::istringstream(hex.substr(1)) >> std::hex >> value;
    auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((value >> 16) & 0xFF) + 0.7152 * channel((value >> 8) & 0xFF) + 0.0722 * channel(value & 0xFF);
}

double Contrast(const std::string& a, const std::string& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
}

class Walker {
public:
    Walker(const WalkProgram& program, const WalkOptions& options) : program_(program), options_(options) {}

    WalkResult Run() {
        // The pristine device root: the program's first start fills it
        // (links its resources in); every run starts from a copy of it.
        const fs::path pristine = work_ / "root";
        fs::create_directories(pristine);
        std::ofstream(pristine / "printer.ini") << kPrinterIni;
        SetFiles(pristine, program_.files);
        if (!program_.install.empty()) {
            ChildProcess install(program_.binary, program_.install, {{"PRINTER_DEVICE_ROOT", pristine.string()}});
            if (install.Wait(std::chrono::minutes(2)) != 0) Problem("the set-up run failed\n" + Tail(install.Output()));
        }
        std::ofstream(work_ / "first.script") << "wait 1000\n";
        RunProgram(pristine, work_ / "first.script");
        if (!options_.language.empty()) SpeakLanguage(pristine);

        Push(Job{"", {}, {}, 0, ""});
        for (const auto& [name, seed] : program_.seeds) Push(Job{name, {}, {}, 0, ""});
        std::vector<std::thread> workers;
        for (int i = 0; i < std::max(1, options_.jobs); ++i)
            workers.emplace_back([this, i, pristine] { Work(i, pristine); });
        for (auto& worker : workers) worker.join();
        Finish();
        return std::move(result_);
    }

private:
    struct Job {
        std::string start;
        std::vector<std::string> taps;
        std::vector<std::string> route;
        int depth = 0;
        std::string signature;  // expected; empty for a start state
    };

    void Push(Job job) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        wake_.notify_all();
    }

    // One worker: takes screens to explore until none is left and no other
    // worker can find more.
    void Work(int index, const fs::path& pristine) {
        const fs::path root = work_ / ("root" + std::to_string(index));
        const fs::path folder = work_ / ("run" + std::to_string(index));
        fs::create_directories(folder);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty() || busy_ == 0; });
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                ++busy_;
            }
            Explore(job, root, pristine, folder);
            std::lock_guard lock(mutex_);
            --busy_;
            wake_.notify_all();
        }
    }

    bool OverBudget() {
        std::lock_guard lock(mutex_);
        return result_.runs >= options_.maxRuns;
    }

    void Explore(const Job& job, const fs::path& root, const fs::path& pristine, const fs::path& folder) {
        int from = 0;
        for (;;) {
            if (OverBudget()) {
                Problem("run budget spent before exploring " + Describe(job));
                return;
            }
            std::string script;
            const WalkSeed* seed = job.start.empty() ? nullptr : &program_.seeds.at(job.start);
            if (seed) script += seed->steps + "\n";
            for (const std::string& tap : job.taps) script += tap + "\n";
            const fs::path file = folder / "explore.txt";
            // A seed's own screen only: the exploration starts past its
            // last control and taps none.
            const bool onlyRecorded = job.signature.empty() && seed && seed->depth == 0;
            script += "explore " + std::to_string(onlyRecorded ? kPastEveryControl : from) + " " + file.string() + "\n";
            std::ofstream(folder / "walk.script") << script;
            CopyTree(pristine, root);
            if (seed) SetFiles(root, seed->files);
            std::error_code ec;
            fs::remove(file, ec);
            const std::string output = RunProgram(root, folder / "walk.script");
            const Exploration e = ReadExploration(ReadAll(file));
            {
                std::lock_guard lock(mutex_);
                ++result_.runs;
            }
            if (e.startSignature.empty()) {
                Problem(Describe(job) + ": the program ended before the screen showed\n" + Tail(output));
                return;
            }
            if (!job.signature.empty() && e.startSignature != job.signature) {
                Problem(Describe(job) + ": the taps led to " + e.startSignature + ", not to " + job.signature);
                return;
            }
            if (job.signature.empty() && from == 0) {
                // A start state: recorded as its exploration begins.
                fs::path picture = file;
                picture += ".start.png";
                // A seed may show the first screen's dialogs in another
                // state (a passcode typed, a label begun): it is explored
                // whatever its signature.
                Record(job.start, job.taps, job.route, e.startSignature, e.startSurvey, picture);
            }
            for (const auto& [control, ids] : e.glimpses)
                if (control >= 0 || from == 0) Glimpsed(job, e, control, ids);
            if (onlyRecorded) return;
            for (const Exploration::Change& change : e.changes) Found(job, e, change, file);
            if (e.ended) return;
            if (e.lastTap < 0 || std::size_t(e.lastTap) >= e.controls.size()) {
                Problem(Describe(job) + ": the run ended without a word\n" + Tail(output));
                return;
            }
            // The program ended at the last tap, or the way back from the
            // screen it led to did not come home: the next run goes on after it.
            if (e.changes.empty() || e.changes.back().control != e.lastTap)
                Edge(e.startSignature, e.controls[std::size_t(e.lastTap)].label, "(program ended)");
            from = e.lastTap + 1;
        }
    }

    // A tap of the exploration led to another screen.
    void Found(const Job& job, const Exploration& e, const Exploration::Change& change, const fs::path& file) {
        const Exploration::Control& control = e.controls[std::size_t(change.control)];
        Edge(e.startSignature, control.label, change.signature);
        {
            std::lock_guard lock(mutex_);
            for (unsigned id : TemplatesIn(change.survey)) result_.reached.insert(id);
        }
        fs::path picture = file;
        picture += "." + std::to_string(change.control) + ".png";
        Job next = job;
        next.taps.push_back("tap " + std::to_string(control.x) + " " + std::to_string(control.y));
        if (control.edit) next.taps.push_back("text \"12\"");
        next.taps.push_back("wait 500");
        next.route.push_back(control.label);
        next.depth = job.depth + 1;
        next.signature = change.signature;
        if (!Record(next.start, next.taps, next.route, change.signature, change.survey, picture)) return;
        if (next.depth < DepthFrom(job.start)) Push(std::move(next));
    }

    // Dialogs that showed while a tap's work ran (a progress popup): reached
    // by that tap (-1: by the taps to the explored screen), though no screen
    // of the walk holds them.
    void Glimpsed(const Job& job, const Exploration& e, int control, const std::set<unsigned>& ids) {
        if (control >= int(e.controls.size())) return;
        std::string shown = "(while it ran:";
        for (unsigned id : ids) shown += " " + std::to_string(id);
        if (control < 0) Edge("(" + Describe(job) + ")", "the taps there", shown + ")");
        else Edge(e.startSignature, e.controls[std::size_t(control)].label, shown + ")");
        std::lock_guard lock(mutex_);
        result_.reached.insert(ids.begin(), ids.end());
    }

    // Writes the files into a device root; an ".ini" file's lines (and the
    // registry's, whose ".reg" file reads the same way) are set over the
    // one there.
    static void SetFiles(const fs::path& root, const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, content] : files) {
            const fs::path file = root / path;
            fs::create_directories(file.parent_path());
            const bool merged = file.extension() == ".ini" || file.extension() == ".reg";
            const std::string text = merged ? MergeIni(ReadAll(file), content) : content;
            std::ofstream(file, std::ios::binary) << text;
        }
    }

    // How many taps the walk goes from a start state.
    int DepthFrom(const std::string& start) const {
        const int seedDepth = start.empty() ? -1 : program_.seeds.at(start).depth;
        return seedDepth < 0 ? options_.depth : std::min(seedDepth, options_.depth);
    }

    // A screen as first reached, with its picture; false when it was
    // reached before.
    bool Record(const std::string& start, const std::vector<std::string>& taps, const std::vector<std::string>& route,
                const std::string& signature, const std::string& survey, const fs::path& picture) {
        std::lock_guard lock(mutex_);
        if (!recorded_.insert(signature).second) return false;
        for (unsigned id : TemplatesIn(survey)) result_.reached.insert(id);
        std::string where = start.empty() ? "first screen" : "seed " + start;
        for (const std::string& step : route) where += " > " + step;
        for (const std::string& problem : ScreenLookProblems(survey))
            result_.problems.push_back("screen " + signature + " (" + where + "): " + problem);
        result_.screens.push_back(WalkScreen{signature, start, taps, route, survey});
        pictures_[signature] = work_ / ("shot" + std::to_string(pictures_.size()) + ".png");
        std::error_code ec;
        fs::copy_file(picture, pictures_[signature], fs::copy_options::overwrite_existing, ec);
        return true;
    }

    void Edge(const std::string& from, const std::string& control, const std::string& to) {
        std::lock_guard lock(mutex_);
        result_.edges.push_back(from + "  --" + control + "-->  " + to);
    }

    // The printer set to the language as a person sets it on the screen:
    // its name and its libraries' prefix, from the printer's language list
    // (which the first run put in place).
    void SpeakLanguage(const fs::path& root) {
        std::istringstream list(ReadAll(root / "Windows/languages.ini"));
        std::string line, section, prefix;
        while (std::getline(list, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.starts_with('[')) section = line.substr(1, line.find(']') - 1);
            else if (section == options_.language && line.starts_with("Prefix=")) prefix = line.substr(7);
        }
        if (prefix.empty()) return Problem("the printer's language list has no language " + options_.language);
        // The settings file and the registry, both of which the set-up writes
        // (the device's folder names know no case: the settings folder is
        // the one the first run made).
        const std::string store = fs::exists(root / "Store") ? "Store" : "store";
        SetFiles(root, {{store + "/SystemSettings.ini",
                         "[SystemSettings]\nSystemLanguage=" + options_.language + "\nLanguagePrefix=" + prefix + "\n"},
                        {"System/Registry.reg", "[HKEY_LOCAL_MACHINE\\Software\\QNT\\SysSetup\\LocalSetup]\n"
                                                "\"LanguagePrefix\"=\"" + prefix + "\"\n\"SystemLanguage\"=\"" +
                                                    options_.language + "\"\n"}});
    }

    void Problem(const std::string& text) {
        std::lock_guard lock(mutex_);
        result_.problems.push_back(text);
    }

    static std::string Describe(const Job& job) {
        std::string text = job.start.empty() ? "first screen" : "seed " + job.start;
        for (const std::string& step : job.route) text += " > " + step;
        return text;
    }

    static std::string Tail(const std::string& output) {
        return output.size() > 2000 ? output.substr(output.size() - 2000) : output;
    }

    std::string RunProgram(const fs::path& root, const fs::path& script) {
        ChildProcess child(program_.binary, {},
                           {{"PRINTER_DEVICE_ROOT", root.string()}, {"PRINTER_DISPLAY", "headless:" + script.string()}});
        if (!child.started()) return "cannot start " + program_.binary.string();
        const auto code = child.Wait(std::chrono::minutes(2));
        if (!code) {
            child.Signal(9);
            child.Wait();
        }
        return child.Output();
    }

    void Finish() {
        std::stable_sort(result_.screens.begin(), result_.screens.end(), [](const WalkScreen& a, const WalkScreen& b) {
            if (a.taps.size() != b.taps.size()) return a.taps.size() < b.taps.size();
            if (a.start != b.start) return a.start < b.start;
            return a.taps < b.taps;
        });
        std::sort(result_.edges.begin(), result_.edges.end());
        for (const std::string& module : program_.modules)
            for (unsigned id : TemplatesOfModule(options_.resources / module))
                if (!result_.reached.count(id)) result_.unreached.insert(id);
        if (options_.out.empty()) return;
        std::error_code ec;
        fs::create_directories(options_.out, ec);
        std::ofstream map(options_.out / "map.txt");
        map << "# The screens of " << program_.name << " reached by taps, and where each control led.\n"
            << "# A screen is named by its dialogs and panels (template ids, child panels in brackets).\n";
        int number = 0;
        for (const WalkScreen& screen : result_.screens) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d", number++);
            map << "\nscreen " << name << ": " << screen.signature << "\n  from "
                << (screen.start.empty() ? "the first screen" : "seed " + screen.start) << "\n";
            for (const std::string& step : screen.route) map << "  tap " << step << "\n";
            std::ofstream(options_.out / (std::string(name) + ".txt")) << screen.survey;
            if (const auto it = pictures_.find(screen.signature); it != pictures_.end())
                fs::copy_file(it->second, options_.out / (std::string(name) + ".png"), fs::copy_options::overwrite_existing,
                              ec);
        }
        map << "\n# Taps that changed the screen: from --template/control caption--> to\n";
        for (const std::string& edge : result_.edges) map << edge << "\n";
        map << "\n# Templates of the program's modules never shown:";
        for (unsigned id : result_.unreached) map << " " << id;
        map << "\n";
        if (!result_.problems.empty()) {
            map << "\n# Problems\n";
            for (const std::string& problem : result_.problems) map << problem << "\n";
        }
    }

    const WalkProgram& program_;
    const WalkOptions& options_;
    TempFolder work_{"ui-walk"};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    int busy_ = 0;
    std::set<std::string> recorded_;
    std::map<std::string, fs::path> pictures_;
    WalkResult result_;
};

}  // namespace

std::vector<std::string> ScreenLookProblems(const std::string& survey) {
    constexpr double kLeastContrast = 4.5;
    const std::vector<SurveyLine> lines = ReadSurvey(survey);
    std::vector<std::string> problems;
    auto name = [](const SurveyLine& l) {
        return std::to_string(l.dialog) + "/" + std::to_string(l.id) + (l.caption.empty() ? "" : " \"" + l.caption + "\"");
    };
    for (const SurveyLine& l : lines) {
        if (l.kind == "Dialog" || !l.hasBox) continue;
        // An edit's caption is its value, written whole or slid partly out
        // of view when its box is too narrow for it.
        if (l.boxLeft < l.left || l.boxTop < l.top || l.boxRight > l.right || l.boxBottom > l.bottom)
            problems.push_back(name(l) + (l.kind == "Edit" ? ": the value (" : ": the caption (") + l.box +
                               ") runs out of its control (" + std::to_string(l.left) +
                               "," + std::to_string(l.top) + "," + std::to_string(l.right) + "," +
                               std::to_string(l.bottom) + ")");
        // A step or two less reads the same; at six sevenths of the
        // control's font or less a caption stands out as tiny beside the
        // captions in that font.
        if (l.writtenFont > 0 && 7 * l.writtenFont <= 6 * l.ownFont)
            problems.push_back(name(l) + ": the caption is made smaller to fit, " + std::to_string(l.writtenFont) +
                               " px where its control's font is " + std::to_string(l.ownFont) + " px");
        const double contrast = Contrast(l.text, l.back);
        // All one colour: nothing of the caption shows to be measured.
        if (l.state == "enabled" && l.text != l.back && contrast < kLeastContrast) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
            problems.push_back(name(l) + ": text " + l.text + " on " + l.back + " has a contrast of " + ratio +
                               ":1, less than 4.5:1");
        }
    }
    // A control that runs out of its dialog is cut off there: the part
    // outside is not drawn, and a person cannot read or reach it.
    for (const SurveyLine& l : lines) {
        if (l.kind == "Dialog") continue;
        const SurveyLine& d = lines[static_cast<std::size_t>(l.instance)];
        if (d.kind != "Dialog" || d.dialog != l.dialog) continue;
        if (l.left < d.left || l.top < d.top || l.right > d.right || l.bottom > d.bottom)
            problems.push_back(name(l) + " (" + std::to_string(l.left) + "," + std::to_string(l.top) + "," +
                               std::to_string(l.right) + "," + std::to_string(l.bottom) + ") runs out of its dialog (" +
                               std::to_string(d.left) + "," + std::to_string(d.top) + "," + std::to_string(d.right) +
                               "," + std::to_string(d.bottom) + ")");
    }
    // Controls of one dialog partly over one another, or one under a later
    // one that holds it (the survey lists them from the bottom up).
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SurveyLine& a = lines[i];
        if (a.kind == "Dialog") continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const SurveyLine& b = lines[j];
            if (b.kind == "Dialog" || b.dialog != a.dialog || b.instance != a.instance) continue;
            const bool meet = std::max(a.left, b.left) < std::min(a.right, b.right) &&
                              std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
            auto inside = [](const SurveyLine& x, const SurveyLine& y) {
                return x.left >= y.left && x.top >= y.top && x.right <= y.right && x.bottom <= y.bottom;
            };
            if (meet && !inside(a, b) && !inside(b, a))
                problems.push_back(name(b) + " lies partly over " + name(a));
            // One inside a later one (a group box made after its controls)
            // is covered by it; two at one place take turns.
            const bool samePlace = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
            if (inside(a, b) && !samePlace) problems.push_back(name(a) + " lies under " + name(b));
        }
    }
    return problems;
}

std::set<unsigned> TemplatesOfModule(const fs::path& moduleFolder) {
    std::set<unsigned> ids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(moduleFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("templates", 0) != 0) continue;
        std::istringstream lines(ReadAll(entry.path()));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string verb;
            unsigned id = 0;
            if (words >> verb >> id && verb == "dialog") ids.insert(id);
        }
    }
    return ids;
}

namespace {

// The pipe-marker wizard's pages further in than a walk of a few taps goes,
// each recorded as a start state (its pages on the way count as shown):
// a Standard marker's contents, legend (a text typed), arrows and cut-out
// pages; a tape's symbol type page after its dimensions (a 4-inch pipe) and
// contents; "Data Too Long" for a Rollform's legend longer than a 1-inch
// pipe's marker. `arrowsNext`: the arrows page's Next, on to the cut-out
// page (the walk's printer cuts). `clp`: the program has a CLP mode, whose
// Standard marker asks for the signal word after the legend.
// Script steps: the steps, then a tap on a control and the moment it takes.
std::string Then(const std::string& steps, int control) {
    return steps + "\ntap " + std::to_string(control) + "\nwait 500";
}

void AddWizardSeeds(WalkProgram& program, int arrowsNext, bool clp) {
    const auto tap = Then;
    const auto typed = [&](const std::string& steps, int edit, const std::string& text) {
        return tap(steps, edit) + "\ntext \"" + text + "\"\nwait 500";
    };
    constexpr int kNewFile = 1044, kStandard = 1001, kRollform = 1002, kTape = 1003;
    constexpr int kNext = 1, kFirstEdit = 1009, kPicturesNext = 1008;
    const std::string newFile = "tap " + std::to_string(kNewFile) + "\nwait 500";
    const std::string contents = tap(tap(newFile, kStandard), kNext);
    const std::string legend = tap(contents, kNext);
    const std::string afterLegend = tap(typed(legend, kFirstEdit, "Water"), kNext);
    const std::string arrows = tap(afterLegend, kPicturesNext);
    program.seeds["marker contents"] = {contents, {}, 0};
    program.seeds["marker legend"] = {legend, {}, 0};
    program.seeds["marker arrows"] = {arrows, {}, 0};
    program.seeds["marker cut-out"] = {tap(arrows, arrowsNext), {}, 0};
    program.seeds["tape symbol type"] = {tap(tap(typed(tap(newFile, kTape), kFirstEdit, "4"), kNext), kNext), {}, 0};
    const std::string rollformLegend = tap(tap(typed(tap(newFile, kRollform), kFirstEdit, "1"), kNext), kNext);
    program.seeds["data too long"] = {
        tap(tap(typed(rollformLegend, kFirstEdit, "Cooling water return from the north tower to the plant"), kNext),
            kPicturesNext),
        {},
        0};
    // Started from the launcher's CLP label type, which hands the type's
    // doctype.ini over in the registry (its extension "cpm" sets CLP mode).
    if (clp)
        program.seeds["clp comments"] = {
            afterLegend,
            {{"System/Registry.reg", "[HKEY_LOCAL_MACHINE\\Software\\QNT\\APPLaunch]\n"
                                     "\"DocTypeFilePath\"=\"\\\\Windows\\\\Applications\\\\CLP DuctLabel\\\\doctype.ini\"\n"}},
            0};
}

}  // namespace

std::vector<std::string> WalkProgramNames() { return {"layoutdesk", "euroductlabel", "ductlabel", "selftest"}; }

WalkProgram WalkProgramNamed(const std::string& name) {
    WalkProgram program;
    program.name = name;
    if (name == "layoutdesk") {
        program.binary = BuiltProgram("Layoutdesk");
        program.modules = {"OVControls", "OVEditor", "OVDialogs", "Layoutdesk"};
        // A label with a text, started by typing; one with a barcode added
        // through the object panel; a custom label with a picture (the first
        // of the first category) and one with a shape (the first of
        // "Shapes"), both through the object panel's Graphic; a label made
        // from the first template of General Templates.
        program.seeds["text"] = {"text \"AB\"\nwait 500", {}};
        program.seeds["barcode"] = {
            "text \"AB\"\nwait 500\ntap 9041\nwait 500\ntap 7007\nwait 500\ntext \"01234567890\"\ntap 1\nwait 500", {}};
        program.seeds["picture"] = {"tap 1004\nwait 500\ntap 7008\nwait 500\ntap 401 126\nwait 500", {}, 0};
        program.seeds["shape"] = {"tap 1004\nwait 500\ntap 7008\nwait 500\ntap 216 267\nwait 500\ntap 401 126\nwait 500", {}};
        program.seeds["template"] = {"tap 1003\nwait 500\ntap 401 126\nwait 500", {}};
        // A custom label turned to landscape through Size & Orientation and
        // zoomed in three times with the tool panel's zoom: now wider than
        // the view, it shows the scroll-right arrow at the view's right
        // edge; one tap on that arrow scrolls and shows the scroll-left
        // arrow. Only these states' own screens are recorded (the other
        // seeds' taps reach the rest).
        std::string zoomed = Then(Then(Then(Then("tap 1004\nwait 500", 9005), 9016), 7012), 1);
        for (int i = 0; i < 3; ++i) zoomed += "\ntap 9015\nwait 300";
        program.seeds["zoomed in"] = {zoomed, {}, 0};
        program.seeds["scrolled right"] = {zoomed + "\ntap 762 179\nwait 500", {}, 0};
        // The typed label's hubs, each a tap or more in: the main menu, its
        // System Setup, the network set-up, Save File, Import, Size &
        // Orientation; the print popup and its Advanced Settings and XY cut
        // settings; the text's More Options and the panel after it, the
        // barcode's Change Barcode; the home page's More Label Types and its
        // Quick Labels, and Custom Label. A walk one tap deep from each reaches
        // what lies two or three taps in from the first screen.
        const auto then = Then;
        const std::string typed = "text \"AB\"\nwait 500";
        const std::string menu = then(typed, 9005), setup = then(menu, 9014);
        const std::string print = then(typed, 9006), advanced = then(print, 9281);
        const std::string labelTypes = "tap 1006\nwait 500";
        for (const auto& [seed, steps] : std::initializer_list<std::pair<const char*, std::string>>{
                 {"menu", menu},
                 {"setup", setup},
                 {"network", then(setup, 7313)},
                 // A secured network of the Wi-Fi page's list, chosen and
                 // connected to, and the list's "Others...", at their places
                 // on the page.
                 {"wi-fi network", then(then(setup, 7313), 7334) + "\ntap 439 147\nwait 500\ntap 630 348\nwait 500"},
                 {"other wi-fi", then(then(setup, 7313), 7334) + "\ntap 439 182\nwait 500"},
                 {"save file", then(menu, 9012)},
                 {"import", then(menu, 9021)},
                 {"size", then(menu, 9016)},
                 {"print", print},
                 // Start Print on the walk's red ribbon asks for the label's
                 // black; its OK prints, with the print status while it does.
                 {"colour needed", then(print, 1)},
                 {"advanced", advanced},
                 {"xy cut", then(advanced, 9535)},
                 {"text options", then(typed, 9042)},
                 {"text alignment", then(then(typed, 9042), 9042)},
                 // Date/Time (at its place in the centred popup) as the
                 // text's data source.
                 {"date source", then(then(typed, 9042), 7026) + "\ntap 559 223\nwait 500"},
                 {"barcode change", then(program.seeds["barcode"].steps, 7171)},
                 {"label types", labelTypes},
                 {"quick labels", then(labelTypes, 7043)},
                 {"custom label", "tap 1004\nwait 500"}})
            program.seeds[seed] = {steps, {}};
        // A host's job printing (the printer has no data handlers of its
        // own, so the editor runs the print server); an engine fault (66)
        // standing as the editor starts. The picture's panel, the host job's
        // and the fault's dialogs are all these states show beyond the
        // others': the walk records them without tapping on. The host job is
        // recorded once its status has been checked (2 seconds in).
        program.seeds["host job"] = {"wait 2500", {{"printer.ini", "[Printer]\nDataHandlers=0\n[Status]\nActiveJobs=1\n"}}, 0};
        program.seeds["engine fault"] = {"wait 500", {{"printer.ini", "[Status]\nErrorNumber=66\n"}}, 0};
        // Quick label number 3 opened from its keypad: the way back to
        // the quick labels waits over the editor.
        program.seeds["quick label"] = {then(then(then(labelTypes, 7043), 7385), 1), {}, 0};
        // A font on the USB drive, chosen under Import's Fonts and
        // imported: its size table is made under a progress popup.
        program.seeds["font imported"] = {
            then(then(menu, 9021), 9386) + "\ntap 197 171\nwait 500\ntap 9384\nwait 500",
            {{"Hard Disk/Mono.ttf", ReadAll("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")}}, 0};
        // A printer whose system offers the Chinese input: its switch on
        // the status bar turned on and a syllable typed shows the input's
        // candidates.
        program.seeds["chinese input"] = {then(typed, 9133) + "\ntext \"ni\"\nwait 500",
                                          {{"store/Hostlayer.ini", "[HostCore]\nIMESupported=1\n"}}, 0};
        // An enterprise network in the printer's Wi-Fi (listed third),
        // chosen and connected to.
        program.seeds["enterprise wi-fi"] = {
            then(then(setup, 7313), 7334) + "\ntap 439 182\nwait 500\ntap 630 348\nwait 500",
            {{"network.ini", "[Network.Campus]\nSSID=Campus Staff\nSecurity=WPA2 Enterprise\nSignal=60\n"}}};
    } else if (name == "euroductlabel") {
        program.binary = BuiltProgram("EuroDuctlabel");
        program.modules = {"EuroDuctlabel"};
        AddWizardSeeds(program, 3, true);
    } else if (name == "ductlabel") {
        program.binary = BuiltProgram("Ductlabel");
        program.modules = {"Ductlabel"};
        AddWizardSeeds(program, 1090, false);
    } else if (name == "selftest") {
        program.binary = BuiltProgram("selftest");
        program.modules = {"Selftest"};
        program.install = {"--install"};
        // A USB drive is in, for the copy of the diagnostics files.
        program.files.push_back({"Hard Disk/drive.txt", "a USB drive\n"});
        // The technician's default passcode typed on its keypad unlocks the
        // calibrations and print tests.
        const std::string unlocked =
            "tap 1092\nwait 500\ntap 1003\ntap 1010\ntap 1007\ntap 1000\ntap 1004\ntap 1002\nwait 500";
        program.seeds["unlocked"] = {unlocked, {}};
        // Preview of the print test menu, tapped before anything prints (the
        // walk of the menu taps Print first, and the menu stays busy with
        // its job): the one-band preview.
        program.seeds["print preview"] = {unlocked + "\ntap 1096\nwait 500\ntap 1086\nwait 500", {}, 0};
    }
    return program;
}

WalkResult WalkUserInterface(const WalkProgram& program, const WalkOptions& options) {
    return Walker(program, options).Run();
}

}  // namespace testsupport
