#pragma once
// PopupChineseIME: the small modeless window of the pinyin input method.
// While the input method of its owner (the editor's main window or an
// input-method-aware dialog) is on, the owner hands it every message before
// dispatch. A lowercase letter opens it; the letters typed form the pinyin
// in its composition line, the dictionary turns them into candidates, five
// to a page and numbered 1 to 5; a digit, Space, a tap or the arrow keys
// choose one. Chosen characters go to the owner as "OrviaSendCharCommand",
// one message per character; every other printable character typed while
// the input method is on goes at once, in its full-width form.
//
//   PopupChineseIME popup(m_hWnd);
//   popup.Create(PopupChineseIME::kTemplateId, this);
//   ...  in PreTranslateMessage:  if (popup.InterceptIMEMessage(msg)) return TRUE;
#include <memory>

#include "app/carray.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class OVCHDict;
class OVCHListBox;

class PopupChineseIME : public OVDialog {
    DECLARE_DYNAMIC(PopupChineseIME)
public:
    static constexpr UINT kTemplateId = 9523;
    static constexpr int kCompositionId = 9522;
    static constexpr int kCandidatesId = 9422;
    static constexpr int kPreviousArrowId = 9425;
    static constexpr int kNextArrowId = 9424;
    static constexpr int kCandidatesPerPage = 5;

    // `target` receives the committed characters and the visibility notice.
    explicit PopupChineseIME(HWND target);
    ~PopupChineseIME() override;

    BOOL OnInitDialog() override;
    // True when the message was consumed.
    BOOL InterceptIMEMessage(MSG* msg) override;
    // Places the popup below an edit control (screen coordinates), or above
    // it where the screen ends, keeping a margin from the right edge.
    void PositionBelow(const CRect& edit);

    using CEControl::Visible;
    // Shown after being hidden: the composition line starts empty. Either
    // way the target hears "OrviaIMEVisibilityChange" (1 shown, 0 hidden).
    void Visible(bool show) override;
    // Mirrors the owner's input state; the owner hands messages over only
    // while it is on.
    bool InputOn() const { return inputOn_; }
    void InputOn(bool on) { inputOn_ = on; }
    // "SimChinese" for true, "English" for false.
    virtual CString LanguageName(bool chinese);
    void Draw(HDC dc) override;

    // The full-width form of a character typed while the input method is on.
    static TCHAR ToFullWidth(TCHAR ch);

    // What the popup shows, for its owner and its tests.
    int Page() const { return page_; }
    const CStringArray& Items() const { return items_; }
    OVCHListBox* CandidateList() const { return list_.get(); }
    OVIMEEdit& CompositionLine() { return composition_; }
    OVPrevArrow& PreviousArrow() { return previous_; }
    OVNextArrow& NextArrow() { return next_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    enum Mode { kSingle = 0, kWords = 1 };

    BOOL InterceptWhileVisible(MSG* msg);
    void ProcessPinyin(const CString& text);
    void Choose(const CString& text, TCHAR key);
    void ChooseSingle(const CString& text, int n, int chosen, bool bySpace);
    void ChooseWord(int n, int chosen, bool bySpace);
    void Compose(const CString& text);
    void ShowContinuations();
    void PreviousPage();
    void NextPage();
    void RebuildPage();
    // Items `first` to `first + count - 1` (from 1) of the candidates, numbered from 1.
    void FillItems(int first, int count);
    void HandItemsToList(bool highlightFirst);
    void ClearItems();
    void SetComposition(const CString& text);
    int CandidateCount() const;
    bool SingleMode() const;

    void SendString(const CString& text);
    void ActivateTarget();
    void CreateCandidateList(Mode mode, const CRect& rect);
    void ResizeForMode(Mode mode);
    static void ArrowBtnHandler(CEStatic* arrow, void* user);
    static void CandidateSelHandler(int index, void* user);

    HWND target_;
    bool sending_ = false;
    OVIMEEdit composition_;
    std::unique_ptr<OVCHListBox> list_;
    OVNextArrow next_;
    OVPrevArrow previous_;
    std::unique_ptr<OVCHDict> dict_;
    CStringArray candidates_;
    CStringArray items_;
    CString key_;
    int candidatePos_ = 3;
    int page_ = 1;
    CSize screen_;
    bool newSearch_ = true;
    bool takeLast_ = true;
    bool settingHighlight_ = false;
    bool inputOn_ = false;
};
