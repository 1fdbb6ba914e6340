// The help and system information popups.
#include "oveditor/popup_help_info.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"
#include "popup_support.h"
#include "print_support.h"
#include "widgetset/csort_string_array.h"

IMPLEMENT_DYNAMIC(PopupHelp, OVDialog)
IMPLEMENT_DYNAMIC(PopupInfo, OVDialog)

namespace {

constexpr int kTopicTextIndent = 4;

}  // namespace

PopupHelp::PopupHelp(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupHelp::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kHeadingId, heading_);
    DDX_Control(dx, kTextId, text_);
    DDX_Control(dx, kTopicsId, topics_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

// String ids below 1 stand for no text and clear the label.
void PopupHelp::SetLabelText(CEControl& label, int stringId) {
    label.Text(stringId < 1 ? CString() : popups::LoadedString(UINT(stringId)));
}

BOOL PopupHelp::OnInitDialog() {
    OVDialog::OnInitDialog();
    OVSettings* settings = OrviaSettings();
    heading_.ForeColor(settings->Theme.HelpHeaderColor);
    heading_.Font(&settings->HeaderFont);
    text_.ForeColor(settings->Theme.HelpBodyColor);
    text_.Font(&settings->PromptFont);
    text_.TopJustified(true);

    OVEditorMainWnd* main = oveditor::print::MainWindow();
    // Without the main window there are no topics to show, so the popup opens with its fonts and
    // colours set but an empty list.
    if (!main) return TRUE;
    SetLabelText(text_, main->HelpBody());
    // The three arrays run in parallel: one index gives a topic's header id, body id and header
    // text.
    main->GetHelpArrays(headerIds_, bodyIds_, headerTexts_);
    // A copy is sorted for display. Sorting headerTexts_ itself would break its match with
    // bodyIds_.
    CSortStringArray sorted;
    for (const CString& topic : headerTexts_) sorted.Add(topic);
    sorted.Sort();
    if (OVListBox* list = topics_.ListBox()) {
        list->TextAlignment(CEControl::ALIGN_LEFT, kTopicTextIndent);
        list->Items(sorted, false);
        list->SelectionHandler(SelHandler, this);
        // The topic current in the main window is preselected by its text, as its place in the
        // sorted list is not known here.
        const int current = main->HelpHeader();
        list->SelectedString(current < 1 ? CString() : popups::LoadedString(UINT(current)), false);
    }
    return TRUE;
}

void PopupHelp::SelHandler(OVListBox* list, void* user) {
    auto* popup = static_cast<PopupHelp*>(user);
    if (popup && list == popup->topics_.ListBox()) popup->SetHelpBasedOnSelection();
}

// Shows the body that belongs to the selected header. The sorted list's index is no use for that,
// so the header is searched for by its text.
void PopupHelp::SetHelpBasedOnSelection() {
    if (bodyIds_.IsEmpty()) return;
    const CString selected = topics_.SelectedString();
    // A text that is not found falls back to the first topic. If two headers read the same, the
    // earlier one is taken.
    int topic = 0;
    for (int k = 0; k < headerTexts_.GetSize(); ++k) {
        if (headerTexts_[k] == selected) {
            topic = k;
            break;
        }
    }
    // With headers stored as "Print", "Font", the list shows "Font" first, yet the search finds it
    // at 1 and so picks bodyIds_[1].
    SetLabelText(text_, bodyIds_[topic]);
}

PopupInfo::PopupInfo(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupInfo::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kApplicationBoxId, applicationBox_);
    DDX_Control(dx, kVersionLabelId, versionLabel_);
    DDX_Control(dx, kVersionId, version_);
    DDX_Control(dx, kFirmwareLabelId, firmwareLabel_);
    DDX_Control(dx, kFirmwareId, firmware_);
    DDX_Control(dx, kBuildDateLabelId, buildDateLabel_);
    DDX_Control(dx, kBuildDateId, buildDate_);
    DDX_Control(dx, kMemoryBoxId, memoryBox_);
    DDX_Control(dx, kInternalLabelId, internalLabel_);
    DDX_Control(dx, kInternalId, internal_);
    DDX_Control(dx, kExternalLabelId, externalLabel_);
    DDX_Control(dx, kExternalId, external_);
    DDX_Control(dx, kPrintConfigurationId, printConfiguration_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

// The compiler fills in both values when it translates this source file, so a build that leaves
// this file uncompiled keeps the earlier date and time.
CString PopupInfo::BuildDate() { return CString(__DATE__) + u"   " + CString(__TIME__); }

BOOL PopupInfo::OnInitDialog() {
    OVDialog::OnInitDialog();
    buildDate_.Text(BuildDate());
    CEPrinter* printer = GetCEPrinterObject();
    // With no printer object the firmware field is blank.
    firmware_.Text(printer ? printer->GetVersion() : CString());
    OVEditorMainWnd* main = oveditor::print::MainWindow();
    if (main) {
        CString name, version;
        main->GetAppNameAndVersion(name, version);
        applicationBox_.Text(name);
        version_.Text(version);
    }
    popups::SetFaces(printConfiguration_, 5247, 5248, 5246);
    printConfiguration_.BottomJustified(true);
    printConfiguration_.ButtonDownHandler(BtnHandler, this);
    OVSettings* settings = OrviaSettings();
    // The two memory fields show the space left at the store folder and at the hard disk folder.
    internal_.Text(OVEditorMainWnd::GetAvailDiskSpace(settings->StoreFolder));
    external_.Text(OVEditorMainWnd::GetAvailDiskSpace(settings->HardDiskFolder));
    // The button needs a main window, since that is where its command goes, and the window's own
    // consent to offer the label.
    printConfiguration_.Visible(main && main->ShowPrintConfigLabelButton());
    // The popup closes with Cancel only.
    ok_.Visible(false);
    return TRUE;
}

// Hands the printing of the configuration label to the main window and closes the popup.
void PopupInfo::BtnHandler(CEThreeStateButton*, void* user) {
    auto* popup = static_cast<PopupInfo*>(user);
    if (!popup) return;
    // The label is printed once the popup has gone.
    if (OVEditorMainWnd* main = oveditor::print::MainWindow()) {
        CProgramCommand command(CProgramCommand::PRINT_CONFIGURATION_LABEL);
        main->PostEditorCommand(command);
    }
    // Ends with the same result as the Cancel button, and does so even when there was no main
    // window to take the command.
    popup->EndDialog(IDCANCEL);
}
