#pragma once
// CEPanel: a child dialog that takes the place of a placeholder control of
// its parent dialog. CEPanelContainer: a panel that shows one of the panels
// it holds at a time, each known by the id it was added with.
//
//   container.AddPanel(&home, kHomePanel);
//   container.AddPanel(&objects, kObjectPanel);
//   container.SetActivePanel(kObjectPanel, CEPanelContainer::kSlideForward);
//   container.SetPanelIndex(0, CEPanelContainer::kSlideBack);   // home again
//
// A switch happens at once: the panel that leaves is told (OnKillActive)
// and hidden, the one that comes is shown and told (OnSetActive), and the
// end state is drawn. The slide direction asked for is only recorded.
#include <vector>

#include "widgetset/ce_dialog.h"

class CEPanel : public CEDialog {
    DECLARE_DYNAMIC(CEPanel)
public:
    // `placeholderId`: the control of `parent` whose place the panel takes
    // (0: none; the panel stays where its template puts it).
    CEPanel(UINT templateId, CEDialog* parent, int placeholderId);
    ~CEPanel() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Return and Escape go on to the parent: a panel is part of its parent's
    // screen, with no OK and Cancel of its own (ending it would only hide it).
    BOOL PreTranslateMessage(MSG* msg) override;
    // The panel becomes the shown one of its container, or stops being it.
    virtual void OnSetActive();
    virtual void OnKillActive();
    // Follows its parent's size when it changes.
    void ResizeWithParent(bool resize) { resizeWithParent_ = resize; }
    bool ResizeWithParent() const { return resizeWithParent_; }
    int PlaceholderId() const { return placeholderId_; }

protected:
    CEDialog* parentDialog_;
    int placeholderId_;
    bool resizeWithParent_ = false;
};

class CEPanelContainer : public CEPanel {
    DECLARE_DYNAMIC(CEPanelContainer)
public:
    // Slide directions of a switch.
    static constexpr int kSlideNone = 0;
    static constexpr int kSlideForward = 1;
    static constexpr int kSlideBack = -1;

    CEPanelContainer(UINT templateId, CEDialog* parent, int placeholderId);
    ~CEPanelContainer() override;

    // Holds `panel` under `id`, hidden unless it is the first one (which is
    // shown as the active one). False for null, an id or a panel held already.
    virtual bool AddPanel(CEPanel* panel, int id);
    // Shows the panel added with `id`; false (nothing changes) when there is
    // none.
    virtual bool SetActivePanel(int id, int direction);
    virtual bool SetActivePanel(CEPanel* panel, int direction);
    // Shows the panel at this position in the order of adding.
    bool SetPanelIndex(int index, int direction);
    bool GoToPrevPanel();
    bool GoToNextPanel();
    CEPanel* GetActivePanel() const;
    // The active panel's id; -1 without one.
    int GetActivePanelID() const;
    // Takes the panel out, destroys its window and deletes it.
    void DeletePanel(CEPanel* panel);
    int PanelCount() const { return int(panels_.size()); }
    int LastDirection() const { return lastDirection_; }

private:
    struct Entry {
        CEPanel* panel;
        int id;
    };
    // The position of a panel in panels_, or -1.
    int IndexOf(const CEPanel* panel) const;
    bool Activate(int index, int direction);

    std::vector<Entry> panels_;
    int active_ = -1;
    int lastDirection_ = kSlideNone;
};
