#pragma once
// CEDateTimeCtrl: a date (month, day, year) or a time (hours, minutes,
// seconds) shown in fields. A touch in the upper half of a field moves it
// one up, in the lower half one down; the other fields keep their values.
#include "app/ctime.h"
#include "widgetset/ce_static.h"

// Styles of a date-time control.
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;
// GetTime's answer for a value.
constexpr DWORD GDT_VALID = 0;

class CEDateTimeCtrl : public CEStatic {
    DECLARE_DYNAMIC(CEDateTimeCtrl)
public:
    static constexpr int kFields = 3;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetTime(const CTime& time);
    DWORD GetTime(CTime& time) const;
    // The font of the drop-down calendar.
    void SetMonthCalFont(CFont* font) { calendarFont_ = font; }
    CFont* GetMonthCalFont() const { return calendarFont_; }
    bool ShowsTime() const;

    // The value as shown: "MM/DD/YYYY" or "hh:mm:ss AM".
    CString Text() const override;
    CRect FieldRect(int field) const;
    void Draw(HDC dc) override;

protected:
    void OnTouch(CPoint point) override;

private:
    // Moves one field by `delta`, keeping the others.
    void Step(int field, int delta);

    CTime value_ = CTime::GetCurrentTime();
    CFont* calendarFont_ = nullptr;
};
