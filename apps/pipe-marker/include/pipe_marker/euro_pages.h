#pragma once
// The European program's wizard pages as the wizard engine asks for them:
// each shows its modal page on the label model's parent window and hands
// back what the user chose.
#include "pipe_marker/pages_on_screen.h"
#include "pipe_marker/wizard_engine.h"

namespace pipemarker {

class EuroWizardPages : public WizardPages, private PagesOnScreen {
public:
    // `clpMode`: the legend's second line is the CLP signal word.
    EuroWizardPages(VInterface& model, VResInterface& res, bool clpMode)
        : PagesOnScreen(model, res, Variant::kEuro), clpMode_(clpMode) {}

    int Style(int) override { return ShowStyle(); }
    int StandardDimensions(Dimensions& dimensions) override { return ShowStandardDimensions(dimensions); }
    int RolltapeDimensions(Dimensions& dimensions, bool rollform) override {
        return ShowRolltapeDimensions(dimensions, rollform);
    }
    int Contents(int& contentsIndex, int normValue, const CString& normName) override {
        return ShowContents(contentsIndex, normValue, normName);
    }
    int Legend(CString& legend, CString& comment, bool editing) override;
    int SymbolType(int& choice, bool editing) override;
    int Arrows(BOOL& before, BOOL& after) override;
    int ClpComments(CString& comment, CString& clpText) override;
    int CutOut(int& mode, bool arrows) override { return ShowCutOut(mode, arrows); }
    int Preferences(const std::function<void()>& afterChange) override { return ShowPreferences(afterChange); }
    int Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) override {
        return ChoosePictures(files, startCategory, keepChoice);
    }

private:
    bool clpMode_;
};

}  // namespace pipemarker
