// How the label editor's screens look to a person, in English and in
// German, reached by taps and read from the screen's pictures (by OCR and
// by the colours the screen's survey names): the quick label's Back button
// speaks the session's language and dims with the screen behind a
// question; the Font popup's and the barcode popup's lists show whole rows,
// page by whole pages and end under their last row; every list row keeps
// the list's margin round its caption; the barcode popup's tall data box
// breaks long data over its lines, so that its start shows; a question's
// buttons keep their captions off their sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/window_api.h"
#include "end_to_end_fixture.h"
#include "layoutdesk/quick_label_return.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_quick_label.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_font.h"
#include "platform/gdi/font.h"
#include "platform/gdi/picture.h"
#include "testsupport/ocr.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

namespace screen_looks_end_to_end_test {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::SurveyLine;

// The list's own margin round a row's caption (its text margin).
constexpr int kRowMargin = 4;

CRect RectOf(const SurveyLine& window) { return CRect(window.left, window.top, window.right, window.bottom); }

// "WxH+X+Y" of a rectangle of the screen, for the OCR's crop.
std::string Crop(const CRect& r) {
    return std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + "+" + std::to_string(r.left) + "+" +
           std::to_string(r.top);
}

gdi::ColourRef Colour(const std::string& hex) {
    unsigned value = 0;
    std::sscanf(hex.c_str(), "#%6x", &value);
    return gdi::Rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// A screen a script step left: its picture and its survey.
struct Seen {
    std::shared_ptr<gdi::Bitmap> picture;
    std::vector<SurveyLine> windows;
    gdi::ColourRef At(int x, int y) const { return picture->PixelAt(x, y) & 0xFFFFFF; }
    // The mean lightness of a part of the picture.
    double Lightness(const CRect& part) const {
        double sum = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) {
                const gdi::ColourRef c = At(x, y);
                sum += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
            }
        return sum / (3.0 * std::max<long>(1, part.Width() * part.Height()));
    }
};

Seen Read(const fs::path& shot, const fs::path& survey) {
    Seen seen;
    std::string error;
    seen.picture = gdi::LoadPicture(shot, &error);
    EXPECT_TRUE(seen.picture) << shot << ": " << error;
    std::ifstream in(survey, std::ios::binary);
    seen.windows = testsupport::ReadSurvey({std::istreambuf_iterator<char>(in), {}});
    return seen;
}

// A list as the survey shows it: its window and its rows shown, top first.
struct SeenList {
    CRect area;
    std::vector<SurveyLine> rows;
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const SurveyLine& row : rows) captions.push_back(row.caption);
        return captions;
    }
};

// The lists of the screen, in the survey's order.
std::vector<SeenList> ListsOf(const Seen& seen) {
    std::vector<SeenList> lists;
    for (const SurveyLine& window : seen.windows) {
        if (window.dialog != OVListBox::kTemplateId) continue;
        if (window.id == int(OVListBox::kTemplateId))
            lists.push_back({RectOf(window), {}});
        else if (!lists.empty() && window.id >= OVListBox::kFirstButtonId)
            lists.back().rows.push_back(window);
    }
    for (SeenList& list : lists)
        std::sort(list.rows.begin(), list.rows.end(), [](const SurveyLine& a, const SurveyLine& b) { return a.top < b.top; });
    return lists;
}

// The list whose window lies inside the dialog's.
SeenList ListIn(const Seen& seen, unsigned dialog) {
    CRect popup;
    for (const SurveyLine& window : seen.windows)
        if (window.dialog == dialog && window.id == int(dialog)) popup = RectOf(window);
    for (const SeenList& list : ListsOf(seen)) {
        CRect common;
        if (common.IntersectRect(&list.area, &popup) && common == list.area) return list;
    }
    ADD_FAILURE() << "no list in dialog " << dialog;
    return {};
}

// A page of whole rows: every row shown lies inside the list, and the
// dialog's own ground, not the list's, shows under the list across its
// width. A full page ends a pixel under its last row.
void ExpectWholeRows(const Seen& seen, const SeenList& list, bool full) {
    ASSERT_FALSE(list.rows.empty());
    for (const SurveyLine& row : list.rows) {
        SCOPED_TRACE(row.caption);
        CRect common;
        const CRect r = RectOf(row);
        EXPECT_TRUE(common.IntersectRect(&r, &list.area) && common == r) << "the row is cut off";
    }
    if (full) {
        EXPECT_EQ(list.area.bottom, list.rows.back().bottom + 1) << "room under the last row";
    }
    const gdi::ColourRef ground = seen.At(list.area.left - 2, list.area.bottom + 1);
    for (int x = list.area.left; x < list.area.right; ++x)
        EXPECT_EQ(seen.At(x, list.area.bottom + 1), ground) << "a strip under the list at x " << x;
}

