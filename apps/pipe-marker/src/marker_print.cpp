#include "pipe_marker/marker_print.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/popup_print.h"
#include "oveditor/print_run.h"
#include "pipe_marker/marker_session.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

bool PrintMarkerLabelFiles(MarkerSession& session, const CString& folder, OVMainWnd* main) {
    VInterface& model = session.model;
    // Building the labels again for the job zooms the view to each; the
    // marker behind the popup stays as the user was looking at it.
    const double zoom = model.GetViewZoomFactor();
    const CPoint scroll = model.GetScrollPosition();
    const std::optional<std::vector<CString>> files = session.WriteLabelFiles(folder);
    // The zoom first: the scroll position is only reachable at its own zoom.
    model.SetViewZoomFactor(zoom, 0);
    model.SetScrollPosition(scroll.x, scroll.y, 1);
    if (main && main->GetSafeHwnd()) main->UpdateControls(false);
    if (!files) return false;
    PopupPrint popup(main);
    popup.CopiesControlsOnly(true);
    if (popup.DoModal() != IDOK) return true;

    // The popup lists the current label; the job prints the marker's
    // files instead, each as many times as the popup asked.
    OVSettings* settings = OrviaSettings();
    const int copies = std::max(settings->m_nLastLabel - settings->m_nFirstLabel + 1, 1);
    model.InitPrintData();
    for (const CString& file : *files) model.AddPrintData(file, copies, 1, 1, settings->m_nPrintMode);

    const int rows = model.GetLabelNumberOfRows(0, nullptr);
    const int columns = model.GetLabelNumberOfColumns(0, nullptr);
    PrintRun(model, main, PrintRun::kSettingsOffsets).Print(rows, columns);
    return true;
}

}  // namespace pipemarker
