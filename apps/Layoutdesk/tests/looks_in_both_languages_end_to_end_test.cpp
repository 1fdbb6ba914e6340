// How the label editor looks on the whole printer in English and in German,
// reached by taps and read from the screen: the advanced text panel's
// buttons stand left of the box round the navigation buttons, and the
// picture selector names its categories in the session's language, alike
// in its list and in its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/popup_graphics_selector.h"
#include "testsupport/ocr.h"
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
            const std::string crop = std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) + "+" +
                                     std::to_string(rect.left) + "+" + std::to_string(rect.top);
            const std::string read =
                testsupport::ReadText(shot, {.language = language.ocr, .screen = true, .crop = crop});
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
        auto tapAt = [](const CRect& rect) {
            return display::ScriptStep{.kind = display::ScriptStep::Kind::Tap,
                                       .x = int(rect.CenterPoint().x),
                                       .y = int(rect.CenterPoint().y)};
        };
        const fs::path categories = folder_ / (std::string(language.name) + " categories.txt");
        surveyAfter({}, categories);
        if (header(categories, PopupGraphicsSelector::kCategoriesHeaderId) == e.iso)
            surveyAfter({tapAt(WindowsOf(categories, kList).at(1).rect)}, categories);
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
        surveyAfter({tapAt(rows[std::size_t(iso - names.begin())].rect)}, inside);
        const std::vector<Surveyed> isoRows = WindowsOf(inside, kList);
        ASSERT_GT(isoRows.size(), 2u);
        EXPECT_EQ(header(inside, PopupGraphicsSelector::kCategoriesHeaderId), e.iso);
        EXPECT_EQ(isoRows[1].text, e.up);
        EXPECT_EQ(header(inside, PopupGraphicsSelector::kGridHeaderId), isoRows[2].text)
            << "the pictures' header names the selected category as the list does";
        const fs::path outside = folder_ / (std::string(language.name) + " up.txt");
        surveyAfter({tapAt(isoRows[1].rect)}, outside);
        EXPECT_EQ(header(outside, PopupGraphicsSelector::kCategoriesHeaderId), e.category);
    }
}

}  // namespace looks_in_both_languages_end_to_end_test
