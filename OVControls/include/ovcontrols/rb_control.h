#pragma once
// RBControl: the control that shows the label being edited. It owns the
// program's label model (VInterface) and the printer's colours
// (VPrintInterface) for the whole program; every module reaches them
// through the main window's Renderbase().
#include <memory>

#include "app/clist.h"
#include "widgetset/ce_static.h"

class VInterface;
class VPrintInterface;

class RBControl : public CEStatic {
    DECLARE_DYNAMIC(RBControl)
public:
    // Makes the colours and the label model (in the system language).
    RBControl();
    ~RBControl() override;

    VInterface* GetVInterface() const { return m_pInterface.get(); }
    VPrintInterface* GetVPrintInterface() const { return m_pPrintInterface.get(); }

    // The size of a label (the current one for a null position) as the user
    // sees it, in inches or, with `metric` on a metric display,
    // millimetres: a portrait label's width and height exchanged. The
    // length is the unlimited one when the page size is not limited.
    static BOOL GetLabelSettings(float& width, float& height, int& fixedLength, int& portrait,
                                 unsigned long& dataWord, int labelIndex, POSITION label, int metric, int sizeFlag);

private:
    std::unique_ptr<VPrintInterface> m_pPrintInterface;
    std::unique_ptr<VInterface> m_pInterface;
};
