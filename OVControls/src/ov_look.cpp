// The settings values the controls read. Until the settings singleton
// exists these are its defaults.
#include "ov_look.h"

#include <cstring>
#include <memory>

#include "app/cgdi_object.h"
#include "app/gdi_calls.h"
#include "hostlayer/ce_resizer.h"

namespace ovcontrols::look {
namespace {

struct ThemeEntry {
    const char* key;
    COLORREF value;
};

constexpr ThemeEntry kTheme[] = {
    {"PanelBackColor", RGB(51, 51, 51)},
    {"PanelBorderColor", RGB(102, 102, 102)},
    {"PopupBackColor", RGB(51, 51, 51)},
    {"PopupBorderColor", RGB(160, 160, 160)},
    {"TransparentColor", RGB(0, 255, 0)},
    {"StatusLabelCaptionTextColor", RGB(192, 192, 192)},
    {"ButtonTextColor", RGB(192, 192, 192)},
    {"ButtonDownTextColor", RGB(255, 255, 255)},
    {"ButtonDisabledTextColor", RGB(85, 85, 85)},
    {"HelpHeaderColor", RGB(255, 255, 255)},
    {"ScrollbarThumbAreaColor", RGB(177, 193, 203)},
    {"ListboxSelectedItemColor", RGB(33, 93, 132)},
    {"ListboxNonSelectedItemColor", RGB(255, 255, 255)},
    {"ListboxTextColor", RGB(0, 0, 0)},
    {"ListboxSelectedTextColor", RGB(255, 255, 255)},
    {"EditTextColor", RGB(0, 0, 0)},
    {"EditBackColor", RGB(255, 255, 255)},
    {"IMEEditForegroundColor", RGB(0, 0, 0)},
    {"IMEEditBackgroundColor", RGB(197, 195, 198)},
    {"IMEEditCursorColor", RGB(213, 211, 245)},
    {"IMEArrowEnableColor", RGB(48, 48, 48)},
    {"IMEArrowDisableColor", RGB(197, 195, 198)},
    {"GasGaugeBorderWidth", 1},
    {"GasGaugeWipeout", RGB(0, 0, 0)},
    {"GroupBoxColor", RGB(192, 192, 192)},
};

struct SharedState {
    bool disablePopupBackground = true;
    int listBoxStyle = 0;
    bool scrollUp = true;
    HelpIds help;
};
SharedState& State() {
    static SharedState state;
    return state;
}

std::unique_ptr<CFont> MakeFont(int designSize, bool bold) {
    // The design sizes are tenths of a point, scaled with the screen.
    LOGFONTW logical;
    logical.lfHeight = -MulDiv(CEResizer::FontSizeToActual(designSize), 96, 720);
    logical.lfWeight = bold ? 700 : 0;
    std::u16string face = u"Tahoma";
    std::copy(face.begin(), face.end(), logical.lfFaceName);
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&logical);
    return font;
}

}  // namespace

COLORREF ThemeColor(const char* key) {
    for (const ThemeEntry& e : kTheme)
        if (std::strcmp(e.key, key) == 0) return e.value;
    return 0;
}

int ThemeValue(const char* key) { return int(ThemeColor(key)); }

CFont* ButtonFont() {
    static auto font = MakeFont(100, true);
    return font.get();
}
CFont* HeaderFont() {
    static auto font = MakeFont(110, true);
    return font.get();
}
CFont* TitleFont() {
    static auto font = MakeFont(160, false);
    return font.get();
}
CFont* EditFont() {
    static auto font = MakeFont(140, true);
    return font.get();
}
CFont* InputMethodFont() {
    static auto font = MakeFont(120, true);
    return font.get();
}
CFont* PromptFont() {
    static auto font = MakeFont(100, false);
    return font.get();
}

CSize NavigationButtonSize() { return CSize(75, 67); }
CSize SmallArrowButtonSize() { return CSize(43, 41); }
int ListItemHeight() { return 36; }
int ListItemAlignment() { return 0; }
int GroupBoxRadius() { return 16; }
int GroupBoxLineThickness() { return 1; }
unsigned InterIconSpacing() { return 4; }
int ThumbnailSize() { return 70; }

bool DisablePopupBackground() { return State().disablePopupBackground; }
int ListBoxStyle() { return State().listBoxStyle; }
void SetScrollUp(bool up) { State().scrollUp = up; }

HelpIds MainWindowHelp() { return State().help; }
void SetMainWindowHelp(HelpIds help) { State().help = help; }
void ShowHelpFor(OVDialog*) {}
void SelectToolOnLabelModel() {}
CString TextUnitOfMeasure() { return CString(); }
CString LinearUnitOfMeasure() { return CString(); }

void DocTypeTexts::LoadFolder(const CString&) {}
CString DocTypeTexts::Translated(const CString& key) const { return key; }

CString LanguagePrefix() { return CString(u"EN_"); }

}  // namespace ovcontrols::look
