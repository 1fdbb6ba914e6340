#pragma once
// MarkerPanel: what both pipe-marker programs' panels in the main window's
// controls area do alike. Before a marker exists it offers "Create New
// File" and "Open Saved File"; once one exists, the button that edits the
// marker's data. The help topic follows whether a marker exists.
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/pipe_marker_main_wnd.h"

namespace pipemarker {

class MarkerPanel : public OVNavPanel {
    DECLARE_DYNAMIC(MarkerPanel)
public:
    static constexpr int kTitleId = 1067;
    static constexpr int kEditId = 1043;
    static constexpr int kNewFileId = 1044;
    static constexpr int kOpenId = 1045;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* panel);

protected:
    // `texts`: the program's help topics.
    MarkerPanel(UINT templateId, CEDialog* container, const PipeMarkerWindowTexts& texts);
    void DoDataExchange(CDataExchange* dx) override;
    // The program's own layout of the panel's controls, before their images.
    virtual void LayOut() {}

    OVStaticTitle title_;
    OVThreeStateButton edit_;
    OVThreeStateButton newFile_;
    OVThreeStateButton open_;

private:
    const PipeMarkerWindowTexts& texts_;
};

}  // namespace pipemarker
