// Labels that start from a file of a label type: the template selector, the
// quick-label browser, opening a template, and the empty label fitted to
// the installed supply.
#include <algorithm>

#include "app/cwait_cursor.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "ovdialogs/new_label_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_browse_quick_label.h"
#include "ovdialogs/popup_template_selector.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "renderbase/document.h"
#include "renderbase/draw_objects.h"
#include "renderbase/label.h"
#include "renderbase/vinterface.h"

namespace {

constexpr UINT kInvalidSupplyTitle = 9215;
constexpr UINT kNoTemplateSuitsText = 7048;

// Where a template category's files lie: the program's label types first,
// then those copied into the store, else the general templates.
CString TemplateFolderOf(const CString& category) {
    const OVSettings& settings = *OrviaSettings();
    for (const CString& folder : {settings.ApplicationFolder + category + u"\\Templates\\",
                                  settings.StoredApplicationFolder + category + u"\\Templates\\",
                                  settings.ApplicationFolder + u"GeneralTemplates\\Templates\\"})
        if (OVMainWnd::DirExists(folder)) return folder;
    return {};
}

// The texts of a document type's templates in other languages, beside its
// "doctype.ini": a section per English text (a prompt or a whole text
// object), a value per language, as "doctype.ini" writes its own texts.
constexpr char16_t kTemplateTextsFile[] = u"template texts.ini";

// A template's constant texts and its prompts in the session's language,
// where its document type has them; the rest as the template has them.
void SayTemplateInTheSessionsLanguage(VInterface& model, const CString& docTypeFile) {
    const int folderEnd = docTypeFile.ReverseFind(u'\\');
    if (folderEnd < 0) return;
    CDocTypeFile texts(docTypeFile.Left(folderEnd + 1) + kTemplateTextsFile);
    const auto translated = [&](const CString& text) {
        const CString said = text.IsEmpty() ? CString() : texts.TranslatedStringOrEmpty(text);
        return said.IsEmpty() ? text : said;
    };
    for (const auto& object : model.GetDocument()->Current().Objects()) {
        object->Record().prompt = translated(object->Record().prompt);
        auto* text = dynamic_cast<VDrawRichText*>(object.get());
        if (!text || text->Record().dataSource.kind != kDataSourceConstant) continue;
        // A text without a translation keeps its runs of type.
        const CString plain(text->PlainText());
        if (const CString said = translated(plain); said != plain) text->SetPlainText(said.Str());
    }
}

}  // namespace

void CLayoutdeskDlg::RunTemplateSelector(const CString& category) {
    if (!AskToSaveChanges(nullptr, false)) return;
    const CString folder = TemplateFolderOf(category);
    if (folder.IsEmpty()) return;
    PopupTemplateSelector popup(folder, this);
    if (popup.DoModal() == IDOK) {
        OrviaSettings()->CurrentTemplateCategory = category;
        OpenTemplate(popup.GraphicsFilename());
    } else if (!popup.HaveValidCategories()) {
        OVErrorMsgDlg(this, kInvalidSupplyTitle, kNoTemplateSuitsText, OVErrorMsgDlg::kOK,
                      OVErrorMsgDlg::eIconNone)
            .DoModal();
        UpdateControls(false);
    }
}

void CLayoutdeskDlg::BrowseQuickLabel() {
    PopupBrowseQuickLabel popup(this);
    if (popup.DoModal() == IDOK && AskToSaveChanges(nullptr, true)) quickLabelReturn_ = true;
}

void CLayoutdeskDlg::OpenTemplate(const CString& path) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    ClearCurrentLabel();
    runner_.onHomePage = false;
    ZoomScrollVisible(true);
    DiscardPendingPanelSwitches();
    bool opened = false;
    {
        const bool switching = EnableControlPanelSwitchingOnSelection(false);
        CWaitCursor busy;
        const CString docType = CDocTypeFile::GetDocTypeFileFromLabelOrDir(path);
        if (!docType.IsEmpty()) model->SetDocTypePath(docType);
        opened = model->CreateLabel(path, 1, 1, 0, 1, 1) != FALSE;
        if (opened && !docType.IsEmpty()) SayTemplateInTheSessionsLanguage(*model, docType);
        model->SetGridVisible(0);
        DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
        if (model->IsPrinterSpotColor(nullptr)) {
            COLORREF ribbon = 0, printer = 0;
            model->GetRibbonAndPrinterColors(ribbon, printer);
            model->SetLabelRibbonColorForAllObjects(0, nullptr, printer, 1);
        }
        model->UpdateLabelToPrinter();
        EnableControlPanelSwitchingOnSelection(switching);
    }
    if (!opened) {
        // The empty label stays, as after a label file that would not open,
        // and the person learns why.
        ShowObjectPanel();
        RemovePlaceholder();
        UpdateControls(true);
        OVErrorMsgDlg::ShowFileError(this, app::FromUtf8(model->GetLastFileError().message));
        return;
    }
    CurLabelIsFromTemplate(true);
    model->SetModifiedFlag(0);
    if (RBSupport::LabelHasUndefinedObjects()) {
        // The user fills the template's empty objects one by one.
        TemplateIsDone(false);
        ShowPanel(kNextObjectPanel, true);
        DiscardPendingPanelSwitches();
        ZoomScrollVisible(true);
        RBSupport::ZoomToNextUndefinedObject();
    } else {
        TemplateIsDone(true);
        DiscardPendingPanelSwitches();
        ShowObjectPanel();
    }
    RemovePlaceholder();
    UpdateControls(true);
}

