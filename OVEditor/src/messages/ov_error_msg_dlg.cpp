/*
 * Shows one modal message at a time, either a printer error looked up by number in the printer's
 * catalogue or a prompt whose title, text and buttons the caller supplies. The constructors only
 * fill members; OnInitDialog resolves the texts and lays out the window. While a printer error is
 * open the dialog receives the printer's events, so that a ready event can close it, and OnDestroy
 * hands them back. BtnHandler turns button presses into results and may cancel the running job.
 * Two static flags outlive the single dialog: one refuses a nested message, the other records a
 * suspended print server for DoModal to resume.
 */
#include "oveditor/ov_error_msg_dlg.h"

#include "app/cdata_exchange.h"
#include "app/cdc.h"
#include "app/cwin_app.h"
#include "app/messages.h"
#include "hostlayer/ce_printer.h"
#include "inkbase/vprint_interface.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/err_msg_info.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

namespace {

constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT_PTR kAnimationTimer = 2;
// The pause between the printer's ready event and the dialog closing.
constexpr UINT_PTR kReadyTimer = 3;
constexpr UINT kProgressMs = 250;
constexpr UINT kReadyMs = 500;
// The sibling model's animations step faster.
constexpr int kTarvikAnimationStep = 250;

// String ids of the texts the dialog composes.
constexpr UINT kErrorNumberText = 9179;
constexpr UINT kCancelHintText = 9459;
constexpr UINT kMonochromeText = 9359;
constexpr UINT kPanelOrMonochromeText = 9358;
constexpr UINT kReplaceRibbonSizeText = 9353;
constexpr UINT kInchText = 9354;
constexpr UINT kMillimetreText = 9355;
constexpr UINT kPanelledRibbonText = 9409;

// The faces of the Yes and No buttons.
constexpr UINT kButtonFaceNormal = 5004;
constexpr UINT kButtonFaceDown = 5005;
constexpr UINT kButtonFaceDisabled = 5006;

// A printer error's catalogue mode (its buttons).
constexpr int kModeUntilReady = 0;  // no button: closes once the printer is ready
constexpr int kModeOK = 1;
constexpr int kModeOKCancel = 2;  // the text ends with the cancel hint
constexpr int kModeCancel = 3;    // the text ends with the cancel hint

// Printer errors with texts or pieces of their own.
constexpr int kWrongRibbonColourError = 63;  // the required and the installed colour
constexpr int kColourNotFoundError = 84;     // the installed colour
// Inclusive range. While the main window prints, these errors offer Cancel alone, whatever mode
// the catalogue gives them.
constexpr int kFirstErrorWhilePrinting = 64, kLastErrorWhilePrinting = 68;

// Id 0 stands for no text and gives an empty string, so callers can pass an unset id without a
// check.
CString LoadText(UINT id) {
    CString text;
    if (id) text.LoadString(id);
    return text;
}

// Null when there is no main window yet or it is of another class, so callers test the result.
OVMainWnd* MainWindow() { return dynamic_cast<OVMainWnd*>(AfxGetMainWnd()); }

// 0 means no picture; SetErrorIcon then hides the icon and moves the title into its place.
UINT IconPicture(OVErrorMsgDlg::OVErrorMsgIcon_t icon) {
    switch (icon) {
        case OVErrorMsgDlg::eIconError: return 5156;
        case OVErrorMsgDlg::eIconWarning: return 5157;
        case OVErrorMsgDlg::eIconInfo: return 5158;
        case OVErrorMsgDlg::eIconStop: return 5155;
        default: return 0;
    }
}

// A colour and its name; a colour without a name by its components.
void NamedColour(COLORREF colour, CString& name) {
    // GetColorString answers "?" when it finds no match. RGB(255, 128, 0) without a name then
    // reads "R255, G128, B0".
    name = OVErrorMsgDlg::GetColorString(colour);
    if (name == u"?") name.Format(u"R%d, G%d, B%d", int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour)));
}

}  // namespace

// Shared by all instances, because a second message may be requested while the first still runs
// its modal loop.
bool OVErrorMsgDlg::m_sbErrorIsAlreadyDisplayed = false;
bool OVErrorMsgDlg::m_sbPrintServerSuspend = false;

IMPLEMENT_DYNAMIC(OVErrorMsgDlg, OVDialog)

