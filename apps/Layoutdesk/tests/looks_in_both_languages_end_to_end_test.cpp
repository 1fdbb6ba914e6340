// How the label editor looks on the whole printer in English and in German,
// reached by taps and read from the screen: the advanced text panel's
// buttons stand left of the box round the navigation buttons, and the
// picture selector names its categories in the session's language, alike
// in its list and in its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/module_chain.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/screen_survey.h"
#include "display/script.h"
#include "hostlayer/cini_file.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_next_object.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/popup_graphics_selector.h"
#include "oveditor/tool_windows.h"
#include "renderbase/vinterface.h"
#include "testsupport/ocr.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

namespace looks_in_both_languages_end_to_end_test {

using namespace display::steps;
namespace fs = std::filesystem;

// A window of a survey: its control id, rectangle and text.
struct Surveyed {
    int id = 0;
    CRect rect;
    std::string text;
};

// The windows of dialog template `dialog` in a survey file, in its order.
std::vector<Surveyed> WindowsOf(const fs::path& survey, int dialog) {
    std::vector<Surveyed> windows;
    std::ifstream in(survey);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int templateId = 0;
        Surveyed w;
        if (!(fields >> templateId >> w.id >> w.rect.left >> w.rect.top >> w.rect.right >> w.rect.bottom)) continue;
        if (templateId != dialog) continue;
        const std::size_t open = line.find('"'), close = line.rfind('"');
        if (open != std::string::npos && close > open) w.text = line.substr(open + 1, close - open - 1);
        windows.push_back(w);
    }
    return windows;
}

class LooksInBothLanguages : public layoutdesk_test::EndToEndTest {
protected:
    void BeforeTheEditorStarts() override { ASSERT_TRUE(app::InstallDeviceFiles()); }
    static display::ScriptStep SurveyTo(const fs::path& file) { return Survey(file.string()); }
    static display::ScriptStep TapAt(const CRect& rect) {
        return display::ScriptStep{
            .kind = display::ScriptStep::Kind::Tap, .x = int(rect.CenterPoint().x), .y = int(rect.CenterPoint().y)};
    }
    // The picture selector through Add Object > Graphic: `steps` taken in
    // it, then surveyed into `name`.txt and shot into `name`.png, and
    // cancelled. The survey's file.
    fs::path SeeSelector(std::vector<display::ScriptStep> steps, const std::string& name) {
        const fs::path survey = folder_ / (name + ".txt");
        steps.push_back(WaitMs(10));
        steps.push_back(Shot((folder_ / (name + ".png")).string()));
        steps.push_back(SurveyTo(survey));
        steps.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
        return survey;
    }
    // The category list's rows of a survey, top first.
    static std::vector<testsupport::SurveyLine> CategoryRows(const fs::path& survey) {
        std::vector<testsupport::SurveyLine> rows;
        for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(ReadAll(survey)))
            if (line.dialog == OVListBox::kTemplateId && line.id >= OVListBox::kFirstButtonId) rows.push_back(line);
        return rows;
    }
    // "WxH+X+Y" of a rectangle of the screen, for the OCR's crop.
    static std::string Crop(const CRect& r) {
        return std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + "+" + std::to_string(r.left) + "+" +
               std::to_string(r.top);
    }
    // An object's box on the screen.
    static CRect ScreenRectOf(VInterface& model, VDrawObj* object) {
        const CRect box = object->GetRect();
        POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
        model.LogToDevice(corners, 2);
        CRect rect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        rect.NormalizeRect();
        model.GetParentWnd()->ClientToScreen(&rect);
        return rect;
    }
    // The category list's first page (the arrow key selects the first
    // category: the selector opens on the last one chosen) and its last
    // (then taps on the scroll bar's foot): for each, the steps in the
    // selector that show it and its survey, named after `name`.
    std::vector<std::pair<std::vector<display::ScriptStep>, fs::path>> SeeTheCategoriesPages(const std::string& name) {
        constexpr int kMoreThanTheCategories = 16;
        std::vector<display::ScriptStep> top(kMoreThanTheCategories, KeyPress(VK_UP));
        const fs::path first = SeeSelector(top, name + " first page");
        CRect list;
        for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(ReadAll(first)))
            if (line.dialog == OVListBox::kTemplateId && line.kind == "Dialog")
                list = CRect(line.left, line.top, line.right, line.bottom);
        const CRect foot(list.right - 12, list.bottom - 12, list.right - 4, list.bottom - 4);
        std::vector<display::ScriptStep> bottom = top;
        for (int i = 0; i < 3; ++i) bottom.insert(bottom.end(), {TapAt(foot), WaitMs(10)});
        return {{top, first}, {bottom, SeeSelector(bottom, name + " last page")}};
    }
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const struct Language {
        const char* name;
        bool german;
        const char* ocr;  // the language as the OCR names it
    } languages_[2] = {{"English", false, "eng"}, {"German", true, "deu"}};
    testsupport::TempFolder folder_{"looks"};
};

