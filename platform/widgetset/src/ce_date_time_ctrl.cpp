#include "widgetset/ce_date_time_ctrl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include "app/clock.h"
#include "drawing.h"

BEGIN_MESSAGE_MAP(CEDateTimeCtrl, CEStatic)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GETTEXT, &CEDateTimeCtrl::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CEDateTimeCtrl::OnGetTextLength)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CEDateTimeCtrl, CEStatic)

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 1000;

// The six parts of a value: month, day, year, hours, minutes, seconds.
using Parts = std::array<int, 6>;
constexpr int kDay = 1;
constexpr int kYear = 2;
constexpr int kHours = 3;
// Per part: the digits it is typed with, its first value and how many
// values it has (the day's count is that of the longest month).
constexpr std::array<int, 6> kWidth = {2, 2, 4, 2, 2, 2};
constexpr std::array<int, 6> kFirst = {1, 1, 1970, 0, 0, 0};
constexpr std::array<int, 6> kCount = {12, 31, 130, 24, 60, 60};

// Where the fields stand in Text(): the first character and the length.
constexpr std::array<std::array<int, 2>, 3> kDateSpans = {{{0, 2}, {3, 2}, {6, 4}}};
constexpr std::array<std::array<int, 2>, 3> kTimeSpans = {{{0, 2}, {3, 2}, {6, 2}}};

std::int64_t ClockNow() { return app::CurrentClock()->Now(); }

int DaysIn(int year, int month) {
    using namespace std::chrono;
    return int(unsigned(year_month_day_last{std::chrono::year{year} / std::chrono::month{unsigned(month)} / last}.day()));
}

// `value` + `delta` kept in [first, first + count) by wrapping round.
int Wrap(int value, int delta, int first, int count) { return ((value - first + delta) % count + count) % count + first; }

Parts PartsOf(const CTime& t) {
    return {t.GetMonth(), t.GetDay(), t.GetYear(), t.GetHour(), t.GetMinute(), t.GetSecond()};
}

// A day the month lacks becomes that month's last.
CTime FromParts(Parts p) {
    p[kDay] = std::min(p[kDay], DaysIn(p[kYear], p[0]));
    return CTime(p[kYear], p[0], p[kDay], p[kHours], p[4], p[5]);
}

}  // namespace

BOOL CEDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(u"Static", u"", style | WS_CHILD, rect, parent, id)) return FALSE;
    if (running_) SetTimer(kTickTimer, kTickMs);
    return TRUE;
}

BOOL CEDateTimeCtrl::SetTime(const CTime& time) {
    value_ = time;
    setAt_ = ClockNow();
    running_ = true;
    if (m_hWnd) SetTimer(kTickTimer, kTickMs);
    Repaint();
    return TRUE;
}

CTime CEDateTimeCtrl::Value() const {
    return running_ ? value_ + CTimeSpan(std::time_t((ClockNow() - setAt_) / 1000)) : value_;
}

DWORD CEDateTimeCtrl::GetTime(CTime& time) const {
    time = Value();
    return GDT_VALID;
}