BEGIN_MESSAGE_MAP(OVErrorMsgDlg, OVDialog)
ON_WM_TIMER()
ON_MESSAGE(WM_PRINTER_EVENT, &OVErrorMsgDlg::OnPrinterMessage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

OVErrorMsgDlg::OVErrorMsgDlg(int errorNumber, CWnd* parent) : OVDialog(kTemplateId, parent) {
    // Has to come first: it resets the number to -1 and the catalogue flag to false, which the
    // next lines then set.
    InitMemberVariables();
    m_nErrorNumber = errorNumber;
    m_bCatalogueDialog = true;
}

OVErrorMsgDlg::OVErrorMsgDlg(CWnd* parent, const CString& title, const CString& text, int buttons,
                             OVErrorMsgIcon_t icon)
    : OVDialog(kTemplateId, parent) {
    InitGenericDlgVariables(title, text, buttons, icon);
}

OVErrorMsgDlg::OVErrorMsgDlg(CWnd* parent, UINT titleId, UINT textId, int buttons, OVErrorMsgIcon_t icon)
    : OVDialog(kTemplateId, parent) {
    InitGenericDlgVariables(LoadText(titleId), LoadText(textId), buttons, icon);
}

OVErrorMsgDlg::OVErrorMsgDlg(CWnd* parent, const CString& title, const CString& text, UINT caption1, UINT caption2,
                             UINT caption3, int buttons, OVErrorMsgIcon_t icon)
    : OVDialog(kTemplateId, parent) {
    // The captions follow this call, as it clears m_bUseCaptions. They are string ids, and
    // ApplyCaptions assigns them to the buttons from left to right.
    InitGenericDlgVariables(title, text, buttons, icon);
    m_nCaptions[0] = caption1;
    m_nCaptions[1] = caption2;
    m_nCaptions[2] = caption3;
    m_bUseCaptions = true;
}

OVErrorMsgDlg::~OVErrorMsgDlg() = default;

// Returns once the person has closed the message, or at once and without showing it when another
// message is already open.
void OVErrorMsgDlg::ShowFileError(CWnd* parent, const CString& reason) {
    CString title;
    title.LoadString(kFileErrorTitle);
    OVErrorMsgDlg(parent, title, reason, kOK, eIconWarning).DoModal();
}

void OVErrorMsgDlg::InitMemberVariables() {
    m_pErrMsgInfo.reset();
    m_nProgressTimer = m_nAnimationTimer = 0;
    m_nMode = 0;
    m_nErrorNumber = -1;
    m_bPrinterReady = false;
    m_bPrintJobWasCancelledByFirmware = false;
    m_bCatalogueDialog = false;
    m_nProgressX = 0;
    m_nButtons = kOK;
    m_nFrameCount = 0;
    m_pFrames = nullptr;
    m_nCurrentFrame = 0;
    m_hSavedMessagingWindow = nullptr;
    m_sTitle.Empty();
    m_sText.Empty();
    m_bUseCaptions = false;
    m_bCancelledWhilePrinting = false;
    m_eIcon = eIconNone;
    // A starting value only: SetBitmaps may replace it, and OnInitDialog overrides both for the
    // Tarvik printers.
    m_nAnimationStep = OrviaSettings()->AnimationInterval;
}

void OVErrorMsgDlg::InitGenericDlgVariables(const CString& title, const CString& text, int buttons,
                                            OVErrorMsgIcon_t icon) {
    InitMemberVariables();
    m_sTitle = title;
    m_sText = text;
    m_nButtons = buttons;
    m_eIcon = icon;
}

// The frame list is borrowed, not copied, so the array must outlive the dialog. In a printer error
// a catalogue entry that is found replaces the frames set here.
void OVErrorMsgDlg::SetBitmaps(const UINT* frames, UINT count, int stepMs) {
    m_pFrames = frames;
    m_nFrameCount = count;
    m_nAnimationStep = stepMs;
}

void OVErrorMsgDlg::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, m_Title);
    DDX_Control(dx, kIconId, m_Icon);
    DDX_Control(dx, kTextId, m_Message);
    DDX_Control(dx, kPictureId, m_Picture);
    DDX_Control(dx, kNumberId, m_Number);
    DDX_Control(dx, kProgressId, m_Progress);
    DDX_Control(dx, IDOK, m_OK);
    DDX_Control(dx, kYesId, m_Yes);
    DDX_Control(dx, kNoId, m_No);
    DDX_Control(dx, IDCANCEL, m_Cancel);
}

