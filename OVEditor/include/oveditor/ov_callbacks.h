#pragma once
// OVCallbacks: what an editor program installs into its label model and
// the label model's print interface, so that the model reaches the
// editor's look, language and dialogs: refreshing the controls, the empty
// picture, messages, texts and bar code messages of the user-interface
// language, and the progress, cancel and end of a print job being
// composed. Each program owns one object (its main window's Callbacks())
// and installs it once the label view exists:
//
//   Callbacks()->SetupCallbacks(Renderbase()->GetVInterface());
#include "app/cdc.h"
#include "app/cpoint.h"
#include "app/csize.h"
#include "app/cstring.h"
#include "app/forward.h"

class CResourceImage;
class CView;
class CWnd;
class PrintStatusController;
class VInterface;

class OVCallbacks {
public:
    OVCallbacks() = default;
    virtual ~OVCallbacks() = default;
    OVCallbacks(const OVCallbacks&) = delete;
    OVCallbacks& operator=(const OVCallbacks&) = delete;

    // Installs the label model's callbacks, then the composing callbacks
    // of the print interface of the main window's label-view control.
    virtual void SetupCallbacks(VInterface* vi);
    // Sets the cancel request of the job being composed; nothing outside
    // composing.
    virtual void SetComposingAbortStatus(bool abort);

    PrintStatusController* StatusController() const { return m_pPrintStatusController; }

    // --- label-model callbacks (the user pointer is not used) ---
    static int CBUpdateControls(bool now, void* user);
    // The look of a picture object without a picture: the empty picture
    // centred at 0.6 of the fitting scale in a dashed frame with corner
    // marks, on white.
    static int DrawEmptyBitmap(CDC* dc, CSize& size);
    static int IsPictureEmpty(CString& file);
    static int DoGenericDialog(CString title, CString text, int buttons, void* user);
    static int PreLButtonDown(CPoint* point, void* user);
    static int DoMonoWrongColor(unsigned long colour, void* user);
    // A label-model text number in the user-interface language: the string
    // id that was loaded, 0 for a fixed text or a number without a text
    // (then `text` is left alone).
    static int OVGetVrekResString(CString* text, unsigned int id, void* user);
    // The message of a label-model bar code error; false and `stringId`
    // unchanged when the error has none.
    static bool GetBarcodeErrorIDForRenderbaseError(int error, int& stringId);
    // Objects smaller than the cutter cuts well (kind 1): 1 when the user
    // chose to cut anyway.
    static int DisplayObjectPrintError(int kind, void* user);

    // --- composing callbacks ---
    static CDialog* StartComposingDialog(CView* view);
    static void UpDateComposingDialog(int percent, int label, int labels, CDialog* dialog);
    static int GetComposingAbortStatus(CDialog* dialog);
    static int GetFirmwareAbortStatus(CDialog* dialog);
    static void DestroyComposingDialog(CDialog* dialog);
    static void DoCancelPrint();

    // The job bar's value for `percent` of label `label` of `labels`.
    static int JobPercent(int percent, int label, int labels);

protected:
    // Made on the first drawing of an empty picture, never freed.
    static CResourceImage* m_pEmptyBitmapImage;

private:
    PrintStatusController* m_pPrintStatusController = nullptr;
};

// The window of the label model's view; null without a label model or
// document.
CWnd* GetLabelViewWnd();

// Types the character into the text open for editing, as a key on the
// label's view would; false (nothing typed) unless exactly one object is
// selected and it is a text open for editing.
bool TypeIntoOpenText(UINT character);