bool CEDateTimeCtrl::ShowsTime() const { return m_hWnd && (GetStyle() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }

CString CEDateTimeCtrl::Text() const { return Value().Format(ShowsTime() ? u"%I:%M:%S %p" : u"%m/%d/%Y"); }

namespace {

// Centred over its fields, date and time alike: the styles' bits that a
// static reads as its alignment mean other things here.
struct Layout {
    widgetset::FittedText fitted;
    CRect at;
};

Layout LayOut(const CEDateTimeCtrl& control, const CRect& client) {
    Layout layout{widgetset::FitText(widgetset::FontOf(control), control.Text(), client.Size()), {}};
    layout.at = widgetset::PlaceBox(client, layout.fitted.size, CEControl::ALIGN_CENTER, 0);
    return layout;
}

}  // namespace

CRect CEDateTimeCtrl::FieldRect(int field) const {
    if (!m_hWnd || field < 0 || field >= kFields) return CRect();
    CRect client;
    GetClientRect(&client);
    const Layout layout = LayOut(*this, client);
    const auto [first, length] = (ShowsTime() ? kTimeSpans : kDateSpans)[field];
    const CString text = Text();
    const int left = widgetset::MeasureText(*layout.fitted.font, text.Left(first)).cx;
    const int right = widgetset::MeasureText(*layout.fitted.font, text.Left(first + length)).cx;
    return CRect(layout.at.left + left, layout.at.top, layout.at.left + right, layout.at.bottom);
}

void CEDateTimeCtrl::OnTouch(CPoint point) {
    // The field nearest the finger: a touch between two fields or beside
    // the text still selects one.
    int nearest = 0;
    for (int field = 1; field < kFields; ++field)
        if (std::abs(point.x - FieldRect(field).CenterPoint().x) < std::abs(point.x - FieldRect(nearest).CenterPoint().x))
            nearest = field;
    StartField(nearest);
    SetFocus();
    if (handler_) handler_(this, user_);
}

void CEDateTimeCtrl::Change(const CTime& value) {
    value_ = value;
    running_ = false;
    if (m_hWnd) KillTimer(kTickTimer);
    Repaint();
    InvokeControlHandler(field_);
}

void CEDateTimeCtrl::Step(int delta) {
    Parts parts = PartsOf(Value());
    const int part = PartOf(field_);
    const int count = part == kDay ? DaysIn(parts[kYear], parts[0]) : kCount[part];
    parts[part] = Wrap(parts[part], delta, kFirst[part], count);
    Change(FromParts(parts));
}

void CEDateTimeCtrl::Type(int digit) {
    const int part = PartOf(field_);
    const auto valid = [&](int n) { return n >= kFirst[part] && n < kFirst[part] + kCount[part]; };
    typedValue_ = typedValue_ * 10 + digit;
    ++typedDigits_;
    // A field full of digits that make no value starts again with the last.
    if (typedDigits_ >= kWidth[part] && !valid(typedValue_)) {
        typedValue_ = digit;
        typedDigits_ = 1;
    }
    if (valid(typedValue_)) {
        Parts parts = PartsOf(Value());
        int number = typedValue_;
        // The hours are shown on a 12-hour dial: 1 to 12 stay in the half
        // of the day shown, 0 and 13 to 23 are read as on a 24-hour one.
        if (part == kHours && number >= 1 && number <= 12) number = number % 12 + (parts[kHours] >= 12 ? 12 : 0);
        parts[part] = number;
        Change(FromParts(parts));
    }
    if (typedDigits_ >= kWidth[part]) {
        StartField(std::min(field_ + 1, kFields - 1));
    }
}

void CEDateTimeCtrl::StartField(int field) {
    field_ = field;
    typedValue_ = 0;
    typedDigits_ = 0;
    Repaint();
}

void CEDateTimeCtrl::SetHalfDay(bool afternoon) {
    Parts parts = PartsOf(Value());
    parts[kHours] = parts[kHours] % 12 + (afternoon ? 12 : 0);
    Change(FromParts(parts));
}

void CEDateTimeCtrl::OnChar(UINT ch, UINT, UINT) {
    if (ch >= u'0' && ch <= u'9') {
        Type(int(ch - u'0'));
    } else if (ShowsTime() && (ch == u'a' || ch == u'A' || ch == u'p' || ch == u'P')) {
        SetHalfDay(ch == u'p' || ch == u'P');
    }
}

void CEDateTimeCtrl::OnKeyDown(UINT key, UINT, UINT) {
    switch (key) {
        case VK_UP: Step(1); break;
        case VK_DOWN: Step(-1); break;
        case VK_LEFT:
        case VK_RIGHT:
            StartField(std::clamp(field_ + (key == VK_RIGHT ? 1 : -1), 0, kFields - 1));
            break;
        default: break;
    }
}

void CEDateTimeCtrl::OnTimer(UINT_PTR id) {
    if (id == kTickTimer) Repaint();
}

void CEDateTimeCtrl::OnKillFocus(CWnd*) { StartField(field_); }

LRESULT CEDateTimeCtrl::OnGetText(WPARAM size, LPARAM buffer) {
    if (!buffer || size == 0) return 0;
    const CString text = Text();
    const std::size_t count = std::min<std::size_t>(std::size_t(text.GetLength()), size - 1);
    auto* out = reinterpret_cast<LPTSTR>(buffer);
    std::copy_n(text.GetString(), count, out);
    out[count] = 0;
    return LRESULT(count);
}

LRESULT CEDateTimeCtrl::OnGetTextLength(WPARAM, LPARAM) { return LRESULT(Text().GetLength()); }

void CEDateTimeCtrl::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    const Layout layout = LayOut(*this, client);
    widgetset::WriteText(dc, layout.fitted.font, layout.at.left, layout.at.top, layout.fitted.text, ForeColor());
    // The selected field is underlined while the picker takes the keys.
    if (::GetFocus() == m_hWnd) {
        const CRect field = FieldRect(field_);
        widgetset::FillSolid(dc, CRect(field.left, field.bottom - 2, field.right, field.bottom), ForeColor());
    }
    widgetset::Frame(dc, client, OutlineColor());
}