// --- what an error shows ---

bool OVErrorMsgDlg::MainWindowPrints() {
    OVMainWnd* main = MainWindow();
    return main && (main->IsPrinting() || main->IsPeripheralPrinting());
}

// A printer with its own queue is taken not to lose the job on an error, whatever the catalogue
// says. Without a printer the catalogue's value stands.
bool OVErrorMsgDlg::PrinterCancelsPrintJobOnError(bool cancels) {
    CEPrinter* printer = GetCEPrinterObject();
    return printer && printer->PrinterHasPrintQueue() ? false : cancels;
}

// Suspends at most once until the flag is cleared, so that one resume in DoModal matches it. While
// the main window's IsPrinting holds, the server is left alone here.
void OVErrorMsgDlg::SuspendServerForHostJob() {
    OVMainWnd* main = MainWindow();
    if (m_sbPrintServerSuspend || !main || main->IsPrinting()) return;
    main->SuspendPrintServer();
    m_sbPrintServerSuspend = true;
}

// Starts from the catalogue's default values and overwrites them when the number has an entry. The
// text is built in a fixed order: message, computed pieces, cancel hint, extra text. A message id
// of 0 skips the computed pieces and the hint, but the extra text still follows.
void OVErrorMsgDlg::GetDlgTitleAndErrMsg() {
    m_bShowNumber = true;
    const ErrMsgDefault& fallback = CErrMsgInfo::Default();
    UINT titleId = fallback.titleId, messageId = fallback.messageId, extraId = fallback.extraId;
    m_eIcon = OVErrorMsgIcon_t(fallback.icon);
    m_nMode = fallback.buttonMode;
    if (const ErrMsgEntry* entry = m_pErrMsgInfo ? m_pErrMsgInfo->FindEntry(m_nErrorNumber) : nullptr) {
        m_nMode = entry->buttonMode;
        m_eIcon = OVErrorMsgIcon_t(entry->icon);
        extraId = entry->extraId;
        titleId = entry->titleId;
        messageId = entry->messageId;
        m_pFrames = entry->frames;
        m_nFrameCount = entry->frameCount;
        m_bPrintJobWasCancelledByFirmware = PrinterCancelsPrintJobOnError(entry->cancelsPrintJob);
    }
    // The job waits for the person here, so the firmware flag is taken back: closing the dialog
    // must not by itself mark the print as interrupted. BtnHandler sets the flag again if Cancel
    // ends the job.
    if (MainWindowPrints() && m_nErrorNumber >= kFirstErrorWhilePrinting && m_nErrorNumber <= kLastErrorWhilePrinting) {
        m_nMode = kModeCancel;
        m_bPrintJobWasCancelledByFirmware = false;
        SuspendServerForHostJob();
    }
    m_sTitle = LoadText(titleId);
    m_sText = LoadText(messageId);
    if (messageId) {
        // Must run before the hint is added, because error 91 replaces the text outright and
        // errors 63 and 84 use it as a format string.
        ApplyComputedText();
        if (m_nMode == kModeOKCancel || m_nMode == kModeCancel) m_sText += LoadText(kCancelHintText) + u"\r\n";
    }
    if (extraId) m_sText += u"\r\n\r\n" + LoadText(extraId);
}

// Completes the loaded text for the errors that need values known only at run time. Without a
// model the measures are given in US units.
void OVErrorMsgDlg::ApplyComputedText() {
    CEPrinter* printer = GetCEPrinterObject();
    VInterface* model = GetEditorVInterface();
    const bool usUnits = !model || model->IsUSScale();
    CString name1, name2;
    COLORREF colour = 0;
    switch (m_nErrorNumber) {
        case kWrongRibbonColourError: {
            SuspendServerForHostJob();
            GetRequiredColorData(name1, colour);
            GetReportedColorData(name2, colour);
            // Format writes into m_sText, so the pattern is read from a copy. The required colour
            // fills the first place and the installed one the second.
            CString format = m_sText;
            m_sText.Format(format, name1, name2);
            break;
        }
        case 91:
            // Only a printer that reports 0 gets the monochrome text; with no printer the more
            // general one is used.
            m_sText = LoadText(printer && printer->GetRibbonInfoOfFirstPrint() == 0 ? kMonochromeText
                                                                                    : kPanelOrMonochromeText);
            break;
        case 62:
            m_sText += LoadText(kReplaceRibbonSizeText);
            // Both figures are the same length: 8.8 inches times 25.4 is 223.52 millimetres.
            m_sText += usUnits ? u" 8.8 " + LoadText(kInchText) : u" 223.52 " + LoadText(kMillimetreText);
            m_sText += u"\r\n\r\n";
            break;
        case 90: {
            CString panelled = LoadText(kPanelledRibbonText);
            // The "xx" in the loaded text is the place for the size, 15 inches or 15 times 25.4 =
            // 381 millimetres.
            panelled.Replace(u"xx", usUnits ? u"15 " + LoadText(kInchText) : u"381 " + LoadText(kMillimetreText));
            m_sText += panelled;
            break;
        }
        case kColourNotFoundError: {
            GetReportedColorData(name1, colour);
            CString format = m_sText;
            m_sText.Format(format, name1);
            break;
        }
        default: break;
    }
}

