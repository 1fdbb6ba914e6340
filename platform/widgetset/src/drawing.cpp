#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/cgdi_object.h"
#include "app/cwnd.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/objects.h"
#include "widgetset/text_fit.h"

namespace widgetset {

void FillSolid(HDC dc, const CRect& rect, COLORREF colour) {
    if (!dc || rect.IsRectEmpty()) return;
    dc->FillRect({rect.left, rect.top, rect.right, rect.bottom}, *platform::gdi::Brush::CreateSolid(colour));
}

void Frame(HDC dc, const CRect& rect, COLORREF colour, int thickness) {
    if (!dc || thickness <= 0) return;
    const int t = std::min({thickness, rect.Width() / 2 + 1, rect.Height() / 2 + 1});
    FillSolid(dc, CRect(rect.left, rect.top, rect.right, rect.top + t), colour);
    FillSolid(dc, CRect(rect.left, rect.bottom - t, rect.right, rect.bottom), colour);
    FillSolid(dc, CRect(rect.left, rect.top + t, rect.left + t, rect.bottom - t), colour);
    FillSolid(dc, CRect(rect.right - t, rect.top + t, rect.right, rect.bottom - t), colour);
}

std::shared_ptr<platform::gdi::Font> FontOf(const CEControl& control) {
    if (CFont* font = control.Font(); font && HFONT(*font))
        if (auto chosen = platform::gdi::FontOf(HFONT(*font))) return chosen;
    // Until a control is given a font it writes in the dialogs' face at
    // the size of their ordinary text.
    static const std::shared_ptr<platform::gdi::Font> font = [] {
        platform::gdi::LogFont logical;
        logical.height = -16;
        logical.faceName = u"Tahoma";
        return platform::gdi::Font::Create(logical);
    }();
    return font;
}

namespace {

// The lines of a text, as the drawing interface breaks them.
std::vector<std::u16string_view> Lines(const CString& text) {
    return platform::gdi::TextLines(std::u16string_view(text.GetString(), std::size_t(text.GetLength())));
}

}  // namespace

CSize MeasureText(const platform::gdi::Font& font, const CString& text) {
    if (text.IsEmpty()) return CSize(0, 0);
    const auto lines = Lines(text);
    int width = 0;
    for (const auto& line : lines) width = std::max(width, font.TextWidth(line));
    return CSize(width, font.Metrics().height * int(lines.size()));
}

void WriteText(HDC dc, const std::shared_ptr<platform::gdi::Font>& font, int x, int y, const CString& text, COLORREF colour,
               CEControl::Alignment_t linesAlignment) {
    if (!dc || text.IsEmpty()) return;
    dc->Save();
    dc->SelectFont(font);
    dc->SetTextAlign(platform::gdi::text_align::kLeft | platform::gdi::text_align::kTop);
    dc->SetBackgroundMode(platform::gdi::BackgroundMode::Transparent);
    dc->SetTextColour(colour);
    // Each line placed within the widest.
    const auto lines = Lines(text);
    const int lineHeight = font->Metrics().height;
    int width = 0;
    for (const auto& line : lines) width = std::max(width, font->TextWidth(line));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int room = width - font->TextWidth(lines[i]);
        const int indent = linesAlignment == CEControl::ALIGN_LEFT    ? 0
                           : linesAlignment == CEControl::ALIGN_RIGHT ? room
                                                                      : room / 2;
        dc->TextOut(x + indent, y + int(i) * lineHeight, lines[i]);
    }
    dc->Restore(-1);
}

namespace {

constexpr char16_t kSoftHyphen = u'\u00AD';

// The places a word too wide for its line may break at: after a hyphen or
// a slash, and at a soft hyphen, which shows as a hyphen only there. The pieces
// come without soft hyphens; `soft` says the line ends with a hyphen when
// it breaks after the piece.
struct WordPiece {
    std::u16string text;
    bool soft = false;
};

std::vector<WordPiece> PiecesOf(std::u16string_view word) {
    std::vector<WordPiece> pieces(1);
    for (char16_t c : word) {
        if (c == kSoftHyphen) {
            pieces.back().soft = true;
            pieces.emplace_back();
            continue;
        }
        pieces.back().text += c;
        if (c == u'-' || c == u'/') pieces.emplace_back();
    }
    if (pieces.size() > 1 && pieces.back().text.empty()) pieces.pop_back();
    return pieces;
}

// A word's letters one by one, a letter of two UTF-16 units whole.
std::vector<WordPiece> LettersOf(std::u16string_view word) {
    std::vector<WordPiece> letters;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const bool pair = i + 1 < word.size() && word[i] >= 0xD800 && word[i] < 0xDC00;
        letters.push_back({std::u16string(word.substr(i, pair ? 2 : 1)), false});
        if (pair) ++i;
    }
    return letters;
}

