// The duct-label wizard's steps with pages that answer from a script: the
// flows of the three styles on the label model, the picture limits, Back
// and Cancel, editing the shown label, the preferences and the status.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/duct_norms.h"
#include "duct_test_pages.h"
#include "pipe_marker/duct_wizard.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace duct_wizard_test {

using namespace pipemarker;
using duct_test::ScriptedDuctPages;

// Runs the wizard step by step with pages that answer from a queue, and compares the step numbers
// it went through with the expected route. Start must come first: it builds the session and the
// wizard and joins them to the fixture's queue. Each step the wizard posts lands in that queue,
// and Drain hands it back to the wizard until nothing is left. A page asked after its answers have
// run out cancels, so a test can end a route by giving too few. The results are then read from the
// session's markers, the label model and the recorded messages.
class DuctWizardTest : public oveditor_test::EditorTest {
protected:
    DuctWizardTest() : EditorTest({{"Ductlabel", "apps/pipe-marker/resources/Ductlabel"}}) {}
    // Starts on a printer of that type with the saved norm index.
    void Start(int normIndex, int printerType = 65) {
        // The printer type is set before the window and the model are opened, so that they find it
        // from the start.
        link->SetValues([printerType](hostlayer::PrinterState& state) { state.printerType = printerType; });
        OpenMainWindow();
        model = GetEditorVInterface();
        pages.model = model;
        res = std::make_unique<VResInterface>(model);
        session = std::make_unique<MarkerSession>(*model, res.get(), Variant::kDuct);
        // This is an index into the norms, not the number the label model receives: index 2 gives
        // 12 and index 3 gives 21.
        session->savedNormValue = normIndex;
        session->savedNormName = u"saved norm";
        // Posting only queues the step, so the current step returns before the next one begins, as
        // it would with window messages.
        session->postStep = [this](int step) { queue.push_back(step); };
        // Keeps title and text joined by a bar and answers OK at once, so no box waits for a tap.
        // A message without a title therefore starts with the bar.
        session->showMessage = [this](const CString& title, const CString& text, int) {
            messages.push_back(app::ToUtf8((title + u"|" + text).Str()));
            return IDOK;
        };
        hooks.updateControls = [this] { ++refreshes; };
        wizard = std::make_unique<DuctWizard>(*session, pages, hooks);
    }
    // Runs the steps as the main window's queue would deliver them.
    std::vector<int> Run(int first) {
        queue.push_back(first);
        return Drain();
    }
    // Runs whatever is queued and returns the steps in order. It is called directly after
    // EditMarkerData, which posts its own first step; Run would add one more.
    std::vector<int> Drain() {
        std::vector<int> ran;
        while (!queue.empty()) {
            const int step = queue.front();
            // The step is taken out before it runs, because running it may post the next one to
            // the same queue.
            queue.pop_front();
            ran.push_back(step);
            wizard->OnWizardStep(step);
        }
        return ran;
    }
    // Adds one standard label. The six answers serve the style, dimensions, contents, legend,
    // pictures and arrows pages; the closing steps 12 and 17 ask nothing.
    void AddStandard() {
        pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
        Run(1);
    }

    // Members are destroyed from the last to the first, so the wizard goes before the hooks, pages
    // and session it was built on, and the module search ends after them. Keep this order when
    // adding members.
    duct_test::DuctModuleSearch search;
    VInterface* model = nullptr;
    std::unique_ptr<VResInterface> res;
    std::unique_ptr<MarkerSession> session;
    ScriptedDuctPages pages;
    WizardHooks hooks;
    std::unique_ptr<DuctWizard> wizard;
    std::deque<int> queue;
    std::vector<std::string> messages;
    int refreshes = 0;
};

