#pragma once
// The tool windows that float over the label view, children of the main
// window:
// - the move/size set around the one selected object: rotate (top left),
//   resize (bottom right), stretch right and stretch down, and a prompt box
//   above a template object;
// - the zoom/scroll set on the label view's edges: scroll right, left, up
//   and down, repeating while held.
// The label panel owns one holder of each set, decides when they show and
// offers every tap on the label view to them first (RedirectTap): a tap in
// a window's hit square is handed to its button. A handle's button starts
// the label model's own drag of the selection's handle; while it runs the
// model's mouse-move and button-up callbacks are replaced by OnDragMove and
// OnDragEnd, which move the window with the finger and hand on to the
// replaced callbacks, and put them back at the end.
//
//   auto* set = new CModelessIndividualMoveSize;   // windows made hidden
//   set->m_bVisible = true;
//   set->PositionWindows(true);                     // around the selection
#include "app/crect.h"
#include "ovcontrols/ov_button.h"
#include "widgetset/ce_dialog.h"
#include "widgetset/ce_static.h"

class CModelessIndividualMoveSize;
class CModelessIndividualZoomScroll;

// --- the move/size windows ---

class CModelessIndividuaMoveSizeDialog : public CEDialog {
    DECLARE_DYNAMIC(CModelessIndividuaMoveSizeDialog)
public:
    CModelessIndividuaMoveSizeDialog(UINT templateId, CModelessIndividualMoveSize* holder);
    ~CModelessIndividuaMoveSizeDialog() override;

    // Takes a tap (screen coordinates) that lies in the hit square of this
    // visible window: the point becomes the window's centre and the press
    // goes to the button. False when not taken.
    bool RedirectTap(CPoint* point);
    // The hit square round the window's centre, design coordinates.
    const CRect& HitSquare() const { return m_HitSquare; }
    CEThreeStateButton* Button() const { return m_pButton; }

    // The label model's callbacks while a handle drag runs.
    static int OnDragMove(int x, int y, void* user);
    static int OnDragEnd(int x, int y, void* user);
    // The window whose drag runs or ran last; null before the first.
    static CModelessIndividuaMoveSizeDialog* m_pActiveDialog;

protected:
    // The hit square for anchors (ax, ay) of the window: the square of
    // twice the handle reach, placed so that the anchor falls on the centre.
    void SetHitSquare(double ax, double ay);
    // Images, handler, sizes, hit square and shape of a handle window.
    void SetUpHandle(OVThreeStateButton& button, const UINT (&images)[3], UINT mask, CSize size, double ax,
                     double ay, bool flushOnUp);
    // Shows the window by `show` and raises it above the other windows.
    void ShowOnTop(bool show);
    // Whether a handle may show at all: the handles are on, the main window
    // takes input, and one object is selected for it to stand round.
    bool HandleMayShow() const;
    // The three steps of a handle drag from the grab point (screen
    // coordinates): the holder and the model get ready, then the model is
    // pressed at the point.
    void PrepareDrag();
    void StartDrag(CPoint grab);
    // The window's centre follows the drag point (label units).
    void FollowDrag(int x, int y);
    // The button-down handler of the resize and stretch windows: `grab`
    // picks the grab point on the selection's screen rectangle.
    static void HandleDrag(CEThreeStateButton* button, void* window, void (*prepareModel)(),
                           CPoint (*grab)(const CRect&));

    CModelessIndividualMoveSize* m_pHolder;
    // The label model's callbacks that a drag replaced; null when idle.
    int (*m_pSavedButtonUp)(int, int, void*) = nullptr;
    int (*m_pSavedMouseMove)(int, int, void*) = nullptr;
    CRect m_HitSquare;
    CEThreeStateButton* m_pButton = nullptr;
};

class CModelessRotate : public CModelessIndividuaMoveSizeDialog {
    DECLARE_DYNAMIC(CModelessRotate)
public:
    static constexpr UINT kTemplateId = 9175;
    static constexpr UINT kButtonId = 9112;
    explicit CModelessRotate(CModelessIndividualMoveSize* holder);
    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* window);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVThreeStateButton m_Button;
};

class CModelessResize : public CModelessIndividuaMoveSizeDialog {
    DECLARE_DYNAMIC(CModelessResize)
public:
    static constexpr UINT kTemplateId = 9176;
    static constexpr UINT kButtonId = 9113;
    explicit CModelessResize(CModelessIndividualMoveSize* holder);
    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* window);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVThreeStateButton m_Button;
};

class CModelessStretchRight : public CModelessIndividuaMoveSizeDialog {
    DECLARE_DYNAMIC(CModelessStretchRight)
public:
    static constexpr UINT kTemplateId = 9177;
    static constexpr UINT kButtonId = 9114;
    explicit CModelessStretchRight(CModelessIndividualMoveSize* holder);
    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* window);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVThreeStateButton m_Button;
};

class CModelessStretchDown : public CModelessIndividuaMoveSizeDialog {
    DECLARE_DYNAMIC(CModelessStretchDown)
public:
    static constexpr UINT kTemplateId = 9178;
    static constexpr UINT kButtonId = 9115;
    explicit CModelessStretchDown(CModelessIndividualMoveSize* holder);
    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* window);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVThreeStateButton m_Button;
};

