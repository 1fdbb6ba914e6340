// The European program's own pages, tapped by control id from Create New
// File to the shown marker: a Standard marker of DIN 2403 "Water" comes out
// White on Green.
#include "euro_fixture.h"

#include "ovappres/dialog_picture_select.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"

namespace {

using namespace euro_test;
using namespace pipemarker;
using namespace display::steps;

TEST_F(EuroProgram, AStandardMarkerThroughThePagesTappedById) {
    OpenProgram({}, false);
    const bool cuts = model->AreCutObjectsAllowed() != 0;
    std::vector<display::ScriptStep> taps{
        TapOn(kStyleStandard),                                     // style
        TapOn(IDOK),                                               // standard dimensions
        TapOn(IDOK),                                               // contents: Water
        TapOn(CDialogLegend::kFirstEditId), Type(u"Water"), TapOn(IDOK),
        TapOn(DialogPictureSelect::kNextId),                       // no pictures
    };
    if (cuts) {
        taps.push_back(TapOn(3));     // arrows, on to the cut-out page
        taps.push_back(TapOn(IDOK));  // no cut-out
    } else {
        taps.push_back(TapOn(IDOK));  // arrows: Finish
    }
    RunWith(taps, [&] {
        screen.Run(TapOn(PanelEditDuctlabelData::kNewFileId));
        screen.RunUntilIdle();
    });
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_pStandard->legend, CString(u"Water"));
    EXPECT_EQ(model->GetDuctlabelInfo().background, PaletteColor(60, 132, 52));
    EXPECT_EQ(model->GetDuctlabelInfo().textColour, PaletteColor(255, 255, 255));
    EXPECT_TRUE(Visible(PanelEditDuctlabelData::kEditId));
}

}  // namespace
