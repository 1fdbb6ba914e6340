// The wizard's steps with pages that answer from a script: the flows of
// the three styles, CLP mode, Back and Cancel on the pages, and the end of
// the wizard after a start with a saved file.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/wizard_engine.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace wizard_test {

using namespace pipemarker;

// Pages that take their answers from a queue and note what they showed.
class ScriptedPages : public WizardPages {
public:
    // One answer is used for each page shown, front to back. Tests assign the whole queue before a
    // run, so its length must match the pages that run will show.
    std::deque<int> answers;
    std::vector<std::string> shown;
    // The dimension pages hand these values back unchanged. The standard flow later finds size
    // index 2 and tape width 2.0 in the stored marker, and the rollform flow finds the diameter
    // "50" taken from "50 mm".
    Dimensions dimensions{2, 10.0, 1.0, 2.0, u"2", u"50 mm"};
    CString legend = u"Water";
    std::vector<CString> pictures;

    // Notes the page before answering, so a page shown with no answer left is still listed in
    // shown. An empty queue answers Cancel, which lets a script that is too short leave the wizard
    // instead of failing here.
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
    // Picks entry 0 every time. The colour checks rely on this: the preferences test resolves its
    // expected background for the same index 0.
    int Contents(int& index, int, const CString&) override {
        index = 0;
        return Next("contents");
    }
    int Legend(CString& text, CString&, bool) override {
        text = legend;
        return Next("legend");
    }
    int SymbolType(int&, bool) override { return Next("symbol type"); }
    int Arrows(BOOL&, BOOL&) override { return Next("arrows"); }
    int ClpComments(CString&, CString& clp) override {
        clp = u"Danger";
        return Next("clp comments");
    }
    int CutOut(int& mode, bool) override {
        mode = kCutAroundLabel;
        return Next("cut-out");
    }
    // With a norm to choose, the page stores it and is confirmed.
    int Preferences(const std::function<void()>& afterChange) override {
        // The norm's number and name are stored together, and before afterChange runs, so that the
        // callback finds the new norm in the settings. Without a norm the page only answers.
        if (preferencesNorm) {
            DuctlabelSettings& settings = *GetEditorVInterface()->GetDuctlabelSettings();
            settings.SetEuroColorNormInt(*preferencesNorm);
            settings.SetEuroColorNormStr(GetColorNormName(*preferencesNorm, CString()));
            if (afterChange) afterChange();
        }
        return Next("preferences");
    }
    std::optional<int> preferencesNorm;
    // Hands back no pictures by default. The standard flow goes on from that with Next, while the
    // symbol flow shows this page again until there is one.
    int Graphics(std::vector<CString>& files, const CString&, bool) override {
        files = pictures;
        return Next("graphics");
    }
};

// Fixture that drives a real WizardEngine against an open editor window, with scripted pages in
// place of dialogs and a plain queue in place of window messages. Tests script the pages, call Run
// with a first step and compare the list of steps that ran.
class Wizard : public oveditor_test::EditorTest {
protected:
    Wizard() : EditorTest({{"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel"}}) {
        // The module is registered before the window opens, and the model is fetched only after
        // that, since the session and the resource interface are both built on it.
        app::Modules().AddProgram("EuroDuctlabel");
        OpenMainWindow();
        model = GetEditorVInterface();
        res = std::make_unique<VResInterface>(model);
        session = std::make_unique<MarkerSession>(*model, res.get(), Variant::kEuro);
        session->savedNormValue = 2;
        session->savedNormName = GetColorNormName(2, CString());
        // Posting only queues the step. Run delivers it after the current step has returned, so
        // the engine is not entered again from inside a step.
        session->postStep = [this](int step) { queue.push_back(step); };
        // Message boxes are answered with OK at once, so no run waits for a person.
        session->showMessage = [](const CString&, const CString&, int) { return IDOK; };
        // The hook is set before the engine is built from hooks. A test that changes a hook
        // afterwards builds a new engine, as ANewMarkerAsksFirst does.
        hooks.supplyChange = [this] { ++supplyChanges; };
        wizard = std::make_unique<WizardEngine>(*session, pages, hooks);
    }
    // Runs the steps as the main window's queue would deliver them.
    std::vector<int> Run(int first) {
        // Returns the steps in the order they ran, the first one included, and stops when a step
        // posts nothing more. The queue should be empty on entry, because a step left in it would
        // run before the given one.
        std::vector<int> ran;
        queue.push_back(first);
        while (!queue.empty()) {
            const int step = queue.front();
            // Taken off before the step runs, since the step itself may append the next one.
            queue.pop_front();
            ran.push_back(step);
            wizard->OnWizardStep(step);
        }
        return ran;
    }