// --- colours ---

CString OVErrorMsgDlg::GetColorString(COLORREF colour) {
    auto* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd());
    RBControl* view = main ? main->Renderbase() : nullptr;
    VPrintInterface* colours = view ? view->GetVPrintInterface() : nullptr;
    if (colours) {
        for (int i = 0; i < colours->GetSpotColorInfoCount(); ++i) {
            CString name, unused;
            COLORREF value = 0;
            if (colours->GetSpotColorInfo(i, name, unused, value) && value == colour) return name;
        }
    }
    return CString(u"?");
}

// Without a printer the colour is 0, which is black, and it is named like any other.
void OVErrorMsgDlg::GetRequiredColorData(CString& name, COLORREF& colour) {
    CEPrinter* printer = GetCEPrinterObject();
    colour = printer ? printer->GetColorToPrint() : 0;
    NamedColour(colour, name);
}

void OVErrorMsgDlg::GetReportedColorData(CString& name, COLORREF& colour) {
    CEPrinter* printer = GetCEPrinterObject();
    colour = printer ? printer->GetReportedRibbonColor() : 0;
    NamedColour(colour, name);
}

// --- the window ---

BOOL OVErrorMsgDlg::OnInitDialog() {
    OVDialog::OnInitDialog();
    CEPrinter* printer = GetCEPrinterObject();
    const int printerType = printer ? int(printer->GetPrinterType()) : 0;
    m_pErrMsgInfo = CErrMsgInfo::ForPrinterType(printerType);
    if (printerType == CGenericPrinter::eTarvikPrinter || printerType == CGenericPrinter::eTarvikWidePrinter)
        m_nAnimationStep = kTarvikAnimationStep;

    // The lookup comes before the layout, which reads the mode, texts and frames it sets. The
    // previous messaging window is saved before this dialog takes its place, so that OnDestroy can
    // restore it.
    if (m_bCatalogueDialog) {
        GetDlgTitleAndErrMsg();
        if (printer) {
            m_hSavedMessagingWindow = printer->GetMessagingWindow();
            printer->SetMessagingWindow(m_hWnd);
            m_bTookOverEvents = true;
        }
    }
    // Hidden while the controls move, so that the intermediate positions do not show.
    Visible(false);
    PrepareControls();
    if (m_bCatalogueDialog)
        LayOutPrinterError();
    else
        LayOutPrompt();
    // Runs after either layout and settles the message's final width. The swatches below are
    // placed from the message's bounds and so have to come later.
    SetTextAndPictureSizes();
    if (m_bUseCaptions) ApplyCaptions();
    if (m_bCatalogueDialog && printer) AddColourSwatches();
    Visible(true);
    return TRUE;
}

void OVErrorMsgDlg::PrepareControls() {
    const OVSettings* settings = OrviaSettings();
    m_Icon.Text(CString());
    m_Picture.Text(CString());
    m_Icon.Size(settings->DialogIconSize.cx, settings->DialogIconSize.cy);
    m_Picture.Size(settings->DialogPictureSize.cx, settings->DialogPictureSize.cy);
    // All four buttons report to the one static handler, which gets the dialog back through the
    // user pointer.
    for (OVThreeStateButton* button : {static_cast<OVThreeStateButton*>(&m_OK), &m_Yes, &m_No,
                                       static_cast<OVThreeStateButton*>(&m_Cancel)})
        button->ButtonDownHandler(&OVErrorMsgDlg::BtnHandler, this);
    for (OVThreeStateButton* button : {&m_Yes, &m_No}) {
        button->ImageNormal(kButtonFaceNormal);
        button->ImageDown(kButtonFaceDown);
        button->ImageDisabled(kButtonFaceDisabled);
    }
    m_Title.Font(&OrviaSettings()->TitleFont);
    m_Message.Font(&OrviaSettings()->HeaderFont);
}