// Each row's caption keeps the list's margin from the row's edges: it is
// laid out inside them, and nothing but the row's own colour is drawn there.
void ExpectRowMargins(const Seen& seen, const SeenList& list) {
    for (const SurveyLine& row : list.rows) {
        SCOPED_TRACE(row.caption);
        ASSERT_TRUE(row.hasBox);
        EXPECT_GE(row.boxLeft, row.left + kRowMargin);
        EXPECT_LE(row.boxRight, row.right - kRowMargin);
        const gdi::ColourRef face = Colour(row.back);
        int written = 0;
        for (int y = row.top + 2; y < row.bottom - 2; ++y)
            for (int x : {row.left + 1, row.left + kRowMargin - 1, row.right - kRowMargin, row.right - 2})
                written += seen.At(x, y) != face;
        EXPECT_EQ(written, 0) << "the caption is drawn into the row's margin";
    }
}

class ScreenLooks : public layoutdesk_test::EndToEndTest {
protected:
    // The language list, and a font family more than the printer's own:
    // more than the Font popup's page holds.
    void BeforeTheEditorStarts() override {
        ASSERT_TRUE(app::InstallDeviceFiles());
        for (const fs::path& font : kExtraFonts) ASSERT_GT(gdi::AddFontFile(font), 0) << font;
    }
    void TearDown() override {
        EndToEndTest::TearDown();
        for (const fs::path& font : kExtraFonts) gdi::RemoveFontFile(font);
    }
    // The language's turn: English as the printer starts, German chosen.
    void Speak(bool german) {
        if (!window_->OnHomePage()) Home();
        if (german) ChooseLanguage(kGerman);
    }
    // The files of a screen a step leaves, named after it.
    std::pair<fs::path, fs::path> Files(const std::string& name) const {
        return {folder_ / (name + ".png"), folder_ / (name + ".txt")};
    }
    std::vector<ScriptStep> Take(const std::string& name) const {
        const auto [shot, survey] = Files(name);
        return {Shot(shot.string()), Survey(survey.string())};
    }
    Seen Look(const std::string& name) const {
        const auto [shot, survey] = Files(name);
        return Read(shot, survey);
    }

    struct Language {
        const char* name;
        bool german;
        const char* ocr;
        const char* back;
    };

    // The barcode popup's data box in the screen named so: the data's start
    // read at its top, and the rest on the lines under it.
    void ExpectTheDataBoxShowsTheStart(const std::string& name, const Language& language, const std::string& data) {
        const Seen seen = Look(name);
        CRect box;
        for (const SurveyLine& window : seen.windows)
            if (window.dialog == PopupBarcodeData::kTemplateId && window.id == PopupBarcodeData::kDataId)
                box = RectOf(window);
        ASSERT_FALSE(box.IsRectEmpty());
        const auto words = testsupport::ReadWords(
            Files(name).first, {.language = language.ocr, .screen = true, .crop = Crop(box), .darkType = true});
        std::string read, start;
        for (const testsupport::OcrWord& word : words) read += word.text;
        for (char c : data)
            if (c != ' ' && start.size() < 12) start += c;
        EXPECT_EQ(read.rfind(start, 0), 0u) << "the data's start does not show: " << read;
        EXPECT_GE(words.empty() ? 0 : words.back().line + 1, 2) << "the data stands on one line";
    }

    const std::vector<fs::path> kExtraFonts = {"/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf"};
    const Language languages_[2] = {{"English", false, "eng", "Back"}, {"German", true, "deu", "Zurück"}};
    testsupport::TempFolder folder_{"screenlooks"};
};