// The prompt text of a selected template object, in a box above it. It
// has no button: it never takes taps and never drags.
class CModelessPrompt : public CModelessIndividuaMoveSizeDialog {
    DECLARE_DYNAMIC(CModelessPrompt)
public:
    static constexpr UINT kTemplateId = 9369;
    static constexpr UINT kStaticId = 9403;
    explicit CModelessPrompt(CModelessIndividualMoveSize* holder);
    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    // Above the object (design coordinates), sized to the prompt's text;
    // nothing shows when the selection has no prompt.
    void Place(CRect* objectRect);
    bool HasPrompt() const { return m_bHasPrompt; }
    CString PromptText() const { return m_Static.Text(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CEStatic m_Static;
    bool m_bHasPrompt = false;
};

class CModelessIndividualMoveSize {
public:
    // The five windows, made hidden, children of the main window.
    CModelessIndividualMoveSize();
    virtual ~CModelessIndividualMoveSize();
    CModelessIndividualMoveSize(const CModelessIndividualMoveSize&) = delete;
    CModelessIndividualMoveSize& operator=(const CModelessIndividualMoveSize&) = delete;

    virtual void UpdateControls(bool notify);
    // Places the windows round the selected object (`on`) or only the
    // prompt, then refreshes them.
    void PositionWindows(bool on);

    CModelessRotate* m_pRotate = nullptr;
    CModelessResize* m_pResize = nullptr;
    CModelessStretchRight* m_pStretchRight = nullptr;
    CModelessStretchDown* m_pStretchDown = nullptr;
    CModelessPrompt* m_pPrompt = nullptr;
    // The dragged object is a text, to be opened again after the drag.
    bool m_bTextEdit = false;
    // The handle windows are wanted.
    bool m_bVisible = false;
};

// --- the zoom/scroll windows ---

class CModelessIndividuaZoomScrollDialog : public CEDialog {
    DECLARE_DYNAMIC(CModelessIndividuaZoomScrollDialog)
public:
    CModelessIndividuaZoomScrollDialog(UINT templateId, CModelessIndividualZoomScroll* holder, UINT buttonId,
                                       const UINT (&images)[3], UINT mask);
    ~CModelessIndividuaZoomScrollDialog() override;

    BOOL OnInitDialog() override;
    // As the move/size windows' RedirectTap, with the scroll hit square.
    bool RedirectTap(CPoint* point);
    CEThreeStateButton* Button() { return &m_Button; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Shows the window when it is wanted and `canScroll` holds, then raises it.
    void ShowIfScrollable(bool canScroll);
    // Scrolls the label view to (x, y) and brings the screen up to date.
    static void ScrollTo(int x, int y);
    // The window's step (x, y) from position p; nothing when it would not move.
    virtual void Scroll(CPoint p) = 0;
    static void BtnHandler(CEThreeStateButton* button, void* window);

    CModelessIndividualZoomScroll* m_pHolder;
    OVThreeStateButton m_Button;

private:
    UINT m_nButtonId;
    UINT m_Images[3];
    UINT m_nMask;
};

class CModelessScrollRight : public CModelessIndividuaZoomScrollDialog {
    DECLARE_DYNAMIC(CModelessScrollRight)
public:
    static constexpr UINT kTemplateId = 9121;
    explicit CModelessScrollRight(CModelessIndividualZoomScroll* holder);
    void UpdateControls(bool notify) override;

protected:
    void Scroll(CPoint p) override;
};

class CModelessScrollLeft : public CModelessIndividuaZoomScrollDialog {
    DECLARE_DYNAMIC(CModelessScrollLeft)
public:
    static constexpr UINT kTemplateId = 9122;
    explicit CModelessScrollLeft(CModelessIndividualZoomScroll* holder);
    void UpdateControls(bool notify) override;

protected:
    void Scroll(CPoint p) override;
};

class CModelessScrollUp : public CModelessIndividuaZoomScrollDialog {
    DECLARE_DYNAMIC(CModelessScrollUp)
public:
    static constexpr UINT kTemplateId = 9123;
    explicit CModelessScrollUp(CModelessIndividualZoomScroll* holder);
    void UpdateControls(bool notify) override;

protected:
    void Scroll(CPoint p) override;
};

class CModelessScrollDown : public CModelessIndividuaZoomScrollDialog {
    DECLARE_DYNAMIC(CModelessScrollDown)
public:
    static constexpr UINT kTemplateId = 9124;
    explicit CModelessScrollDown(CModelessIndividualZoomScroll* holder);
    void UpdateControls(bool notify) override;

protected:
    void Scroll(CPoint p) override;
};

class CModelessIndividualZoomScroll {
public:
    CModelessIndividualZoomScroll();
    virtual ~CModelessIndividualZoomScroll();
    CModelessIndividualZoomScroll(const CModelessIndividualZoomScroll&) = delete;
    CModelessIndividualZoomScroll& operator=(const CModelessIndividualZoomScroll&) = delete;

    // Only while wanted: each window shows as the scroll position allows.
    virtual void UpdateControls(bool notify);
    void Show(bool show);
    // Along the edges of the label view's frame; the view keeps the label
    // clear of the room they take.
    void ResetPositions();
    // The room the arrows take in from each edge of the view (view pixels).
    const CRect& EdgeRoom() const { return m_EdgeRoom; }

    CModelessScrollRight* m_pScrollRight = nullptr;
    CModelessScrollLeft* m_pScrollLeft = nullptr;
    CModelessScrollUp* m_pScrollUp = nullptr;
    CModelessScrollDown* m_pScrollDown = nullptr;
    bool m_bVisible = false;

private:
    // Tells the label view the room to keep clear: none while the arrows
    // are not wanted.
    void KeepLabelClear();
    CRect m_EdgeRoom{0, 0, 0, 0};
};
