// The resource interface: fonts, translations, common dialog strings,
// numbered names and the picture choices.
#include "ovappres/vres_interface.h"

#include <cmath>

#include "app/cdc.h"
#include "app/cfile_dialog.h"
#include "app/registry.h"
#include "hostlayer/host_core.h"
#include "ovappres/dialog_picture_select.h"
#include "ovappres/file_name_manager.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_special_characters.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

namespace {

// Hide read-only, the file must exist, explorer style, long names.
constexpr DWORD kPictureDialogFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;

// The resource interface constructed last and its label model, reached from outside through
// Current and CurrentModel. Both are set and cleared together, and both are null when no interface
// is current, so callers must test them.
VResInterface* g_current = nullptr;
VInterface* g_currentModel = nullptr;

// Label-model string ids below this one that the editor does not know are
// marked with their number, so a missing text shows where it belongs.
constexpr unsigned kFirstUnmarkedStringId = 134;

// One row of the size table: a nominal size and the output size given in its place.
struct EstimatedSize {
    float nominal;
    float output;
};
constexpr EstimatedSize kEstimatedSizes[] = {{0.454f, 0.5f},  {0.579f, 0.625f}, {0.811f, 0.875f}, {1.069f, 1.125f},
                                             {2.138f, 2.25f}, {2.8f, 3.0f},     {3.8f, 4.0f}};
// Smaller than half the distance between any two nominal sizes in the table, so a value can match
// one row at most.
constexpr float kEstimateTolerance = 0.02f;

// True when a's name sorts after b's, ignoring case. That is the condition for a swap in
// LoadSystemFonts, which so ends up in ascending order.
bool FaceLess(const LOGFONTW& a, const LOGFONTW& b) {
    return CString(a.lfFaceName).CompareNoCase(b.lfFaceName) > 0;
}

}  // namespace

// The newest interface becomes the current one, even while an older one still exists. The model is
// only pointed to and is not deleted here, so it must outlive this object.
VResInterface::VResInterface(VInterface* model) : model_(model) {
    g_current = this;
    g_currentModel = model;
}

VResInterface::~VResInterface() {
    // An older interface that goes after a newer one was made must not clear the newer one's
    // entry. An interface that was current before is not put back.
    if (g_current == this) {
        g_current = nullptr;
        g_currentModel = nullptr;
    }
}

VResInterface* VResInterface::Current() { return g_current; }
VInterface* VResInterface::CurrentModel() { return g_currentModel; }

void VResInterface::LoadSystemFonts(HDC dc) {
    // The callback is static, so this object travels as the user value. It appends to fonts_, and
    // the sort has to wait until the enumeration has returned.
    EnumFontFamilies(dc, nullptr, &VResInterface::FillFontFacename, reinterpret_cast<LPARAM>(this));
    // Each position takes the least name of the rest, as a swap sort does.
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        for (std::size_t j = i + 1; j < fonts_.size(); ++j)
            if (FaceLess(*fonts_[i], *fonts_[j])) std::swap(fonts_[i], fonts_[j]);
}

int VResInterface::FillFontFacename(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM user) {
    // Returning 1 keeps the enumeration going; 0 would end it at the first font that is not
    // TrueType.
    if (!(fontType & TRUETYPE_FONTTYPE) || !font) return 1;
    auto* self = reinterpret_cast<VResInterface*>(user);
    auto copy = std::make_unique<LOGFONTW>();
    VInterface::CopyLogicalFont(font, copy.get(), 0);
    self->fonts_.push_back(std::move(copy));
    return 1;
}

// The face must match exactly, case included, unlike in the sort. The caller owns the copy it gets
// and may change it without touching fonts_; null means the face was not loaded.
std::unique_ptr<LOGFONTW> VResInterface::GetLogFontFromName(const CString& face) const {
    for (const auto& font : fonts_) {
        if (CString(font->lfFaceName) != face) continue;
        auto copy = std::make_unique<LOGFONTW>();
        VInterface::CopyLogicalFont(font.get(), copy.get(), 0);
        return copy;
    }
    return nullptr;
}

CString VResInterface::GetFileNumName(int n) const { return CFileNameManager().GetFileNumName(n); }

int VResInterface::GetFileCount(const CString& folder) const { return CFileNameManager().GetFileCount(folder); }

