// The import popup and the processing of imported fonts.
#include "oveditor/popup_import.h"

#include "app/cdata_exchange.h"
#include "app/cwait_cursor.h"
#include "app/gdi_calls.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/resource_image.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/oveditor_module.h"
#include "oveditor/rb_support.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

// Lets the user bring graphics and fonts from a USB drive into the printer's import folders,
// preview a graphic and delete what was imported. PopupImport keeps two lists, and its button
// handler carries out a delete or import and then rebuilds both, which in turn sets the preview
// and the buttons. OVPreviewStatic draws the chosen picture. An imported font is handed to the
// main window for processing; PopupProcessFonts builds a font's size table on a worker thread and
// closes when the worker reports that it is done.
IMPLEMENT_DYNAMIC(OVPreviewStatic, OVStatic)
IMPLEMENT_DYNAMIC(PopupImport, OVDialog)
IMPLEMENT_DYNAMIC(PopupProcessFonts, OVDialog)

namespace {

constexpr int kPreviewBits = 16;
constexpr UINT kCannotImport = 9381;
constexpr UINT kFontCannotImport = 9596;
constexpr UINT kFileError = 9391;
constexpr UINT kTooLarge = 9320;
constexpr UINT kErrorTitle = 9221;
constexpr UINT kNotMonochrome = 9321;
constexpr UINT kSaveFailed = 9316;
constexpr UINT kSaveFailedText = 9317;
const CString kFontPattern = u"*.ttf";

// Shows a note with only an OK button; undoing the selection is left to the caller.
void Refuse(CWnd* parent, UINT title, UINT text) {
    oveditor::print::Message(parent, title, text, oveditor::print::kButtonsOk, oveditor::print::kIconNote);
}

// Adds the separator without looking for one, so the folder is expected to come without it.
CString PathIn(const CString& folder, const CString& name) { return folder + u"\\" + name; }

}  // namespace

// The base class paints first and the picture goes over it at the top left corner. Without a
// loaded image only the base drawing appears.
void OVPreviewStatic::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    OVStatic::Draw(dc);
    if (!image_.IsNull()) image_.Draw(dc, 0, 0);
}

// --- import ---

PopupImport::PopupImport(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupImport::~PopupImport() = default;

void PopupImport::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kUsbHeaderId, usbHeader_);
    DDX_Control(dx, kImportedHeaderId, importedHeader_);
    DDX_Control(dx, kGraphicsId, graphics_);
    DDX_Control(dx, kFontsId, fonts_);
    DDX_Control(dx, kLabelsId, labels_);
    DDX_Control(dx, kTemplatesId, templates_);
    DDX_Control(dx, kDeleteId, delete_);
    DDX_Control(dx, kImportId, import_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kImportedListId, importedList_);
    DDX_Control(dx, kUsbListId, usbList_);
    DDX_Control(dx, kPreviewId, preview_);
    DDX_Control(dx, kImportedPreviewId, importedPreview_);
}

BOOL PopupImport::OnInitDialog() {
    OVDialog::OnInitDialog();
    // The four kind buttons share one handler with the delete and import buttons; BtnHandler tells
    // them apart by address.
    for (OVThreeStateRadioButton* kind : {&graphics_, &fonts_, &labels_, &templates_}) {
        popups::SetFaces(*kind, 5007, 5008, 5009);
        kind->ButtonDownHandler(BtnHandler, this);
    }
    popups::SetFaces(delete_, 5078, 5079, 5080);
    popups::SetFaces(import_, 5135, 5134, 5133);
    for (OVThreeStateButton* button : {&delete_, &import_}) {
        button->BottomJustified(true);
        button->ButtonDownHandler(BtnHandler, this);
    }
    usbList_.SetScrollbarToStartOnDeselect(false);
    usbList_.SelectionHandler(UsbSelectionHandler, this);
    preview_.Visible(false);
    importedPreview_.Visible(false);

    OVSettings* settings = OrviaSettings();
    // The folders have to exist before the lists are pointed at them and before anything is copied
    // there.
    for (const CString& folder : {settings->ImportedGraphicsRoot, settings->ImportedGraphicsFolder,
                                  settings->ImportedFontsFolder})
        if (!OVMainWnd::DirExists(folder)) CEFile::CreateDirectoryW(folder);
    graphics_.Checked(true, true);
    UpdateControls(false);
    return TRUE;
}

