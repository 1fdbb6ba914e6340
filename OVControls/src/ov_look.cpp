// The settings values the controls read, from the settings singleton, and
// the main window's help area.
#include "ov_look.h"

#include "app/cwin_app.h"
#include "label_model.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

namespace ovcontrols::look {
namespace {

// Null when there is no main window or it is of another class, so the functions below test the
// result before using it.
OVMainWnd* MainWindow() { return dynamic_cast<OVMainWnd*>(AfxGetMainWnd()); }

}  // namespace

const ThemeParams& Theme() { return OrviaSettings()->Theme; }

// The font functions return addresses inside the settings singleton. The singleton owns the fonts,
// so callers must not delete them.
CFont* ButtonFont() { return &OrviaSettings()->ButtonFont; }
CFont* HeaderFont() { return &OrviaSettings()->HeaderFont; }
CFont* TitleFont() { return &OrviaSettings()->TitleFont; }
CFont* EditFont() { return &OrviaSettings()->EditFont; }
CFont* InputMethodFont() { return &OrviaSettings()->IMEFont; }
CFont* PromptFont() { return &OrviaSettings()->PromptFont; }

CSize NavigationButtonSize() { return OrviaSettings()->NavigationButtonSize; }
CSize SmallArrowButtonSize() { return OrviaSettings()->ArrowButtonSize; }
int ListItemHeight() { return OrviaSettings()->ListItemHeight; }
int ListItemAlignment() { return OrviaSettings()->ListTextAlignment; }
int GroupBoxRadius() { return OrviaSettings()->GroupBoxCornerRadius; }
int GroupBoxLineThickness() { return OrviaSettings()->GroupBoxLineThickness; }
// The setting must not be negative: the conversion would turn -1 into the largest unsigned value.
unsigned InterIconSpacing() { return unsigned(OrviaSettings()->GraphicsThumbnailSpacing); }
int ThumbnailSize() { return OrviaSettings()->GraphicsThumbnailSize; }

bool DisablePopupBackground() { return OrviaSettings()->DisablePopupBackground; }
int ListBoxStyle() { return OrviaSettings()->ListBoxStyle; }
void SetScrollUp(bool up) { OrviaSettings()->ScrolledUp = up; }

HelpIds MainWindowHelp() {
    OVMainWnd* main = MainWindow();
    // Without a main window both ids are 0, the defaults of HelpIds. A caller can keep the pair
    // and pass it to SetMainWindowHelp later to bring the earlier help back.
    return main ? HelpIds{main->HelpHeader(), main->HelpBody()} : HelpIds{};
}

void SetMainWindowHelp(HelpIds help) {
    if (OVMainWnd* main = MainWindow()) {
        main->HelpHeader(help.header);
        main->HelpBody(help.body);
    }
}

void ShowHelpFor(OVDialog* dialog) {
    if (OVMainWnd* main = MainWindow()) main->DoHelp(dialog);
}


void SelectToolOnLabelModel() {
    if (VInterface* model = LabelModel()) model->SetToolSelect(true);
}

CString TextUnitOfMeasure() {
    VInterface* model = LabelModel();
    // An empty string stands for no label model, so callers need no test of their own.
    return model ? model->GetTextUnitOfMeasure() : CString();
}

CString LinearUnitOfMeasure() {
    VInterface* model = LabelModel();
    return model ? model->GetLinearUnitName() : CString();
}

// The header only declares CDocTypeFile. Constructor and destructor are defined here, where the
// class is complete, because unique_ptr needs the whole type to delete it.
DocTypeTexts::DocTypeTexts() : file_(std::make_unique<CDocTypeFile>()) {}
DocTypeTexts::~DocTypeTexts() = default;
void DocTypeTexts::LoadFolder(const CString& folder) { file_->LoadIniFileInDirectory(folder); }
CString DocTypeTexts::Translated(const CString& key) const { return file_->TranslatedString(key); }

CString LanguagePrefix() { return OrviaSettings()->LanguagePrefix(); }

}  // namespace ovcontrols::look
