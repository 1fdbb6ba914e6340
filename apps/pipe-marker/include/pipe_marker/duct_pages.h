#pragma once
// The duct-label program's wizard pages as its wizard asks for them: each
// shows its modal page on the label model's parent window and hands back
// what the user chose.
#include "pipe_marker/duct_wizard.h"

class VInterface;
class VResInterface;

namespace pipemarker {

class DuctPagesOnScreen : public DuctWizardPages {
public:
    DuctPagesOnScreen(VInterface& model, VResInterface& res) : model_(model), res_(res) {}

    int Style(int style) override;
    int StandardDimensions(Dimensions& dimensions) override;
    int RolltapeDimensions(Dimensions& dimensions, bool rollform) override;
    int Contents(int& contentsIndex, int normIndex) override;
    int Legend(CString& line1, CString& line2, CString& supplemental, bool editing, bool rollform) override;
    int SymbolType(int& choice, bool editing) override;
    int Arrows(BOOL& before, BOOL& after, int& direction, int normIndex) override;
    int CutOut(int& mode) override;
    int Preferences() override;
    int Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) override;
    int Symbol(CString& file) override;

private:
    VInterface& model_;
    VResInterface& res_;
};

}  // namespace pipemarker
