// Captions as a person reads them on the whole printer, by taps, each check
// reading the screen's pixels and where the screen says each window writes
// its caption: the Edit Date/Time and Edit Serial buttons of the text panel
// and of the barcode popup write both their lines whole, inside the button,
// in one size of type; in Open File a label's name lies under its thumbnail,
// never over it, and each label keeps a margin inside its tile; long German
// captions keep each word whole and clear of their buttons' frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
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
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_quick_label.h"
#include "ovdialogs/popup_set_data_source.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/popup_print.h"
#include "platform/gdi/picture.h"
#include "testsupport/ocr.h"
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

// A colour as a thumbnail keeps it: thumbnails are pictures of 16 bits a
// pixel, 5 for red, 6 for green and 5 for blue, each widened again to 8 as
// the screen shows it. No neutral grey of the type keeps that colour.
constexpr gdi::ColourRef InThumbnail(gdi::ColourRef c) {
    const auto widen = [](unsigned v, int bits) {
        return std::uint8_t(((v >> (8 - bits)) << (8 - bits)) | (v >> bits));
    };
    return gdi::Rgb(widen(c & 0xFF, 5), widen((c >> 8) & 0xFF, 6), widen((c >> 16) & 0xFF, 5));
}
// A label's thumbnail: the grey it is filled with and the colour of the
// frame round the label drawn on it.
constexpr gdi::ColourRef kThumbnailGrey = InThumbnail(gdi::Rgb(0xAA, 0xAA, 0xAA));
constexpr gdi::ColourRef kLabelFrame = InThumbnail(gdi::Rgb(0xC0, 0xC0, 0xC0));
// The paper of the labels drawn there.
constexpr gdi::ColourRef kPaper = InThumbnail(gdi::Rgb(0xFF, 0xFF, 0xFF));

