#pragma once
// The texts, headers, titles and unit captions of the dialogs, the two
// painted arrows of the input-method candidate popup, the level gauge and
// the group frame: controls of the control library that take the theme's
// look when the dialog binds them (PreSubclassWindow).
#include "widgetset/ce_gas_gauge.h"
#include "widgetset/ce_group_box.h"
#include "widgetset/ce_static.h"

class OVStatic : public CEStatic {
    DECLARE_DYNAMIC(OVStatic)
protected:
    void PreSubclassWindow() override;
};

class OVStaticHeader : public OVStatic {
    DECLARE_DYNAMIC(OVStaticHeader)
protected:
    void PreSubclassWindow() override;
};

class OVStaticTitle : public OVStatic {
    DECLARE_DYNAMIC(OVStaticTitle)
protected:
    void PreSubclassWindow() override;
};

// Shows the label model's text unit (points, ...).
class OVStaticTextUnit : public OVStatic {
    DECLARE_DYNAMIC(OVStaticTextUnit)
public:
    // After the unit changed.
    void UpdateUnitsDisplayed();

protected:
    void PreSubclassWindow() override;
};

// Shows the label model's linear unit (inches, millimetres).
class OVStaticLinearUnit : public OVStatic {
    DECLARE_DYNAMIC(OVStaticLinearUnit)
protected:
    void PreSubclassWindow() override;
};

// A filled triangle centred in the control, in the theme's enabled or
// disabled arrow colour: pointing down (next) or up (previous).
class OVArrow : public OVStatic {
    DECLARE_DYNAMIC(OVArrow)
public:
    int ArrowWidth() const { return width_; }
    int ArrowHeight() const { return height_; }
    // Where the last painting put the arrow: its side margin and top.
    int LastLeftOffset() const { return lastLeft_; }
    int LastTopOffset() const { return lastTop_; }

    using CEControl::Enabled;
    bool Enabled() const override;
    // Repaints only when the state changes.
    void Enabled(bool enable) override;
    void Draw(HDC dc) override;

protected:
    explicit OVArrow(bool pointsDown) : pointsDown_(pointsDown) {}
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool pointsDown_;
    int width_ = 22;
    int height_ = 14;
    int lastLeft_ = 0;
    int lastTop_ = 0;
};

class OVNextArrow : public OVArrow {
    DECLARE_DYNAMIC(OVNextArrow)
public:
    OVNextArrow() : OVArrow(true) {}
};

class OVPrevArrow : public OVArrow {
    DECLARE_DYNAMIC(OVPrevArrow)
public:
    OVPrevArrow() : OVArrow(false) {}
};

class OVGasGauge : public CEGasGauge {
    DECLARE_DYNAMIC(OVGasGauge)
public:
    OVGasGauge();

protected:
    // Also shows the level set before binding.
    void PreSubclassWindow() override;
};

class OVGroupBox : public CEGroupBox {
    DECLARE_DYNAMIC(OVGroupBox)
protected:
    void PreSubclassWindow() override;
};
