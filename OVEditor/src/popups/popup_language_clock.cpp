// The language and clock set-up popups.
#include "oveditor/popup_language_clock.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

// Runs two set-up dialogs: one for the language and the measuring unit, one for the sleep timeout
// and the printer's clock. Each fills its controls in OnInitDialog, after the base call has bound
// them, and writes nothing back before OnOK. The language dialog first asks MayChangeLanguage
// there, and a refusal leaves both the unit and the language as they were. The label model, the
// language list and the main window are looked up again at each use, and each may be absent.
IMPLEMENT_DYNAMIC(PopupSetupLocalization, OVDialog)
IMPLEMENT_DYNAMIC(PopupSetupClock, OVDialog)

namespace {

constexpr int kUnitOption = 0;  // the first document option: 0 inches, 1 millimetres
constexpr UINT kRebooting = 9334;

CLanguageIni* LanguageInfo() {
    OVEditorMainWnd* main = oveditor::print::MainWindow();
    return main ? main->GetlanguageInfo() : nullptr;
}

// The names in the list are translated into this language, so the same value is needed again to
// turn a chosen name back. It is empty without a model.
CString CurrentLanguage() {
    VInterface* model = GetEditorVInterface();
    return model ? model->GetLanguage() : CString();
}

}  // namespace

PopupSetupLocalization::PopupSetupLocalization(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupSetupLocalization::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kLanguageHeaderId, languageHeader_);
    DDX_Control(dx, kLanguagesId, languages_);
    DDX_Control(dx, kUnitBoxId, unitBox_);
    DDX_Control(dx, kInchesId, inches_);
    DDX_Control(dx, kMillimetresId, millimetres_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupSetupLocalization::OnInitDialog() {
    OVDialog::OnInitDialog();
    const CString language = CurrentLanguage();
    if (CLanguageIni* info = LanguageInfo()) {
        info->GetTranslatedLanguages(language, names_);
        languages_.Items(names_, false);
        // The current language is preselected by its translated name, because that is the form the
        // list holds.
        if (OVListBox* list = languages_.ListBox()) list->SelectedString(info->TranslatedLanguage(language), false);
    }
    UpdateControls(false);
    return TRUE;
}

void PopupSetupLocalization::UpdateControls(bool) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    inches_.Checked(model->IsUSScale() != 0, false);
    millimetres_.Checked(model->IsMetricScale() != 0, false);
}

void PopupSetupLocalization::OnOK() {
    // This has to come before the first write, since the unit below is saved at once and would
    // otherwise outlive a cancelled language change.
    if (!MayChangeLanguage()) return;
    VInterface* model = GetEditorVInterface();
    if (model) {
        // The whole array is read and written back with one entry changed, so the other options
        // keep their values. With inches checked the entry becomes 0, otherwise 1.
        int options[8] = {};
        model->GetDocumentOptions(options);
        options[kUnitOption] = inches_.Checked() ? 0 : 1;
        model->SetDocumentOptions(options);
        // The person's choice outlasts a restart and stands over the
        // unit of the printer's region.
        model->GetDocumentSettings()->SetOwnUnit(true);
        model->SaveOrviaSavedPreferences(OrviaSettings()->StoreFolder);
    }

    OVSettings* settings = OrviaSettings();
    // Both old values must be read before SetLanguage, as the comparison and the restart question
    // below need the state from before the change.
    const CString oldPrefix = settings->LanguagePrefix();
    const CString oldLanguage = settings->GetUntranslatedLanguage();
    CLanguageIni* info = LanguageInfo();
    const CString chosen = languages_.SelectedString();
    if (info && !chosen.IsEmpty()) {
        const CString language = CurrentLanguage();
        const CString newLanguage = info->UnTranslatedLanguage(language, chosen);
        const CString newPrefix = info->GetLanguagePrefixFromTranslatedLanguage(language, chosen);
        settings->SetLanguage(newPrefix);
        // The prefix is read back from the settings and not taken from newPrefix, so a language
        // the settings did not take on counts as no change.
        if (settings->LanguagePrefix() != oldPrefix) {
            // The restart itself is the printer's, when it learns of the
            // new language; the popup only says that it comes.
            if (info->RebootOnLanguageSwitch(newLanguage, oldLanguage))
                oveditor::print::Message(nullptr, CString(), popups::LoadedString(kRebooting), 0, 0);
            if (OVEditorMainWnd* main = oveditor::print::MainWindow()) main->DoLanguageChange(newLanguage);
        }
    }
    OVDialog::OnOK();
}