TEST_F(DuctWizardTest, AStandardMarkerInTheAustralianNorm) {
    Start(2);
    pages.contents = 1;  // "Gas"
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 12, 17}));
    // The controls are refreshed once for each step, and the route above has eight.
    EXPECT_EQ(refreshes, 8);
    ASSERT_EQ(session->markers.size(), 1u);
    const CClassList& entry = session->markers[0];
    EXPECT_EQ(entry.m_nNorm, 2);
    const InfoHolderStandard& stored = *entry.m_pStandard;
    EXPECT_EQ(stored.legendLine1, CString(u"Water"));
    EXPECT_EQ(stored.legendLine2, CString(u"Line 2"));
    EXPECT_EQ(stored.supplementalData, CString(u"Supply"));
    EXPECT_EQ(stored.tapeWidth, 2.25);
    EXPECT_EQ(session->standardSizeIndex, 1);
    // The label model gets norm number 12 and Tan with Black text.
    const renderbase::MarkerInfo& info = model->GetDuctlabelInfo();
    EXPECT_EQ(info.normValue, 12);
    EXPECT_EQ(info.backgroundName, CString(u"Tan"));
    EXPECT_EQ(info.background, PaletteColor(240, 210, 140));
    EXPECT_EQ(info.textColourName, CString(u"Black"));
    EXPECT_EQ(info.textColour, PaletteColor(0, 0, 0));
    EXPECT_EQ(model->GetDuctlabelType(), kTypeStandard);
    // The arrows page got the norm index, which hides its directions under 2.
    EXPECT_EQ(pages.arrowsNorm, duct::kNormIndexAustralia);
    // No picture has been chosen yet, so the pictures page starts in the WHMIS category.
    EXPECT_EQ(pages.category, CString(u"WHMIS"));
    EXPECT_EQ(LabelStatusText(*session), CString(u"Label 1 of 1"));

    // Next (1090) on the arrows page leads on to the cut-out page.
    pages.direction = 1;
    // The arrows page has two ways forward. The plain next used above goes straight to 12, while
    // this one puts the cut-out page, step 19, in between and so needs a seventh answer.
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kDuctArrowsNext, kPageNext};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 19, 12, 17}));
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->markers[1].m_pStandard->cutOutMode, kCutAroundLabel);
    EXPECT_EQ(session->markers[1].m_pStandard->arrowDirection, 1);
}

TEST_F(DuctWizardTest, ThePrinterWithItsOwnPaletteGetsItsYellow) {
    Start(0, kPrinterTypeWithOwnPalette);
    pages.contents = 0;
    AddStandard();
    EXPECT_EQ(model->GetDuctlabelInfo().normValue, 0);
    // The colour value is this printer's own, while the name stays plain Yellow.
    EXPECT_EQ(model->GetDuctlabelInfo().background, PaletteColor(255, 208, 45));
    EXPECT_EQ(model->GetDuctlabelInfo().backgroundName, CString(u"Yellow"));
}

TEST_F(DuctWizardTest, RollformKeepsTheDiametersNumberAndTakesNoSupplementalData) {
    Start(3);
    pages.answers = {kStyleRollform, kPageNext, kPageNext, kPageNext, kPageNext};
    // Rollform takes its dimensions in step 3 instead of 2 and has no arrows page, so the pictures
    // lead straight to 12.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 5, 6, 12, 17}));
    EXPECT_EQ(pages.shown[3], "rollform legend");
    ASSERT_EQ(session->markers.size(), 1u);
    const InfoHolderRoll& stored = *session->markers[0].m_pRoll;
    // The page gave "2.5 in"; the record keeps the number without the unit.
    EXPECT_EQ(stored.pipeDiameterText, CString(u"2.5"));
    EXPECT_EQ(stored.legendLine1, CString(u"Water"));
    EXPECT_EQ(model->GetDuctlabelType(), kTypeRollform);
    EXPECT_EQ(model->GetDuctlabelInfo().normValue, 21);
    EXPECT_EQ(model->GetDuctlabelInfo().backgroundName, CString(u"Red"));
}

