// Every screen as a person sees it: each dialog template of every module is
// opened on the headless screen with its statics, buttons, check boxes and
// radio buttons bound to the themed controls, as the dialogs bind them, and
// every enabled control with a caption is looked at, in English and in
// German: the caption, as the control lays it out (in lines), stays inside
// the control in the control's own font (not made smaller to fit, tiny
// beside its neighbours), and its text stands out from what lies under it
// at a contrast of 4.5:1 or more. A problem names the module, the template
// (and its file), the control and what is wrong. The picture buttons' faces are checked against the table
// that gives each its symbol, and a few faces by rule. With PRINTER_GALLERY
// set to a folder, a picture of each screen is written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/caption_rect.h"
#include "button_looks.h"
#include "face_symbols.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_static.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/picture.h"
#include "ui_test_support/ovcontrols_fixture.h"
#include "widgetset/text_fit.h"

namespace {

namespace fs = std::filesystem;

// The modules with screens, by their resource folders.
const struct {
    const char* module;
    const char* folder;
    bool plain;  // its dialogs keep the framework's plain controls
} kModules[] = {
    {"OVControls", "OVControls/resources/OVControls", false},
    {"OVAppRes", "OVAppRes/resources/OVAppRes", false},
    {"OVDialogs", "OVDialogs/resources/OVDialogs", false},
    {"OVEditor", "OVEditor/resources/OVEditor", false},
    {"Layoutdesk", "apps/Layoutdesk/resources/Layoutdesk", false},
    {"TestEditor", "apps/test-editor/resources/TestEditor", false},
    {"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel", false},
    {"Ductlabel", "apps/pipe-marker/resources/Ductlabel", false},
    {"Selftest", "apps/diagnostics/resources/Selftest", true},
};

constexpr double kLeastContrast = 4.5;

// Relative luminance and contrast ratio as the usual accessibility rule
// defines them.
double Luminance(COLORREF c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Rgb(COLORREF c) {
    return "(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c)) + ")";
}

std::string Quoted(const CString& text) {
    std::string out = "\"";
    for (char16_t c : std::u16string_view(text.GetString(), std::size_t(text.GetLength()))) {
        if (c == u'\r') out += "\\r";
        else if (c == u'\n') out += "\\n";
        else if (c < 0x80) out += char(c);
        else out += '?';
    }
    return out + "\"";
}

// The colour most of a screen rectangle shows: what lies under a text.
COLORREF Ground(const CRect& r) {
    std::map<COLORREF, int> counts;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ++counts[app::Screen()->PixelAt(x, y)];
    COLORREF best = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) best = colour, most = n;
    return best;
}

// A screen opened from its template, as its dialog opens it: a panel as a
// child of the main window, a popup over it.
class TemplateScreen : public CEDialog {};

// Whether another control (not one framing it, as a group box does) lies
// on part of the screen rectangle: a template that stacks controls the
// code shows one at a time (a mode's alternatives) cannot be judged from
// the template alone.
bool Covered(CWnd& dialog, CWnd& control, const CRect& onScreen) {
    CRect own;
    control.GetWindowRect(&own);
    for (CWnd* child = dialog.GetTopWindow(); child; child = child->GetNextWindow()) {
        if (child->m_hWnd == control.m_hWnd) continue;
        CRect r, common, frame;
        child->GetWindowRect(&r);
        if (frame.UnionRect(&r, &own) && frame == r) continue;
        if (common.IntersectRect(&r, &onScreen)) return true;
    }
    return false;
}

