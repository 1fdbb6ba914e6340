// The screen's dialogs and windows as text.
#include "display/screen_survey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "app/caption_rect.h"
#include "app/cdialog.h"
#include "app/cwnd.h"
#include "app/screen_surface.h"
#include "app/window_api.h"

namespace display {
namespace {

// 0 stands for "not a dialog", and the callers test for it. A window without an attached object
// also ends up as 0, since the cast of a null pointer gives null.
UINT TemplateOf(HWND hwnd) {
    auto* dialog = dynamic_cast<CDialog*>(app::AttachedObject(hwnd));
    return dialog ? dialog->TemplateId() : 0;
}

// Lightness for comparing colours: the usual weights of the channels.
double Lightness(COLORREF c) { return 0.2126 * GetRValue(c) + 0.7152 * GetGValue(c) + 0.0722 * GetBValue(c); }

// The most common colour of the rectangle (the back), and of the others
// the one farthest from it in lightness: a text's own colour rather than
// the blends at its letters' edges (a small letter may have no two pixels
// alike).
std::pair<COLORREF, COLORREF> Colours(const RECT& rect) {
    const auto screen = app::Screen();
    std::map<COLORREF, int> counts;
    // Clipped to the screen, so a rectangle partly outside it counts just the pixels that exist.
    // With none left, both colours come out as 0, black.
    for (int y = std::max(0L, long(rect.top)); y < std::min(long(screen->Height()), long(rect.bottom)); ++y)
        for (int x = std::max(0L, long(rect.left)); x < std::min(long(screen->Width()), long(rect.right)); ++x)
            ++counts[screen->PixelAt(x, y)];
    COLORREF back = 0;
    int most = 0;
    // The map runs in rising order of colour value and the comparison is strict, so of two equally
    // common colours the lower value becomes the back.
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            back = colour;
        }
    // A rectangle of one colour reports that colour as its text too.
    COLORREF text = back;
    double farthest = 0;
    for (const auto& entry : counts) {
        const COLORREF colour = entry.first;
        const double distance = std::abs(Lightness(colour) - Lightness(back));
        // On a white back (lightness 255), a grey of 128 per channel is about 127 away and black
        // 255, so black is taken even if the grey covers more pixels.
        if (colour != back && distance > farthest) {
            farthest = distance;
            text = colour;
        }
    }
    return {text, back};
}

std::u16string Caption(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    // One unit more than the length, for the null that GetWindowText writes; the resize below
    // drops it again.
    std::u16string text(std::size_t(length) + 1, u'\0');
    GetWindowText(hwnd, text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

// Walks depth first, listing a window before its children, and builds the signature from the
// nesting of the dialogs' template ids. A dialog 100 that holds dialogs 101 and 102 gives "100[101
// 102]": the inner two gather in a string of their own, which is bracketed once the children are
// done.
struct Walk {
    Survey& survey;

    // Adds the window and what shows inside it; returns whether any window
    // inside it shows.
    void Add(HWND hwnd, UINT dialog, std::string& signature) {
        const UINT own = TemplateOf(hwnd);
        const std::string kind = app::WindowKind(hwnd);
        const bool isDialog = own != 0;
        if (isDialog) {
            if (!signature.empty() && signature.back() != '[') signature += ' ';
            signature += std::to_string(own);
            // Passed on to the children, so a control is listed under the nearest dialog around it
            // and a dialog under itself.
            dialog = own;
        }
        SurveyedWindow window;
        window.hwnd = hwnd;
        window.dialog = dialog;
        window.id = isDialog ? int(own) : GetDlgCtrlID(hwnd);
        window.rect = app::ScreenRect(hwnd).value_or(RECT{});
        window.kind = isDialog ? "Dialog" : kind;
        // The box comes back relative to the window and is moved to screen coordinates by the
        // window's corner. When the message returns 0, captionBox stays empty.
        RECT box{};
        if (SendMessage(hwnd, WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&box)))
            window.captionBox = RECT{box.left + window.rect.left, box.top + window.rect.top, box.right + window.rect.left,
                                     box.bottom + window.rect.top};
        // Read from the drawn screen, so a window that is covered reports the colours of what
        // covers it.
        std::tie(window.text, window.back) = Colours(window.captionBox.value_or(window.rect));
        window.captionFont = int(SendMessage(hwnd, WM_GETCAPTIONFONT, FALSE, 0));
        window.ownFont = int(SendMessage(hwnd, WM_GETCAPTIONFONT, TRUE, 0));
        window.caption = Caption(hwnd);
        window.enabled = IsWindowEnabled(hwnd) != FALSE;
        // An index and not a reference, because the calls of Add for the children grow the vector
        // and may move its elements.
        const std::size_t at = survey.windows.size();
        survey.windows.push_back(window);
        std::string inside;
        // Children bottom first, as they are drawn.
        std::vector<HWND> children;
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.insert(children.begin(), child);
        for (HWND child : children) {
            // A hidden child is left out with everything inside it, and does not stop its parent
            // from being a leaf.
            if (!IsWindowVisible(child)) continue;
            survey.windows[at].leaf = false;
            // A plain window hands on its parent's string, so a dialog inside it appears in the
            // signature as if the plain window were not there.
            Add(child, dialog, isDialog ? inside : signature);
        }
        if (isDialog && !inside.empty()) signature += "[" + inside + "]";
    }
};

// Keeps a caption on one line of the survey, with its closing quote unmistakable. Working on
// single bytes is fine here, as UTF-8 uses none of these four inside a longer character.
std::string Escaped(const std::u16string& text) {
    std::string out;
    for (char c : app::ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

// A COLORREF has red in its lowest byte, so 0x0000FF becomes "#FF0000". The buffer holds exactly
// the sign, six digits and the null.
std::string Hex(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                  unsigned((colour >> 16) & 0xFF));
    return text;
}

std::string Box(const std::optional<RECT>& box) {
    if (!box) return "-";
    return std::to_string(box->left) + "," + std::to_string(box->top) + "," + std::to_string(box->right) + "," +
           std::to_string(box->bottom);
}

// True when the window and all its parents are enabled, whereas SurveyedWindow's enabled field has
// the window's own state alone.
bool Enabled(HWND hwnd) {
    for (HWND at = hwnd; at; at = GetParent(at))
        if (!IsWindowEnabled(at)) return false;
    return true;
}

}  // namespace

// Each visible top-level window starts with dialog 0 and adds to the same signature, so two
// separate dialogs 100 and 200 give "100 200".
Survey SurveyScreen() {
    Survey survey;
    Walk walk{survey};
    for (HWND top : app::TopLevelWindows()) {
        if (!IsWindowVisible(top)) continue;
        walk.Add(top, 0, survey.signature);
    }
    return survey;
}

// Whether a window is enabled is asked now, through its handle, while the other columns were fixed
// by SurveyScreen. Format a survey before the windows change, or the columns describe different
// moments.
std::string FormatSurvey(const Survey& survey) {
    std::string text = "# screen " + survey.signature + "\n";
    for (const SurveyedWindow& w : survey.windows) {
        text += std::to_string(w.dialog) + " " + std::to_string(w.id) + " " + std::to_string(w.rect.left) + " " +
                std::to_string(w.rect.top) + " " + std::to_string(w.rect.right) + " " + std::to_string(w.rect.bottom) +
                " " + w.kind + (Enabled(w.hwnd) ? " enabled " : " disabled ") + Hex(w.text) + " " + Hex(w.back) + " " +
                Box(w.captionBox) + " " + (w.captionFont > 0 ? std::to_string(w.captionFont) + "/" + std::to_string(w.ownFont) : "-") + " \"" +
                Escaped(w.caption) + "\"\n";
    }
    return text;
}

// Innermost first: for a control in dialog 101 inside dialog 100 the result is 101, 100. Plain
// windows on the way add nothing.
std::vector<UINT> TemplatesAround(HWND hwnd) {
    std::vector<UINT> templates;
    for (HWND at = hwnd; at; at = GetParent(at))
        if (const UINT id = TemplateOf(at)) templates.push_back(id);
    return templates;
}

std::vector<SurveyedWindow> TappableWindows(const Survey& survey) {
    std::vector<SurveyedWindow> tappable;
    for (const SurveyedWindow& w : survey.windows) {
        if (!w.leaf || w.kind == "Dialog" || w.kind == "Static" || w.kind == "Progress") continue;
        // A script's "tap ID" refuses ids of 0 and below, and 0xFFFF is -1 held in 16 bits.
        if (w.id == 0 || w.id == -1 || w.id == 0xFFFF || !Enabled(w.hwnd)) continue;
        if (w.rect.right <= w.rect.left || w.rect.bottom <= w.rect.top) continue;
        // Only what a finger reaches: the window itself is under its centre.
        const POINT centre{(w.rect.left + w.rect.right) / 2, (w.rect.top + w.rect.bottom) / 2};
        if (WindowFromPoint(centre) != w.hwnd) continue;
        tappable.push_back(w);
    }
    return tappable;
}

}  // namespace display
