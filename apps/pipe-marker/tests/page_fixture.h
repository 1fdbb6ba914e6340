#pragma once
// What the wizard pages' tests share: an editor main window with the
// program's resources (the European program's or the duct-label one's),
// its label model, and a page run modally while the headless screen plays
// the taps.
//
//   class MyPages : public pipemarker_test::PageTest {};
//   CDialogContents page(&*main, 0, 2, u"DIN", Variant::kEuro);
//   EXPECT_EQ(Run(page, {steps::TapOn(IDOK)}), IDOK);
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/messages.h"
#include "app/module_chain.h"
#include "display/script.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_list_box.h"
#include "pipe_marker/marker_file.h"
#include "duct_test_pages.h"
#include "renderbase/vinterface.h"
#include "testsupport/program_modules.h"
#include "ui_test_support/editor_fixture.h"

namespace pipemarker_test {

namespace steps = display::steps;
using pipemarker::Variant;

// The list box's first row button.
constexpr int kFirstRow = OVListBox::kFirstButtonId;

class PageTest : public oveditor_test::EditorTest {
protected:
    explicit PageTest(Variant variant = Variant::kEuro) : EditorTest({ProgramModule(variant)}) {
        // The two programs' strings and templates share ids: only this
        // test's program is searched while it runs.
        if (variant == Variant::kDuct)
            ductSearch_.emplace();
        else
            programs_.Add("EuroDuctlabel");
        OpenMainWindow();
        model = GetEditorVInterface();
        res = std::make_unique<VResInterface>(model);
    }
    static ModuleResources ProgramModule(Variant variant) {
        if (variant == Variant::kEuro) return {"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel"};
        return {"Ductlabel", "apps/pipe-marker/resources/Ductlabel"};
    }
    // Runs the page with the taps; its result.
    template <class Page>
    INT_PTR Run(Page& page, std::vector<display::ScriptStep> taps) {
        taps.insert(taps.begin(), steps::WaitMs(10));
        screen.Attach(std::move(taps), {}, false);
        const INT_PTR result = page.DoModal();
        for (const std::string& failure : screen.Failures()) ADD_FAILURE() << failure;
        return result;
    }
    void Metric(bool on) { model->GetDocumentSettings()->SetUofM(on ? 1 : 0); }
    void PrinterWidthClass(int widthClass) {
        link->SetValues([widthClass](hostlayer::PrinterState& state) { state.widthCode = widthClass; });
    }
    // The End key: the caret after the text a tap selected.
    static display::ScriptStep End() {
        return display::steps::KeyPress(VK_END);
    }
    // A message's text is checked and the message closed.
    static std::vector<display::ScriptStep> Message(std::u16string text) {
        return {steps::TextIs(OVErrorMsgDlg::kTextId, std::move(text)), steps::TapOn(IDOK)};
    }

    VInterface* model = nullptr;
    std::unique_ptr<VResInterface> res;

private:
    std::optional<duct_test::DuctModuleSearch> ductSearch_;
    testsupport::ProgramModules programs_;
};

}  // namespace pipemarker_test