TEST_F(DuctWizardTest, FivePicturesAreTooManyFourAreAccepted) {
    Start(0);
    for (int i = 0; i < 5; ++i) pages.pictures.push_back(CString(u"\\Graphics\\WHMIS\\p") + char16_t(u'1' + i));
    pages.answers = {kStyleRollform, kPageNext, kPageNext, kPageNext, kPageNext};
    // The fifth answer accepts five pictures, which brings the message and step 6 again. The
    // answers are then used up, so the second visit cancels, and with no marker to return to the
    // route ends in 0.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 5, 6, 6, 0}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Too Many Graphics|Too many graphics are selected. Deselect one or more.\n"
                           "Number selected:\t5\nMaximum allowed:\t4");
    EXPECT_TRUE(session->markers.empty());
    // The choice starts again from the pictures chosen, in their category.
    pages.pictures.pop_back();
    // One answer is enough, because the session still holds the style, size and legend from the
    // cancelled run and only the pictures step is repeated.
    pages.answers = {kPageNext};
    EXPECT_EQ(Run(6), (std::vector<int>{6, 12, 17}));
    EXPECT_EQ(pages.category, CString(u"WHMIS"));
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_pRoll->graphicsCount, 4);
}

TEST_F(DuctWizardTest, ASymbolTapeTakesOneSymbolFromWhmis) {
    Start(0);
    pages.symbol = u"\\Graphics\\WHMIS\\Flame.wmf";
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageNext, kSymbolType, kPageNext};
    // For a symbol tape the type page, step 7, takes the place of the legend and comes before the
    // choice of the symbol in step 6.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 7, 6, 12, 17}));
    EXPECT_EQ(pages.symbolStart, CString(u"\\WHMIS\\"));
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_pSymbolArrow->symbolFile, CString(u"\\Graphics\\WHMIS\\Flame.wmf"));
    EXPECT_EQ(session->markers[0].m_pSymbolArrow->symbolKind, 1);
    EXPECT_EQ(model->GetDuctlabelType(), kTypeSymbolArrow);

    // Without a file the choice comes back with the message.
    pages.symbol = u"\\WHMIS\\";
    // The path ends in a backslash and names no file, so step 6 gives the message and runs again.
    // Back then leads to the type page, where the arrow type finishes the label without asking for
    // a symbol, which leaves one message in all.
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageNext, kSymbolType, kPageNext, kPageBack, kSymbolArrowType};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 7, 6, 6, 7, 12, 17}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No Graphic|You must select a graphic.\nNumber selected:\t0\nNumber required:\t1");
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->markers[1].m_pSymbolArrow->symbolKind, 0);

    // While a symbol tape with a symbol is shown, the choice starts from it.
    session->currentEntryNumber = 1;
    pages.answers = {kPageCancel};
    // Starting at step 6 passes over the style page, so the style is set by hand; it decides that
    // step 6 asks for a symbol and not for pictures.
    session->style = kStyleSymbolArrow;
    EXPECT_EQ(Run(6), (std::vector<int>{6, 12, 17}));
    EXPECT_EQ(pages.symbolStart, CString(u"\\Graphics\\WHMIS\\Flame.wmf"));
}

TEST_F(DuctWizardTest, BackAndCancel) {
    Start(0);
    // Back on the first dimensions page returns to the style page, whose
    // Back behaves like Cancel.
    pages.answers = {kStyleStandard, kPageBack, kPageBack};
    // There is no label yet, so cancelling ends in step 0. Once a marker exists the same answer
    // leads to 12 and 17, as below.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 1, 0}));
    pages.answers = {kStyleSymbolArrow, kPageNext, kPageBack, kPageCancel};
    EXPECT_EQ(Run(1), (std::vector<int>{1, 3, 4, 3, 0}));

    // Cancel with a marker builds the shown label again from its record.
    AddStandard();
    pages.line1 = u"Oil";
    pages.answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageCancel};
    // The legend page has already handed over "Oil" when the pictures page cancels. Steps 12 and
    // 17 then restore the record, so "Water" is back and no second label is added.
    EXPECT_EQ(Run(1), (std::vector<int>{1, 2, 4, 5, 6, 12, 17}));
    EXPECT_EQ(session->standard.legendLine1, CString(u"Water"));
    EXPECT_EQ(session->markers.size(), 1u);
}