// A text's panel of justification, width and data source (the text ring's
// second panel), in each language: each button lies left of the box round
// the navigation buttons, and the box's left line runs unbroken down the
// panel, nothing drawn over it.
TEST_F(LooksInBothLanguages, TheAdvancedTextPanelsButtonsStayLeftOfTheNavigationBox) {
    // Justification and its three buttons, vertical and reversed text,
    // expand and condense, date/time and serial, the data source.
    constexpr int kPanelControls[] = {7016, 7017, 7018, 7019, 7022, 7023, 7020, 7021, 7014, 7015, 7026};
    constexpr int kDataSourceId = 7026;
    // Controls of the panel with a one-word caption, each worded apart in
    // the two languages.
    const struct Caption {
        int id;
        const char* english;
        const char* german;
    } kWordedControls[] = {
        {7016, "Justification", "Ausrichtung"}, {7022, "Vertical", "Vertikal"}, {7023, "Reverse", "Invertiert"},
        {7020, "Expand", "Breit"},              {7021, "Condense", "Schmal"},
    };
    for (const Language& language : languages_) {
        SCOPED_TRACE(language.name);
        if (!window_->OnHomePage()) Home();
        if (language.german) ChooseLanguage(kGerman);
        screen_.Text(u"Hallo");
        Settle();
        screen_.Run(TapOn(OVNavPanel::kNextButtonId));
        Settle();
        const HWND dataSource = app::FindControl(nullptr, kDataSourceId);
        ASSERT_NE(dataSource, nullptr);
        ASSERT_TRUE(IsWindowVisible(dataSource));
        const HWND panel = ::GetParent(dataSource);
        const CRect panelRect(*app::ScreenRect(panel));
        const CRect addObject(*app::ScreenRect(app::FindControl(nullptr, OVNavPanel::kObjectButtonId)));
        auto pixel = [](int x, int y) { return app::Screen()->PixelAt(x, y); };
        // The box's left line: the first thing left of Add Object along the
        // panel's top row, above every button.
        const int row = panelRect.top + 2;
        int line = addObject.left - 1;
        while (line > panelRect.left && pixel(line, row) == pixel(addObject.left - 1, row)) --line;
        ASSERT_GT(line, panelRect.left) << "no box round the navigation buttons";
        int covered = 0;
        for (int y = row; y < addObject.bottom; ++y) covered += pixel(line, y) != pixel(line, row);
        EXPECT_EQ(covered, 0) << "the navigation box's line at x " << line << " is drawn over";
        for (int id : kPanelControls) {
            const HWND control = ::GetDlgItem(panel, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_LT(CRect(*app::ScreenRect(control)).right, line) << "control " << id;
        }
        const fs::path shot = folder_ / (std::string("text panel ") + language.name + ".png");
        app::Screen()->WritePng(shot);
        // The panel is in the session's language: its captions read as
        // that language words them, each on the last line of its control
        // (a button's picture stands above it).
        for (const Caption& caption : kWordedControls) {
            const CRect rect(*app::ScreenRect(::GetDlgItem(panel, caption.id)));
            const std::string read =
                testsupport::ReadText(shot, {.language = language.ocr, .screen = true, .crop = Crop(rect)});
            EXPECT_EQ(read.substr(read.rfind('\n') + 1), language.german ? caption.german : caption.english)
                << "control " << caption.id << " reads \"" << read << "\"";
        }
    }
}

// The picture selector through Add Object > Graphic, in each language: the
// categories' names in the list, the header over them and the header over
// the pictures in that language, the picture header naming the selected
// category as the list does; entering "ISO Graphics" heads the list with
// its name and offers the way back in the same language.
TEST_F(LooksInBothLanguages, ThePictureSelectorNamesItsCategoriesInTheSessionsLanguage) {
    const struct Expected {
        const char* category;  // the list's header
        const char* iso;
        const char* up;
        const char* germanSignHeaders;  // none: not listed in English
        std::vector<std::string> notShown;
    } expected[] = {{"Category", "ISO Graphics", "-- Up", nullptr, {"ISO-Grafiken", "-- Zurück"}},
                    {"Kategorie", "ISO-Grafiken", "-- Zurück", "Schilderköpfe - Deutsch",
                     {"ISO Graphics", "-- Up", "Sign Headers - German", "Sign Headers - Deutsch", "Arrows"}}};
    constexpr int kList = 6174;
    for (int i = 0; i < 2; ++i) {
        const Language& language = languages_[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(language.name);
        if (!window_->OnHomePage()) Home();
        if (language.german) ChooseLanguage(kGerman);
        StartLabelType(u"Custom Label", {});
        Settle();
        auto header = [](const fs::path& survey, int id) {
            for (const Surveyed& w : WindowsOf(survey, int(PopupGraphicsSelector::kTemplateId)))
                if (w.id == id) return w.text;
            return std::string("(none)");
        };
        // The selector opens where the last one was left; a tap on the first
        // row leads up out of "ISO Graphics".
        auto surveyAfter = [&](std::vector<display::ScriptStep> steps, const fs::path& survey) {
            steps.push_back(SurveyTo(survey));
            steps.push_back(TapOn(IDCANCEL));
            PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
        };
        const fs::path categories = folder_ / (std::string(language.name) + " categories.txt");
        surveyAfter({}, categories);
        if (header(categories, PopupGraphicsSelector::kCategoriesHeaderId) == e.iso)
            surveyAfter({TapAt(WindowsOf(categories, kList).at(1).rect)}, categories);
        EXPECT_EQ(header(categories, PopupGraphicsSelector::kCategoriesHeaderId), e.category);
        auto texts = [](const std::vector<Surveyed>& windows) {
            std::vector<std::string> out;
            for (const Surveyed& w : windows) out.push_back(w.text);
            return out;
        };
        std::vector<Surveyed> rows = WindowsOf(categories, kList);
        ASSERT_FALSE(rows.empty());
        rows.erase(rows.begin());  // the list's own window
        const std::vector<std::string> names = texts(rows);
        const auto iso = std::find(names.begin(), names.end(), e.iso);
        ASSERT_TRUE(iso != names.end()) << ::testing::PrintToString(names);
        if (e.germanSignHeaders) {
            EXPECT_NE(std::find(names.begin(), names.end(), e.germanSignHeaders), names.end())
                << ::testing::PrintToString(names);
        }
        for (const std::string& wrong : e.notShown)
            EXPECT_EQ(std::find(names.begin(), names.end(), wrong), names.end()) << wrong;
        EXPECT_NE(std::find(names.begin(), names.end(), header(categories, PopupGraphicsSelector::kGridHeaderId)),
                  names.end())
            << "the pictures' header names the selected category as the list does";

        // Into "ISO Graphics" by its row, and out again by the first row.
        const fs::path inside = folder_ / (std::string(language.name) + " iso.txt");
        surveyAfter({TapAt(rows[std::size_t(iso - names.begin())].rect)}, inside);
        const std::vector<Surveyed> isoRows = WindowsOf(inside, kList);
        ASSERT_GT(isoRows.size(), 2u);
        EXPECT_EQ(header(inside, PopupGraphicsSelector::kCategoriesHeaderId), e.iso);
        EXPECT_EQ(isoRows[1].text, e.up);
        EXPECT_EQ(header(inside, PopupGraphicsSelector::kGridHeaderId), isoRows[2].text)
            << "the pictures' header names the selected category as the list does";
        const fs::path outside = folder_ / (std::string(language.name) + " up.txt");
        surveyAfter({TapAt(isoRows[1].rect)}, outside);
        EXPECT_EQ(header(outside, PopupGraphicsSelector::kCategoriesHeaderId), e.category);
    }
}

// The picture selector's categories, in each language, with a picture
// imported before (one row more than a page holds, so the list shows its
// scroll bar beside narrower rows), every row seen on the first page and,
// by the scroll bar, on the last: each row is written in the type of the
// others, and each name begins with a capital as the others do.
TEST_F(LooksInBothLanguages, ThePictureSelectorsCategoriesShareOneTypeAndOneCase) {
    const fs::path imported = hostlayer::HostFileOf(OrviaSettings()->ImportedGraphicsFolder);
    fs::create_directories(imported);
    fs::copy_file(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics/Safety/caution.bmp",
                  imported / "logo.bmp");
    for (const Language& language : languages_) {
        SCOPED_TRACE(language.name);
        if (!window_->OnHomePage()) Home();
        if (language.german) ChooseLanguage(kGerman);
        StartLabelType(u"Custom Label", {});
        Settle();
        std::map<std::string, int> typeOf;  // each row's name, the em of its type
        for (const auto& [steps, page] : SeeTheCategoriesPages(language.name))
            for (const testsupport::SurveyLine& row : CategoryRows(page))
                if (!row.caption.empty()) typeOf[row.caption] = row.writtenFont;
        ASSERT_GE(typeOf.size(), 9u) << ::testing::PrintToString(typeOf);
        EXPECT_TRUE(typeOf.count(language.german ? "Gefahrstoffe - GHS-Raute" : "HazMat - GHS Diamond"));
        const int type = typeOf.begin()->second;
        for (const auto& [name, em] : typeOf) {
            EXPECT_EQ(em, type) << "\"" << name << "\" in type of " << em << " px, \"" << typeOf.begin()->first
                                << "\" in " << type << " px";
            const auto letter = std::find_if(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); });
            EXPECT_TRUE(letter == name.end() || std::isupper(static_cast<unsigned char>(*letter)))
                << "\"" << name << "\" begins in lower case";
        }
    }
}

