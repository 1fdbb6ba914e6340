#pragma once
// CEDateTimeCtrl: a date (month, day, year) or a time (hours, minutes,
// seconds) shown in fields. A touch selects the field under the finger;
// digits typed replace that field and the up and down keys step it. Until
// the user changes it the value runs on with the clock, so that a picker
// set to "now" keeps showing now.
#include <cstdint>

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
    // The value, which runs on with the clock from here.
    BOOL SetTime(const CTime& time);
    DWORD GetTime(CTime& time) const;
    // The font of the drop-down calendar.
    void SetMonthCalFont(CFont* font) { calendarFont_ = font; }
    CFont* GetMonthCalFont() const { return calendarFont_; }
    bool ShowsTime() const;

    // The value as shown: "MM/DD/YYYY" or "hh:mm:ss AM".
    CString Text() const override;
    // Where field 0, 1 or 2 is written in the client area.
    CRect FieldRect(int field) const;
    // The field that typing and the up and down keys change.
    int SelectedField() const { return field_; }
    void Draw(HDC dc) override;

protected:
    void OnTouch(CPoint point) override;
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKillFocus(CWnd* next);
    // The window's text is the date or time it shows, as people read it.
    afx_msg LRESULT OnGetText(WPARAM size, LPARAM buffer);
    afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CTime Value() const;
    // 0-5: month, day, year, hours, minutes, seconds.
    int PartOf(int field) const { return (ShowsTime() ? kFields : 0) + field; }
    void Step(int delta);
    void Type(int digit);
    // Selects a field; what was typed before counts no more.
    void StartField(int field);
    void SetHalfDay(bool afternoon);
    // A value the user chose: it stays as chosen.
    void Change(const CTime& value);

    CTime value_ = CTime::GetCurrentTime();
    std::int64_t setAt_ = 0;  // clock milliseconds when value_ was given
    bool running_ = false;
    int field_ = 0;
    int typedValue_ = 0;  // the digits typed into the selected field so far
    int typedDigits_ = 0;
    CFont* calendarFont_ = nullptr;
};