std::u16string WithoutSoftHyphens(std::u16string_view text) {
    std::u16string plain;
    for (char16_t c : text)
        if (c != kSoftHyphen) plain += c;
    return plain;
}

// A file's name breaks where a person reads a break: after a hyphen, a
// slash or an underscore; only a piece wider than the line breaks between
// its letters.
std::vector<WordPiece> NamePiecesOf(std::u16string_view word, const platform::gdi::Font& font, int width) {
    std::vector<WordPiece> pieces(1);
    for (char16_t c : word) {
        pieces.back().text += c;
        if (c == u'-' || c == u'/' || c == u'_') pieces.emplace_back();
    }
    if (pieces.size() > 1 && pieces.back().text.empty()) pieces.pop_back();
    std::vector<WordPiece> fitting;
    for (const WordPiece& piece : pieces) {
        if (font.TextWidth(piece.text) <= width) {
            fitting.push_back(piece);
            continue;
        }
        for (WordPiece& letter : LettersOf(piece.text)) fitting.push_back(std::move(letter));
    }
    return fitting;
}

using PiecesOfWord = std::function<std::vector<WordPiece>(std::u16string_view)>;

// The text's lines broken between words so that each fits `width`; a word
// wider than that breaks between the pieces `piecesOf` gives.
CString Wrap(const platform::gdi::Font& font, const CString& text, int width, const PiecesOfWord& piecesOf) {
    if (const CString plain = widgetset::WithoutSoftHyphens(text); MeasureText(font, plain).cx <= width) return plain;
    std::u16string wrapped;
    for (const auto& line : Lines(text)) {
        if (!wrapped.empty()) wrapped += u'\n';
        std::u16string current;
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t end = line.find(u' ', start);
            if (end == std::u16string_view::npos) end = line.size();
            const std::u16string_view word = line.substr(start, end - start);
            // A word that fits a line of its own stays whole; a wider one
            // breaks where it may.
            std::vector<WordPiece> pieces = piecesOf(word);
            if (font.TextWidth(WithoutSoftHyphens(word)) <= width) pieces = {{WithoutSoftHyphens(word), false}};
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const std::u16string joint = i == 0 && !current.empty() ? u" " : u"";
                std::u16string longer = current + joint + pieces[i].text;
                if (!current.empty() && font.TextWidth(longer) > width) {
                    wrapped += current + (i > 0 && pieces[i - 1].soft ? u"-" : u"") + u'\n';
                    longer = pieces[i].text;
                }
                current = std::move(longer);
            }
            start = end + 1;
        }
        wrapped += current;
    }
    return CString(wrapped);
}

}  // namespace

CString WithoutSoftHyphens(const CString& text) {
    return CString(WithoutSoftHyphens(std::u16string_view(text.GetString(), std::size_t(text.GetLength()))));
}

CString WrapToWidth(const platform::gdi::Font& font, const CString& text, int width, bool betweenLetters) {
    return Wrap(font, text, width, betweenLetters ? PiecesOfWord(LettersOf) : PiecesOfWord(PiecesOf));
}

CString WrapToLines(const platform::gdi::Font& font, const CString& text, int width, int lines) {
    const CString wrapped =
        Wrap(font, text, width, [&](std::u16string_view word) { return NamePiecesOf(word, font, width); });
    const auto all = Lines(wrapped);
    lines = std::max(lines, 1);
    if (int(all.size()) <= lines) return wrapped;
    std::u16string kept;
    for (int i = 0; i + 1 < lines; ++i) kept += std::u16string(all[std::size_t(i)]) + u'\n';
    std::u16string last(all[std::size_t(lines - 1)]);
    constexpr char16_t kEllipsis = u'\u2026';
    while (!last.empty() && font.TextWidth(last + kEllipsis) > width) {
        last.pop_back();
        if (!last.empty() && last.back() >= 0xD800 && last.back() < 0xDC00) last.pop_back();  // a pair whole
    }
    return CString(kept + last + kEllipsis);
}