CString VResInterface::DoDialogInsertChar(OVDialog* parent) {
    // The characters are offered in the font the text being written has.
    CString face;
    if (VInterfaceTextProperties* text = model_ ? model_->GetVInterfaceTextProperties() : nullptr)
        face = text->GetTextFontName(2, nullptr);
    // Reached with an empty face when there is no model, no text properties or no font name.
    if (face.IsEmpty()) face = u"Arial";
    PopupSpecialCharacters popup(parent);
    popup.FontName(face);
    // Leaving the popup by anything but OK gives an empty string, the same as choosing no
    // characters.
    return popup.DoModal() == IDOK ? popup.SpecialCharacters() : CString();
}

int VResInterface::DoGenericDialog(const CString& title, const CString& message, int buttons, OVDialog* parent) {
    OVErrorMsgDlg dialog(parent, title, message, buttons, OVErrorMsgDlg::eIconNone);
    return int(dialog.DoModal());
}

// Asks the editor's strings first and returns its nonzero answer as it is. For an unknown id the
// result is 0 and the text depends on the id: 100 appends " DRAWCODE_ID_#_100", while 134 and
// above leave the text empty.
int VResInterface::GetCommonDialogString(CString* text, unsigned id) const {
    if (!text) return 0;
    const int found = OVCallbacks::OVGetVrekResString(text, id, nullptr);
    if (found != 0) return found;
    if (id < kFirstUnmarkedStringId)
        text->AppendFormat(u" DRAWCODE_ID_#_%d", int(id));
    else
        text->Empty();
    return 0;
}

void VResInterface::InternationalizePromptText(CString& text) const {
    if (!model_) return;
    CString result;
    const CString original = text;
    // The prompt is both the name looked up and the default, so a prompt without a translation
    // comes back unchanged. GetCategoryName relies on this to see whether "Name" was translated.
    model_->GetPrivateProfileString(original, model_->GetLanguage(), original, result, model_->GetDocTypePath());
    text = result;
}

// A translation of "Name" wins over the folder. Otherwise an empty folder gives "Custom",
// "\Graphics\Arrows" gives "Arrows", and a folder with no backslash after its first character
// gives "Name".
CString VResInterface::GetCategoryName(const CString& folder) const {
    CString name(u"Name");
    InternationalizePromptText(name);
    if (name != CString(u"Name")) return name;
    if (folder.IsEmpty()) return CString(u"Custom");
    // The search starts at index 1 so that a leading backslash alone does not count as a parent
    // folder.
    if (folder.Find(u'\\', 1) > 0) return folder.Mid(folder.ReverseFind(u'\\') + 1);
    return CString(u"Name");
}

float VResInterface::GetEstimatedOutputSize(float nominal) {
    // A nominal size of 0.46 is 0.006 from 0.454 and gives 0.5; 1.0 is near no row and is returned
    // as it came. The extra millionth admits a difference equal to the tolerance that float
    // rounding has pushed just over it.
    for (const EstimatedSize& size : kEstimatedSizes)
        if (std::fabs(nominal - size.nominal) <= kEstimateTolerance + 1e-6f) return size.output;
    return nominal;
}

void VResInterface::SetAppName(const CString& name) {
    // This looks for the two characters backslash and n, not for a line feed.
    const int at = name.Find(u"\\n");
    appName_ = at < 0 ? name : name.Left(at) + name.Mid(at + 3);
}

int VResInterface::IsAsianLanguage() const {
    return HostCore::GetRegistryIntOrDefault(HKEY_LOCAL_MACHINE, CString(u"Platform"), CString(u"MarketKey"), 0) == 3
               ? 1
               : 0;
}

int VResInterface::RoundIt(float x) {
    const int whole = int(x);
    // Exactly one half goes down: 2.5 gives 2 and 2.6 gives 3. A negative value only loses its
    // fraction.
    return x - float(whole) > 0.5f ? whole + 1 : whole;
}