// How many letters must change to make one text the other: the OCR may
// misread a letter of the screen's small type.
int Distance(const std::string& a, const std::string& b) {
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "WxH+X+Y" of a rectangle of the screen, for the OCR's crop.
std::string Crop(const CRect& r) {
    return std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + "+" + std::to_string(r.left) + "+" +
           std::to_string(r.top);
}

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

// The cell of Open File's survey that shows the label saved under that name.
std::optional<Seen> CellNamed(const std::string& survey, const std::string& name) {
    for (int id = OVListBox::kFirstButtonId; id < OVListBox::kFirstButtonId + 32; ++id)
        for (const auto& [dialog, seen] : WindowsWithId(survey, id))
            if (seen.caption == name) return seen;
    return std::nullopt;
}

// A cell's picture: inside its border, above its name.
CRect PictureOf(const Seen& cell) {
    return CRect(cell.rect.left + 1, cell.rect.top + 1, cell.rect.right - 1, cell.captionBox->top);
}

// The frame round the label drawn in a picture: its colour's pixels there.
CRect FrameIn(const gdi::Bitmap& shot, const CRect& picture) {
    CRect frame;
    for (int y = picture.top; y < picture.bottom; ++y)
        for (int x = picture.left; x < picture.right; ++x)
            if (At(shot, x, y) == kLabelFrame) frame |= CRect(x, y, x + 1, y + 1);
    return frame;
}

class ButtonCaptions : public layoutdesk_test::EndToEndTest {
protected:
    // The printer's shipped files: its language list.
    void BeforeTheEditorStarts() override { ASSERT_TRUE(app::InstallDeviceFiles()); }
    // A label typed on the home page, with a text of its own.
    void StartALabel() {
        screen_.Text(u"SN-1");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
    }
    // Menu > Open File, its screen shot and survey taken into the files of
    // that name, then Cancel.
    struct OpenFileSeen {
        fs::path shotFile;
        std::shared_ptr<gdi::Bitmap> shot;
        std::string survey;
    };
    OpenFileSeen SeeOpenFile(const std::string& name) {
        OpenFileSeen seen{folder_.path() / (name + ".png"), nullptr, {}};
        const fs::path surveyFile = folder_.path() / (name + ".txt");
        Play({TapOn(OVMainMenu::kOpenFile), WaitMs(10), Shot(seen.shotFile.string()), Survey(surveyFile.string()),
              TapOn(IDCANCEL)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        std::string error;
        seen.shot = gdi::LoadPicture(seen.shotFile, &error);
        EXPECT_TRUE(seen.shot) << error;
        seen.survey = ReadFile(surveyFile);
        return seen;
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
                             TapOn(c.source), TapOn(IDOK), Is(c.button, "visible", true), Shot(shotFile.string()),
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

// Menu > Open File after four labels were saved: each thumbnail's name
// whole in the rows under its picture, in the type of the others, the
// longer ones too (read back by OCR: a name cut at the cell's bottom loses
// its last line), and one too long for a line broken where a person reads a
// break, never inside a word.
TEST_F(ButtonCaptions, OpenFileWritesEachNameUnderItsThumbnail) {
    const std::vector<std::u16string> names = {u"Pump 7", u"Pump Station 7", u"Warnung Schrank 3", u"shelf-framed"};
    for (const auto& name : names) {
        StartALabel();
        Play({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(name), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Home();
    }
    const fs::path shotFile = folder_.path() / "open.png", surveyFile = folder_.path() / "open.txt";
    Play({TapOn(OVMainMenu::kOpenFile), WaitMs(10), Shot(shotFile.string()), Survey(surveyFile.string()), TapOn(IDCANCEL)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });

    std::string error;
    const auto shot = gdi::LoadPicture(shotFile, &error);
    ASSERT_TRUE(shot) << error;
    const std::string survey = ReadFile(surveyFile);
    int cells = 0;
    for (int id = OVListBox::kFirstButtonId; id < OVListBox::kFirstButtonId + 32; ++id) {
        for (const auto& [dialog, cell] : WindowsWithId(survey, id)) {
            if (std::find(names.begin(), names.end(), app::FromUtf8(cell.caption).Str()) == names.end()) continue;
            SCOPED_TRACE(cell.caption);
            ++cells;
            ASSERT_TRUE(cell.captionBox);
            const CRect name = *cell.captionBox;
            EXPECT_TRUE(Holds(cell.rect, name)) << "the name runs out of its cell";
            EXPECT_EQ(cell.captionFont, cell.ownFont) << "the name is written in smaller type than the others";
            // The thumbnail's grey, round the label drawn on it; the rows
            // that hold it are the picture's.
            CRect inside = cell.rect;
            inside.DeflateRect(1, 1);
            const auto pictureRows = RowsHolding(*shot, inside, kThumbnailGrey);
            ASSERT_FALSE(pictureRows.empty());
            EXPECT_GT(pictureRows.back().second - pictureRows.front().first, cell.rect.Height() / 2)
                << "the picture shows";
            EXPECT_LE(pictureRows.back().second, name.top) << "the picture reaches into its name's rows";
            // The name is written there, in its colour, and reads whole.
            CRect written = name;
            written &= inside;
            EXPECT_FALSE(RowsHolding(*shot, written, cell.text).empty()) << "no name is written";
            written.InflateRect(3, 2);
            std::string read;
            for (const testsupport::OcrWord& word : testsupport::ReadWords(
                     shotFile, {.language = "deu", .screen = true, .crop = Crop(written), .darkType = true})) {
                read += (read.empty() ? "" : " ") + word.text;
                // A word of the name read whole ends where the name does or
                // at a space, a hyphen or an underscore.
                const std::size_t at = cell.caption.find(word.text);
                if (at == std::string::npos) continue;
                const std::size_t end = at + word.text.size();
                EXPECT_TRUE(end == cell.caption.size() || cell.caption[end] == ' ' ||
                            cell.caption[end - 1] == '-' || cell.caption[end - 1] == '_')
                    << "the line breaks inside a word after \"" << word.text << "\"";
            }
            EXPECT_LE(Distance(read, cell.caption), 1) << "read as \"" << read << "\"";
        }
    }
    EXPECT_EQ(cells, int(names.size()));
}

// Menu > Open File with a label typed as a label starts, one turned
// landscape in Size & Orientation and a quick label with its heading near
// the top, in each language: each thumbnail draws its label in the label's
// shape, the frame round it as wide for its height as the label prints,
// the label's paper reaching the frame on every side and the heading
// reading whole.
TEST_F(ButtonCaptions, OpenFileDrawsEachLabelInItsShape) {
    using K = PopupQuickLabel;
    const struct {
        const char* name;
        std::function<void()> start;
        const char* heading;  // a text at the label's top, when the check reads it
    } kinds[] = {
        {"Hoch", [&] { StartALabel(); }, nullptr},
        {"Quer",
         [&] {
             StartALabel();
             FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)});
         },
         nullptr},
        // Quick label 3: "ASSET" in type taller than its box, at the top.
        {"Schnell",
         [&] {
             StartLabelType(u"Quick Labels", {TapOn(K::kUKId), TapOn(K::kFirstDigitId + 2), TapOn(IDOK)});
             Settle();
         },
         "ASSET"},
    };
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        if (german) ChooseLanguage(kGerman);
        struct Saved {
            std::string name;
            double shape;  // width over height
            const char* heading;
        };
        std::vector<Saved> saved;
        for (const auto& [kind, start, heading] : kinds) {
            start();
            VInterface& model = *GetEditorVInterface();
            const CSize printed = model.GetPrintedLabelSize();
            const CSize seen = model.IsLabelPrinterPortrait() ? printed : CSize(printed.cy, printed.cx);
            const std::string name = std::string(kind) + (german ? " DE" : " EN");
            FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(app::FromUtf8(name).Str()), TapOn(IDOK)});
            saved.push_back({name, double(seen.cx) / seen.cy, heading});
            Home();
        }
        const OpenFileSeen open = SeeOpenFile("shapes");
        ASSERT_TRUE(open.shot);
        const gdi::Bitmap& shot = *open.shot;
        for (const Saved& label : saved) {
            SCOPED_TRACE(label.name);
            const std::optional<Seen> cell = CellNamed(open.survey, label.name);
            ASSERT_TRUE(cell && cell->captionBox);
            // The frame round the label: its colour's pixels above the name.
            const CRect frame = FrameIn(shot, PictureOf(*cell));
            ASSERT_GT(frame.Height(), 4) << "no frame round the label";
            CRect sheet = frame;
            sheet.DeflateRect(1, 1);
            EXPECT_NEAR(double(sheet.Width()) / sheet.Height(), label.shape, label.shape / 10)
                << "the label drawn " << sheet.Width() << " x " << sheet.Height();
            // The label shows to its outermost pixels: its paper reaches the
            // frame on every side, no line laid over the label's edge.
            CRect paper;
            for (int y = frame.top; y < frame.bottom; ++y)
                for (int x = frame.left; x < frame.right; ++x)
                    if (At(shot, x, y) == kPaper) paper |= CRect(x, y, x + 1, y + 1);
            EXPECT_TRUE(Holds(paper, sheet)) << "the paper " << paper.left << "," << paper.top << " - " << paper.right
                                             << "," << paper.bottom << " ends short of the frame";
            // A heading at the label's top reads whole.
            if (label.heading) {
                const std::string read = testsupport::Joined(testsupport::ReadWords(
                    open.shotFile,
                    {.language = german ? "deu" : "eng", .screen = true, .crop = Crop(sheet), .darkType = true}));
                EXPECT_NE(read.find(label.heading), std::string::npos) << "read as \"" << read << "\"";
            }
        }
    }
}

// Menu > Open File after labels 4 in across and 2, 4 and 6 in long were
// saved (the 4 in one square): each thumbnail's frame round its label
// stands clear of the tile's border on every side, the thumbnail's grey
// between them, the square one's as far as the others'.
TEST_F(ButtonCaptions, OpenFileKeepsAMarginRoundEachLabel) {
    const std::vector<std::u16string> lengths = {u"2", u"4", u"6"};
    for (const std::u16string& length : lengths) {
        if (!window_->OnHomePage()) Home();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(length), TapOn(IDOK)});
        StartALabel();
        FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Long " + length), TapOn(IDOK)});
    }
    Home();
    const OpenFileSeen open = SeeOpenFile("margins");
    ASSERT_TRUE(open.shot);
    const gdi::Bitmap& shot = *open.shot;
    std::optional<int> firstMargin;
    for (const std::u16string& length : lengths) {
        const std::string name = "Long " + app::ToUtf8(length);
        SCOPED_TRACE(name);
        const std::optional<Seen> cell = CellNamed(open.survey, name);
        ASSERT_TRUE(cell && cell->captionBox);
        const CRect picture = PictureOf(*cell);
        const CRect frame = FrameIn(shot, picture);
        ASSERT_GT(frame.Height(), 4) << "no frame round the label";
        const int margin = std::min({frame.left - picture.left, frame.top - picture.top, picture.right - frame.right,
                                     picture.bottom - frame.bottom});
        EXPECT_GE(margin, 2) << "the label's frame " << frame.left << "," << frame.top << " - " << frame.right << ","
                             << frame.bottom << " touches the tile's border round " << picture.left << ","
                             << picture.top << " - " << picture.right << "," << picture.bottom;
        // The grey shows between the border and the frame's top line.
        for (int x = frame.left; x < frame.right && margin > 0; ++x)
            EXPECT_EQ(At(shot, x, frame.top - 1), kThumbnailGrey) << "above the frame at " << x;
        if (!firstMargin) firstMargin = margin;
        EXPECT_EQ(margin, *firstMargin) << "a margin unlike the first label's";
    }
}

