// The pipe-marker programs on the pictures the system ships, linked into the
// program folder as the label editor links them: the picture choice opens in
// each program's start category and a chosen sign is one the label model
// draws; the label model's picture texts come from "picture text.ini"; the
// start panel's edit button and the main menu's label button carry their
// JPEG images.
#include "euro_fixture.h"

#include "ovappres/dialog_picture_select.h"
#include "ovappres/dialog_text_list.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "pipe_marker/duct_pages.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"
#include "renderbase/draw_picture.h"
#include "page_taps.h"
#include "shipped_data.h"

namespace shipped_pictures_test {

using namespace euro_test;
using namespace pipemarker;
using namespace display::steps;
using Panel = PanelEditDuctlabelData;

class ShippedPictures : public EuroProgram {
protected:
    ShippedPictures() { pipe_marker_test::LinkShippedData(); }

    void ExpectTheChoiceStartsIn(std::vector<const char*> args, const char16_t* category);
};

// The program's picture step for a new Standard marker shows a full first
// page of the category's signs. The program object keeps its pages for its
// one main window, so each program is a test of its own.
void ShippedPictures::ExpectTheChoiceStartsIn(std::vector<const char*> args, const char16_t* category) {
    OpenProgram(std::move(args), false);
    session->style = kStyleStandard;
    RunWith({TextIs(DialogPictureSelect::kCategoryId, category), Is(DialogPictureSelect::kFirstFrameId, "visible", true),
             Is(DialogPictureSelect::kFirstFrameId + DialogPictureSelect::kThumbnails - 1, "visible", true),
             TapOn(IDCANCEL)},
            [&] { euroApp.PostWizardStep(kStepGraphics, 0); });
}

TEST_F(ShippedPictures, ThePictureChoiceOpensInHazMatRura) { ExpectTheChoiceStartsIn({}, u"HazMat - RURA"); }

TEST_F(ShippedPictures, InClpModeThePictureChoiceOpensInTheGhsDiamonds) {
    ExpectTheChoiceStartsIn({"FileExt", "CPM"}, u"HazMat - GHS Diamond");
}

// From the categories the picture choice enters "ISO Graphics", whose list
// leads back through "-- Up" to another category.
TEST_F(ShippedPictures, IsoGraphicsLeadsBackUpToTheOtherCategories) {
    OpenProgram({}, false);
    session->style = kStyleStandard;
    constexpr int kRow = OVListBox::kFirstButtonId;
    // A category is picked by its row and Next.
    const auto pick = [](int row) { return std::vector{TapOn(kRow + row), TapOn(DialogTextList::kNextId)}; };
    std::vector<display::ScriptStep> taps{TextIs(DialogPictureSelect::kCategoryId, u"HazMat - RURA"),
                                          TapOn(DialogPictureSelect::kCategoryButtonId), TextIs(kRow + 3, u"ISO Graphics")};
    taps = pipe_marker_test::Then(taps, pick(3));
    taps = pipe_marker_test::Then(taps, {TextIs(kRow, u"-- Up")});
    taps = pipe_marker_test::Then(taps, pick(0));
    taps = pipe_marker_test::Then(taps, {TextIs(kRow, u"Arrows")});
    taps = pipe_marker_test::Then(taps, pick(0));
    taps = pipe_marker_test::Then(taps, {TextIs(DialogPictureSelect::kCategoryId, u"Arrows"),
                                         Is(DialogPictureSelect::kFirstFrameId, "visible", true), TapOn(IDCANCEL)});
    RunWith(taps, [&] { euroApp.PostWizardStep(kStepGraphics, 0); });
}

// The duct-label program's symbol tape takes one sign from "WHMIS".
TEST_F(ShippedPictures, ASymbolFromWhmisIsOneTheLabelModelDraws) {
    OpenProgram();
    DuctPagesOnScreen duct(*model, *session->res);
    CString file(u"\\WHMIS\\");
    int result = 0;
    RunWith({TextIs(DialogPictureSelect::kCategoryId, u"WHMIS"), TapOn(DialogPictureSelect::kFirstFrameId)},
            [&] { result = duct.Symbol(file); });
    EXPECT_EQ(result, 1);
    const CString folder = OrviaSettings()->ProgramFolder + u"Graphics\\WHMIS\\";
    EXPECT_EQ(file.Left(folder.GetLength()), folder);
    std::string error;
    const auto picture = renderbase::draw::LoadLabelPicture(Host(file), &error);
    EXPECT_TRUE(picture) << error;
}

TEST_F(ShippedPictures, TheLabelModelsPictureTextsComeFromTheShippedFile) {
    OpenProgram();
    ASSERT_NE(model->m_pPictureTextCallback, nullptr);
    const struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* text;
    } cases[] = {
        {u"HazMat - RURA", u"flammable.wmf", u"Flammable"},
        {u"HazMat - GHS Diamond", u"gas cylinder.wmf", u"Gas under pressure"},
        {u"WHMIS", u"corrosive.wmf", u"Corrosive material"},
        {u"WHMIS", u"no such sign.wmf", u" "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.key));
        CString text;
        EXPECT_EQ(model->m_pPictureTextCallback(CString(c.section), CString(c.key), &text), 1);
        EXPECT_EQ(text, CString(c.text));
    }
}

TEST_F(ShippedPictures, TheEditButtonsCarryTheirImages) {
    OpenProgram();
    pipe_marker_test::ExpectEditButtonFaces(*window, window->StartPanel()->GetDlgItem(Panel::kEditId),
                                            u"RURA DuctLabel");
}

}  // namespace shipped_pictures_test