namespace {

// Every word of the text fits the width up to its hyphens and slashes, so
// no line breaks inside one at a soft hyphen.
bool WordsFitWhole(const platform::gdi::Font& font, const CString& text, int width) {
    for (const auto& line : Lines(text)) {
        std::size_t start = 0;
        while (start <= line.size()) {
            const std::size_t end = std::min(line.find(u' ', start), line.size());
            std::u16string whole;
            for (const WordPiece& piece : PiecesOf(line.substr(start, end - start))) {
                whole += piece.text;
                if (piece.soft) continue;
                if (font.TextWidth(whole) > width) return false;
                whole.clear();
            }
            start = end + 1;
        }
    }
    return true;
}

}  // namespace

FittedText FitText(const std::shared_ptr<platform::gdi::Font>& font, const CString& text, CSize room) {
    FittedText fitted{font, text, MeasureText(*font, text)};
    if (text.IsEmpty()) return fitted;
    auto layOut = [&](const std::shared_ptr<platform::gdi::Font>& f) {
        fitted.font = f;
        fitted.text = WrapToWidth(*f, text, room.cx);
        fitted.size = MeasureText(*f, fitted.text);
        return fitted.size.cx <= room.cx && fitted.size.cy <= room.cy;
    };
    const int em = int(std::lround(font->EmPixels()));
    const int smallest = std::max(kSmallestFontPixels, int(std::ceil(em * kSmallestFontShare)));
    const auto fontOfSize = [&](int size) {
        platform::gdi::LogFont logical = font->Logical();
        logical.height = -size;
        if (logical.width) logical.width = std::max(1, int(std::lround(font->Logical().width * double(size) / em)));
        return platform::gdi::Font::Create(logical);
    };
    if (layOut(font)) {
        if (WordsFitWhole(*font, text, room.cx)) return fitted;
        // A word split over two lines reads worse than type a step or two
        // smaller that keeps it whole.
        FittedText broken = fitted;
        for (int size = em - 1; size >= smallest && 7 * size > kSameLookingSevenths * em; --size) {
            const auto smaller = fontOfSize(size);
            if (WordsFitWhole(*smaller, text, room.cx) && layOut(smaller)) return fitted;
        }
        broken.wholeWords = false;
        return broken;
    }
    for (int size = em - 1; size >= smallest; --size)
        if (layOut(fontOfSize(size))) return fitted;
    fitted.fits = false;
    return fitted;
}

CRect PlaceBox(const CRect& area, CSize size, CEControl::Alignment_t alignment, int offset) {
    const int centreX = area.left + (area.Width() - size.cx) / 2;
    const int centreY = area.top + (area.Height() - size.cy) / 2;
    CPoint at(centreX, centreY);
    switch (alignment) {
        case CEControl::ALIGN_LEFT: at.x = area.left + offset; break;
        case CEControl::ALIGN_RIGHT: at.x = area.right - offset - size.cx; break;
        case CEControl::ALIGN_BOTTOM:
        case CEControl::ALIGN_TOP: at.y = area.top + offset; break;
        case CEControl::ALIGN_CENTER: break;
    }
    return CRect(at, size);
}

LRESULT CaptionFontPixels(const CWnd& control, const std::shared_ptr<platform::gdi::Font>& font) {
    CString text;
    control.GetWindowText(text);
    return text.IsEmpty() || !font ? 0 : LRESULT(std::lround(font->EmPixels()));
}

LRESULT ReplyCaptionRect(const CWnd& control, const CRect& where, LPARAM rect) {
    CString text;
    control.GetWindowText(text);
    if (text.IsEmpty() || !rect) return FALSE;
    *reinterpret_cast<RECT*>(rect) = where;
    return TRUE;
}

}  // namespace widgetset
