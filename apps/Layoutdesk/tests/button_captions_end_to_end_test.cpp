// Captions as a person reads them on the whole printer, by taps, each check
// reading the screen's pixels and where the screen says each window writes
// its caption: the Edit Date/Time and Edit Serial buttons of the text panel
// and of the barcode popup write both their lines whole, inside the button,
// in one size of type; in Open File a label's name lies under its thumbnail,
// never over it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/screen_survey.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_set_data_source.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "platform/gdi/picture.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

namespace button_captions_end_to_end_test {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;

// One window of a screen survey (display/screen_survey.h).
struct Seen {
    CRect rect;
    gdi::ColourRef text = 0;
    std::optional<CRect> captionBox;
    int captionFont = 0, ownFont = 0;
    std::string caption;
};

gdi::ColourRef Colour(const std::string& hex) {
    unsigned value = 0;
    std::sscanf(hex.c_str(), "#%6x", &value);
    return gdi::Rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// The surveyed windows with that control id, by the template of their dialog.
std::map<unsigned, Seen> WindowsWithId(const std::string& survey, int id) {
    std::map<unsigned, Seen> found;
    for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(survey)) {
        if (line.id != id) continue;
        Seen& seen = found[line.dialog];
        seen.rect = CRect(line.left, line.top, line.right, line.bottom);
        seen.text = Colour(line.text);
        if (line.hasBox) seen.captionBox = CRect(line.boxLeft, line.boxTop, line.boxRight, line.boxBottom);
        seen.captionFont = line.writtenFont;
        seen.ownFont = line.ownFont;
        seen.caption = line.caption;
    }
    return found;
}

bool Holds(const CRect& outer, const CRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

gdi::ColourRef At(const gdi::Bitmap& shot, int x, int y) { return shot.PixelAt(x, y) & 0xFFFFFF; }

// The runs of rows inside `area` that hold a pixel of the colour: the
// lines of a caption written in it, top first.
std::vector<std::pair<int, int>> RowsHolding(const gdi::Bitmap& shot, const CRect& area, gdi::ColourRef colour) {
    std::vector<std::pair<int, int>> runs;  // first row, row after the last
    for (int y = area.top; y < area.bottom; ++y) {
        bool holds = false;
        for (int x = area.left; x < area.right && !holds; ++x) holds = At(shot, x, y) == colour;
        if (!holds) continue;
        if (!runs.empty() && runs.back().second == y)
            ++runs.back().second;
        else
            runs.push_back({y, y + 1});
    }
    return runs;
}


std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ButtonCaptions : public layoutdesk_test::EndToEndTest {
protected:
    // A label typed on the home page, with a text of its own.
    void StartALabel() {
        screen_.Text(u"SN-1");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
    }
    testsupport::TempFolder folder_{"captions"};
};

// Each Edit button where it shows: on the text panel for a text, and in
// the barcode popup for a barcode, given a date/time or a serial source.
TEST_F(ButtonCaptions, TheEditButtonsWriteBothLinesWholeInOneSizeOfType) {
    const struct {
        const char* name;
        bool barcode;
        int source;  // the data-source popup's button
        unsigned dialog;
        int button;
        const char* caption;
    } cases[] = {
        {"text, date/time", false, PopupSetDataSource::kDateTimeId, PanelText::kTemplateId, PanelText::kEditDateTimeId,
         "Edit\\r\\nDate/Time"},
        {"text, serial", false, PopupSetDataSource::kSerialId, PanelText::kTemplateId, PanelText::kEditSerialId,
         "Edit\\r\\nSerial"},
        {"barcode, date/time", true, PopupSetDataSource::kDateTimeId, PopupBarcodeData::kTemplateId,
         PopupBarcodeData::kEditDateTimeId, "Edit\\r\\nDate/Time"},
        {"barcode, serial", true, PopupSetDataSource::kSerialId, PopupBarcodeData::kTemplateId,
         PopupBarcodeData::kEditSerialId, "Edit\\r\\nSerial"},
    };
    std::optional<int> firstLine;  // the height of the first case's "Edit"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartALabel();
        const fs::path shotFile = folder_.path() / "screen.png", surveyFile = folder_.path() / "screen.txt";
        fs::remove(shotFile);
        fs::remove(surveyFile);
        if (!c.barcode) {
            // More Options > Set Data Source > the source > OK, and back to
            // the text panel.
            screen_.Run(TapOn(OVNavPanel::kNextButtonId));
            Settle();
            PlayWithoutQuit({TapOn(c.source), TapOn(IDOK)}, [&] { screen_.Run(TapOn(PanelTextAdv::kDataSourceId)); });
            screen_.Run(TapOn(OVNavPanel::kPrevButtonId));
            Settle();
            screen_.Shot(shotFile);
            std::ofstream(surveyFile) << display::FormatSurvey(display::SurveyScreen());
        } else {
            // A tap on the label's free space brings the object panel; its
            // Barcode button the popup, where Code 128 takes what a
            // date/time gives, and the source is chosen.
            screen_.Tap(398, 180);
            Settle();
            PlayWithoutQuit({TapOn(OVListBox::kFirstButtonId + 1), TapOn(PopupBarcodeData::kSetDataSourceId),
                             TapOn(c.source), TapOn(IDOK), Is(c.button, "visible", true), Shot(shotFile),
                             Survey(surveyFile.string()), TapOn(IDCANCEL)},
                            [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        }
        Home();

        std::string error;
        const auto shot = gdi::LoadPicture(shotFile, &error);
        ASSERT_TRUE(shot) << error;
        const auto shown = WindowsWithId(ReadFile(surveyFile), c.button);
        ASSERT_TRUE(shown.count(c.dialog)) << ReadFile(surveyFile);
        const Seen& button = shown.at(c.dialog);
        EXPECT_EQ(button.caption, c.caption);
        EXPECT_EQ(button.captionFont, button.ownFont) << "the caption is written in smaller type than the button's";
        ASSERT_TRUE(button.captionBox);
        EXPECT_TRUE(Holds(button.rect, *button.captionBox)) << "the caption runs out of the button";

        // The caption's lines as drawn, inside the button's frame: two of
        // them, the last ending above the bottom edge, and "Edit" as tall as
        // on the other buttons.
        CRect inside = button.rect;
        inside.DeflateRect(1, 1);
        const auto lines = RowsHolding(*shot, inside, button.text);
        ASSERT_EQ(lines.size(), 2u) << "the caption's two lines";
        EXPECT_LT(lines.back().second, inside.bottom - 1) << "the second line runs to the button's bottom edge";
        const int edit = lines.front().second - lines.front().first;
        EXPECT_GE(lines.back().second - lines.back().first, edit - 1) << "the second line is cut";
        if (!firstLine) firstLine = edit;
        EXPECT_EQ(edit, *firstLine) << "\"Edit\" is not as tall as on the first button";
    }
}

// Menu > Open File after two labels were saved: each thumbnail's name in
// the rows under its picture, the longer one too.
TEST_F(ButtonCaptions, OpenFileWritesEachNameUnderItsThumbnail) {
    const std::vector<std::u16string> names = {u"Pump 7", u"Pump Station 7"};
    for (const auto& name : names) {
        StartALabel();
        Play({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(name), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Home();
    }
    const fs::path shotFile = folder_.path() / "open.png", surveyFile = folder_.path() / "open.txt";
    Play({TapOn(OVMainMenu::kOpenFile), WaitMs(10), Shot(shotFile), Survey(surveyFile.string()), TapOn(IDCANCEL)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });

    std::string error;
    const auto shot = gdi::LoadPicture(shotFile, &error);
    ASSERT_TRUE(shot) << error;
    const std::string survey = ReadFile(surveyFile);
    int cells = 0;
    for (int id = OVListBox::kFirstButtonId; id < OVListBox::kFirstButtonId + 32; ++id) {
        for (const auto& [dialog, cell] : WindowsWithId(survey, id)) {
            if (cell.caption.rfind("Pump", 0) != 0) continue;
            SCOPED_TRACE(cell.caption);
            ++cells;
            ASSERT_TRUE(cell.captionBox);
            const CRect name = *cell.captionBox;
            EXPECT_TRUE(Holds(cell.rect, name)) << "the name runs out of its cell";
            // The thumbnail's own colour, just inside the cell's corner where
            // the picture starts; the rows that hold it are the picture's.
            CRect inside = cell.rect;
            inside.DeflateRect(1, 1);
            const gdi::ColourRef picture = At(*shot, inside.left + 2, inside.top + 2);
            const auto pictureRows = RowsHolding(*shot, inside, picture);
            ASSERT_FALSE(pictureRows.empty());
            EXPECT_GT(pictureRows.back().second - pictureRows.front().first, cell.rect.Height() / 2)
                << "the picture shows";
            EXPECT_LE(pictureRows.back().second, name.top) << "the picture reaches into its name's rows";
            // The name is written there, in its colour.
            CRect written = name;
            written &= inside;
            EXPECT_FALSE(RowsHolding(*shot, written, cell.text).empty()) << "no name is written";
        }
    }
    EXPECT_EQ(cells, int(names.size()));
}

}  // namespace button_captions_end_to_end_test