// A prompt: smaller than the template by 50 pixels on every side, over the
// main window, without picture, number or progress.
void OVErrorMsgDlg::LayOutPrompt() {
    m_Picture.Visible(false);
    CRect dialog = Bounds();
    // Takes 50 pixels off each side, so a dialog of 600 by 400 becomes 500 by 300. The message and
    // the picture lose the same 100 in each direction below. The buttons are placed from the
    // dialog's size and therefore have to wait for this step.
    dialog.DeflateRect(50, 50);
    Bounds(dialog, false);
    if (CWnd* main = AfxGetMainWnd(); main && main != this) CenterWindow(main);
    CRect text = m_Message.Bounds();
    m_Message.Size(text.Width() - 100, text.Height() - 100);
    CRect picture = m_Picture.Bounds();
    m_Picture.Size(picture.Width() - 100, picture.Height() - 100);
    SetButtonPositionsAndVisibility();
    CRect title = m_Title.Bounds();
    title.right = Bounds().Width() - 10;
    m_Title.Bounds(title, false);
    m_Title.Text(m_sTitle);
    m_Message.Text(m_sText);
    m_Number.Visible(false);
    m_Progress.Visible(false);
    SetErrorIcon();
}

// A printer error: its number, the buttons of its catalogue mode, the
// progress dots while it waits for the printer, and its animation.
void OVErrorMsgDlg::LayOutPrinterError() {
    m_Number.Visible(m_bShowNumber);
    if (m_bShowNumber) {
        CString number;
        number.Format(u" %d", m_nErrorNumber);
        m_Number.Text(LoadText(kErrorNumberText) + number);
    }
    // The button set follows the mode only while something prints. kOK together with kModeCancel
    // leads SetButtonPositionsAndVisibility to its default case, which centres Cancel.
    if (MainWindowPrints()) {
        if (m_nMode == kModeOKCancel) m_nButtons = kOKCancel;
        if (m_nMode == kModeCancel) m_nButtons = kOK;
    }
    // Placing a button also shows it, so the visibility by mode has to be set after this call.
    // PreTranslateMessage later relies on that visibility to decide which keys pass.
    SetButtonPositionsAndVisibility();
    m_Progress.Visible(m_nMode == kModeUntilReady);
    m_OK.Visible(m_nMode == kModeOK || m_nMode == kModeOKCancel);
    m_Cancel.Visible(m_nMode == kModeOKCancel || m_nMode == kModeCancel);
    m_Title.Text(m_sTitle);
    m_Message.Text(m_sText);
    m_Icon.Visible(true);
    SetErrorIcon();
    if (PictureIsVisible()) {
        m_nCurrentFrame = 0;
        ShowFrame();
        // A single frame stands still and needs no timer.
        if (m_nFrameCount > 1) m_nAnimationTimer = SetTimer(kAnimationTimer, UINT(m_nAnimationStep));
    }
    m_nProgressX = 0;
    // Started in every mode, but OnTimer ignores its ticks unless the dialog waits for the printer
    // without a button.
    m_nProgressTimer = SetTimer(kProgressTimer, kProgressMs);
}

// The ribbon-colour errors show their colours: the required one beside the
// installed one, or the installed one alone.
void OVErrorMsgDlg::AddColourSwatches() {
    COLORREF reported = 0;
    CString name;
    GetReportedColorData(name, reported);
    if (m_nErrorNumber == kWrongRibbonColourError) {
        COLORREF required = 0;
        GetRequiredColorData(name, required);
        CreateAndPositionColorButton(required, reported, true);
    } else if (m_nErrorNumber == kColourNotFoundError) {
        CreateAndPositionColorButton(reported, 0, false);
    }
}