// A quick label opened by its number, in each language: its Back button
// reads the language's word, and behind the question that Home asks about
// the changed label it dims as the label view beside it does.
TEST_F(ScreenLooks, TheQuickLabelsBackSpeaksTheSessionsLanguageAndDimsBehindAQuestion) {
    for (const Language& language : languages_) {
        SCOPED_TRACE(language.name);
        Speak(language.german);
        using K = PopupQuickLabel;
        StartLabelType(u"Quick Labels", {TapOn(K::kUKId), TapOn(K::kFirstDigitId), TapOn(IDOK)});
        Settle();
        const CModelessQuickLabelReturnButton* window = window_->QuickLabelReturn();
        ASSERT_TRUE(window && window->IsWindowVisible());
        CRect back;
        window->GetWindowRect(&back);
        const std::string name = std::string("quick label ") + language.name;
        const fs::path shown = Files(name).first;
        ASSERT_TRUE(screen_.Shot(shown));
        // The caption's line of the button, read alone.
        auto* button = static_cast<CEThreeStateButton*>(window->GetDlgItem(CModelessQuickLabelReturnButton::kBackId));
        ASSERT_NE(button, nullptr);
        CRect caption = button->GetCurrentTextRect();
        button->ClientToScreen(&caption);
        caption.InflateRect(6, 4);
        const std::string read =
            testsupport::ReadText(shown, {.language = language.ocr, .screen = true, .crop = Crop(caption)});
        EXPECT_NE(read.find(language.back), std::string::npos) << read;

        screen_.Text(u"X");
        Settle();
        ASSERT_TRUE(GetEditorVInterface()->IsDocumentModified());
        std::vector<ScriptStep> ask = {WaitMs(10), Is(OVErrorMsgDlg::kTextId, "visible", true)};
        const fs::path asked = Files(name + " asked").first;
        ask.push_back(Shot(asked.string()));
        ask.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(ask, [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
        Settle();

        std::string error;
        const Seen before{gdi::LoadPicture(shown, &error), {}}, after{gdi::LoadPicture(asked, &error), {}};
        ASSERT_TRUE(before.picture && after.picture) << error;
        // The label view right under the Back button, clear of the question.
        const CRect view(back.left, back.bottom + 8, back.right, back.bottom + 80);
        const double viewDims = after.Lightness(view) / before.Lightness(view);
        const double backDims = after.Lightness(back) / before.Lightness(back);
        EXPECT_LT(viewDims, 0.75) << "the screen behind the question is not dimmed";
        EXPECT_NEAR(backDims, viewDims, 0.1) << "Back is not dimmed as the screen behind the question is";
        Home();
    }
}

// The Font popup with more families than its page holds, and the barcode
// popup's symbology list, in each language: whole rows ending under the
// last, the next page by ▼ from the first row on, and every row's caption
// inside the list's margin; likewise the label width list of "Set Label
// Width" ("Match Media Size" the widest).
TEST_F(ScreenLooks, ListsShowPagesOfWholeRowsAndKeepTheirMargins) {
    for (const Language& language : languages_) {
        SCOPED_TRACE(language.name);
        Speak(language.german);
        screen_.Text(u"Hallo");
        Settle();
        const std::string font = std::string("font ") + language.name;
        std::vector<ScriptStep> steps = Take(font);
        steps.push_back(TapOn(OVVerticalScrollbar::kDownButtonId));
        for (const ScriptStep& step : Take(font + " next page")) steps.push_back(step);
        steps.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(steps, [&] { screen_.Run(TapOn(PanelText::kFontId)); });
        {
            SCOPED_TRACE("Font");
            const Seen first = Look(font), next = Look(font + " next page");
            const SeenList page = ListIn(first, PopupFont::kTemplateId), second = ListIn(next, PopupFont::kTemplateId);
            ExpectWholeRows(first, page, true);
            ExpectWholeRows(next, second, false);
            EXPECT_EQ(second.area, page.area);
            ExpectRowMargins(first, page);
            ExpectRowMargins(next, second);
            ASSERT_FALSE(second.rows.empty());
            EXPECT_EQ(second.rows.front().top, page.rows.front().top) << "the next page starts in the first row";
            EXPECT_LE(second.rows.size(), page.rows.size());
            std::vector<std::string> all = page.Captions(), more = second.Captions();
            for (const std::string& family : more)
                EXPECT_EQ(std::count(all.begin(), all.end(), family), 0) << family << " shows on both pages";
            all.insert(all.end(), more.begin(), more.end());
            EXPECT_EQ(std::count(all.begin(), all.end(), "DejaVu Math TeX Gyre"), 1);
        }

        // A tap on the label's free space brings the object panel; its
        // Barcode the popup, where QR Code takes data of one long word.
        const std::string data = "WARNUNGSCHRANKDREIKELLERNORDPUMPENSTATIONSIEBENABSPERRHAHN";
        const std::string barcode = std::string("barcode ") + language.name;
        screen_.Tap(398, 180);
        Settle();
        steps = {TapOn(OVListBox::kFirstButtonId + 5), Type(std::u16string(data.begin(), data.end()))};
        for (const ScriptStep& step : Take(barcode)) steps.push_back(step);
        steps.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(steps, [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        {
            SCOPED_TRACE("symbologies");
            const Seen seen = Look(barcode);
            const SeenList symbologies = ListIn(seen, PopupBarcodeData::kTemplateId);
            EXPECT_EQ(symbologies.rows.size(), 7u);
            ExpectWholeRows(seen, symbologies, true);
            ExpectRowMargins(seen, symbologies);
            ExpectTheDataBoxShowsTheStart(barcode, language, data);
        }

        // Menu > Size & Orientation > Set Label Width.
        const std::string width = std::string("label width ") + language.name;
        steps = {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId)};
        for (const ScriptStep& step : Take(width)) steps.push_back(step);
        steps.push_back(TapOn(IDCANCEL));
        steps.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(steps, [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
        {
            SCOPED_TRACE("label width");
            const Seen seen = Look(width);
            const SeenList widths = ListIn(seen, PopupLabelWidth::kTemplateId);
            ASSERT_EQ(widths.rows.size(), 4u);
            ExpectRowMargins(seen, widths);
        }
    }
}

// A QR Code of 300 characters made on a new label and opened again
// with Change Barcode, in each language: the tall data box shows the data's
// start at its top and the rest on the lines under it, not its end with the
// start scrolled away.
TEST_F(ScreenLooks, ChangeBarcodeShowsLongDataFromItsStart) {
    std::string data;
    // Long words of wide letters: more lines than the box shows.
    for (const char* word : {"WORKMANSHIP", "NORTHWESTERN", "MEMORANDUM", "HOMEOWNER", "WAREHOUSEMAN",
                             "MOTHERBOARD", "MAINFRAME", "NEWSWORTHY", "SHOWROOM", "MOUNTAINOUS"})
        data += std::string(word) + " ";
    while (data.size() < 300) data += data.substr(0, 300 - data.size());
    for (const Language& language : languages_) {
        SCOPED_TRACE(language.name);
        Speak(language.german);
        StartLabelType(u"Custom Label", {});
        AddBarcode(BarcodeSteps(kQrCodePlace, std::u16string(data.begin(), data.end())));
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
        const std::string reopened = std::string("reopened barcode ") + language.name;
        std::vector<ScriptStep> steps = Take(reopened);
        steps.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(steps, [&] { screen_.Run(TapOn(PanelBarcode::kChangeBarcodeId)); });
        ExpectTheDataBoxShowsTheStart(reopened, language, data);
    }
}

// The least room a centred caption leaves between itself and its button's
// sides: with less it reads as running into the frame.
constexpr int kCaptionSideRoom = 4;

// Two lines typed on the home page, then the label made 1 in wide and 2 in
// long, in each language: the question whether to adjust the label's data
// writes its Adjust ("Anpassen") clear of the button's sides, in the
// caption's place the screen names and in the pixels beside it.
TEST_F(ScreenLooks, TheAdjustQuestionsButtonsKeepTheirCaptionsOffTheirSides) {
    for (const Language& language : languages_) {
        SCOPED_TRACE(language.name);
        Speak(language.german);
        screen_.Text(u"SAMPLE BOX 12");
        screen_.Key(VK_RETURN);
        screen_.Text(u"FREEZER -80");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        const std::string name = std::string("adjust ") + language.name;
        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId),
                                         WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId), Type(u"1"), TapOn(IDOK),
                                         WaitMs(10), TapOn(PopupLabelOptions::kFixedId), Type(u"2"), TapOn(IDOK),
                                         Is(OVErrorMsgDlg::kYesId, "visible", true)};
        for (const ScriptStep& step : Take(name)) steps.push_back(step);
        steps.push_back(TapOn(OVErrorMsgDlg::kNoId));
        steps.push_back(TapOn(IDCANCEL));
        PlayWithoutQuit(steps, [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
        const Seen seen = Look(name);
        for (int id : {OVErrorMsgDlg::kYesId, OVErrorMsgDlg::kNoId}) {
            const auto button = std::find_if(seen.windows.begin(), seen.windows.end(), [&](const SurveyLine& w) {
                return w.dialog == OVErrorMsgDlg::kTemplateId && w.id == id;
            });
            ASSERT_NE(button, seen.windows.end()) << id;
            SCOPED_TRACE(button->caption);
            ASSERT_TRUE(button->hasBox);
            EXPECT_GE(button->boxLeft - button->left, kCaptionSideRoom);
            EXPECT_GE(button->right - button->boxRight, kCaptionSideRoom);
            // Inside the frame, the columns of that room hold none of the
            // caption's colour.
            const gdi::ColourRef type = Colour(button->text);
            int written = 0;
            for (int y = button->top + 1; y < button->bottom - 1; ++y)
                for (int x = 1; x < kCaptionSideRoom; ++x)
                    written += (seen.At(button->left + x, y) == type) + (seen.At(button->right - 1 - x, y) == type);
            EXPECT_EQ(written, 0) << "the caption runs up to the button's side";
        }
    }
}

}  // namespace screen_looks_end_to_end_test
