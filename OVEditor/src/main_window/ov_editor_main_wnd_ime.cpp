// The pinyin input method and the imported fonts.
#include "app/gdi_calls.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/host_core.h"
#include "hostlayer/system_fonts.h"
#include "hostlayer/ttf_header.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/popup_chinese_ime.h"
#include "oveditor/popup_import.h"
#include "oveditor/rb_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

namespace {

// The text properties' "selected object" addressing.
constexpr int kSelectedObject = 2;
const CString kLatinFont = u"Arial";

}  // namespace

// Creates the popup on first need and does nothing afterwards, so callers can run it before each
// use of m_pChineseIME.
void OVEditorMainWnd::InitIMEDialog() {
    if (m_pChineseIME) return;
    m_pChineseIME = new PopupChineseIME(m_hWnd);
    m_pChineseIME->Create(PopupChineseIME::kTemplateId, this);
}

// The flag is flipped first because SetFontsBasedOnIMESetting reads it to tell which way the
// switch goes.
void OVEditorMainWnd::ToggleIME() {
    m_bIMEActive = !m_bIMEActive;
    InitIMEDialog();
    m_pChineseIME->InputOn(m_bIMEActive);
    if (!m_bIMEActive && m_pChineseIME->IsWindowVisible()) m_pChineseIME->Visible(false);
    SetFontsBasedOnIMESetting();
    if (m_pStatusBar) m_pStatusBar->UpdateControls(true);
}

// Asking for the name may create the popup but does not switch the input on. A host without input
// method support gives an empty string.
CString OVEditorMainWnd::IMELanguage(bool chinese) {
    if (!HostCore::IMEIsSupported()) return CString();
    InitIMEDialog();
    return m_pChineseIME->LanguageName(chinese);
}

// Swaps between two remembered fonts. The model's default font is stored for the mode being left,
// then the font of the mode being entered is applied. It must run once per change of m_bIMEActive:
// a second run in the same mode would store that mode's font as the other's.
void OVEditorMainWnd::SetFontsBasedOnIMESetting() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    CString face;
    if (!m_bIMEActive) {
        m_sFontNameWithIME = model->GetDefaultFontName();
        // Covers switching off when no font was remembered from before the input was on.
        if (m_sFontNameWithoutIME.IsEmpty()) m_sFontNameWithoutIME = kLatinFont;
        face = m_sFontNameWithoutIME;
    } else {
        m_sFontNameWithoutIME = model->GetDefaultFontName();
        // Without a font of its own the input takes its language's, each
        // time, until switching it off stores the one in use.
        face = m_sFontNameWithIME.IsEmpty() ? m_LanguageInfo.GetDefaultFontForLanguage(IMELanguage(true))
                                            : m_sFontNameWithIME;
    }
    SystemFonts fonts;
    // The selected object changes only if the system has the face; the default name below is set
    // either way.
    if (const LOGFONT* font = fonts.LogFontFromFaceName(face))
        model->GetVInterfaceTextProperties()->SetTextFontName(kSelectedObject, nullptr, font, 0);
    model->SetDefaultFontName(face);
}

BOOL OVEditorMainWnd::InterceptIMEMessage(MSG* msg) {
    // The popup object can exist without a window, so both are tested. FALSE leaves the message to
    // the caller.
    if (!m_pChineseIME || !m_pChineseIME->m_hWnd || !m_bIMEActive) return FALSE;
    return m_pChineseIME->InterceptIMEMessage(msg) ? TRUE : FALSE;
}

LRESULT OVEditorMainWnd::OnSendCharMessage(WPARAM character, LPARAM) {
    DoCharMessage(static_cast<UINT>(character));
    return 0;
}

LRESULT OVEditorMainWnd::OnIMEVisiblityChange(WPARAM visible, LPARAM) {
    // The bars and panels are disabled while the popup shows and enabled again when it goes.
    const bool enable = visible == 0;
    // The popup stands by the text being typed, covering none of it.
    if (CRect typed; visible && m_pChineseIME && RBSupport::GetSelectedObjectScreenRect(&typed, true))
        m_pChineseIME->PositionBelow(typed);
    if (m_pStatusBar) m_pStatusBar->Enabled(enable);
    if (m_pToolPanel) m_pToolPanel->Enabled(enable);
    if (m_pControls) m_pControls->Enabled(enable);
    if (m_pMenuBar) m_pMenuBar->Enabled(enable);
    UpdateControls(true);
    return 0;
}

// --- imported fonts ---

void OVEditorMainWnd::InitializeImportedFonts(bool process) {
    // Registering starts by undoing the previous registration, or each font would be added and
    // listed twice. A processing pass leaves the registered fonts alone.
    if (!process) ReleaseImportedFonts();
    OVSettings* settings = OrviaSettings();
    AddExternalFonts(settings->ImportedFontsFolder + u"\\*.ttf", process);
    AddExternalFonts(settings->AppFontsFolder + u"\\*.ttf", process);
}

// One search serves two purposes: with process set, each file goes through ProcessImportedFont;
// otherwise it is registered and listed for release.
void OVEditorMainWnd::AddExternalFonts(const CString& pattern, bool process) {
    CCeFileFind find;
    BOOL more = find.FindFile(pattern);
    while (more) {
        // The search has to advance before the found file can be read, and the result only tells
        // whether another follows, so the last file is still handled. Advancing at the top also
        // keeps the skip of a directory from looping forever.
        more = find.FindNextFileW();
        if (find.IsDirectory()) continue;
        const CString path = CEFile::RealPathName(find.GetFilePath(), false);
        if (process) {
            ProcessImportedFont(path, nullptr);
        } else {
            // The list keeps the very path that was registered, because ReleaseImportedFonts must
            // pass the same one to remove it.
            m_asImportedFontFiles.Add(path);
            AddFontResource(path);
        }
    }
}

// Emptying the list makes a repeated call harmless.
void OVEditorMainWnd::ReleaseImportedFonts() {
    for (const CString& path : m_asImportedFontFiles) RemoveFontResource(path);
    m_asImportedFontFiles.RemoveAll();
}

void OVEditorMainWnd::ProcessImportedFont(const CString& path, OVDialog* parent) {
    // Fonts with too many glyphs take too long to measure; they and files
    // that are no font are left as they are.
    const int glyphs = TTFHeader(path).NumberOfGlyphs();
    // The limit is inclusive: a font with exactly the maximum number of glyphs is still processed.
    if (glyphs == 0 || glyphs > OrviaSettings()->MaxImportedFontGlyphs) return;
    PopupProcessFonts(path, parent).DoModal();
}