// The index runs from left to right over the buttons shown. A dialog with OK alone has no branch
// here and keeps the button's own caption.
void OVErrorMsgDlg::ApplyCaptions() {
    auto caption = [this](OVThreeStateButton& button, int index) { button.Text(LoadText(m_nCaptions[index])); };
    if (m_nButtons == kOKCancel) {
        caption(m_OK, 0);
        caption(m_Cancel, 1);
    } else if (m_nButtons == kYesNoCancel) {
        caption(m_Yes, 0);
        caption(m_No, 1);
        caption(m_Cancel, 2);
    } else if (m_nButtons == kYesNo) {
        caption(m_Yes, 0);
        caption(m_No, 1);
    }
}

// Lays the buttons in a row 10 pixels above the lower edge, centred on the dialog, and hides those
// outside the set. It reads the current dialog size, so any resizing has to be done before.
void OVErrorMsgDlg::SetButtonPositionsAndVisibility() {
    const CRect dialog = Bounds();
    const int centre = dialog.Width() / 2;
    const int top = dialog.Height() - m_OK.Height() - 10;
    auto place = [top](OVThreeStateButton& button, int left) {
        button.Bounds(CRect(left, top, left + button.Width(), top + button.Height()), false);
        button.Visible(true);
    };
    switch (m_nButtons) {
        case kOKCancel:
            // Leaves a gap of 12 pixels around the centre. In a dialog 500 wide with buttons of
            // 100, OK spans 144 to 244 and Cancel starts at 256.
            place(m_OK, centre - 6 - m_OK.Width());
            place(m_Cancel, centre - 6 + 12);
            m_Yes.Visible(false);
            m_No.Visible(false);
            break;
        case kYesNoCancel: {
            // No sits in the middle and the others are placed from it. With the same sizes No
            // starts at 200, Yes at 88 and Cancel at 312.
            const int noLeft = centre - m_No.Width() / 2;
            place(m_No, noLeft);
            place(m_Yes, noLeft - 12 - m_Yes.Width());
            place(m_Cancel, noLeft + m_No.Width() + 12);
            m_OK.Visible(false);
            break;
        }
        case kYesNo:
            place(m_Yes, centre - 6 - m_Yes.Width());
            place(m_No, centre - 6 + 12);
            m_OK.Visible(false);
            m_Cancel.Visible(false);
            break;
        default: {
            m_Yes.Visible(false);
            m_No.Visible(false);
            // A printer error that can only be cancelled puts Cancel where OK would otherwise
            // stand.
            if (m_bCatalogueDialog && m_nMode == kModeCancel) {
                const bool okShown = m_OK.Visible();
                place(m_Cancel, centre - m_Cancel.Width() / 2);
                m_OK.Visible(okShown);
            } else {
                place(m_OK, centre - m_OK.Width() / 2);
                m_Cancel.Visible(false);
            }
            break;
        }
    }
    // Without a picture the message takes over its room, up to the picture's right edge.
    if (!PictureIsVisible()) {
        m_Picture.Visible(false);
        CRect text = m_Message.Bounds();
        text.right = m_Picture.Bounds().right;
        m_Message.Bounds(text, false);
    }
}

// The title starts 8 pixels to the right of the icon, or at the icon's left edge when there is
// none. An icon spanning 10 to 58 puts the title at 66.
void OVErrorMsgDlg::SetErrorIcon() {
    const UINT picture = IconPicture(m_eIcon);
    CRect title = m_Title.Bounds();
    const CRect icon = m_Icon.Bounds();
    if (picture) {
        m_Icon.BackgroundImage(picture);
        m_Icon.Visible(true);
        title.left = icon.right + 8;
    } else {
        m_Icon.Visible(false);
        title.left = icon.left;
    }
    m_Title.Bounds(title, false);
}

void OVErrorMsgDlg::SetTextAndPictureSizes() {
    CRect text = m_Message.Bounds();
    const CRect picture = m_Picture.Bounds();
    // Only a printer error shows its picture. A prompt gets the full width for its text even if
    // frames were set.
    if (PictureIsVisible() && m_bCatalogueDialog) {
        text.right = picture.left - 8;
        m_Picture.Visible(true);
    } else {
        text.right = picture.right;
        m_Picture.Visible(false);
    }
    m_Message.Bounds(text, false);
}