// German captions long for their buttons, each on the screen where a person
// meets it, by taps (the text panel's Special Characters, Add Object, the
// tool panel's Delete and Undo, the label frame's Rectangle and Rounded, the
// print popup's Advanced Settings, Save in the save question): each word
// reads whole (OCR), the type is at least 11 screen pixels high, and the
// letters keep clear of the button's frame.
TEST_F(ButtonCaptions, TheGermanCaptionsKeepEachWordWhole) {
    constexpr int kLeastType = 11;  // the em in pixels still read at arm's length
    constexpr int kClearOfFrame = 3;  // pixels between the frame's outer edge and a letter
    ChooseLanguage(kGerman);
    StartALabel();
    // The screens, each shot and surveyed into the files of its name: the
    // steps that reach one, those that take it, and the one that leaves.
    const auto shotOf = [&](const std::string& name) { return folder_.path() / (name + ".png"); };
    const auto surveyOf = [&](const std::string& name) { return folder_.path() / (name + ".txt"); };
    const auto seeing = [&](std::vector<ScriptStep> steps, const std::string& name, ScriptStep leave) {
        for (ScriptStep step : {WaitMs(10), Shot(shotOf(name).string()), Survey(surveyOf(name).string()), leave})
            steps.push_back(std::move(step));
        return steps;
    };
    screen_.Shot(shotOf("editor"));
    std::ofstream(surveyOf("editor")) << display::FormatSurvey(display::SurveyScreen());
    FromMenu(seeing({TapOn(OVMainMenu::kLabelButton1)}, "frame", TapOn(IDCANCEL)));
    PlayWithoutQuit(seeing({}, "print", TapOn(IDCANCEL)), [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    Settle();
    PlayWithoutQuit(seeing({}, "question", TapOn(IDNO)), [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
    ASSERT_TRUE(window_->OnHomePage());

    const struct {
        const char* screen;
        int id;
        std::vector<std::string> words;
    } cases[] = {
        {"editor", PanelText::kSpecialCharactersId, {"Sonderzeichen"}},
        {"editor", OVNavPanel::kObjectButtonId, {"Neues", "Objekt"}},
        {"editor", OVPanelTools::kDeleteId, {"Löschen"}},
        {"editor", OVPanelTools::kUndoId, {"Rückgängig"}},
        {"frame", PopupLabelFrame::kRectId, {"Rechteck"}},
        {"frame", PopupLabelFrame::kRoundedId, {"Abgerundet"}},
        {"print", PopupPrint::kAdvanced, {"Erweiterte", "Einstellungen"}},
        {"question", IDYES, {"Speichern"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.words.front());
        std::optional<testsupport::SurveyLine> found;
        for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(ReadFile(surveyOf(c.screen))))
            if (line.id == c.id && line.kind != "Dialog") found = line;
        ASSERT_TRUE(found && found->hasBox) << ReadFile(surveyOf(c.screen));
        const testsupport::SurveyLine& button = *found;
        const CRect rect(button.left, button.top, button.right, button.bottom);
        std::string error;
        const auto shot = gdi::LoadPicture(shotOf(c.screen), &error);
        ASSERT_TRUE(shot) << error;
        EXPECT_GE(button.writtenFont, kLeastType) << "written in type of " << button.writtenFont << " px";
        // The caption's rows inside the frame (a picture may stand above
        // them), and its columns there that hold the caption's colour.
        CRect inside = rect;
        inside.DeflateRect(1, 1);
        inside.top = std::max<int>(inside.top, button.boxTop);
        inside.bottom = std::min<int>(inside.bottom, button.boxBottom);
        const gdi::ColourRef text = Colour(button.text);
        int first = inside.right, last = inside.left - 1;
        for (int x = inside.left; x < inside.right; ++x)
            for (int y = inside.top; y < inside.bottom; ++y)
                if (At(*shot, x, y) == text) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << "no caption written";
        EXPECT_GE(first - rect.left, kClearOfFrame) << "the caption starts at the frame";
        EXPECT_GE(rect.right - 1 - last, kClearOfFrame) << "the caption runs up to the frame";
        // Each word read whole, none of them broken at a hyphen.
        // (A picture read as a sign is no word.)
        std::vector<testsupport::OcrWord> words;
        std::string seen;
        for (const testsupport::OcrWord& word : testsupport::ReadWords(
                 shotOf(c.screen), {.language = "deu", .screen = true, .crop = Crop(inside)}))
            if (std::any_of(word.text.begin(), word.text.end(), [](unsigned char ch) { return std::isalpha(ch); })) {
                words.push_back(word);
                seen += (seen.empty() ? "" : " ") + word.text;
            }
        EXPECT_EQ(words.size(), c.words.size()) << "read as \"" << seen << "\"";
        for (std::size_t i = 0; i < std::min(words.size(), c.words.size()); ++i)
            EXPECT_LE(Distance(words[i].text, c.words[i]), 1) << "read as \"" << seen << "\"";
    }
}

}  // namespace button_captions_end_to_end_test