TEST_F(DuctWizardTest, EditingReplacesTheShownLabel) {
    Start(0);
    wizard->EditMarkerData();
    EXPECT_EQ(Drain(), (std::vector<int>{0}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "|A DuctLabel has not been created.\nThis function is currently disabled.");
    session->NewMarker();  // "Create New File"

    AddStandard();
    AddStandard();
    AddStandard();
    EXPECT_EQ(LabelStatusText(*session), CString(u"Label 3 of 3"));
    // The middle label is chosen so that a replacement in the wrong place, or an added entry,
    // would show.
    session->currentEntryNumber = 2;
    // A wizard left early on another style does not change what is edited.
    pages.answers = {kStyleRollform, kPageCancel};
    Run(1);
    wizard->EditMarkerData();
    pages.line1 = u"Steam";
    // Editing starts at the legend, so three answers cover the legend, pictures and arrows; style,
    // size and contents are not asked again.
    pages.answers = {kPageNext, kPageNext, kPageNext};
    EXPECT_EQ(Drain(), (std::vector<int>{5, 6, 8, 12, 17}));
    EXPECT_EQ(pages.shown.back(), "arrows");
    ASSERT_EQ(session->markers.size(), 3u);
    EXPECT_EQ(session->markers[1].m_pStandard->legendLine1, CString(u"Steam"));
    EXPECT_EQ(session->markers[0].m_pStandard->legendLine1, CString(u"Water"));
    EXPECT_EQ(LabelStatusText(*session), CString(u"Label 2 of 3"));
}

TEST_F(DuctWizardTest, PreferencesReadTheNormAgainAndStartTheStylePage) {
    Start(0);
    pages.preferencesNorm = 2;
    pages.answers = {kPageNext, kPageCancel};
    // Step 10 shows the preferences and goes on to the style page, where the second answer
    // cancels.
    EXPECT_EQ(Run(10), (std::vector<int>{10, 1, 0}));
    EXPECT_EQ(session->savedNormValue, 2);
    // Both the saved norm and the one in use must change, or the next label would still be built
    // in the old norm.
    EXPECT_EQ(session->normValue, 2);
    EXPECT_EQ(session->normName, CString(u"chosen norm"));
}

TEST_F(DuctWizardTest, ANewMarkerAsksFirstAndTheLastStepsOnlyRefresh) {
    Start(0);
    bool allow = false;
    hooks.askToSave = [&] { return allow; };
    // The wizard is built again so that it starts with the askToSave hook in place. The hook reads
    // allow by reference, so the test can change the answer later.
    wizard = std::make_unique<DuctWizard>(*session, pages, hooks);
    AddStandard();
    // A refusal ends in step 0 before the marker is touched, so its label is still there.
    EXPECT_EQ(Run(18), (std::vector<int>{18, 0}));
    EXPECT_EQ(session->markers.size(), 1u);
    allow = true;
    pages.answers = {kPageCancel};
    // With consent the marker is emptied before the style page appears. Cancelling there finds no
    // label to rebuild and ends in 0 instead of 12 and 17.
    EXPECT_EQ(Run(18), (std::vector<int>{18, 1, 0}));
    EXPECT_TRUE(session->markers.empty());
    EXPECT_EQ(LabelStatusText(*session), CString(u"Label 0 of 0"));
    refreshes = 0;
    // These steps show no page and post no successor, so each route is the step alone, with one
    // refresh apiece.
    for (int step : {9, 11, 13, 14, 25}) EXPECT_EQ(Run(step), (std::vector<int>{step}));
    EXPECT_EQ(refreshes, 5);
}

}  // namespace duct_wizard_test