// Each sign-header category of the picture selector in its language: every
// picture it offers shows its word in its tile, read from the screen; none
// is an empty band (a placeholder a template fills, which on the label is a
// nameless crossed box and on the page a bare frame).
TEST_F(LooksInBothLanguages, EverySignHeaderThePictureSelectorOffersShowsItsWord) {
    constexpr int kGridTemplate = 6180;
    const struct {
        const char* category;
        std::set<std::string> words;
    } cases[] = {{"Sign Headers - English", {"CAUTION", "DANGER", "WARNING"}},
                 {"Schilderköpfe - Deutsch", {"GEFAHR", "VORSICHT", "WARNUNG"}}};
    for (int i = 0; i < 2; ++i) {
        const Language& language = languages_[i];
        SCOPED_TRACE(language.name);
        if (!window_->OnHomePage()) Home();
        if (language.german) ChooseLanguage(kGerman);
        StartLabelType(u"Custom Label", {});
        Settle();
        // The category's row, on the page the arrow key brings up.
        std::optional<testsupport::SurveyLine> row;
        std::vector<display::ScriptStep> down;
        for (const auto& [steps, page] : SeeTheCategoriesPages(language.name))
            for (const testsupport::SurveyLine& line : CategoryRows(page))
                if (line.caption == cases[i].category && !row) {
                    row = line;
                    down = steps;
                }
        ASSERT_TRUE(row) << cases[i].category << " is not offered";
        down.push_back(TapAt(CRect(row->left, row->top, row->right, row->bottom)));
        const std::string name = std::string(language.name) + " sign headers";
        const fs::path survey = SeeSelector(down, name);
        const fs::path shot = folder_ / (name + ".png");
        std::set<std::string> seen;
        int tiles = 0;
        for (const testsupport::SurveyLine& tile : testsupport::ReadSurvey(ReadAll(survey))) {
            if (tile.dialog != kGridTemplate || tile.kind == "Dialog" || tile.id < OVListBox::kFirstButtonId) continue;
            ++tiles;
            const CRect rect(tile.left, tile.top, tile.right, tile.bottom);
            // The word's letters (a speck of the tile's edge may read as a sign).
            std::string read;
            for (const char c : testsupport::Joined(testsupport::ReadWords(
                     shot, {.language = language.ocr, .screen = true, .crop = Crop(rect)})))
                if (std::isalpha(static_cast<unsigned char>(c))) read += c;
            EXPECT_TRUE(cases[i].words.count(read)) << "the tile at " << rect.left << "," << rect.top << " reads \""
                                                    << read << "\"";
            seen.insert(read);
        }
        EXPECT_EQ(tiles, int(cases[i].words.size()));
        for (const std::string& word : cases[i].words) EXPECT_TRUE(seen.count(word)) << word << " is not offered";
    }
}

