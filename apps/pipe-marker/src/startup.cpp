// The document type, extension and CLP mode of a pipe-marker program, and
// its answers to the label model's picture-text and font questions.
#include "pipe_marker/startup.h"

#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"
#include "ovappres/vres_interface.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

namespace {

// Settles where a program's document description lies and reads other small settings from beside
// it. Files named relative to a folder are looked for under the hard disk folder first and under
// the program folder second, and Below joins the parts. ResolveDocumentSetup must fix the doctype
// path before the extension, because the extension may come from that file, and CLP mode follows
// from the extension. SavedViewSetting stands apart as a pair of calls, Take and then GiveBack.
constexpr const char16_t* kHardDisk = u"\\Hard Disk\\";
// The leading backslash is needed: this text is appended straight to a folder and is also searched
// for to cut the folder off again.
constexpr const char16_t* kDocType = u"\\doctype.ini";
constexpr const char16_t* kClpDocType = u"Applications\\CLP DuctLabel\\doctype.ini";
constexpr const char16_t* kDocTypeOfMarkers = u"Applications\\RURA DuctLabel\\doctype.ini";
constexpr const char16_t* kDuctDocType = u"Applications\\DuctLabel\\doctype.ini";
constexpr const char16_t* kDefaultExtension = u"hpm";
constexpr const char16_t* kDuctExtension = u"pm";
constexpr const char16_t* kClpExtension = u"cpm";
constexpr const char16_t* kPictureTexts = u"\\picture text.ini";

// A folder and a path below it, one backslash between them.
CString Below(const CString& folder, const CString& rest) {
    // Only the sides that meet are trimmed, so "\Hard Disk\" and "\Graphics" give "\Hard
    // Disk\Graphics" with the leading backslash kept.
    CString left = folder;
    CString right = rest;
    left.TrimRight(u'\\');
    right.TrimLeft(u'\\');
    return left + u"\\" + right;
}

}  // namespace

// The extension is taken from the command line, else from the doctype file, else from the
// variant's default.
DocumentSetup ResolveDocumentSetup(const VCommandLineInfo& info, const CString& handedOver,
                                   const CString& programFolder, Variant variant) {
    const bool duct = variant == Variant::kDuct;
    DocumentSetup setup;
    if (!info.m_nTemplatePath && duct) {
        setup.docTypePath = Below(programFolder, kDuctDocType);
    } else if (!info.m_nTemplatePath) {
        // A path handed over wins. Without one, an extension of "cpm" in any letter case picks the
        // CLP file, and everything else the RURA one.
        setup.docTypePath = handedOver;
        if (setup.docTypePath.IsEmpty())
            setup.docTypePath = Below(programFolder, info.m_sFileExtension.CompareNoCase(kClpExtension) == 0
                                                         ? kClpDocType
                                                         : kDocTypeOfMarkers);
    } else {
        // A copy on the hard disk wins over the program folder's. The second path is used without
        // a test that it exists.
        const CString onHardDisk = Below(kHardDisk, info.m_sTemplatePath) + kDocType;
        setup.docTypePath =
            HostCore::FileExists(onHardDisk) ? onHardDisk : Below(programFolder, info.m_sTemplatePath) + kDocType;
    }
    // "P\Applications\DuctLabel\doctype.ini" leaves "P\Applications\DuctLabel". A path without
    // that ending is kept whole.
    const int end = setup.docTypePath.Find(kDocType);
    setup.applicationFolder = end < 0 ? setup.docTypePath : setup.docTypePath.Left(end);

    setup.extension = duct ? kDuctExtension : kDefaultExtension;
    if (!info.m_sFileExtension.IsEmpty()) {
        setup.extension = info.m_sFileExtension;
    } else if (!setup.docTypePath.IsEmpty()) {
        CIniFile docType(setup.docTypePath);
        docType.CurrentSection(u"FileExtension");
        const CString extension = docType.GetStringValue(u"Ext");
        // An empty or missing entry leaves the variant's default in place.
        if (!extension.IsEmpty()) setup.extension = extension;
    }
    // Tested last, so an extension read from the doctype file turns CLP mode on just as one from
    // the command line does. A duct program never has it.
    setup.clpMode = !duct && setup.extension.CompareNoCase(kClpExtension) == 0;
    return setup;
}

// A single space is passed as the default for an entry that is not found.
CString GetPictureText(VInterface& model, const CString& pictureFolder, const CString& programFolder,
                       const CString& section, const CString& key) {
    CString file = Below(kHardDisk, pictureFolder) + kPictureTexts;
    if (!HostCore::FileExists(file)) file = Below(programFolder, pictureFolder) + kPictureTexts;
    CString result;
    model.GetPrivateProfileString(section, key, u" ", result, file);
    return result;
}

// On false the caller's font is untouched; on true it holds its own copy, since the found one is
// freed on return.
bool FontByName(const VResInterface& res, const CString& face, LOGFONTW& font) {
    const std::unique_ptr<LOGFONTW> found = res.GetLogFontFromName(face);
    if (!found) return false;
    font = *found;
    return true;
}

// A null model leaves taken_ false, so that GiveBack then writes nothing. Call it once only: a
// second call would record the setting after it was zeroed here.
void SavedViewSetting::Take(VInterface* model) {
    if (!model) return;
    int second = 0;
    model->GetSavedViewSetting(value_, second);
    model->SetSavedViewSetting(0);
    taken_ = true;
}

// taken_ stays set, so giving back more than once is allowed and writes the same value.
void SavedViewSetting::GiveBack(VInterface* model) const {
    if (taken_ && model) model->SetSavedViewSetting(value_);
}

}  // namespace pipemarker
