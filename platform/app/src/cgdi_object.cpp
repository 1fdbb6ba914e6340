// The drawing-object wrappers and their per-thread temporary wrappers.
#include "app/cgdi_object.h"

#include <utility>

#include "app/cdc.h"
#include "app/module_chain.h"
#include "platform/gdi/picture.h"
#include "temporary_wrappers.h"

namespace {

// One slot per class, so that each handle's wrapper has its handle's class.
enum Slot { kAny, kPen, kBrush, kFont, kBitmap, kRegion, kSlots };
// Wraps drawing-object handles in classes that delete what they still hold. FromHandle looks up
// temporary wrappers in this table, with a slot for each class, so a pen handle comes back as a
// CPen. Owned objects get their handle through Attach, which accepts it only while the wrapper is
// empty.
thread_local app::TemporaryWrappers<CGdiObject, HGDIOBJ, kSlots> temporaries;

}  // namespace

namespace app {
// Pointers from FromHandle are temporary and must not be kept across this call. Device context
// wrappers are released with them.
void ReleaseTemporaryDrawingObjects() {
    temporaries.Clear();
    ReleaseTemporaryContexts();
}
}  // namespace app

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return temporaries.Get<CGdiObject>(handle, kAny); }
CPen* CPen::FromHandle(HPEN handle) { return temporaries.Get<CPen>(handle, kPen); }
CBrush* CBrush::FromHandle(HBRUSH handle) { return temporaries.Get<CBrush>(handle, kBrush); }
CFont* CFont::FromHandle(HFONT handle) { return temporaries.Get<CFont>(handle, kFont); }
CBitmap* CBitmap::FromHandle(HBITMAP handle) { return temporaries.Get<CBitmap>(handle, kBitmap); }
CRgn* CRgn::FromHandle(HRGN handle) { return temporaries.Get<CRgn>(handle, kRegion); }

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    if (!handle || m_hObject) return FALSE;
    m_hObject = handle;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Detach clears the member first, so the destructor won't delete the handle again.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int which) { return Attach(::GetStockObject(which)); }

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    LOGFONTW logical;
    const int dpi = dc && dc->m_hDC ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
    // The size is in tenths of a point, and 720 is 72 points per inch times ten. Size 120 at 96
    // dpi gives -16, where the minus sign asks for character height rather than cell height.
    logical.lfHeight = -MulDiv(pointSize, dpi, 720);
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) logical.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&logical);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id) {
    auto picture = app::LoadResourcePicture(
        id, [](const std::filesystem::path& file, std::string& why) { return platform::gdi::LoadPicture(file, &why); });
    // A picture that can't be loaded returns FALSE before any handle is made.
    return picture && Attach(platform::gdi::AddBitmap(std::move(picture)));
}