// Points both lists at the folders and pattern of the chosen kind. Whatever is not fonts is
// treated as graphics.
void PopupImport::RefreshLists() {
    OVSettings* settings = OrviaSettings();
    if (fonts_.Checked()) {
        importedList_.FolderAndPatterns(settings->ImportedFontsFolder, kFontPattern);
        usbList_.FolderAndPatterns(settings->HardDiskFolder, kFontPattern);
    } else {
        const CString patterns = settings->GraphicsFileWildcardPattern();
        importedList_.FolderAndPatterns(settings->ImportedGraphicsFolder, patterns);
        usbList_.FolderAndPatterns(settings->HardDiskFolder, patterns);
    }
    // Runs after both lists are filled, and takes away from the USB list what is already imported.
    // A name can thus be offered again only after it has been deleted from the import folder.
    usbList_.RemoveNames(importedList_.Names(), false);
    importedList_.ClearSelection();
    usbList_.ClearSelection();
    // The selections were just cleared, so the preview and the import button must follow.
    UpdateControls(false);
}

// Brings the preview and buttons in line with the lists. The argument is not used.
void PopupImport::UpdateControls(bool) {
    labels_.Visible(false);
    templates_.Visible(false);
    const CString chosen = usbList_.SelectedString();
    bool shown = false;
    // Only graphics have a preview; a selected font goes unchecked here and is tested in
    // ImportSelected.
    if (graphics_.Checked() && !chosen.IsEmpty()) shown = ShowPreview(usbList_.SelectedPath());
    preview_.Visible(shown);
    // Delete needs only a filled list, not a selected row, so DeleteSelected has to handle the
    // case of no selection itself.
    delete_.Enabled(importedList_.Names().GetSize() > 0);
    // The selection is read again instead of using `chosen`, because ShowPreview clears it when it
    // refuses a picture. Import then goes dark for that file.
    import_.Enabled(usbList_.Names().GetSize() > 0 && !usbList_.SelectedString().IsEmpty());
}

// Checks the picture and, when it passes, shows it. A nonzero `text` marks a refusal, and the
// first reason found is the one reported.
bool PopupImport::ShowPreview(const CString& path) {
    const CSize size(preview_.Width(), preview_.Height());
    CString lower = path;
    lower.MakeLower();
    UINT title = 0, text = 0;
    // Only metafiles skip the checks, not every name that holds ".wmf".
    if (lower.Right(4) != u".wmf") {
        // Width times height is worked out in 64 bits: 50000 by 50000 is 2,500,000,000, more than
        // a 32-bit int can hold.
        CResourceImage picture(path, kPreviewBits, size.cx, size.cy);
        // When no printer object is available it counts as not full colour, so only pictures with
        // one bit per pixel pass.
        CEPrinter* printer = GetCEPrinterObject();
        if (!picture.IsLoaded()) {
            title = kFileError, text = kCannotImport;
        } else if (static_cast<long long>(picture.GetWidth()) * picture.GetHeight() > OrviaSettings()->MaxPictureSize) {
            title = kErrorTitle, text = kTooLarge;
        } else if (!(printer && printer->PrinterIsFullColor()) && picture.GetBitsPerPixel() != 1) {
            title = kFileError, text = kNotMonochrome;
        }
    }
    if (!text) {
        // A trial conversion into a scratch image comes first, so a file that fails leaves the
        // image held by the preview untouched. Metafiles get no other test than this.
        CImage trial;
        if (!RBSupport::WMFToImage(path, true, trial, size)) title = kFileError, text = kCannotImport;
    }
    if (text) {
        Refuse(this, title, text);
        usbList_.ClearSelection();
        return false;
    }
    // The former image is released before the control's own image is filled again.
    preview_.Image().Destroy();
    RBSupport::WMFToImage(path, true, preview_.Image(), size);
    preview_.Invalidate();
    return true;
}

void PopupImport::UsbSelectionHandler(OVListBox*, void* user) {
    if (auto* popup = static_cast<PopupImport*>(user)) popup->UpdateControls(false);
}

// Choosing a kind only clears the USB selection here; the refresh at the end then loads the lists
// for that kind. `user` is the popup that registered the handler.
void PopupImport::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupImport*>(user);
    if (!popup) return;
    if (button == &popup->graphics_ || button == &popup->fonts_)
        popup->usbList_.ClearSelection();
    // A delete answered No changes nothing: the row stays selected, so
    // Delete still acts on it.
    else if (button == &popup->delete_ && !popup->DeleteSelected())
        return;
    else if (button == &popup->import_)
        popup->ImportSelected();
    // Also reached after a refused or failed import, so the lists show what is really in the
    // folders.
    popup->RefreshLists();
}