class ScreensLook : public ovcontrols_test::ControlsTest {
protected:
    // Opens the template, binds its controls and collects the problems of
    // each caption.
    // `plain`: the module's dialogs keep the framework's plain controls
    // (the diagnostics program): they are shown, not looked at.
    void Look(const std::string& module, bool plain, const app::DialogTemplate& dialog,
              std::vector<std::string>& problems) {
        TemplateScreen screenWindow;
        app::DialogTemplate shown = dialog;
        shown.style |= WS_VISIBLE;
        if (!screenWindow.CreateIndirect(shown, &main)) {
            problems.push_back(module + " " + std::to_string(dialog.id) + ": the template does not open");
            return;
        }
        const ThemeParams& theme = OrviaSettings()->Theme;
        screenWindow.BackColor((dialog.style & WS_CHILD) ? theme.PanelBackColor : theme.PopupBackColor);
        // The dialog's children, each taken by the template control of its
        // id and text.
        struct Child {
            HWND hwnd;
            int id;
            CString text;
            bool taken = false;
        };
        std::vector<Child> children;
        for (CWnd* child = screenWindow.GetTopWindow(); child; child = child->GetNextWindow()) {
            CString text;
            child->GetWindowText(text);
            children.push_back({child->m_hWnd, child->GetDlgCtrlID(), text});
        }
        auto childOf = [&children](const app::ControlTemplate& c) -> HWND {
            for (Child& child : children)
                if (!child.taken && child.id == c.id && child.text == c.text) {
                    child.taken = true;
                    return child.hwnd;
                }
            return nullptr;
        };
        std::vector<std::unique_ptr<CWnd>> bound;
        struct Captioned {
            const app::ControlTemplate* control;
            CEControl* themed;
            CWnd* window;
            COLORREF text;
            std::function<CRect()> textRect;
            CEThreeStateCheckboxButton* toggle = nullptr;  // a check box or radio button: also looked at checked
        };
        std::vector<Captioned> captioned;
        for (const app::ControlTemplate& c : dialog.controls) {
            const HWND hwnd = childOf(c);
            if (!hwnd || plain) continue;
            // Group boxes and edits are drawn as the dialogs draw them;
            // their captions are not measured.
            if (c.kind == app::ControlKind::kGroupBox || c.kind == app::ControlKind::kEdit) {
                std::unique_ptr<CWnd> w;
                if (c.kind == app::ControlKind::kGroupBox) w = std::make_unique<OVGroupBox>();
                else w = std::make_unique<OVEdit>();
                if (w->SubclassWindow(hwnd)) bound.push_back(std::move(w));
                continue;
            }
            switch (c.kind) {
                case app::ControlKind::kStatic: {
                    auto s = std::make_unique<OVStatic>();
                    if (!s->SubclassWindow(hwnd)) continue;
                    OVStatic* raw = s.get();
                    if (!c.text.IsEmpty())
                        captioned.push_back({&c, raw, raw, raw->ForeColor(), [raw] { return widgetset::StaticTextRect(*raw); }});
                    bound.push_back(std::move(s));
                    break;
                }
                case app::ControlKind::kButton:
                case app::ControlKind::kCheck:
                case app::ControlKind::kRadio: {
                    // Owner-drawn check boxes and radio buttons are picture
                    // toggles; the others show a box beside their text.
                    const bool toggle = (c.style & BS_OWNERDRAW) == BS_OWNERDRAW;
                    std::unique_ptr<CEThreeStateButton> b;
                    if (c.kind == app::ControlKind::kButton) b = std::make_unique<OVThreeStateButton>();
                    else if (c.kind == app::ControlKind::kCheck && toggle) b = std::make_unique<OVThreeStateCheckboxButton>();
                    else if (c.kind == app::ControlKind::kCheck) b = std::make_unique<OVCheckBox>();
                    else if (toggle) b = std::make_unique<OVThreeStateRadioButton>();
                    else b = std::make_unique<OVRadioButton>();
                    if (!b->SubclassWindow(hwnd)) continue;
                    CEThreeStateButton* raw = b.get();
                    if (!c.text.IsEmpty())
                        captioned.push_back({&c, raw, raw, raw->ForeColor(), [raw] { return raw->GetCurrentTextRect(); },
                                             dynamic_cast<CEThreeStateCheckboxButton*>(raw)});
                    bound.push_back(std::move(b));
                    break;
                }
                default: break;
            }
        }
        screen.RunUntilIdle();
        // For people to leaf through: PRINTER_GALLERY=<folder> keeps a
        // picture of each screen there.
        if (const char* gallery = std::getenv("PRINTER_GALLERY")) {
            fs::create_directories(gallery);
            const bool german = fs::path(dialog.file).filename() == "DE_.templates.txt";
            screen.Shot(fs::path(gallery) / (module + "-" + std::to_string(dialog.id) + (german ? "-DE" : "") + ".png"));
        }
        auto lookAt = [&](const Captioned& c, COLORREF textColour, const char* look) {
            const std::string where = module + " " + std::to_string(dialog.id) + " (" + fs::path(dialog.file).filename().string() +
                                      ":" + std::to_string(c.control->line) + ") control " +
                                      std::to_string(c.control->id) + " " + Quoted(c.control->text) + look + ": ";
            CRect client;
            c.window->GetClientRect(&client);
            const CRect text = c.textRect();
            CRect inside;
            inside.IntersectRect(&text, &client);
            if (inside != text)
                problems.push_back(where + "the caption runs out of its control (it takes " + std::to_string(text.Width()) +
                                   " x " + std::to_string(text.Height()) + ", the control is " +
                                   std::to_string(client.Width()) + " x " + std::to_string(client.Height()) + ")");
            // Tiny beside its neighbours: the caption was made smaller to
            // fit, to six sevenths of its font or less (the walk's rule).
            const auto written = c.window->SendMessage(WM_GETCAPTIONFONT, FALSE, 0);
            const auto own = c.window->SendMessage(WM_GETCAPTIONFONT, TRUE, 0);
            if (written > 0 && 7 * written <= 6 * own)
                problems.push_back(where + "the caption is made smaller to fit, " + std::to_string(written) +
                                   " px where its control's font is " + std::to_string(own) + " px");
            CRect onScreen = inside;
            c.window->ClientToScreen(&onScreen);
            if (onScreen.IsRectEmpty() || Covered(screenWindow, *c.window, onScreen)) return;
            const COLORREF ground = Ground(onScreen);
            const double contrast = Contrast(textColour, ground);
            if (contrast < kLeastContrast) {
                char ratio[16];
                std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
                problems.push_back(where + "text " + Rgb(textColour) + " on " + Rgb(ground) + " has a contrast of " +
                                   ratio + ":1, less than 4.5:1");
            }
        };
        for (const Captioned& c : captioned) {
            if (!c.window->IsWindowVisible() || !c.window->IsWindowEnabled()) continue;
            lookAt(c, c.text, "");
            if (!c.toggle) continue;
            const bool was = c.toggle->Checked();
            c.toggle->Checked(!was, false);
            screen.RunUntilIdle();
            lookAt(c, was ? c.text : c.toggle->DownTextColor(), was ? "" : " (checked)");
            c.toggle->Checked(was, false);
            screen.RunUntilIdle();
        }
        screenWindow.DestroyWindow();
        screen.RunUntilIdle();
    }
};