    // Members are destroyed in reverse order, so the engine goes before the hooks, pages and
    // session it was given, and the session before the resource interface it points to. The model
    // is only borrowed.
    VInterface* model = nullptr;
    std::unique_ptr<VResInterface> res;
    std::unique_ptr<MarkerSession> session;
    ScriptedPages pages;
    WizardHooks hooks;
    std::unique_ptr<WizardEngine> wizard;
    std::deque<int> queue;
    int supplyChanges = 0;
};

TEST_F(Wizard, AStandardMarkerFromStyleToFinish) {
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
    // Steps 1, 2, 4, 5, 6 and 8 each show a page and use up the six answers. Steps 12
    // (kStepCreate) and 17 show none.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 12, 17}));
    ASSERT_EQ(session->markers.size(), 1u);
    const InfoHolderStandard& stored = *session->markers[0].m_pStandard;
    EXPECT_EQ(stored.legend, CString(u"Water"));
    EXPECT_EQ(stored.tapeWidth, 2.0);
    EXPECT_EQ(stored.sizeIndex, 2);
    EXPECT_EQ(session->standardSizeIndex, 2);
    // DIN 2403 "Water": White on Green.
    EXPECT_EQ(model->GetDuctlabelInfo().background, PaletteColor(60, 132, 52));
    EXPECT_EQ(model->GetDuctlabelInfo().textColour, PaletteColor(255, 255, 255));
    EXPECT_EQ(model->GetDuctlabelType(), kTypeStandard);

    // Next on the arrows page goes on to the cut-out page.
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageArrowsNext, kPageNext};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 20, 12, 17}));
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->markers[1].m_pStandard->cutOutMode, kCutAroundLabel);
}

TEST_F(Wizard, RollformInClpModeTakesTheClpCommentsAndKeepsTheDiametersDigits) {
    session->clpMode = true;
    pages.answers = {kStyleRollform, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
    // CLP mode puts step 19 between the legend (5) and the graphics (6). This flow has no arrows
    // page, so step 6 leads straight to 12.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 5, 19, 6, 12, 17}));
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_pRoll->pipeDiameterText, CString(u"50"));
    EXPECT_EQ(session->markers[0].m_pRoll->clpComment, CString(u"Danger"));
    EXPECT_EQ(model->GetDuctlabelType(), kTypeRollform);
}

TEST_F(Wizard, SymbolOrArrowTapes) {
    // The symbol type page's answer is the choice itself: kSymbolArrowType goes from step 7
    // straight to 12 and is stored as kind 0, while kSymbolType goes through the graphics page and
    // is stored as kind 1.
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageNext, kSymbolArrowType};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 7, 12, 17}));
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_pSymbolArrow->symbolKind, 0);

    // A symbol needs a picture: none brings the choice back.
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageNext, kSymbolType, kPageNext};
    // Answers the second showing of the graphics page. The arrow marker from the first run exists
    // by now, so this Cancel leads to 12 and 17 and not to 14.
    pages.answers.push_back(kPageCancel);
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 7, 6, 6, 12, 17}));
    pages.pictures = {u"\\Graphics\\WHMIS\\w1.wmf"};
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageNext, kSymbolType, kPageNext};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 7, 6, 12, 17}));
    EXPECT_EQ(session->markers.back().m_pSymbolArrow->symbolKind, 1);
    EXPECT_EQ(session->markers.back().m_pSymbolArrow->graphics.size(), 1u);
}