void CLayoutdeskDlg::CreateNewLabel(int mode, bool showObjectPanel) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->CreateLabel(CString(), 0, 0, 0, 0, mode);
    ResetLabelToSupply();
    model->SetDocumentPathName(CString());
    model->AdjustScrollSizes();
    RBSupport::ZoomAll();
    // A new label's objects are moved with a border to hold, not sized.
    model->SetCanMoveSelectedObjects(1);
    model->SetCanResizeSelectedObjects(0);
    model->SetCanStretchSelectedObjects(0);
    model->SetCreateHiliteBorderHandle(1);
    model->SetCreateHiliteBorderHandleOnly(1);
    model->RecreateHandlesOfSelectedObjects();
    PutPlaceholderOnObjectScreen(true);
    if (showObjectPanel) ShowObjectPanel();
}

void CLayoutdeskDlg::ResetLabelToSupply() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    const OVSettings& supply = *OrviaSettings();
    model->CloseSelected(0);
    model->OnPrinterChange(1, 1);
    float width = 0.0f, length = 0.0f;
    model->GetPrinterPageSize(&width, &length);
    if (supply.SupplyPortrait) length = width;
    if (!supply.SupplyFixedLength && !supply.SupplyContinuous) {
        model->SetPageSizeUnlimited(1, nullptr);
        model->SetLabelStandardSize(nullptr, 1);
        model->SetLabelToPageSize();
    } else {
        float labelLength = 0.0f, labelWidth = 0.0f, pageWidth = 0.0f;
        DWORD dataWord = 0;
        int continuous = 0, fixedLength = 0;
        model->GetLabelData(labelLength, labelWidth, pageWidth, dataWord, continuous, fixedLength);
        if (supply.SupplyPageWidth > pageWidth) {
            model->SetLabelData(length, labelWidth, pageWidth, dataWord, 1, 0, 0);
        } else {
            model->SetLabelData(length, supply.SupplyLabelLength, supply.SupplyPageWidth, dataWord, 1, 0, 0);
            if (supply.SupplyContinuous) model->SetLabelStandardSize(nullptr, 0);
            if (!supply.SupplyFixedLength) model->SetPageSizeUnlimited(1, nullptr);
        }
    }
    // The size and orientation the person set for new labels, on the home
    // page too, where the label shown is the next one.
    ovdialogs::GiveNewLabelSize(*model);
    if (CWnd* view = GetLabelViewWnd())
        if (CWnd* parent = view->GetParent()) parent->Invalidate();
    if ((model->IsLabelPrinterPortrait(0, nullptr) != FALSE) != supply.SupplyPortrait) {
        model->SetPrinterOrient(supply.SupplyPortrait);
        model->OnPrinterChange(2, 1);
        model->RefreshView(0, 0);
        model->AdjustScrollSizes();
    }
}

float CLayoutdeskDlg::DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                     int useLength, bool warnSameColour) {
    const float result =
        OVEditorMainWnd::DoSupplyChange(force, keepOrientation, width, useWidth, length, useLength, warnSameColour);
    OVSettings& supply = *OrviaSettings();
    VInterface* model = GetEditorVInterface();
    if (model && !keepOrientation && (supply.SupplyFixedLength || supply.SupplyContinuous)) {
        OVEditorMainWnd::DoSupplyChange(true, keepOrientation, width, useWidth, length, useLength, warnSameColour);
        float across = 0.0f, along = 0.0f;
        int fixedLength = 0, portrait = 0;
        unsigned long dataWord = 0;
        RBControl::GetLabelSettings(across, along, fixedLength, portrait, dataWord, 0, nullptr, 0, 0);
        // The unprintable margins come in printer dots.
        long left = 0, top = 0, right = 0, bottom = 0;
        model->GetPrinterUnprintableArea(left, top, right, bottom);
        const float dpi = float(std::max(model->GetPrinterDPI(), 1u));
        supply.SupplyPageWidth = across + float(left + right) / dpi;
        supply.SupplyLabelLength = along;
        supply.SupplyPortrait = portrait != 0;
        supply.SupplyFixedLength = fixedLength != 0;
    }
    UpdateControls(true);
    return result;
}