// General Templates > Caution in each language, its prompt chosen by Next
// Object and typed into: the label reads the template's texts in the
// session's language, the tip over the prompt names it in that language,
// and the tip stands clear of the header above, whose word reads whole.
TEST_F(LooksInBothLanguages, ATemplateSpeaksTheSessionsLanguageAndItsTipCoversNothing) {
    const struct {
        const char* header;
        const char* promptText;  // its middle words: the view may show its ends cut
        const char* tip;
    } said[] = {{"CAUTION", "the hazard", "Hazard"}, {"VORSICHT", "hier eingeben", "Gefahr"}};
    for (int i = 0; i < 2; ++i) {
        const Language& language = languages_[i];
        SCOPED_TRACE(language.name);
        if (!window_->OnHomePage()) Home();
        if (language.german) ChooseLanguage(kGerman);
        StartLabelType(u"General Templates", {TapOn(OVListBox::kFirstButtonId)});
        Settle();
        VInterface* model = GetEditorVInterface();
        ASSERT_EQ(model->GetLabelObjectCount(), 2);
        VDrawObj* header = model->GetHeadObject();
        VDrawObj* prompt = model->GetNextObject(header, 0);
        const CRect sheet = layoutdesk_test::LabelSheetOnScreen();
        const auto readLabel = [&](const fs::path& shot) {
            return testsupport::Joined(testsupport::ReadWords(
                shot, {.language = language.ocr, .screen = true, .crop = Crop(sheet), .darkType = true}));
        };
        const fs::path opened = folder_ / (std::string(language.name) + " template.png");
        app::Screen()->WritePng(opened);
        const std::string before = readLabel(opened);
        EXPECT_NE(before.find(said[i].header), std::string::npos) << "the label reads \"" << before << "\"";
        EXPECT_NE(before.find(said[i].promptText), std::string::npos) << "the label reads \"" << before << "\"";

        screen_.Run(TapOn(PanelNextObject::kNextObjectId));
        ASSERT_EQ(model->GetSelectedObjects(), prompt);
        screen_.Text(u"Hot");
        Settle();
        const fs::path typing = folder_ / (std::string(language.name) + " typing.png");
        const fs::path survey = folder_ / (std::string(language.name) + " typing.txt");
        app::Screen()->WritePng(typing);
        std::ofstream(survey) << display::FormatSurvey(display::SurveyScreen());
        std::optional<testsupport::SurveyLine> tip;
        for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(ReadAll(survey)))
            if (line.dialog == CModelessPrompt::kTemplateId && line.id == int(CModelessPrompt::kStaticId)) tip = line;
        ASSERT_TRUE(tip) << "no tip over the prompt";
        const CRect tipRect(tip->left, tip->top, tip->right, tip->bottom);
        CRect tipText = tipRect;  // inside its outline
        tipText.DeflateRect(3, 3);
        EXPECT_EQ(testsupport::Joined(testsupport::ReadWords(
                      typing, {.language = language.ocr, .screen = true, .crop = Crop(tipText), .darkType = true})),
                  said[i].tip);
        // The header's ink on the screen: the dark pixels of the label above
        // the prompt's box.
        const CRect promptBox = ScreenRectOf(*model, prompt);
        const CRect headerInk = layoutdesk_test::InkBox(
            CRect(sheet.left, sheet.top, sheet.right, std::min(promptBox.top, sheet.bottom)),
            [](int x, int y) { return app::Screen()->PixelAt(x, y); });
        ASSERT_FALSE(headerInk.IsRectEmpty());
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&tipRect, &headerInk))
            << "the tip " << tipRect.left << "," << tipRect.top << " - " << tipRect.right << "," << tipRect.bottom
            << " covers the header's ink " << headerInk.left << "," << headerInk.top << " - " << headerInk.right << ","
            << headerInk.bottom;
        EXPECT_FALSE(overlap.IntersectRect(&tipRect, &promptBox)) << "the tip covers the text it explains";
        const std::string after = readLabel(typing);
        EXPECT_NE(after.find(said[i].header), std::string::npos) << "the label reads \"" << after << "\"";
    }
}

}  // namespace looks_in_both_languages_end_to_end_test
