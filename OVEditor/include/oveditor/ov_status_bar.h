#pragma once
// OVStatusBar: the strip along the bottom of the editor screen.
#include "widgetset/ce_panel.h"

class OVStatusBar : public CEPanel {
    DECLARE_DYNAMIC(OVStatusBar)
public:
    static constexpr UINT kTemplateId = 9010;

    explicit OVStatusBar(CEDialog* parent);
    ~OVStatusBar() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
};
