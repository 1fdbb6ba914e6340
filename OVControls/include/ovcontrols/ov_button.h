#pragma once
// The buttons of every screen: the three-state buttons of the control
// library with the system's common look (transparency, the theme's text
// colours, the button font, the text shifted while down), and role buttons
// that preset their pictures and size. Dialogs hold them as members and bind
// them to template controls; the look is set when the control is bound
// (PreSubclassWindow).
//
//   OVOKButton ok_;
//   void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDOK, ok_); }
#include "widgetset/ce_three_state_button.h"

class OVDialog;

class OVThreeStateButton : public CEThreeStateButton {
    DECLARE_DYNAMIC(OVThreeStateButton)
public:
    // The common look, on any three-state button.
    static void SetOrviaButtonCommonSettings(CEThreeStateButton& button);

protected:
    void PreSubclassWindow() override;
};

// Picture ids of the bitmap library and the sizes of the role buttons.
class OVBackButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVBackButton)
protected:
    void PreSubclassWindow() override;
};

class OVCancelButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVCancelButton)
protected:
    void PreSubclassWindow() override;
};

class OVOKButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVOKButton)
protected:
    void PreSubclassWindow() override;
};

class OVNextButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVNextButton)
protected:
    void PreSubclassWindow() override;
};

class OVUpButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVUpButton)
protected:
    void PreSubclassWindow() override;
};

class OVDownButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVDownButton)
protected:
    void PreSubclassWindow() override;
};

// Opens the main window's help for the dialog it was given.
class OVHelpButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVHelpButton)
public:
    void ParentForPopup(OVDialog* dialog) { popup_ = dialog; }

protected:
    void PreSubclassWindow() override;
    static void BtnHandler(CEThreeStateButton* button, void* user);

private:
    OVDialog* popup_ = nullptr;
};

// A button with a square of a status colour on its picture; a white square
// keeps a black edge.
class OVStatusColorButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVStatusColorButton)
public:
    void ButtonColor(COLORREF colour) { colour_ = colour; }
    COLORREF GetButtonColor() const { return colour_; }
    void DrawCurrentImage(CDC* dc) override;

protected:
    void PreSubclassWindow() override;

private:
    COLORREF colour_ = 0;
};

class OVThreeStateCheckboxButton : public CEThreeStateCheckboxButton {
    DECLARE_DYNAMIC(OVThreeStateCheckboxButton)
protected:
    void PreSubclassWindow() override;
};

class OVCheckBox : public OVThreeStateCheckboxButton {
    DECLARE_DYNAMIC(OVCheckBox)
public:
    // 0: the box at the left with the text beside it; any other value: both
    // at the right.
    enum CheckboxAlignment_t : int { BoxLeft = 0, BoxRight = 1 };
    void CheckboxAlignment(CheckboxAlignment_t alignment);
    CheckboxAlignment_t CheckboxAlignment() const { return alignment_; }

protected:
    void PreSubclassWindow() override;

private:
    CheckboxAlignment_t alignment_ = BoxLeft;
};

// Takes the common look when it is made, not when it is bound.
class OVThreeStateRadioButton : public CEThreeStateRadioButton {
    DECLARE_DYNAMIC(OVThreeStateRadioButton)
public:
    OVThreeStateRadioButton();
    // Straight to the window's own, past the button's.
    BOOL PreTranslateMessage(MSG* msg) override;
};

class OVRadioButton : public OVThreeStateRadioButton {
    DECLARE_DYNAMIC(OVRadioButton)
public:
    enum CheckboxAlignment_t : int { BoxLeft = 0, BoxRight = 1 };
    void CheckboxAlignment(CheckboxAlignment_t alignment);
    CheckboxAlignment_t CheckboxAlignment() const { return alignment_; }

protected:
    void PreSubclassWindow() override;

private:
    CheckboxAlignment_t alignment_ = BoxLeft;
};

// A colour swatch: the whole face is the colour in every look, with a white
// frame while checked.
class OVColorButton : public OVThreeStateRadioButton {
    DECLARE_DYNAMIC(OVColorButton)
public:
    // The face colours take it at the next binding, the swatch at once.
    void ButtonColor(COLORREF colour) { colour_ = colour; }
    COLORREF GetButtonColor() const { return colour_; }
    void DrawCurrentImage(CDC* dc) override;

protected:
    void PreSubclassWindow() override;

private:
    COLORREF colour_ = 0;
};
