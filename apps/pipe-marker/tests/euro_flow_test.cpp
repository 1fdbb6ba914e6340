// The European program's own pages, tapped by control id from Create New
// File to the shown marker, checked on what the label model was given: a
// Standard marker of DIN 2403 "Water" comes out White on Green; so do a
// Rollform marker, an arrow tape and a symbol tape, Back from a tape's
// contents reaches its dimensions again, "Edit data" after a legend too
// long for its tape opens the legend again, and in CLP mode the signal word
// chosen on the CLP comments page is the legend's second line.
#include "euro_fixture.h"

#include "ovappres/dialog_picture_select.h"
#include "ovcontrols/ov_settings.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/dialog_clp_comments.h"
#include "pipe_marker/dialog_contents.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"
#include "page_taps.h"
#include "testsupport/files.h"

namespace euro_flow_test {

using namespace euro_test;
using namespace pipemarker;
using namespace display::steps;
using namespace pipe_marker_test;

// The arrows page without arrows, through the cut-out page when the printer cuts.
Steps NoArrows(bool cuts) { return cuts ? Steps{TapOn(3), TapOn(IDOK)} : Steps{TapOn(IDOK)}; }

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

TEST_F(EuroProgram, EachStyleAndCLPModeThroughThePagesTappedById) {
    const CString program = OrviaSettings()->ProgramFolder;
    const CString sign = program + u"Graphics\\HazMat - RURA\\Flame.bmp";
    testsupport::WriteFile(Host(sign), SmallBmp());
    const double fourInchPipe = TapeRound(4);
    const char16_t* kLongLegend = u"Cooling water return from the north tower to the plant";
    struct Case {
        const char* name;
        std::vector<const char*> args;
        int style;
        Steps taps;  // after the style page; the arrows page is added for Standard
        double markerLength;  // 0: the standard size's
        std::vector<std::u16string> texts;
        CString picture;     // the one picture along the tape; empty: none
        CString clpComment;  // kept in the record that is saved
    } cases[] = {
        {"Rollform", {}, kStyleRollform,
         Then(Then(Diameter(u"4"), {TapOn(IDOK)}), Then(Legend(u"Water"), {TapOn(DialogPictureSelect::kNextId)})),
         fourInchPipe, {u"Water"}, {}},
        {"arrow tape", {}, kStyleSymbolArrow,
         Then(Diameter(u"4"), {TapOn(IDOK), TapOn(CDialogSymbolType::kArrowId), TapOn(IDOK)}), fourInchPipe, {}, {}},
        {"symbol tape", {}, kStyleSymbolArrow,
         Then(Diameter(u"4"), {TapOn(IDOK), TapOn(CDialogSymbolType::kSymbolId),
                               TapOn(DialogPictureSelect::kFirstFrameId), TapOn(DialogPictureSelect::kNextId)}),
         fourInchPipe, {}, sign},
        {"Back from a tape's contents", {}, kStyleSymbolArrow,
         Then(Diameter(u"4"), {TapOn(CDialogContents::kBackId), TextIs(CDialogDimensionsRolltape::kDiameterId, u"4"),
                               TapOn(IDOK), TapOn(IDOK), TapOn(CDialogSymbolType::kArrowId), TapOn(IDOK)}),
         fourInchPipe, {}, {}},
        // The legend does not fit round a 1-inch pipe: "Edit data" opens
        // the legend page again, and the shorter legend replaces the label.
        {"Edit data", {}, kStyleRollform,
         Then(Then(Diameter(u"1"), {TapOn(IDOK)}),
              Then(Legend(kLongLegend),
                   Then({TapOn(DialogPictureSelect::kNextId), TapOn(CDialogEditOrLengthen::kEditDataId)},
                        Then(Erase(CDialogLegend::kFirstEditId, 80),
                             {Type(u"Air"), TapOn(IDOK), TapOn(DialogPictureSelect::kNextId)})))),
         TapeRound(1), {u"Air"}, {}},
        {"CLP comments", {"FileExt", "cpm"}, kStyleStandard,
         Then({TapOn(IDOK), TapOn(IDOK)},
              Then(Legend(u"Water"), {TapOn(CDialogCLPComments::kDangerId),
                                      TextIs(CDialogCLPComments::kSignalWordId, u"Danger"),
                                      TapOn(CDialogCLPComments::kCommentId), Type(u"Keep away"), TapOn(IDOK),
                                      TapOn(DialogPictureSelect::kNextId)})),
         0, {u"Water\nDanger"}, {}, u"Keep away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProgram(c.args, false);
        Steps taps = Then({TapOn(c.style)}, c.taps);
        if (c.style == kStyleStandard) taps = Then(taps, NoArrows(model->AreCutObjectsAllowed() != 0));
        RunWith(taps, [&] {
            screen.Run(TapOn(PanelEditDuctlabelData::kNewFileId));
            screen.RunUntilIdle();
        });
        ExpectMadeLabel(*session, *model,
                        {c.style, c.markerLength, PaletteColor(60, 132, 52), PaletteColor(255, 255, 255), c.texts,
                         c.picture});
        EXPECT_FALSE(Shown(*model).Holds(kLongLegend));
        if (c.style == kStyleStandard && session->markers.size() == 1) {
            EXPECT_EQ(session->markers[0].m_pStandard->clpComment, c.clpComment);
        }
        EXPECT_TRUE(Visible(PanelEditDuctlabelData::kEditId));
        CloseProgram();
    }
}

// The language changed while the program runs: the picture page (the
// resource library's chooser) speaks the new language at once, German and
// then English again.
TEST_F(EuroProgram, ThePicturePageSpeaksTheLanguageChosenAtOnce) {
    testsupport::WriteFile(root / "Windows/languages.ini", "[English]\r\nPrefix=EN_\r\n[German]\r\nPrefix=DE_\r\n");
    OpenProgram({}, false);
    const struct {
        const char16_t* language;
        const char16_t* prefix;
        const char16_t* back;
        const char16_t* cancel;
    } cases[] = {{u"German", u"DE_", u"Zurück", u"Abbruch"}, {u"English", u"EN_", u"Back", u"Cancel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.language));
        // As the language popup switches: the prefix, then the change.
        OrviaSettings()->SetLanguage(c.prefix);
        window->DoLanguageChange(c.language);
        screen.RunUntilIdle();
        std::vector<display::ScriptStep> taps{TapOn(kStyleStandard), TapOn(IDOK), TapOn(IDOK)};
        taps = Then(Then(taps, Legend(u"Water")), {TextIs(DialogPictureSelect::kBackId, c.back),
                                                    TextIs(IDCANCEL, c.cancel), TapOn(IDCANCEL)});
        RunWith(taps, [&] {
            screen.Run(TapOn(PanelEditDuctlabelData::kNewFileId));
            screen.RunUntilIdle();
        });
        EXPECT_TRUE(session->markers.empty());
    }
}

}  // namespace euro_flow_test