// On entry file names the picture chosen before; on return it holds the new one or is empty. The
// result is 1 for success, 0 for no choice, and 2 when the picture chooser is cancelled with
// keepChoice set.
int VResInterface::GetPictureFilename(int useFileDialog, CString& file, int& alreadyChosen, bool keepChoice,
                                      int showTitle) {
    const OVSettings& settings = *OrviaSettings();
    // The folder the choice starts in: the category of the picture chosen
    // before, inside its base folder (two levels for the ISO pictures).
    CString folder = file.Left(std::max(file.ReverseFind(u'\\'), 0));
    // For "\Prog\Graphics\Arrows\p00.wmf" the start category is "Arrows", the parent name
    // "Graphics" and the picture folder "\Graphics". The max calls turn a missing backslash, found
    // at -1, into an empty part.
    const int categoryAt = folder.ReverseFind(u'\\');
    const CString startCategory = folder.Mid(categoryAt + 1);
    const CString parent = folder.Left(std::max(categoryAt, 0));
    const CString parentName = parent.Mid(parent.ReverseFind(u'\\') + 1);
    CString pictureFolder;
    if (parentName == settings.IsoGraphicsName) {
        const CString grandParent = parent.Left(std::max(parent.ReverseFind(u'\\'), 0));
        pictureFolder = CString(u"\\") + grandParent.Mid(grandParent.ReverseFind(u'\\') + 1) + u"\\" +
                        settings.IsoGraphicsName;
    } else {
        pictureFolder = CString(u"\\") + parentName;
    }
    // Emptied only now, since the folders above were read from it. Every way out without a choice
    // leaves it empty.
    file.Empty();

    if (useFileDialog) {
        CFileDialog dialog(TRUE, u"wmf", nullptr, kPictureDialogFlags, u"wmf", nullptr);
        dialog.m_ofn.lpstrTitle = u"Select Picture";
        dialog.m_ofn.lpstrInitialDir = pictureBaseDirectory_.GetString();
        if (dialog.DoModal() != IDOK) return 0;
        switch (CommDlgExtendedError()) {
            case 2: case 4: case 6: case 8: case 11: return 0;
            default: break;
        }
        file = dialog.GetPathName();
        return 1;
    }

    // This counts as success although file is empty, so a caller has to look at file as well as at
    // the result.
    if (!thumbnail_ || alreadyChosen) return 1;
    DialogPictureSelect dialog(nullptr);
    dialog.HideCancel(0);
    dialog.ShowTitle(showTitle);
    dialog.KeepChoice(keepChoice);
    dialog.CurrentCategory(startCategory);
    dialog.InitialCategory(startCategory);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        file = dialog.ChosenFile();
        lastPictureFolder_ = dialog.CurrentCategory();
        return 1;
    }
    // Reached only without a choice. The base directory then returns to the earlier picture's base
    // folder, provided that is the graphics folder or the ISO folder inside it; any other folder
    // leaves it alone.
    if (pictureFolder == CString(u"\\Graphics") || pictureFolder == CString(u"\\Graphics\\") + settings.IsoGraphicsName)
        pictureBaseDirectory_ = pictureFolder;
    return keepChoice && result == IDCANCEL ? 2 : 0;
}

// The files passed in are the starting choice and are replaced by the final one. A null category
// list and a limit of 0 are not passed on, so the dialog keeps its own settings for them.
int VResInterface::GetMultiplePictureFilenames(CStringArray& files, const CString& folder, bool keepChoice,
                                               int showTitle, int hideCancel, int limit,
                                               const CStringArray* allowedCategories, int mode, CWnd* parent) {
    DialogPictureSelect dialog(parent);
    dialog.PrepareMultiple(folder, files);
    dialog.KeepChoice(keepChoice);
    dialog.ShowTitle(showTitle);
    dialog.HideCancel(hideCancel);
    if (allowedCategories) dialog.AllowedCategories(*allowedCategories);
    if (limit != 0) dialog.Limit(limit);
    dialog.Mode(mode);
    int result = int(dialog.DoModal());
    // Any nonzero result copies the choice back, Cancel included; only 0 leaves the caller's list
    // as it was.
    if (result != 0) files.Copy(dialog.Chosen());
    if (result == DialogPictureSelect::kNextResult) result = IDOK;
    // In mode 1 the caller gets the last-step result itself; in other modes it reads as a plain
    // OK. Results such as Cancel or Back pass through unchanged.
    if (result == DialogPictureSelect::kLastStepResult && mode != 1) result = IDOK;
    return result;
}
