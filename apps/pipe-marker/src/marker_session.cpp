// Building, storing, saving, opening and printing the labels of a marker.
#include "pipe_marker/marker_session.h"

#include "app/clist.h"
#include "app/cwait_cursor.h"
#include "app/file_calls.h"
#include "ovappres/file_name_manager.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/duct_norms.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

namespace {

// Turns the answers of the label wizard into a list of marker entries and builds them as labels in
// the model. The records standard, roll and symbolArrow are the working copies: StoreMarkerRecord
// puts the one of the current style into markers, and ShowMarkerLabel loads an entry back before
// building it. CreateDuctlabel reads only the working copies, so they, the style and the norm must
// be set before it runs. The next wizard step is announced through Post. Opening and writing files
// go through the same build, one entry at a time.
constexpr const char16_t* kTemplateExtension = u"tpl";
// The data-too-long answers the label model takes.
constexpr int kEditData = 1;
constexpr int kLengthen = 2;

// The cast matters because %d reads an int, while INT_PTR is wider on 64-bit builds.
CString Number(INT_PTR n) {
    CString text;
    text.Format(u"%d", int(n));
    return text;
}

// The messages of the picture step: the duct-label program numbers its
// strings otherwise.
struct GraphicsMessages {
    // Both tables below are filled by position, so a field added or moved here has to be added or
    // moved in each of them.
    UINT tooManyTitle, noGraphicTitle, tooManyText, selectGraphicText, numberSelected, numberRequired,
        maximumAllowed;
};
constexpr GraphicsMessages kEuroMessages{kTooManyGraphicsTitle, kNoGraphicTitle, kTooManyGraphicsText,
                                         kSelectGraphicText, kNumberSelectedText, kNumberRequiredText,
                                         kMaximumAllowedText};
// In field order, 108 is tooManyTitle, 123 noGraphicTitle, 140 tooManyText, and so on up to 144
// for maximumAllowed.
constexpr GraphicsMessages kDuctMessages{108, 123, 140, 141, 142, 143, 144};

}  // namespace

MarkerSession::MarkerSession(VInterface& model, VResInterface* res, Variant variant)
    : model(model), res(res), variant(variant) {}

// Gives the model the sizes, texts and colours of a record; CreateDuctlabel calls it before the
// create call for that style. The colours are read from the record only after its pair has been
// resolved for the norm.
template <class Record>
void MarkerSession::SetInfo(Record& record) {
    // In the duct variant normValue is not the norm number itself and is converted first;
    // otherwise it is used directly.
    const bool duct = variant == Variant::kDuct;
    const int number = duct ? duct::NormNumberOf(normValue) : normValue;
    if (duct)
        duct::ResolveColorPair(number, record.contentsIndex, record.backgroundColourName, record.backgroundColour,
                               record.textColourName, record.textColour);
    else
        ResolveColorPair(number, record.contentsIndex, record.backgroundColourName, record.backgroundColour,
                         record.textColourName, record.textColour);
    COLORREF background = record.backgroundColour, text = record.textColour;
    // The norms' pairs name the ribbon (the text's colour) and the tape (the
    // background's): a one-colour ribbon inks the one and leaves the other
    // bare, however light or dark they are.
    if (ribbonInk_ && (duct || !PrintsBackground(number, record.contentsIndex))) {
        // Only the local colours change, so the record keeps its own and a later build without
        // ribbonInk_ shows them again.
        background = PaletteColor(255, 255, 255);
        text = PaletteColor(0, 0, 0);
    }
    model.SetDuctlabelInfo(record.tapeWidthText, record.tapeWidth, record.markerLength, record.textHeight, normName,
                           record.infoText, record.backgroundColourName, background, record.textColourName, text,
                           number, number == kNormOther && !duct ? 1 : 0);
}

void MarkerSession::Post(int step) {
    if (postStep) postStep(step);
}

// A showMessage callback takes the place of the dialog, and its return value is passed on as the
// user's answer.
int MarkerSession::Message(const CString& title, const CString& text, int buttons) {
    if (showMessage) return showMessage(title, text, buttons);
    OVErrorMsgDlg dialog(nullptr, title, text, buttons, OVErrorMsgDlg::eIconWarning);
    return int(dialog.DoModal());
}

