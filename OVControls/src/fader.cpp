/*
 * Covers a parent window with a darkened picture of itself while the parent is disabled. Showing
 * the fader first takes the picture and then raises the window; hiding it drops the picture again.
 * OwnerEnabled drives this with a counter kept by the caller, so that nested disabling shows the
 * fader once.
 */
#include "ovcontrols/fader.h"

#include <algorithm>
#include <cstring>

#include "app/window_api.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"

IMPLEMENT_DYNAMIC(OVBackgroundFader, CEDialog)

OVBackgroundFader::OVBackgroundFader() = default;
OVBackgroundFader::~OVBackgroundFader() = default;

BOOL OVBackgroundFader::Create(CWnd* parent) { return Create(kTemplateId, parent); }

BOOL OVBackgroundFader::Create(UINT templateId, CWnd* parent) { return CEDialog::Create(templateId, parent); }

BOOL OVBackgroundFader::OnInitDialog() {
    CEDialog::OnInitDialog();
    BackgroundDarkening(kDarkeningLevel);
    // The base version is called because the override would also change the window's topmost
    // state.
    CEControl::Visible(false);
    EnableWindow(FALSE);
    FitToParent();
    return TRUE;
}

void OVBackgroundFader::FitToParent() {
    if (!m_hWnd) return;
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect area;
    parent->GetClientRect(&area);
    area.InflateRect(1, 1);
    MoveWindow(&area, FALSE);
}

void OVBackgroundFader::Visible(bool show) {
    if (!m_hWnd) return;
    if (show) TakeDimmedPicture();
    ::SetWindowPos(m_hWnd, show ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CEControl::Visible(show);
    if (show)
        BringWindowToTop();
    else
        dimmed_.reset();
}

void OVBackgroundFader::OwnerEnabled(CEControl& owner, OVBackgroundFader& fader, int& disableCount, bool enable) {
    if (!enable) {
        // Disabling twice and enabling twice takes the count through 1, 2, 1, 0: the fader appears
        // at the first call and goes at the last. It is shown before the owner is disabled, so the
        // picture has the owner's enabled look.
        if (disableCount <= 0) fader.Visible(true);
        disableCount = std::max(disableCount + 1, 0);
    }
    owner.CEControl::Enabled(enable);
    if (enable) {
        disableCount = std::max(disableCount - 1, 0);
        if (disableCount == 0) fader.Visible(false);
    }
}

void OVBackgroundFader::TakeDimmedPicture() {
    dimmed_.reset();
    CWnd* parent = GetParent();
    if (!parent) return;
    // The owner as it looks, not what the screen shows over it: a window
    // that stands over it now (a status that shows beside a popup) and
    // closes while the fader stands leaves nothing of itself behind.
    const auto looks = app::PaintOffScreen(parent->m_hWnd, m_hWnd);
    if (!looks) return;
    CRect area;
    GetWindowRect(&area);
    CRect onScreen;
    // Only the overlap is copied. If the fader starts at -1, reading starts at column 0 and
    // writing at column 1 of its own picture.
    if (!onScreen.IntersectRect(&area, CRect(0, 0, looks->Width(), looks->Height()))) return;
    dimmed_ = platform::gdi::Bitmap::Create(area.Width(), area.Height(), 32);
    if (!dimmed_) return;
    // Each level halves every channel: a shift of the whole pixel word with
    // the bits that would cross into the next channel masked off.
    const int shift = std::max(darkening_ - 1, 0);
    // Level 1 changes no channel. Level 2 shifts by 1 with mask 0x7F7F7F, so 0xFF8040 becomes
    // 0x7F4020.
    const std::uint32_t mask = (0xFFu >> shift) * 0x010101u;
    const int width = onScreen.Width();
    for (int y = onScreen.top; y < onScreen.bottom; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(looks->Bits() + y * looks->Stride()) + onScreen.left;
        auto* to = reinterpret_cast<std::uint32_t*>(dimmed_->Bits() + (y - area.top) * dimmed_->Stride()) +
                   (onScreen.left - area.left);
        for (int x = 0; x < width; ++x) to[x] = (from[x] >> shift) & mask;
    }
    dimmed_->BitsChanged();
}

void OVBackgroundFader::Draw(HDC dc) {
    if (!dimmed_) {
        CEDialog::Draw(dc);
        return;
    }
    auto source = platform::gdi::DeviceContext::CreateView(
        dimmed_, {0, 0}, platform::gdi::Region::FromRect({0, 0, dimmed_->Width(), dimmed_->Height()}));
    dc->BitBlt(0, 0, dimmed_->Width(), dimmed_->Height(), *source, 0, 0, platform::gdi::RasterOp::SrcCopy);
}
