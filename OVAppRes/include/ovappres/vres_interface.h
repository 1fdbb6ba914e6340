#pragma once
// VResInterface: the one object through which a pipe-marker program reaches
// what it needs beside its label model: the system's TrueType fonts, the
// choice of pictures, translated prompt texts, the label model's common
// dialog strings, message dialogs, numbered file names and the user's text
// preferences. A program makes one on its label model after the model
// exists; the newest one and its label model are the library's current
// ones, through which the library's dialogs reach the application name, the
// picture folder and the prompt translation.
//
//   VResInterface res(model);
//   res.SetAppName(u"Pipe Marker");
//   res.LoadSystemFonts(dc);
//   std::unique_ptr<LOGFONTW> font = res.GetLogFontFromName(u"Arial");
#include <memory>
#include <vector>

#include "app/carray.h"
#include "app/clist.h"
#include "app/cstring.h"
#include "app/gdi_calls.h"
#include "app/win_types.h"

class CWnd;
class OVDialog;
class VInterface;

class VResInterface {
public:
    explicit VResInterface(VInterface* model);
    virtual ~VResInterface();
    VResInterface(const VResInterface&) = delete;
    VResInterface& operator=(const VResInterface&) = delete;

    // The newest interface and its label model, or null.
    static VResInterface* Current();
    static VInterface* CurrentModel();

    // Fonts: every TrueType family of the context, appended (a second call
    // appends again) and sorted by face name without regard to case.
    void LoadSystemFonts(HDC dc);
    static int FillFontFacename(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM user);
    // A fresh copy of the first font of exactly that face name, or null.
    std::unique_ptr<LOGFONTW> GetLogFontFromName(const CString& face) const;
    const std::vector<std::unique_ptr<LOGFONTW>>& Fonts() const { return fonts_; }

    void SetPictureBaseDirectory(const CString& folder) { pictureBaseDirectory_ = folder; }
    CString GetPictureBaseDirectory() const { return pictureBaseDirectory_; }
    CString GetLastPictureFolder() const { return lastPictureFolder_; }
    // One picture; `file` brings the picture chosen before (its folder is
    // where the choice starts) and takes the one chosen. 1 chosen, 2 Cancel
    // with keep-choice, 0 otherwise.
    int GetPictureFilename(int useFileDialog, CString& file, int& alreadyChosen, bool keepChoice, int showTitle);
    // Several pictures, collected in the picture chooser starting in
    // `folder`; `files` brings the ones chosen before and takes the choice.
    // 1 confirmed, 2 Cancel, 1007 Back, 0 nothing.
    int GetMultiplePictureFilenames(CStringArray& files, const CString& folder, bool keepChoice, int showTitle,
                                    int hideCancel, int limit, const CStringArray* allowedCategories, int mode,
                                    CWnd* parent);

    CString GetFileNumName(int n) const;
    int GetFileCount(const CString& folder) const;

    // The special-character popup over `parent`, its grid in the selected
    // text's font: the characters chosen, or empty.
    CString DoDialogInsertChar(OVDialog* parent);
    // The message dialog (icon none); its result.
    int DoGenericDialog(const CString& title, const CString& message, int buttons, OVDialog* parent);
    // The editor's text for a label-model string id, else a marked text
    // (ids below 134) or an empty one; the editor's resource id or 0.
    int GetCommonDialogString(CString* text, unsigned id) const;
    // The text's translation in the document type's "doctype.ini" (section
    // the text, key the language), or the text itself.
    void InternationalizePromptText(CString& text) const;
    CString GetCategoryName(const CString& folder) const;
    static float GetEstimatedOutputSize(float nominal);

    // A name holding "\n" loses those two characters and the one after them.
    void SetAppName(const CString& name);
    CString GetAppName() const { return appName_; }
    void SetAppVersion(const CString& version) { appVersion_ = version; }
    CString GetAppVersion() const { return appVersion_; }
    // 1 when the platform's market key is 3.
    int IsAsianLanguage() const;
    static int RoundIt(float x);
    void SetSystemColorScheme(int) {}

    void SetMainWnd(CWnd* window) { mainWnd_ = window; }
    CWnd* GetMainWnd() const { return mainWnd_; }
    void SetThumbnail(int on) { thumbnail_ = on; }
    int GetThumbnail() const { return thumbnail_; }
    void SetCurrentNumberOfLabels(int n) { currentNumberOfLabels_ = n; }
    int GetCurrentNumberOfLabels() const { return currentNumberOfLabels_; }
    void SetFontAndSizeStatus(int status) { fontAndSizeStatus_ = status; }
    int GetFontAndSizeSetStatus() const { return fontAndSizeStatus_; }
    void SetLineWidthSetStatus(int status) { lineWidthStatus_ = status; }
    int GetLineWidthSetStatus() const { return lineWidthStatus_; }
    void SetObjectStateRotated(int on) { objectStateRotated_ = on; }
    int IsObjectStateRotated() const { return objectStateRotated_; }
    void SetEditingCutText(int on) { editingCutText_ = on; }
    int IsEditingCutText() const { return editingCutText_; }
    void SetFirstQuickText(int on) { firstQuickText_ = on; }
    int IsFirstQuickText() const { return firstQuickText_; }
    void SetIsTextEditBoxUp(int on) { textEditBoxUp_ = on; }
    int IsTextEditBoxUp() const { return textEditBoxUp_; }
    void ResetColorFilterSelection() { colorFilterSelection_ = 0; }
    int GetColorFilterSelection() const { return colorFilterSelection_; }

    // A program's marker preview, kept for it (nothing here calls it).
    using PreviewMarkerFn = int (*)(const CString& path, POSITION label);
    PreviewMarkerFn m_pPreviewMarkerCallback = nullptr;

    // The text and line preferences under "Software\QNT\SysSetup", applied
    // to the current label model.
    void SetSelectedFontFromPrefs();
    void SetSelectedFontSizeFromPrefs();
    void SetSelectedJustificationFromPrefs();
    void SetSelectedFrameTypeFromPrefs();
    void SetLineWidthFromPrefs();
    // The cut-font list "\Cut Fonts\CutFonts.ini" of the program folder,
    // else of "\Hard Disk"; 0 (and a message) when neither exists.
    int GetFontFileIniName(CString& path) const;
    // The list's lines (UTF-16, CR LF); a file that cannot be read counts
    // as empty.
    static int GetNumOfCutFonts(const CString& file);
    static CString GetFontString(int n, const CString& file);
    static int IsFontInFile(const CString& file, const CString& name);
    // An ini value read from an 8-bit file; `result` keeps the default
    // when the section, key or value is missing.
    static void GetPrivateProfileStringUnicode(const CString& section, const CString& key,
                                               const CString& defaultValue, CString& result, const CString& file);

private:
    CString appName_;
    CString lastPictureFolder_;
    int fontAndSizeStatus_ = 1;
    int lineWidthStatus_ = 0;
    std::vector<std::unique_ptr<LOGFONTW>> fonts_;
    CString pictureBaseDirectory_;
    int thumbnail_ = 1;
    CWnd* mainWnd_ = nullptr;
    int currentNumberOfLabels_ = 0;
    int objectStateRotated_ = 0;
    int editingCutText_ = 0;
    int firstQuickText_ = 0;
    int textEditBoxUp_ = 0;
    int colorFilterSelection_ = 0;
    CString appVersion_;
    VInterface* model_ = nullptr;
};