// Decides what happens when the text does not fit the marker length. The choice goes into result,
// while the return value is 1 on both paths. During rebuilding or opening the label is lengthened
// without a question.
int MarkerSession::AnswerDataTooLong(int& result) {
    result = kLengthen;
    if (rebuilding || opening) return 1;
    // No hourglass while the user is asked; it comes back for the rest of
    // the build.
    const bool waiting = waitCursor_.has_value();
    waitCursor_.reset();
    int answer = 0;
    if (askEditOrLengthen) {
        answer = askEditOrLengthen();
    } else {
        const CDialogEditOrLengthen::Lengths lengths{model.GetDuctlabelInfo().markerLength,
                                                     model.GetDuctlabelNeededLength()};
        CDialogEditOrLengthen page(variant, lengths, model.IsMetricScale() != FALSE);
        answer = int(page.DoModal());
    }
    // The hourglass comes back only if it was showing before the question.
    if (waiting) waitCursor_.emplace();
    // Anything but the edit button, such as closing the dialog, counts as lengthening. An
    // askEditOrLengthen callback must therefore return kEditDataId to choose editing.
    result = answer == CDialogEditOrLengthen::kEditDataId ? kEditData : kLengthen;
    return 1;
}

void MarkerSession::ResetRecords() {
    standard.Reset();
    roll.Reset();
    symbolArrow.Reset();
}

void MarkerSession::StartEmptyLabel() {
    model.CreateLabel(CString(), 0, 0, 0, 0, 1);
    RBSupport::ZoomAll();
}

// Entry numbers start at 1, so number 2 is markers[1]. A number of 0, or one past the end, gives
// null, as does number 1 while the list is empty. The pointer refers into the vector and must not
// be kept across an append or a clear.
CClassList* MarkerSession::CurrentEntry() {
    if (currentEntryNumber < 1 || std::size_t(currentEntryNumber) > markers.size()) return nullptr;
    return &markers[std::size_t(currentEntryNumber - 1)];
}

// Builds the label for the current style from its working record, then both posts and returns the
// next step. The stored entries are not read for content, so callers load or edit the working
// record first.
int MarkerSession::CreateDuctlabel(POSITION label) {
    const bool duct = variant == Variant::kDuct;
    if (!duct) {
        // A fresh hourglass in place of any shown, over a main window
        // painted before the build holds it up.
        waitCursor_.reset();
        waitCursor_.emplace();
        if (repaint) repaint();
    }
    StartEmptyLabel();
    model.SetTemplateFileInfo(kTemplateExtension, kTemplateExtension);
    int unused = 0, cutOutValue = 0;
    // The cut-out value is fetched so that the standard branch can hand it back along with the
    // record's own cut-out mode.
    model.GetDuctlabelCutOut(CString(), CString(), unused, cutOutValue);
    const double crossWeb = RBSupport::CalcCrossWebPageSize();

    CStringList graphics;
    // The symbol arrow branch never sets result, which is why the check after the build leaves
    // that style out.
    int result = 0;
    double tapeWidth = 0;
    if (style == kStyleStandard) {
        model.SetDuctlabelCutOut(CString(), CString(), standard.cutOutMode, cutOutValue);
        SetInfo(standard);
        ToStringList(standard.graphics, graphics);
        // The duct-label program's legend is its two lines, its third text
        // the supplemental data.
        result = model.CreateStandardDuctlabel(label, duct ? standard.legendLine1 : standard.legend,
                                               duct ? standard.legendLine2 : standard.legendComment, graphics,
                                               duct ? standard.supplementalData : standard.clpComment,
                                               standard.arrowDirection, standard.arrowBeforeLegend,
                                               standard.arrowAfterLegend, clpMode);
        tapeWidth = standard.tapeWidth;
    } else if (style == kStyleRollform) {
        SetInfo(roll);
        ToStringList(roll.graphics, graphics);
        // With clpMode on, both variants pass legend, legendComment and clpComment; with it off,
        // the duct variant passes its two legend lines instead.
        result = clpMode ? model.CreateRollformDuctlabel(label, roll.legend, roll.legendComment, roll.clpComment,
                                                         graphics, 1)
                         : model.CreateRollformDuctlabel(label, duct ? roll.legendLine1 : roll.legend,
                                                         duct ? roll.legendLine2 : roll.legendComment, graphics);
        tapeWidth = roll.tapeWidth;
    } else {
        SetInfo(symbolArrow);
        ToStringList(symbolArrow.graphics, graphics);
        if (duct)
            model.CreateSymbolsDuctlabel(label, symbolArrow.symbolFile, 1.0, symbolArrow.symbolKind, 0);
        else
            model.CreateSymbolsDuctlabel(label, graphics, symbolArrow.symbolKind, clpMode);
        tapeWidth = symbolArrow.tapeWidth;
    }

    int next = kStepAfterCreation;
    if (style != kStyleSymbolArrow && result == kEditTheData) {
        // The user chose to edit the text that was too long. The rejected label gives way to an
        // empty one and the wizard returns to the legend step. Setting replaceCurrentEntry makes
        // the next StoreMarkerRecord overwrite the shown entry instead of appending a second one.
        replaceCurrentEntry = editAfterTooLong = true;
        StartEmptyLabel();
        next = kStepLegend;
    } else {
        editAfterTooLong = false;
    }
    // The label counts as standard size when no entry is stored yet, or when its tape width equals
    // the page size across the web within the tolerance.
    const bool standardSize =
        markers.empty() || VInterface::AreEqual(tapeWidth, crossWeb, RBSupport::EqualTol()) != FALSE;
    model.SetLabelStandardSize(nullptr, standardSize ? 1 : 0);
    // A build marks the document as changed; callers that merely display an entry clear the flag
    // afterwards.
    model.SetModifiedFlag(1);
    model.SetGridVisible(0);
    RBSupport::ZoomAll();
    // The hourglass goes before the step is posted, so the callback does not start under it.
    waitCursor_.reset();
    Post(next);
    return next;
}

