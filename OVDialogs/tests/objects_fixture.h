#pragma once
// What the object dialogs' tests share: the editor library's test program
// (an editor main window with its label view over a scripted printer) with
// the dialogs' own resources, and helpers to open a popup modeless and
// work its controls by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "display/script.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"
#include "testsupport/program_modules.h"
#include "ui_test_support/editor_fixture.h"

namespace objects_test {

class ObjectsTest : public oveditor_test::EditorTest {
protected:
    ObjectsTest() {
        oveditor_test::CopyResources("OVDialogs", "OVDialogs/resources/OVDialogs");
        programs.Add("OVDialogs");
        OpenMainWindow();
    }

    // Runs the steps in the next modal loop, from once its window shows.
    void Script(std::vector<display::ScriptStep> steps) {
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(steps));
    }
    // Opens a popup modeless, as DoModal would show it.
    template <class Popup>
    void Open(Popup& popup) {
        ASSERT_TRUE(popup.Create(Popup::kTemplateId, popup.m_pParentWnd));
        screen.RunUntilIdle();
    }

    static CString TextOf(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    // Replaces an edit's text, as a paste would.
    void SetText(CWnd& dialog, int id, const char16_t* text) {
        dialog.GetDlgItem(id)->SetWindowText(text);
        screen.RunUntilIdle();
    }
    void Tap(CWnd& dialog, int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        screen.Tap(r.CenterPoint().x, r.CenterPoint().y);
    }

    VInterface& Model() { return *GetEditorVInterface(); }
    CWnd* Main() { return &*main; }
    // A label of its own size: `length` along the supply, `width` across.
    // A label of its own size on the installed supply's page.
    void Label(float length, float width, bool fixed) {
        float page = 0, pageLength = 0;
        Model().GetPrinterPageSize(&page, &pageLength);
        Model().SetPageSizeUnlimited(fixed ? 0 : 1);
        Model().SetLabelData(length, width, std::max(page, width), 0, fixed ? 1 : 0);
        Model().SetLabelStandardSize(nullptr, false);
    }

    // The control of a window by id, and the picture it shows (0 for none).
    static CEControl* Control(CWnd& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item ? dynamic_cast<CEControl*>(CWnd::FromHandlePermanent(item->GetSafeHwnd())) : nullptr;
    }
    static UINT PictureOf(CWnd& dialog, int id) {
        CEControl* control = Control(dialog, id);
        const auto* image = control ? std::get_if<UINT>(&control->BackgroundImage()) : nullptr;
        return image ? *image : 0;
    }

    // Makes a panel of the main window's control container and shows it;
    // DeleteShownPanel lets the container delete it.
    template <class Panel>
    Panel* ShowPanel() {
        auto* panel = new Panel(Panel::kTemplateId, main->Controls(), 0);
        panel->Create(Panel::kTemplateId, main->Controls());
        main->Controls()->AddPanel(panel, Panel::kTemplateId);
        main->Controls()->SetActivePanel(Panel::kTemplateId, 0);
        screen.RunUntilIdle();
        shownPanel = panel;
        return panel;
    }
    void Refresh() {
        shownPanel->UpdateControls(false);
        screen.RunUntilIdle();
    }
    // A printer with a cutter, which can cut objects out or not.
    void Cutter(bool canCut) {
        link->SetValues([&](hostlayer::PrinterState& s) {
            s.cutter = 1;
            s.plotknife = canCut ? 1 : 0;
        });
        Model().UpdatePrinterStatus(1);
    }
    void DeleteShownPanel() {
        if (shownPanel) main->Controls()->DeletePanel(shownPanel);
        shownPanel = nullptr;
    }
    CEPanel* shownPanel = nullptr;
    testsupport::ProgramModules programs;
};

}  // namespace objects_test