void OVErrorMsgDlg::CreateAndPositionColorButton(COLORREF first, COLORREF second, bool two) {
    const CRect text = m_Message.Bounds();
    const int h = text.Height();
    // The dialog owns the swatch through the unique_ptr. It lies inside the message's rectangle
    // and is brought to the top, as the message could otherwise cover it.
    auto make = [this](std::unique_ptr<OVColorButton>& swatch, const CRect& rect, COLORREF colour, int id, int group) {
        swatch = std::make_unique<OVColorButton>();
        swatch->CreateResizable(rect, this, id, true);
        swatch->ButtonColor(colour);
        swatch->GroupID(group);
        swatch->Checked(true, false);
        swatch->ResizeForResolutionChange(false);
        swatch->BringWindowToTop();
    };
    // The swatches stand at thirds of the message's height, below the lines they belong to. With
    // the message at top 100 and height 300, the first spans 185 to 215 and the second 350 to 380.
    const int middle = text.top + h / 3;
    make(m_pSwatch1, CRect(text.left + 20, middle - 15, text.right - 50, middle + 15), first, kFirstSwatchId, 1);
    if (two) {
        const int top = text.top + 2 * h / 3 + 50;
        make(m_pSwatch2, CRect(text.left + 20, top, text.right - 50, top + 30), second, kSecondSwatchId, 2);
    }
}

// Expects m_nCurrentFrame to be within the frame count: the layout sets it to 0 and OnTimer wraps
// it.
void OVErrorMsgDlg::ShowFrame() {
    if (PictureIsVisible()) m_Picture.BackgroundImage(m_pFrames[m_nCurrentFrame]);
}

void OVErrorMsgDlg::AdvanceProgressControl() {
    if (!m_Progress.m_hWnd) return;
    CRect client;
    m_Progress.GetClientRect(&client);
    // At the start of a sweep the old dots are wiped. UpdateWindow makes that happen now; a
    // repaint left pending would also remove the dot drawn next.
    if (m_nProgressX == 0) {
        m_Progress.Invalidate(TRUE);
        m_Progress.UpdateWindow();
    }
    if (CDC* dc = m_Progress.GetDC()) {
        dc->FillSolidRect(m_nProgressX, client.Height() / 2 - 1, 2, 2, m_Progress.ForeColor());
        m_Progress.ReleaseDC(dc);
    }
    m_nProgressX += 10;
    // Starts over before a dot would cross the right edge. With a width of 100 the dots stand at 0
    // to 90, since 100 exceeds 98, and the next tick wipes them.
    if (m_nProgressX > client.Width() - 2) m_nProgressX = 0;
}

// --- running ---

INT_PTR OVErrorMsgDlg::DoModal() {
    // A message requested while another is open is not shown. The caller gets IDCANCEL, just as if
    // the person had cancelled.
    if (m_sbErrorIsAlreadyDisplayed) return IDCANCEL;
    m_sbErrorIsAlreadyDisplayed = true;
    const INT_PTR result = OVDialog::DoModal();
    // The flag is set by a catalogue entry or by Cancel during a print, so both routes mark the
    // print as interrupted.
    if (m_bPrintJobWasCancelledByFirmware) OrviaSettings()->m_bPrintInterrupted = true;

    CEPrinter* printer = GetCEPrinterObject();
    OVMainWnd* main = MainWindow();
    bool resume = false;
    // A cancel during printing takes this branch even in a ribbon swap, and then never resumes the
    // server from here.
    if (!printer || !printer->IsRibbonSwapInProgress() || m_bCancelledWhilePrinting) {
        // A message shown while nothing printed (a wrong ribbon colour)
        // holds the server too: left held, no host's job would be seen
        // again until the editor's own next print. While the editor prints
        // its own label the server stays held; that print resumes it.
        const bool ownPrint = main && main->IsPrinting() && !main->IsPeripheralPrinting();
        resume = main && !ownPrint && !m_bCancelledWhilePrinting;
    } else {
        // In a ribbon swap that was not cancelled, the server resumes only if CheckNewRibbonColor
        // returns false.
        resume = !printer->CheckNewRibbonColor();
    }
    // Resumes only what SuspendServerForHostJob suspended. The flag is cleared first, so a new
    // suspension can be recorded from then on.
    if (resume && m_sbPrintServerSuspend) {
        m_sbPrintServerSuspend = false;
        if (main) main->ResumePrintServer();
    }
    // Released last, so a message raised by the steps above is still refused.
    m_sbErrorIsAlreadyDisplayed = false;
    return result;
}

