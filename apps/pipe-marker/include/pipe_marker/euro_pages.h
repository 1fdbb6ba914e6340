#pragma once
// The European program's wizard pages as the wizard engine asks for them:
// each shows its modal page on the label model's parent window and hands
// back what the user chose.
#include "pipe_marker/wizard_engine.h"

class VInterface;
class VResInterface;

namespace pipemarker {

class EuroWizardPages : public WizardPages {
public:
    // `clpMode`: the legend's second line is the CLP signal word.
    EuroWizardPages(VInterface& model, VResInterface& res, bool clpMode)
        : model_(model), res_(res), clpMode_(clpMode) {}

    int Style(int style) override;
    int StandardDimensions(Dimensions& dimensions) override;
    int RolltapeDimensions(Dimensions& dimensions, bool rollform) override;
    int Contents(int& contentsIndex, int normValue, const CString& normName) override;
    int Legend(CString& legend, CString& comment, bool editing) override;
    int SymbolType(int& choice, bool editing) override;
    int Arrows(BOOL& before, BOOL& after) override;
    int ClpComments(CString& comment, CString& clpText) override;
    int CutOut(int& mode, bool arrows) override;
    int Preferences() override;
    int Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) override;

private:
    VInterface& model_;
    VResInterface& res_;
    bool clpMode_;
};

}  // namespace pipemarker