// Copies the current style's working record, with the norm, into the list. With three entries and
// the second shown, replacing keeps three and stays on number 2, while appending makes four and
// moves to number 4.
void MarkerSession::StoreMarkerRecord() {
    CClassList entry;
    if (style == kStyleRollform)
        entry = CClassList(roll, normValue);
    else if (style == kStyleSymbolArrow)
        entry = CClassList(symbolArrow, normValue);
    else
        entry = CClassList(standard, normValue);
    // If replacing was asked for but no entry is shown, the record is appended after all.
    if (CClassList* shown = CurrentEntry(); replaceCurrentEntry && shown) {
        *shown = std::move(entry);
        return;
    }
    ++storedEntries;
    markers.push_back(std::move(entry));
    currentEntryNumber = int(markers.size());
}

// Discards changes in the working record by reloading it from the shown entry. The copy happens
// only if that entry has a record of the current style; after a change of style the working
// records stay as they are.
void MarkerSession::RestoreFromShownEntry() {
    const CClassList* shown = CurrentEntry();
    if (!shown) return;
    if (style == kStyleStandard && shown->m_pStandard) standard.CopyFrom(*shown->m_pStandard);
    if (style == kStyleRollform && shown->m_pRoll) roll.CopyFrom(*shown->m_pRoll);
    if (style == kStyleSymbolArrow && shown->m_pSymbolArrow) symbolArrow.CopyFrom(*shown->m_pSymbolArrow);
}

// Unlike RestoreFromShownEntry, this takes over the entry's style as well, so the record that gets
// loaded fits it. It returns false, with nothing changed, when no entry is shown. The label itself
// is not rebuilt.
bool MarkerSession::TakeShownEntryForEditing() {
    const CClassList* shown = CurrentEntry();
    if (!shown) return false;
    // The shown label's style: a wizard left early may have chosen another.
    style = shown->m_nStyle;
    model.SetDuctlabelType(MarkerTypeOf(style));
    if (shown->m_pStandard) standard.CopyFrom(*shown->m_pStandard);
    if (shown->m_pRoll) roll.CopyFrom(*shown->m_pRoll);
    if (shown->m_pSymbolArrow) symbolArrow.CopyFrom(*shown->m_pSymbolArrow);
    return true;
}

// Loads norm, style and record from an entry and builds its label, overwriting whatever the
// working records held. It does not touch currentEntryNumber, so a caller showing a different
// entry has to set that itself.
void MarkerSession::ShowMarkerLabel(const CClassList& entry, POSITION label) {
    // The entry may be one of the marker's own: take its values first.
    const CClassList shown = entry;
    normValue = shown.m_nNorm;
    style = shown.m_nStyle;
    model.SetDuctlabelType(MarkerTypeOf(style));
    if (shown.m_pStandard) standard.CopyFrom(*shown.m_pStandard);
    if (shown.m_pRoll) roll.CopyFrom(*shown.m_pRoll);
    if (shown.m_pSymbolArrow) symbolArrow.CopyFrom(*shown.m_pSymbolArrow);
    CreateDuctlabel(label);
    // This has to follow CreateDuctlabel, which sets the flag; showing an entry is not a change to
    // the marker.
    model.SetModifiedFlag(0);
}