TEST_F(ScreensLook, EveryCaptionOfEveryScreenFitsItsControlAndReads) {
    std::vector<std::string> problems;
    int screens = 0;
    for (const auto& m : kModules) {
        const fs::path folder = fs::path(PRINTER_SOURCE_DIR) / m.folder;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "templates.txt" || name.rfind("templates-", 0) == 0) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        // The German dialogs, as a German screen shows them.
        if (fs::exists(folder / "lang" / "DE_.templates.txt")) files.push_back(folder / "lang" / "DE_.templates.txt");
        for (const fs::path& file : files) {
            const app::TemplateFile templates = app::ReadTemplateFile(file);
            for (const auto& [id, dialog] : templates.templates) {
                Look(m.module, m.plain, dialog, problems);
                ++screens;
            }
        }
    }
    EXPECT_GT(screens, 100);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// --- the picture buttons' faces ---

fs::path FaceFile(unsigned id) {
    const fs::path source(PRINTER_SOURCE_DIR);
    return id < 5000 ? source / "DKBitmaps/resources/DKBitmaps/images" / (std::to_string(id) + ".png")
                     : source / "OVBitmaps/resources/OVBitmaps/images" / (std::to_string(id) + ".png");
}

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Picture Load(unsigned id) {
    Picture p;
    const auto image = platform::gdi::LoadPicture(FaceFile(id));
    if (!image) return p;
    p.width = image->Width();
    p.height = image->Height();
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(image->PixelAt(x, y));
    return p;
}

// How far a face's symbol stands out: the contrast between its face (the
// corner's colour) and the pixel farthest from it in lightness.
double SymbolContrast(const Picture& p) {
    const COLORREF face = p.At(0, 0);
    double most = 1;
    for (COLORREF c : p.pixels) most = std::max(most, Contrast(c, face));
    return most;
}

TEST(ButtonFaces, EveryFaceInTheTableIsDrawnWithASymbolOfItsRole) {
    for (const face_symbols::Face& face : face_symbols::kFaces) {
        SCOPED_TRACE(face.role);
        EXPECT_FALSE(std::string(face.role).empty());
        // A symbol, never a number: digits are no glyph of the icon font.
        if (face.shape == face_symbols::Shape::kGlyph) {
            EXPECT_GE(face.glyph, 0xe000);
        }
        for (unsigned id : {face.normal, face.down, face.disabled}) {
            if (id == 0) continue;
            const Picture p = Load(id);
            ASSERT_EQ(p.width, face.size) << id;
            ASSERT_EQ(p.height, face.size) << id;
            EXPECT_GT(SymbolContrast(p), 1.5) << id << " shows its symbol";
        }
    }
}