// Returns false when no row is selected or the user does not confirm, and then nothing has been
// touched.
bool PopupImport::DeleteSelected() {
    const CString path = importedList_.SelectedPath();
    if (importedList_.SelectedString().IsEmpty() || !PopupDeleteFile::ConfirmDelete(path, this)) return false;
    // The font is taken out of the system's font table before its file is deleted, as a font still
    // loaded can keep its file in use.
    if (fonts_.Checked()) RemoveFontResource(path);
    CCeFileFind::DeleteFileEvenIfReadOnly(path);
    CCeFileFind::DeleteFileEvenIfReadOnly(CFontSizeTable::TableNameFromFontPathName(path));
    return true;
}

void PopupImport::ImportSelected() {
    CWaitCursor busy;
    const CString name = usbList_.SelectedString();
    if (name.IsEmpty()) return;
    // A font cut short or not a font would be copied and then fail where
    // its text is drawn; it is refused as a picture that cannot be read is.
    if (fonts_.Checked() && !CFontSizeTable::FontFileIsReadable(usbList_.SelectedPath())) {
        Refuse(this, kFileError, kFontCannotImport);
        usbList_.ClearSelection();
        return;
    }
    // The imported list already points at the folder of the current kind, so one path serves both
    // graphics and fonts.
    const CString destination = PathIn(importedList_.Folder(), name);
    if (!CEFile::CopyFileW(usbList_.SelectedPath(), destination, false)) Refuse(this, kSaveFailed, kSaveFailedText);
    // A picture is finished once copied. Only a font needs registering and a size table.
    if (!fonts_.Checked()) return;
    if (OVEditorMainWnd* main = oveditor::print::MainWindow()) {
        main->InitializeImportedFonts(false);
        main->ProcessImportedFont(destination, this);
    }
}

// --- processing an imported font ---

BEGIN_MESSAGE_MAP(PopupProcessFonts, OVDialog)
ON_REGISTERED_MESSAGE(oveditor::g_uUpdateFontProgressMessage, &PopupProcessFonts::OnUpdateProgress)
END_MESSAGE_MAP()

PopupProcessFonts::PopupProcessFonts(const CString& fontPath, CWnd* parent)
    : OVDialog(kTemplateId, parent), fontPath_(fontPath) {}

// The thread uses the table; it ends before the table goes.
PopupProcessFonts::~PopupProcessFonts() { JoinWorker(); }

void PopupProcessFonts::JoinWorker() {
    // The joinable test lets this run twice, once from the done message and once from the
    // destructor.
    if (worker_.joinable()) worker_.join();
}

void PopupProcessFonts::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kProgressId, progress_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kFaceNameId, faceNameLabel_);
}

// Can answer without showing a dialog: IDCANCEL for an empty path, and IDOK when the size table
// already exists.
INT_PTR PopupProcessFonts::DoModal() {
    faceName_ = CFontSizeTable::GetFontNameFromFile(fontPath_);
    if (fontPath_.IsEmpty()) return IDCANCEL;
    if (PreferenceOrvia* preferences = RBSupport::GetPreferencesOrvia()) table_.FontFolders(preferences->fontFolders);
    // The folders and the face name are set before the table is asked whether its file exists.
    table_.FaceName(faceName_);
    if (table_.TableFileExists()) return IDOK;
    return OVDialog::DoModal();
}

BOOL PopupProcessFonts::OnInitDialog() {
    OVDialog::OnInitDialog();
    // The message target must be in place before the thread starts, or early progress would have
    // nowhere to go.
    table_.ProgressMessage(oveditor::g_uUpdateFontProgressMessage, this);
    progress_.SetRange(0, 100);
    worker_ = std::thread([this] { table_.GenerateTable(true); });
    faceNameLabel_.Text(faceName_);
    return TRUE;
}

LRESULT PopupProcessFonts::OnUpdateProgress(WPARAM value, LPARAM) {
    // kDone is a marker, not a percentage. The join waits for the worker to end, so the worker
    // must not itself be waiting for this message to be handled.
    if (value == kDone) {
        JoinWorker();
        EndDialog(IDOK);
        return 0;
    }
    progress_.SetPos(int(value));
    UpdateWindow();
    return 0;
}
