#pragma once
// OVBackgroundFader: the dimming window that covers a dialog (or the main
// window) while a popup stands above it. Its owner embeds one, creates it as
// its child and disables and enables itself through OwnerEnabled, which
// keeps a disable count: the fader shows on the first disable and hides on
// the last matching enable, so nested popups keep the window dimmed until
// the last of them closes.
//
//   fader_.Create(this);                                         // in OnInitDialog
//   void Enabled(bool enable) override { OVBackgroundFader::OwnerEnabled(*this, fader_, disableCount_, enable); }
//   afx_msg void OnSize(UINT type, int cx, int cy) { CEDialog::OnSize(type, cx, cy); fader_.FitToParent(); }
//
// The fader shows its owner as it looked when the fader was shown,
// darkened, whatever stood over the owner on the screen: the windows beneath
// the fader are disabled meanwhile, so their look does not change.
#include <memory>

#include "widgetset/ce_dialog.h"

namespace platform::gdi {
class Bitmap;
}

class OVBackgroundFader : public CEDialog {
    DECLARE_DYNAMIC(OVBackgroundFader)
public:
    static constexpr UINT kTemplateId = 6098;
    // Level 1 shows what lies beneath as it is; each further level halves
    // its brightness.
    static constexpr int kDarkeningLevel = 2;

    OVBackgroundFader();
    ~OVBackgroundFader() override;

    // The fader's window from its template, a hidden child of `parent`.
    BOOL Create(CWnd* parent);
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;

    using CEControl::Visible;
    // Shown: topmost among its siblings and raised; hidden: no longer topmost.
    void Visible(bool show) override;
    // Covers the parent's client area and one pixel more on every side.
    void FitToParent();

    int BackgroundDarkening() const { return darkening_; }
    void BackgroundDarkening(int level) { darkening_ = level; }

    // The owner's Enabled with a fader: the disable count, the fader shown
    // on the first disable and hidden when the count is back to 0, and the
    // owner's own CEControl::Enabled in between.
    static void OwnerEnabled(CEControl& owner, OVBackgroundFader& fader, int& disableCount, bool enable);

    void Draw(HDC dc) override;

private:
    // The owner as it looks now, darkened.
    void TakeDimmedPicture();

    int darkening_ = 0;
    std::shared_ptr<platform::gdi::Bitmap> dimmed_;
};