TEST(ButtonFaces, LooksAndRolesTellThemselvesApart) {
    // Bold, italic and underline differ from one another.
    const Picture bold = Load(5160), italic = Load(5163), underline = Load(5166);
    ASSERT_FALSE(bold.pixels.empty());
    EXPECT_NE(bold.pixels, italic.pixels);
    EXPECT_NE(bold.pixels, underline.pixels);
    EXPECT_NE(italic.pixels, underline.pixels);
    // Each face's disabled look is fainter than its normal one, and the down
    // look is another colour than the normal.
    for (const face_symbols::Face& face : face_symbols::kFaces) {
        if (!face.down || !face.disabled) continue;
        SCOPED_TRACE(face.role);
        const Picture normal = Load(face.normal), down = Load(face.down), disabled = Load(face.disabled);
        EXPECT_LT(SymbolContrast(disabled), SymbolContrast(normal));
        EXPECT_NE(down.At(0, 0), normal.At(0, 0));
    }
}

}  // namespace

// Every picture the code names has its file. The bitmap library's pictures
// are numbered 5000 to 5999 and no other number of the user interface's
// code falls there, so each such number in a source file is a picture the
// code shows (the code names each picture in full, never as a first id plus
// an offset). The animation's frames lie in their own library.
TEST(ButtonFaces, EveryPictureTheCodeNamesHasAFile) {
    const fs::path source(PRINTER_SOURCE_DIR);
    const fs::path libraries[] = {source / "OVBitmaps/resources/OVBitmaps/images",
                                  source / "OVBitmaps/OrviaAnimation/resources/OrviaAnimation/images"};
    const std::regex number(R"(\b5[0-9]{3}\b)");
    std::set<std::string> missing;
    int named = 0;
    for (const char* folder : {"OVControls", "OVAppRes", "OVDialogs", "OVEditor", "apps", "platform/widgetset"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const fs::path& file = entry.path();
            const std::string ext = file.extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (file.string().find("/tests/") != std::string::npos) continue;
            std::ifstream in(file);
            std::string line;
            for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
                for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m) {
                    ++named;
                    const std::string id = m->str();
                    const bool found = std::any_of(std::begin(libraries), std::end(libraries), [&](const fs::path& library) {
                        return fs::exists(library / (id + ".png"));
                    });
                    if (!found)
                        missing.insert(id + " (" + file.lexically_relative(source).string() + ":" +
                                       std::to_string(lineNumber) + ")");
                }
            }
        }
    }
    EXPECT_GT(named, 100);
    std::string all;
    for (const std::string& m : missing) all += "  " + m + "\n";
    EXPECT_TRUE(missing.empty()) << "pictures the code names without a file:\n" << all;
}

// The label types' faces, JPEG pictures in their application folders, take
// the bitmap library's button looks like every other face: the face colour
// of each state at their corners, so the launcher's captions read on them
// as on any button.
TEST(ButtonFaces, TheLabelTypesFacesTakeTheButtonLooks) {
    using button_looks::Look;
    const struct {
        const char* file;
        Look look;
    } faces[] = {{"button_normal.jpg", Look::kNormal},   {"button_down.jpg", Look::kDown},
                 {"button_disabled.jpg", Look::kDisabled}, {"ductlabels_med.jpg", Look::kNormal},
                 {"ductlabels_med_f2.jpg", Look::kDown},   {"ductlabels_med_f3.jpg", Look::kDisabled}};
    // JPEG keeps a plain face's colour within a step or two.
    auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 3 && std::abs(GetGValue(a) - GetGValue(b)) <= 3 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 3;
    };
    int checked = 0;
    for (const auto& type : fs::directory_iterator(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications")) {
        for (const auto& face : faces) {
            const fs::path file = type.path() / face.file;
            if (!fs::exists(file)) continue;
            SCOPED_TRACE(file.string());
            std::string error;
            const auto picture = platform::gdi::LoadPicture(file, &error);
            ASSERT_TRUE(picture) << error;
            const COLORREF want = button_looks::FaceOf(face.look);
            for (const auto& [x, y] : {std::pair{0, 0}, {picture->Width() - 1, picture->Height() - 1}}) {
                const COLORREF corner = picture->PixelAt(x, y);
                EXPECT_TRUE(near(corner, want)) << "corner " << Rgb(corner) << ", the face is " << Rgb(want);
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 3 * 3 + 3 * 6);
}
