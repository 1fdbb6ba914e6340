#pragma once
// Duct-label wizard pages for the tests: each answers from a queue (Cancel
// once it is empty) and notes what it showed and was given.
#include <deque>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "pipe_marker/duct_wizard.h"
#include "renderbase/vinterface.h"
#include "testsupport/program_modules.h"

namespace duct_test {

// The two programs' strings and templates share ids: while a test lives
// only the duct-label program's module is searched. A European module
// registered before is put back at the end; the duct-label one, opened from
// this test's resources, is closed.
class DuctModuleSearch {
public:
    DuctModuleSearch() {
        euro_ = app::Modules().Find(u"EuroDuctlabel");
        if (euro_) app::Modules().RemoveFromSearch(euro_);
        programs_.Add("Ductlabel");
    }
    ~DuctModuleSearch() {
        if (euro_) app::Modules().AddToSearch(euro_);
    }

private:
    HINSTANCE euro_ = nullptr;
    testsupport::ProgramModules programs_;
};

using namespace pipemarker;

// Pages that take their answers from a queue and note what they showed.
class ScriptedDuctPages : public DuctWizardPages {
public:
    std::deque<int> answers;
    std::vector<std::string> shown;
    Dimensions dimensions{1, 12.0, 1.25, 2.25, u"2 1/4", u"2.5 in"};
    int contents = 0;
    CString line1 = u"Water", line2 = u"Line 2", supplemental = u"Supply";
    std::vector<CString> pictures;
    CString symbol;
    CString symbolStart;
    CString category;
    int arrowsNorm = -1;
    int direction = 0;
    int preferencesNorm = -1;
    VInterface* model = nullptr;

    int Next(const char* page) {
        shown.push_back(page);
        if (answers.empty()) return kPageCancel;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int Style(int) override { return Next("style"); }
    int StandardDimensions(Dimensions& d) override {
        d = dimensions;
        return Next("standard dimensions");
    }
    int RolltapeDimensions(Dimensions& d, bool rollform) override {
        d = dimensions;
        return Next(rollform ? "rollform dimensions" : "tape dimensions");
    }
    int Contents(int& index, int) override {
        index = contents;
        return Next("contents");
    }
    int Legend(CString& a, CString& b, CString& c, bool, bool rollform) override {
        a = line1;
        b = line2;
        if (!rollform) c = supplemental;
        return Next(rollform ? "rollform legend" : "legend");
    }
    int SymbolType(int&, bool) override { return Next("symbol type"); }
    int Arrows(BOOL&, BOOL&, int& d, int norm) override {
        arrowsNorm = norm;
        d = direction;
        return Next("arrows");
    }
    int CutOut(int& mode) override {
        mode = kCutAroundLabel;
        return Next("cut-out");
    }
    int Preferences() override {
        if (preferencesNorm >= 0) {
            model->GetDuctlabelSettings()->SetColorNormInt(preferencesNorm);
            model->GetDuctlabelSettings()->SetColorNormStr(u"chosen norm");
        }
        return Next("preferences");
    }
    int Graphics(std::vector<CString>& files, const CString& startCategory, bool) override {
        category = startCategory;
        files = pictures;
        return Next("graphics");
    }
    int Symbol(CString& file) override {
        symbolStart = file;
        file = symbol;
        return Next("symbol");
    }
};

}  // namespace duct_test