void OVErrorMsgDlg::OnDestroy() {
    for (UINT_PTR* timer : {&m_nProgressTimer, &m_nAnimationTimer}) {
        if (*timer) KillTimer(*timer);
        *timer = 0;
    }
    // This timer has no member to hold its id, so it is stopped by its constant.
    KillTimer(kReadyTimer);
    // The printer's events go back to the window that had them, with those
    // that arrived for this dialog meanwhile.
    if (m_bTookOverEvents) {
        // The window is switched back before the queue is emptied, so that later events no longer
        // come here. Without a previous window the remaining events are removed and dropped.
        if (CEPrinter* printer = GetCEPrinterObject()) printer->SetMessagingWindow(m_hSavedMessagingWindow);
        MSG msg{};
        while (PeekMessage(&msg, m_hWnd, WM_PRINTER_EVENT, WM_PRINTER_EVENT, PM_REMOVE))
            if (m_hSavedMessagingWindow) ::PostMessage(m_hSavedMessagingWindow, msg.message, msg.wParam, msg.lParam);
        m_bTookOverEvents = false;
    }
    OVDialog::OnDestroy();
}

void OVErrorMsgDlg::OnTimer(UINT_PTR id) {
    if (id == kProgressTimer) {
        if (m_nMode != kModeUntilReady) return;
        AdvanceProgressControl();
        if (m_bPrinterReady) EndDialog(IDOK);
    } else if (id == kAnimationTimer) {
        if (!PictureIsVisible()) return;
        // Wraps to the first frame: with 4 frames, 3 is followed by 0.
        m_nCurrentFrame = (m_nCurrentFrame + 1) % m_nFrameCount;
        ShowFrame();
    } else if (id == kReadyTimer) {
        // Timers repeat, so this one is stopped at its first tick. It closes a printer error with
        // IDOK whatever buttons it shows; a prompt stays open.
        KillTimer(kReadyTimer);
        m_bPrinterReady = true;
        if (m_bCatalogueDialog) EndDialog(IDOK);
    }
}

LRESULT OVErrorMsgDlg::OnPrinterMessage(WPARAM event, LPARAM) {
    // Setting a running timer again restarts it, so when both events arrive close together the
    // dialog closes once, 500 milliseconds after the last.
    if (event == COrviaPrinter::eAllErrorsCleared || event == COrviaPrinter::ePrinterReady) SetTimer(kReadyTimer, kReadyMs);
    return 0;
}

void OVErrorMsgDlg::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* dialog = static_cast<OVErrorMsgDlg*>(user);
    if (!dialog || !button) return;
    CEPrinter* printer = GetCEPrinterObject();
    if (button == &dialog->m_OK) {
        // Has to precede the closing, because DoModal asks the printer about the ribbon as soon as
        // the modal loop ends.
        if (printer && printer->IsRibbonSwapInProgress()) printer->UseCurrentRibbon(true);
        dialog->EndDialog(IDOK);
    } else if (button == &dialog->m_Cancel) {
        OVMainWnd* main = MainWindow();
        // Cancel ends the job only if something prints and the printer keeps no queue of its own;
        // otherwise it just closes the dialog.
        if (MainWindowPrints() && !(printer && printer->PrinterHasPrintQueue())) {
            dialog->m_bCancelledWhilePrinting = true;
            dialog->m_bPrintJobWasCancelledByFirmware = true;
            if (main && main->IsPeripheralPrinting()) {
                // A host's job is handed to HandlePeripheralCancel, and with the flag cleared
                // DoModal has no suspension left to undo.
                m_sbPrintServerSuspend = false;
                main->HandlePeripheralCancel();
            }
            if (printer) printer->CancelPrinting();
        }
        dialog->EndDialog(IDCANCEL);
    } else if (button == &dialog->m_Yes) {
        dialog->EndDialog(IDYES);
    } else if (button == &dialog->m_No) {
        dialog->EndDialog(IDNO);
    }
}

// Swallows keys that would close the dialog through a button it does not show. During a print
// Escape is blocked even with Cancel visible, since the default handling would close the window
// without the job being cancelled in BtnHandler.
BOOL OVErrorMsgDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE && (!m_Cancel.Visible() || MainWindowPrints())) return TRUE;
        if (msg->wParam == VK_RETURN && !m_OK.Visible()) return TRUE;
    }
    return OVDialog::PreTranslateMessage(msg);
}
