#include "widgetset/ce_date_time_ctrl.h"

#include <algorithm>
#include <chrono>

#include "drawing.h"

IMPLEMENT_DYNAMIC(CEDateTimeCtrl, CEStatic)

BOOL CEDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Static", u"", style | WS_CHILD, rect, parent, id);
}

BOOL CEDateTimeCtrl::SetTime(const CTime& time) {
    value_ = time;
    Repaint();
    return TRUE;
}

DWORD CEDateTimeCtrl::GetTime(CTime& time) const {
    time = value_;
    return GDT_VALID;
}

bool CEDateTimeCtrl::ShowsTime() const { return m_hWnd && (GetStyle() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }

CString CEDateTimeCtrl::Text() const { return value_.Format(ShowsTime() ? u"%I:%M:%S %p" : u"%m/%d/%Y"); }

CRect CEDateTimeCtrl::FieldRect(int field) const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    if (field < 0 || field >= kFields) return CRect();
    return CRect(client.Width() * field / kFields, client.top, client.Width() * (field + 1) / kFields, client.bottom);
}

namespace {

int DaysIn(int year, int month) {
    using namespace std::chrono;
    return int(unsigned(year_month_day_last{std::chrono::year{year} / std::chrono::month{unsigned(month)} / last}.day()));
}

// `value` + `delta` kept in [first, first + count) by wrapping round.
int Wrap(int value, int delta, int first, int count) { return ((value - first + delta) % count + count) % count + first; }

}  // namespace

void CEDateTimeCtrl::Step(int field, int delta) {
    int year = value_.GetYear();
    int month = value_.GetMonth();
    int day = value_.GetDay();
    int hour = value_.GetHour();
    int minute = value_.GetMinute();
    int second = value_.GetSecond();
    switch ((ShowsTime() ? kFields : 0) + field) {
        case 0: month = Wrap(month, delta, 1, 12); break;
        case 1: day = Wrap(day, delta, 1, DaysIn(year, month)); break;
        case 2: year += delta; break;
        case 3: hour = Wrap(hour, delta, 0, 24); break;
        case 4: minute = Wrap(minute, delta, 0, 60); break;
        case 5: second = Wrap(second, delta, 0, 60); break;
    }
    // A day the new month or year lacks becomes that month's last.
    day = std::min(day, DaysIn(year, month));
    value_ = CTime(year, month, day, hour, minute, second);
    Repaint();
}

void CEDateTimeCtrl::OnTouch(CPoint point) {
    for (int field = 0; field < kFields; ++field) {
        const CRect box = FieldRect(field);
        if (!box.PtInRect(point)) continue;
        Step(field, point.y < box.CenterPoint().y ? 1 : -1);
        if (handler_)
            handler_(this, user_);
        else
            InvokeControlHandler(field);
        return;
    }
}

void CEDateTimeCtrl::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    // Centred over its fields, date and time alike: the styles' bits that a
    // static reads as its alignment mean other things here.
    const widgetset::FittedText fitted = widgetset::FitText(widgetset::FontOf(*this), Text(), client.Size());
    const CRect at = widgetset::PlaceBox(client, fitted.size, ALIGN_CENTER, 0);
    widgetset::WriteText(dc, fitted.font, at.left, at.top, fitted.text, ForeColor());
    widgetset::Frame(dc, client, OutlineColor());
}