void MarkerSession::NewMarker() {
    // The colour is read before the empty label replaces the present one, then applied to the new
    // label.
    const COLORREF colour = model.GetPrinterLabelColor();
    StartEmptyLabel();
    model.SetCurrentLabelColor(colour);
    replaceCurrentEntry = false;
    storedEntries = 0;
    // Number 1 is where the first stored record will land; until then CurrentEntry finds nothing
    // and returns null.
    currentEntryNumber = 1;
    ResetRecords();
    markers.clear();
    model.SetModifiedFlag(0);
}

bool MarkerSession::SaveDuctlabelFile(const CString& labelPath) {
    const CString path = GetMarkerFileName(labelPath);
    // A marker without entries is never written: the test stops before WriteMarkerFile, and the
    // user gets the same message as for a failed write.
    if (!markers.empty() && WriteMarkerFile(path, markers, variant)) return true;
    Message(CString(), LoadedText(kMarkerNotSavedText), OVErrorMsgDlg::kOK);
    return false;
}

// The present marker is cleared before the file is read, so a failed open leaves an empty label
// and no entries. On success the first entry is shown.
bool MarkerSession::OpenSavedFile(const CString& markerPath) {
    markers.clear();
    StartEmptyLabel();
    ResetRecords();
    // Reading into a separate list keeps a partial result of a failed read out of markers.
    MarkerList read;
    if (LoadDuctlabelFile(markerPath, variant, read) != ReadResult::kRead) {
        Message(CString(), LoadedText(kInvalidFileText), OVErrorMsgDlg::kOK);
        Post(variant == Variant::kEuro && markers.empty() ? kStepEnd : kStepNone);
        return false;
    }
    markers = std::move(read);
    currentEntryNumber = 1;
    storedEntries = int(markers.size());
    // While this is set, AnswerDataTooLong lengthens without asking. It covers only the duct
    // variant, so the other one may still ask while the first label is built.
    opening = variant == Variant::kDuct;
    if (!markers.empty()) ShowMarkerLabel(markers.front(), nullptr);
    opening = false;
    return true;
}

// Only the current style's record receives the files, and the count is set along with the list so
// that the two agree.
void MarkerSession::CopyGraphicsSelection(const std::vector<CString>& files) {
    auto store = [&](auto& record) {
        record.graphics = files;
        record.graphicsCount = int(files.size());
    };
    if (style == kStyleStandard) store(standard);
    if (style == kStyleRollform) store(roll);
    if (style == kStyleSymbolArrow) store(symbolArrow);
}

// Takes the picture step's choice and decides where the wizard goes. The selection is kept even
// when it is refused, and the step then stays on the pictures. Having none is refused only for
// symbol arrows, and a number equal to the limit is still accepted.
int MarkerSession::StoreGraphicsSelection(const std::vector<CString>& files) {
    const INT_PTR n = INT_PTR(files.size());
    CopyGraphicsSelection(files);

    const GraphicsMessages& ids = variant == Variant::kDuct ? kDuctMessages : kEuroMessages;
    int next = kStepGraphics;
    if (style == kStyleSymbolArrow && n == 0) {
        ShowNoGraphicMessage();
    } else if (n > GraphicsLimit()) {
        Message(LoadedText(ids.tooManyTitle), LoadedText(ids.tooManyText) + u"\n" + LoadedText(ids.numberSelected) + u"\t" +
                                              Number(n) + u"\n" + LoadedText(ids.maximumAllowed) + u"\t" +
                                              Number(GraphicsLimit()),
                OVErrorMsgDlg::kOK);
    } else if (style == kStyleStandard) {
        // Standard markers still need the arrows step, so their entry is not stored yet; the other
        // styles are complete here.
        next = kStepArrows;
    } else {
        StoreMarkerRecord();
        next = kStepCreate;
    }
    Post(next);
    return next;
}

