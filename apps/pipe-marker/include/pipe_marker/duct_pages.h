#pragma once
// The duct-label program's wizard pages as its wizard asks for them: each
// shows its modal page on the label model's parent window and hands back
// what the user chose.
#include "pipe_marker/duct_wizard.h"
#include "pipe_marker/pages_on_screen.h"

namespace pipemarker {

class DuctPagesOnScreen : public DuctWizardPages, private PagesOnScreen {
public:
    DuctPagesOnScreen(VInterface& model, VResInterface& res) : PagesOnScreen(model, res, Variant::kDuct) {}

    int Style(int) override { return ShowStyle(); }
    int StandardDimensions(Dimensions& dimensions) override { return ShowStandardDimensions(dimensions); }
    int RolltapeDimensions(Dimensions& dimensions, bool rollform) override {
        return ShowRolltapeDimensions(dimensions, rollform);
    }
    int Contents(int& contentsIndex, int normIndex) override { return ShowContents(contentsIndex, normIndex, {}); }
    int Legend(CString& line1, CString& line2, CString& supplemental, bool editing, bool rollform) override;
    int SymbolType(int& choice, bool editing) override;
    int Arrows(BOOL& before, BOOL& after, int& direction, int normIndex) override;
    int CutOut(int& mode) override { return ShowCutOut(mode, false); }
    int Preferences() override { return ShowPreferences(); }
    int Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) override {
        return ChoosePictures(files, startCategory, keepChoice);
    }
    int Symbol(CString& file) override;
};

}  // namespace pipemarker
