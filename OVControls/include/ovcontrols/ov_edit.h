#pragma once
// The text fields: OVEdit, the themed edit field; OVPasswordEntry, which
// shows asterisks, hands its text out only through GetPassword and checks
// its length; OVIMEEdit, a one-line text drawn by a static with a blinking
// caret of its own, which the input-method popup feeds with characters and
// editing keys.
#include <climits>

#include "widgetset/ce_edit.h"
#include "widgetset/ce_static.h"

class OVEdit : public CEEdit {
    DECLARE_DYNAMIC(OVEdit)
public:
    OVEdit();

protected:
    void PreSubclassWindow() override;
};

class OVPasswordEntry : public OVEdit {
    DECLARE_DYNAMIC(OVPasswordEntry)
public:
    ~OVPasswordEntry() override;

    int MinimumPasswordLength() const { return minimum_; }
    void MinimumPasswordLength(int length) { minimum_ = length; }
    int MaximumPasswordLength() const { return maximum_; }
    void MaximumPasswordLength(int length) { maximum_ = length; }

    // The field's text; the reference holds until the next call, which
    // first overwrites the previous copy.
    virtual const CString& GetPassword();
    // True when the length lies within the limits.
    virtual bool Validate();
    // Replaces the field's text by as many spaces.
    void ClearPassword();

    using CEControl::Text;
    // Always empty: the text is had only through GetPassword.
    CString Text() const override;

protected:
    void PreSubclassWindow() override;
    // Overwrites the copy with zero characters, keeping its length.
    void ClearMemberPassword();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString password_;
    int minimum_ = 0;
    int maximum_ = INT_MAX;
};

class OVIMEEdit : public CEStatic {
    DECLARE_DYNAMIC(OVIMEEdit)
public:
    static constexpr UINT_PTR kCaretTimer = 4;
    static constexpr UINT kCaretPeriodMs = 500;

    int CursorPos() const { return cursorPos_; }
    // Not clamped: a position past the end acts as the end.
    void CursorPos(int position);
    void CursorVisible(bool visible);
    bool CursorVisible() const { return cursorVisible_; }
    void KillCursorTimer();
    // Where the caret stands: two pixels wide, drawn over three columns.
    const CRect& CaretRect() const { return caret_; }

    using CEControl::Text;
    void Text(const CString& text) override;

    // A character or editing key for the field; true when it was taken.
    virtual int InterceptIMEMessage(MSG* msg);

protected:
    void PreSubclassWindow() override;
    void RecalcCursor();
    // Inverts the caret's columns (XOR), so that drawing it twice erases it.
    void DrawCursor();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int cursorPos_ = 0;
    UINT_PTR timer_ = 0;
    bool cursorVisible_ = true;
    CRect caret_;
};