void MarkerSession::ShowNoGraphicMessage() {
    const GraphicsMessages& ids = variant == Variant::kDuct ? kDuctMessages : kEuroMessages;
    Message(LoadedText(ids.noGraphicTitle), LoadedText(ids.selectGraphicText) + u"\n" + LoadedText(ids.numberSelected) +
                                            u"\t0\n" + LoadedText(ids.numberRequired),
            OVErrorMsgDlg::kOK);
}

// Derives the picture folder and the category below it from a full file path. Without res,
// C:\Pics\Pipes\Gas\flame.bmp gives the base \Pipes, provided that is not the special name; the
// match at position 7 leaves Gas\flame.bmp, and the result is Gas.
CString MarkerSession::PictureCategoryFromPath(const CString& path) {
    const int fileAt = path.ReverseFind(u'\\');
    // A bare file name has no folder, so the base directory and pictureFolder are both cleared.
    if (fileAt < 0) {
        if (res) res->SetPictureBaseDirectory(CString());
        pictureFolder.Empty();
        return CString();
    }
    const CString pictureDir = path.Left(fileAt);
    // ReverseFind gives -1 when no backslash is left; the lower bound of 0 then makes this part
    // empty.
    const CString upper = pictureDir.Left(std::max(pictureDir.ReverseFind(u'\\'), 0));
    const CString last = upper.Mid(upper.ReverseFind(u'\\') + 1);
    CString base = CString(u"\\") + last;
    const CString special = CString(u"\\") + OrviaSettings()->IsoGraphicsName;
    if (base == special) {
        // The special graphics folder is identified together with its parent: for C:\Pics\Iso,
        // with Iso as the special name, the base becomes \Pics\Iso.
        const CString above = upper.Left(std::max(upper.ReverseFind(u'\\'), 0));
        base = CString(u"\\") + above.Mid(above.ReverseFind(u'\\') + 1) + base;
    }
    if (res) res->SetPictureBaseDirectory(base);
    // The folder is read back from res because the search below has to use the form that res
    // holds.
    pictureFolder = res ? res->GetPictureBaseDirectory() : base;
    const int at = path.Find(pictureFolder + u"\\");
    if (at < 0) return CString();
    const CString rest = path.Mid(at + pictureFolder.GetLength() + 1);
    const int end = rest.Find(u'\\');
    return end < 0 ? rest : rest.Left(end);
}

// Rebuilds each entry in turn and saves it as a numbered file, starting at 1. The result is all or
// nothing: one failed save gives nullopt, while a marker without entries gives an empty list. The
// builds go through ShowMarkerLabel, so the working records, style and norm end up as those of the
// last entry built.
std::optional<std::vector<CString>> MarkerSession::WriteLabelFiles(const CString& folder) {
    std::vector<CString> paths;
    const CFileNameManager names;
    // With a one-colour ribbon installed, this makes SetInfo replace the norm colours with black
    // on white where they apply to the ribbon and tape.
    ribbonInk_ = model.IsMonoRibbonInstalled() != FALSE;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const CString path = folder + u"\\" + names.GetFileNumName(int(i + 1));
        ShowMarkerLabel(markers[i], nullptr);
        if (!model.SaveToFile(path, CString(), 0)) {
            // A failed save also removes the files already written, along with any other plain
            // file in the folder, so the folder must be one kept for this job.
            DeleteTempFiles(folder);
            paths.clear();
            break;
        }
        model.SetDocumentPathName(folder);
        model.SetTitle(model.GetLabelName(0, nullptr));
        paths.push_back(path);
    }
    if (ribbonInk_) {
        // The flag is cleared first, so this rebuild of the last entry brings its own colours back
        // to the view.
        ribbonInk_ = false;
        if (!markers.empty()) ShowMarkerLabel(markers.back(), nullptr);
    }
    if (paths.size() != markers.size()) return std::nullopt;
    return paths;
}

// Deletes the plain files directly in the folder and leaves subfolders alone. If the search finds
// nothing to open, there is nothing to do.
void MarkerSession::DeleteTempFiles(const CString& folder) {
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(folder + u"\\*.*", &data);
    if (find == INVALID_HANDLE_VALUE) return;
    // The names are gathered and the search closed before anything is deleted, so the folder does
    // not change while it is being listed.
    std::vector<CString> names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(CString(data.cFileName));
    } while (FindNextFile(find, &data));
    FindClose(find);
    for (const CString& name : names) DeleteFile(folder + u"\\" + name);
}

}  // namespace pipemarker
