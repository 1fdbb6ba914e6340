// The drawing-object wrappers and their per-thread temporary wrappers.
#include "app/cgdi_object.h"

#include <unordered_map>
#include <utility>

#include "app/cdc.h"
#include "app/module_chain.h"
#include "platform/gdi/picture.h"

namespace {

// Temporary wrappers by handle, per thread and per class; a wrapper never
// deletes its handle.
struct Temporaries {
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects[6];
    ~Temporaries() { Clear(); }
    void Clear() {
        for (auto& map : objects) {
            for (auto& [handle, object] : map) object->Detach();
            map.clear();
        }
    }
};

thread_local Temporaries temporaries;

template <typename T>
T* Temporary(HGDIOBJ handle, int slot) {
    if (!handle) return nullptr;
    auto& object = temporaries.objects[slot][handle];
    if (!object) {
        auto made = std::make_unique<T>();
        made->m_hObject = handle;
        object = std::move(made);
    }
    return static_cast<T*>(object.get());
}

}  // namespace

namespace app {
void ReleaseTemporaryDrawingObjects() { temporaries.Clear(); }
}  // namespace app

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return Temporary<CGdiObject>(handle, 0); }
CPen* CPen::FromHandle(HPEN handle) { return Temporary<CPen>(handle, 1); }
CBrush* CBrush::FromHandle(HBRUSH handle) { return Temporary<CBrush>(handle, 2); }
CFont* CFont::FromHandle(HFONT handle) { return Temporary<CFont>(handle, 3); }
CBitmap* CBitmap::FromHandle(HBITMAP handle) { return Temporary<CBitmap>(handle, 4); }
CRgn* CRgn::FromHandle(HRGN handle) { return Temporary<CRgn>(handle, 5); }

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    if (!handle || m_hObject) return FALSE;
    m_hObject = handle;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int which) { return Attach(::GetStockObject(which)); }

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    LOGFONTW logical;
    const int dpi = dc && dc->m_hDC ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
    logical.lfHeight = -MulDiv(pointSize, dpi, 720);
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) logical.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&logical);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id) {
    const auto file = app::Modules().FindImage(id);
    if (!file) return FALSE;
    auto picture = platform::gdi::LoadPicture(*file);
    return picture && Attach(platform::gdi::AddBitmap(std::move(picture)));
}
