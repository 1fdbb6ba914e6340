// The framework's message box over a template made in code.
#include "app/message_box.h"

#include <mutex>

#include "app/cdialog.h"
#include "app/cwin_app.h"
#include "app/resource_files.h"

namespace app {
namespace {

// The ids of the buttons of the box's text and of its own static.
constexpr int kTextId = 0xFFFF;

// Guards both the record and the answerer, and is held only to copy or change them, never while a
// box is open.
std::mutex g_boxesMutex;
std::vector<MessageBoxRecord> g_boxes;
std::function<int(const MessageBoxRecord&)> g_answerer;

// The order is the order on screen, from left to right, and BoxTemplate picks the default button
// by its position. The mask drops the other flags from type; an unlisted type gets a lone OK.
std::vector<std::pair<int, const char16_t*>> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"Abort"}, {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"Yes"}, {IDNO, u"No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
    }
}

// The box's template: its text over a row of buttons, in dialog units.
DialogTemplate BoxTemplate(const MessageBoxRecord& box) {
    constexpr int kWidth = 240;
    constexpr int kHeight = 100;
    constexpr int kButtonWidth = 50;
    constexpr int kButtonHeight = 16;
    constexpr int kGap = 8;
    DialogTemplate dialog;
    dialog.size = CSize(kWidth, kHeight);
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.caption = CString(std::u16string_view(box.caption));
    ControlTemplate text;
    text.kind = ControlKind::kStatic;
    text.id = kTextId;
    text.rect = CRect(kGap, kGap, kWidth - kGap, kHeight - kButtonHeight - 2 * kGap);
    text.text = CString(std::u16string_view(box.text));
    dialog.controls.push_back(text);
    const auto buttons = ButtonsOf(box.type);
    // The row is centred, with a gap between buttons but none at its ends. Three buttons take 3 *
    // 50 + 2 * 8 = 166 units, so they start at x = 37, 95 and 153.
    const int rowWidth = int(buttons.size()) * kButtonWidth + (int(buttons.size()) - 1) * kGap;
    int x = (kWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ControlTemplate button;
        button.kind = ControlKind::kButton;
        button.id = buttons[i].first;
        // Without MB_DEFBUTTON2 the first button is the default. With it the comparison flips,
        // making the first false and the second true, and i < 2 keeps it from marking a third.
        const bool isDefault = (i == 0) != bool(box.type & MB_DEFBUTTON2) && i < 2;
        button.style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : 0);
        button.rect = CRect(x, kHeight - kButtonHeight - kGap, x + kButtonWidth, kHeight - kGap);
        button.text = CString(buttons[i].second);
        dialog.controls.push_back(button);
        x += kButtonWidth + kGap;
    }
    return dialog;
}

// Runs the template modally; the id given to EndDialog comes back as the result of Run.
class MessageBoxDialog : public CDialog {
public:
    INT_PTR Run(const DialogTemplate& dialog, CWnd* parent) {
        m_pParentWnd = parent;
        return DoModalIndirect(dialog);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // Every button ends the box with its own id.
        if (HIWORD(wParam) == BN_CLICKED) EndDialog(LOWORD(wParam));
        return TRUE;
    }
};

// Takes the answer from the answerer if one is set and otherwise from a real dialog. The box is
// recorded only once it is answered, so one opened by the answerer is recorded before the box
// around it.
int Show(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    MessageBoxRecord box;
    box.text = text ? text : u"";
    const CWinApp* application = AfxGetApp();
    box.caption = caption ? caption : (application && application->m_pszAppName ? application->m_pszAppName : u"");
    box.type = type;
    // The answerer is copied under the lock and called without it, so it may itself read the
    // record or open another box; the mutex is not recursive.
    std::function<int(const MessageBoxRecord&)> answerer;
    {
        std::lock_guard guard(g_boxesMutex);
        answerer = g_answerer;
    }
    if (answerer) {
        box.answer = answerer(box);
    } else {
        MessageBoxDialog dialog;
        box.answer = int(dialog.Run(BoxTemplate(box), CWnd::FromHandle(owner)));
        // Closed without a button (WM_QUIT): Cancel where there is one.
        if (box.answer == -1) box.answer = IDCANCEL;
    }
    std::lock_guard guard(g_boxesMutex);
    g_boxes.push_back(box);
    return box.answer;
}

}  // namespace

// Returns a copy, which later boxes do not change.
std::vector<MessageBoxRecord> RecordedMessageBoxes() {
    std::lock_guard guard(g_boxesMutex);
    return g_boxes;
}

void ClearRecordedMessageBoxes() {
    std::lock_guard guard(g_boxesMutex);
    g_boxes.clear();
}

// An empty function brings the real dialogs back. A box already being answered keeps the answerer
// it copied.
void SetMessageBoxAnswerer(std::function<int(const MessageBoxRecord&)> answerer) {
    std::lock_guard guard(g_boxesMutex);
    g_answerer = std::move(answerer);
}

}  // namespace app

// The null caption makes Show use the application's name, or an empty caption if there is none.
int AfxMessageBox(LPCTSTR text, UINT type, UINT) { return app::Show(::GetActiveWindow(), text, nullptr, type); }

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    CString text;
    // If the id is not found the text stays empty and the box is still shown.
    text.LoadString(textId);
    return AfxMessageBox(text, type, helpId);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) { return app::Show(owner, text, caption, type); }

// The leading :: is needed, as the plain name would find this member instead of the global
// function.
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) { return ::MessageBox(m_hWnd, text, caption, type); }