// Returns true when OnOK may go on. Without a language list, a main window or a chosen entry, or
// with an unchanged prefix, there is no switch to ask about. Otherwise the question is skipped
// only if no restart follows and the main window can keep the label.
bool PopupSetupLocalization::MayChangeLanguage() {
    OVSettings* settings = OrviaSettings();
    CLanguageIni* info = LanguageInfo();
    OVEditorMainWnd* main = oveditor::print::MainWindow();
    const CString chosen = languages_.SelectedString();
    if (!info || !main || chosen.IsEmpty()) return true;
    const CString language = CurrentLanguage();
    if (info->GetLanguagePrefixFromTranslatedLanguage(language, chosen) == settings->LanguagePrefix()) return true;
    // A restart, or a program that starts afresh in the new language, would
    // take the open label with it: the person decides first, and Cancel
    // keeps the label and the language, with this page still open.
    const bool restarts =
        info->RebootOnLanguageSwitch(info->UnTranslatedLanguage(language, chosen), settings->GetUntranslatedLanguage());
    if (!restarts && main->LanguageChangeKeepsLabel()) return true;
    return main->AskToSaveChanges(this, false);
}

PopupSetupClock::PopupSetupClock(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupSetupClock::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kSleepHeaderId, sleepHeader_);
    DDX_Control(dx, kSleepListId, sleepList_);
    DDX_Control(dx, kDateHeaderId, dateHeader_);
    DDX_Control(dx, kDateId, date_);
    DDX_Control(dx, kTimeHeaderId, timeHeader_);
    DDX_Control(dx, kTimeId, time_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupSetupClock::OnInitDialog() {
    OVDialog::OnInitDialog();
    texts_.SetSize(kSleepChoices);
    OVEditorMainWnd* main = oveditor::print::MainWindow();
    const int timeout = main ? main->GetSleepTimeout() : 0;
    // A timeout that matches no entry of kSleepSeconds leaves the first choice selected.
    int selected = 0;
    for (int k = 0; k < kSleepChoices; ++k) {
        // kSleepTexts and kSleepSeconds run in parallel: entry k of one describes entry k of the
        // other, and OnOK turns the list index back into seconds the same way.
        texts_[k] = popups::LoadedString(kSleepTexts[k]);
        if (kSleepSeconds[k] == timeout) selected = k;
    }
    sleepList_.Items(texts_, false);
    sleepList_.SelectedIndex(selected, false);

    OVSettings* settings = OrviaSettings();
    for (CEDateTimeCtrl* picker : {&date_, &time_}) {
        picker->Font(&settings->BigFont);
        picker->BackColor(settings->Theme.ListboxNonSelectedItemColor);
        picker->SetTime(CTime::GetCurrentTime());
    }
    date_.SetMonthCalFont(&settings->BigFont);
    return TRUE;
}

void PopupSetupClock::OnOK() {
    CTime date, time;
    date_.GetTime(date);
    time_.GetTime(time);
    // Each picker holds a full date and time, but only half of each counts. With 5 March in the
    // date picker and 14:30:00 in the time picker, picked starts as 5 March and then takes over
    // hour 14, minute 30 and second 0.
    std::tm picked{};
    date.GetLocalTm(&picked);
    std::tm clock{};
    time.GetLocalTm(&clock);
    picked.tm_hour = clock.tm_hour;
    picked.tm_min = clock.tm_min;
    picked.tm_sec = clock.tm_sec;

    if (OVEditorMainWnd* main = oveditor::print::MainWindow()) {
        main->SetRTC(picked);
        const int index = sleepList_.SelectedIndex();
        // An index outside the table, such as -1 for no selection, falls back to entry 0, which
        // keeps the array access within bounds.
        main->SetSleepTimeout(kSleepSeconds[index >= 0 && index < kSleepChoices ? index : 0]);
    }
    OVDialog::OnOK();
}