TEST_F(Wizard, BackWalksTheChainBackwards) {
    // Back from a tape's contents goes to the tape's dimensions, not the
    // standard ones; Back there to the style page.
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageBack, kPageBack, kPageCancel};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 3, 1, 14}));
    EXPECT_EQ(pages.shown, (std::vector<std::string>{"style", "tape dimensions", "contents", "tape dimensions",
                                                     "style"}));
}

TEST_F(Wizard, CancelLeavesTheWizardOrShowsTheShownMarkerAgain) {
    session->standard.legend = u"left over";
    pages.answers = {kPageCancel};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 14}));
    // Cancel on the first page with no marker ends in step 14, which clears the unfinished entries
    // and reports one supply change.
    EXPECT_TRUE(session->standard.legend.IsEmpty());
    EXPECT_EQ(supplyChanges, 1);

    // No marker: Cancel on the arrows page ends the wizard.
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageCancel};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 14}));

    // With a marker it is built again from its stored copy.
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
    Run(1);
    pages.legend = u"Oil";
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageCancel};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 12, 17}));
    // The cancelled run had taken "Oil" from the legend page. The working entries must hold the
    // stored "Water" again, and no second marker may appear.
    EXPECT_EQ(session->standard.legend, CString(u"Water"));
    EXPECT_EQ(session->markers.size(), 1u);
}

TEST_F(Wizard, ConfirmedPreferencesMakeTheShownMarkerAgainInTheNewNormsColours) {
    // Without a marker there is nothing to make again.
    pages.preferencesNorm = kNormDin2403;
    wizard->ShowPreferences();
    EXPECT_TRUE(queue.empty());

    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
    Run(1);
    ASSERT_EQ(session->markers.size(), 1u);
    const COLORREF before = model->GetDuctlabelInfo().background;
    // A norm that gives the marker's contents another background.
    int newNorm = 0;
    CString name;
    COLORREF expected = before, text = 0;
    // Stops at the first norm whose background differs from the current one. newNorm and expected
    // change together, so they belong to the same norm after the loop.
    for (int norm : kNormTable) {
        ResolveColorPair(norm, 0, name, expected, name, text);
        newNorm = norm;
        if (expected != before) break;
    }
    // Without a differing colour the last check would pass even if the marker had not been made
    // again.
    ASSERT_NE(expected, before);

    pages.preferencesNorm = newNorm;
    wizard->ShowPreferences();
    ASSERT_EQ(queue, (std::deque<int>{kStepCreate}));
    // Run queues its first step itself, so the posted one is removed here. Otherwise step 12 would
    // run twice.
    queue.pop_front();
    EXPECT_EQ(Run(kStepCreate), (std::vector<int>{12, 17}));
    EXPECT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(model->GetDuctlabelInfo().background, expected);
}

TEST_F(Wizard, TheFirstEndAfterAStartWithASavedFileChangesNothing) {
    session->openedFromCommandLine = true;
    // The flag works once: this end only clears it, and the next one calls supplyChange again.
    Run(14);
    EXPECT_EQ(supplyChanges, 0);
    EXPECT_FALSE(session->openedFromCommandLine);
    Run(14);
    EXPECT_EQ(supplyChanges, 1);
}

TEST_F(Wizard, ANewMarkerAsksFirst) {
    bool allow = false;
    // Captures allow by reference, so setting it to true later changes the answer without another
    // new engine.
    hooks.askToSave = [&] { return allow; };
    wizard = std::make_unique<WizardEngine>(*session, pages, hooks);
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
    // Starting at step 1 does not ask: the marker is made although allow is still false. The
    // question belongs to step 18.
    Run(1);
    ASSERT_EQ(session->markers.size(), 1u);
    // A refusal leads to step 0 and keeps the marker. Once allowed, step 18 empties the list
    // before step 1, which is why Cancel there ends in 14 and not in a rebuild through 12.
    EXPECT_EQ(Run(18), (std::vector<int>{18, 0}));
    EXPECT_EQ(session->markers.size(), 1u);
    allow = true;
    pages.answers = {kPageCancel};
    EXPECT_EQ(Run(18), (std::vector<int>{18, 1, 14}));
    EXPECT_TRUE(session->markers.empty());
}

}  // namespace wizard_test
