// The duct-label program's own pages, tapped by control id from Create New
// File to the shown marker, checked on what the label model was given: each
// style in the program's first norm, whose first contents is Black on
// Yellow; under "AS1345-1995 (Australia/NZ)" (norm number 12) it is White
// on Green and the arrows have no direction; a symbol tape takes its one
// symbol from "WHMIS"; Back from a tape's contents reaches its dimensions
// again; "Edit data" after a legend too long for its tape opens the legend
// again.
#include "duct_fixture.h"

#include "ovappres/dialog_picture_select.h"
#include "ovcontrols/ov_settings.h"
#include "page_taps.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_contents.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "pipe_marker/duct_norms.h"
#include "testsupport/files.h"

namespace duct_flow_test {

using namespace duct_test;
using namespace pipemarker;
using namespace display::steps;
using namespace pipe_marker_test;
using Panel = ductlabel::PanelEditDuctlabelData;

TEST_F(DuctProgram, EachStyleThroughThePagesTappedById) {
    const CString symbol = OrviaSettings()->ProgramFolder + u"Graphics\\WHMIS\\Flame.bmp";
    testsupport::WriteFile(Host(symbol), SmallBmp());
    const double fourInchPipe = TapeRound(4);
    const Steps arrowTape{TapOn(CDialogSymbolType::kArrowId), TapOn(IDOK)};
    const Steps standard = Then({TapOn(IDOK), TapOn(IDOK)}, Then(Legend(u"Water"), {TapOn(DialogPictureSelect::kNextId)}));
    const Steps directions{Is(CDialogArrows::kLeftId, "visible", true), Is(CDialogArrows::kBothId, "visible", true)};
    const Steps noDirections{Is(CDialogArrows::kLeftId, "visible", false), Is(CDialogArrows::kRightId, "visible", false),
                             Is(CDialogArrows::kBothId, "visible", false),
                             Is(CDialogArrows::kDirectionGroupId, "visible", false)};
    constexpr COLORREF kYellow = PaletteColor(255, 205, 0), kBlack = PaletteColor(0, 0, 0),
                       kGreen = PaletteColor(60, 132, 52), kWhite = PaletteColor(255, 255, 255);
    struct Case {
        const char* name;
        int style;
        Steps taps;           // after the style page; the arrows page is added for Standard
        double markerLength;  // 0: the standard size's
        const char16_t* legend;
        CString picture;      // the one picture along the tape; empty: none
        int normIndex = 0;
        int normNumber = 0;
        COLORREF background = kYellow, text = kBlack;
        const char16_t* diameterKept = nullptr;  // the tape's diameter as stored; null: not checked
    } cases[] = {
        {"Standard", kStyleStandard, Then(standard, directions), 0, u"Water", {}},
        {"Standard, Australian norm", kStyleStandard, Then(standard, noDirections), 0, u"Water", {},
         duct::kNormIndexAustralia, 12, kGreen, kWhite},
        {"Rollform", kStyleRollform,
         Then(Then(Diameter(u"4"), {TapOn(IDOK)}), Then(Legend(u"Water"), {TapOn(DialogPictureSelect::kNextId)})),
         fourInchPipe, u"Water", {}},
        // A comma typed in the diameter is its decimal separator, and the
        // diameter is kept with a point.
        {"Rollform, decimal comma", kStyleRollform,
         Then(Then(Diameter(u"2,5"), {TapOn(IDOK)}), Then(Legend(u"Water"), {TapOn(DialogPictureSelect::kNextId)})),
         TapeRound(2.5), u"Water", {}, 0, 0, kYellow, kBlack, u"2.5"},
        // The legend does not fit round a 1-inch pipe: "Edit data" opens
        // the legend page again, and the shorter legend replaces the label.
        {"Edit data", kStyleRollform,
         Then(Then(Diameter(u"1"), {TapOn(IDOK)}),
              Then(Legend(u"Cooling water return from the north tower to the plant"),
                   Then({TapOn(DialogPictureSelect::kNextId), TapOn(CDialogEditOrLengthen::kEditDataId)},
                        Then(Erase(CDialogLegend::kFirstEditId, 80),
                             {Type(u"Air"), TapOn(IDOK), TapOn(DialogPictureSelect::kNextId)})))),
         TapeRound(1), u"Air", {}},
        {"arrow tape", kStyleSymbolArrow, Then(Diameter(u"4"), Then({TapOn(IDOK)}, arrowTape)), fourInchPipe, nullptr,
         {}},
        {"symbol tape", kStyleSymbolArrow,
         Then(Diameter(u"4"), {TapOn(IDOK), TapOn(CDialogSymbolType::kSymbolId),
                               TapOn(DialogPictureSelect::kFirstFrameId)}),
         fourInchPipe, nullptr, symbol},
        {"Back from a tape's contents", kStyleSymbolArrow,
         Then(Diameter(u"4"), Then({TapOn(CDialogContents::kBackId),
                                    Is(CDialogDimensionsRolltape::kDiameterId, "visible", true), TapOn(IDOK),
                                    TapOn(IDOK)},
                                   arrowTape)),
         fourInchPipe, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProgram({}, false);
        session->normValue = session->savedNormValue = c.normIndex;
        Steps taps = Then({TapOn(c.style)}, c.taps);
        if (c.style == kStyleStandard) {
            const bool cuts = model->AreCutObjectsAllowed() != 0;
            taps = Then(taps, cuts ? Steps{TapOn(CDialogArrows::kDuctNextId), TapOn(IDOK)} : Steps{TapOn(IDOK)});
        }
        RunWith(taps, [&] {
            screen.Run(TapOn(Panel::kNewFileId));
            screen.RunUntilIdle();
        });
        std::vector<std::u16string> texts;
        if (c.legend) texts.push_back(c.legend);
        ExpectMadeLabel(*session, *model, {c.style, c.markerLength, c.background, c.text, texts, c.picture});
        EXPECT_EQ(model->GetDuctlabelInfo().normValue, c.normNumber);
        if (c.diameterKept) {
            ASSERT_TRUE(session->markers[0].m_pRoll);
            EXPECT_EQ(session->markers[0].m_pRoll->pipeDiameterText, CString(c.diameterKept));
        }
        EXPECT_EQ(Status(), CString(u"Label 1 of 1"));
        EXPECT_TRUE(Visible(Panel::kEditId));
        CloseProgram();
    }
}

// "Data Too Long" shows the marker's length and the length its data needs,
// which is the length "Lengthen pipe marker" then gives the marker.
TEST_F(DuctProgram, DataTooLongShowsTheMarkersLengthAndWhatItsDataNeeds) {
    const auto flow = [](const Steps& question) {
        const Steps rollform = Then(Then({TapOn(kStyleRollform)}, Diameter(u"1")), {TapOn(IDOK)});
        return Then(Then(rollform, Legend(u"Cooling water return from the north tower to the plant")),
                    Then({TapOn(DialogPictureSelect::kNextId)}, question));
    };
    const auto run = [&](const Steps& question) {
        OpenProgram({}, false);
        RunWith(flow(question), [&] {
            screen.Run(TapOn(Panel::kNewFileId));
            screen.RunUntilIdle();
        });
    };
    run({TapOn(CDialogEditOrLengthen::kLengthenId)});
    const double needed = model->Doc().Current().Record().size.cy / 1000.0;
    ASSERT_GT(needed, TapeRound(1));
    CloseProgram();

    // Each length with its unit beside it.
    run({TextIs(CDialogEditOrLengthen::kRecommendedId, u"3.61"), TextIs(1081, u"in"),
         TextIs(CDialogEditOrLengthen::kCurrentId, LengthText(needed).Str()), TextIs(1082, u"in"),
         TapOn(CDialogEditOrLengthen::kLengthenId)});
}

}  // namespace duct_flow_test
