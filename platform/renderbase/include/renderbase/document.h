#pragma once
// The document of the label model: the current label and any temporary
// ones (thumbnails, supply checks), each named by a POSITION; the file path,
// title and modified flag; the selection; undo and the clipboard.
//
//   renderbase::Document doc;
//   doc.RecordUndo();
//   VDrawObj* text = doc.Current().Add(renderbase::MakeObject(117, doc.NextFreeObjectId(), rect));
//   doc.Select(text);
//   doc.Undo();                       // the label as it was; the selection emptied
#include <list>
#include <memory>
#include <vector>

#include "app/cstring.h"
#include "app/forward.h"
#include "renderbase/label.h"

namespace renderbase {

class Document {
public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- labels ---
    Label& Current() { return *labels_.front(); }
    const Label& Current() const { return *labels_.front(); }
    POSITION CurrentPosition() const;
    // The label at a position; null position = the current label; null
    // for a position that names no label (any more).
    Label* LabelAt(POSITION position) const;
    // Replaces the current label (open, new); the selection, undo steps and
    // modified flag start over.
    void ReplaceCurrent(Label label);
    POSITION AddTempLabel(Label label);
    POSITION LatestTempLabel() const;           // null without one
    bool DeleteTempLabel(POSITION position);    // the current label is never deleted

    // --- file, title, modified ---
    const CString& PathName() const { return pathName_; }
    void SetPathName(const CString& path) { pathName_ = path; }
    const CString& Title() const { return title_; }
    void SetTitle(const CString& title) { title_ = title; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // --- objects and selection (current label) ---
    // Free ids: above every id of the current label and above every id
    // handed out before, so an id once given is not given again.
    int NextFreeObjectId();
    const std::vector<int>& SelectedIds() const { return selected_; }
    std::vector<VDrawObj*> Selection() const;
    VDrawObj* FirstSelected() const;
    bool IsSelected(const VDrawObj* object) const;
    void Select(const VDrawObj* object);        // added at the end
    void Deselect(const VDrawObj* object);
    void DeselectAll();
    // Deletes the object (deselecting it first); false when not on the label.
    bool DeleteObject(const VDrawObj* object);

    // --- undo ---
    // Keeps the current label as it is now, for the next Undo. Every change
    // that can be undone calls it first; outside an action each call is a
    // step of its own.
    void RecordUndo();
    // Whether a step is kept. Inside an action a kept step may yet be
    // dropped when it ends: ask again once it has.
    bool CanUndo() const;
    // The label as before the last step that differs from it; the
    // selection emptied. What the program changes further in the same
    // action is part of the undo, not a step of its own.
    bool Undo();
    // The label made again the copy taken of it earlier, whatever steps
    // were or were not recorded since (a change taken back before the
    // person saw it); the selection emptied, the steps and modified flag
    // as they are.
    void PutBack(Label earlier);
    // Forgets every step: what is changed from here on undoes back to the
    // label as it is now.
    void UndoReset();
    // Drops the step just recorded: the change made since is no step of
    // its own.
    void RemoveLastUndo();

    // --- actions ---
    // The editor marks each action of the person (a tap, a key, a command
    // run for them) and of the program on its own (a timer) from its
    // beginning to its end, and the steps recorded in it become one: the
    // action undoes at once, back to the label as it was when it began,
    // and leaves no step when the label ends as it was. Actions begun
    // inside one (the taps in a popup it opened) are part of it. A typing
    // action that follows typing, and an action that carries on the one
    // before (the release after a press, a command the program posted in
    // answer, a timer), add to that step.
    enum class Action { kNew, kTyping, kContinue };
    void BeginAction(Action kind);
    // True when the outermost action ended: its steps are as they stay.
    bool EndAction();

    // --- clipboard ---
    void CopySelection();
    // Copies, then deletes the selection (one undo step).
    void CutSelection();
    bool CanPaste() const { return !clipboard_.empty(); }
    // Adds copies of the clipboard objects with fresh ids, offset by the
    // given amount, and selects them (one undo step); the number added.
    int Paste(CSize offset);

private:
    static constexpr std::size_t kUndoDepth = 50;

    bool SameAsNow(const Label& step) const;
    void DropStepsSameAsNow();

    std::list<std::unique_ptr<Label>> labels_;  // front: the current label
    CString pathName_;
    CString title_;
    bool modified_ = false;
    std::vector<int> selected_;
    std::vector<Label> undo_;                   // oldest first
    int actionDepth_ = 0;
    // The action under way, or the one it carries on, has its step: what
    // it changes further undoes with it. So has an action that opened a
    // label or undid a step: its further changes are part of that.
    bool stepTaken_ = false;
    bool typing_ = false;                       // the last action typed
    bool justRecorded_ = false;                 // by the last RecordUndo
    std::vector<std::unique_ptr<VDrawObj>> clipboard_;
    int highestIdGiven_ = 0;
};

}  // namespace renderbase
