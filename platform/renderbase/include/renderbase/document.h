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
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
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
    // that can be undone calls it first. Grouped by action, only the first
    // change made in answer to one action of the person keeps the label
    // (app::UserActionSerial): the action undoes as one step, to the label
    // as it was when the person acted.
    void RecordUndo();
    void GroupUndoByAction(bool on) { groupByAction_ = on; }
    // Whether an Undo would change the label: steps that kept the label as
    // it is now (a change undone meanwhile, or none made) do not count.
    bool CanUndo() const;
    // The label as before the last step that differs from it; the
    // selection emptied. What the program changes further in answer to
    // the same action is part of the undo, not a step of its own.
    bool Undo();
    void UndoReset() {
        undo_.clear();
        stepAction_.reset();
    }
    // Drops the step just recorded. Grouped by action, a step belongs to
    // the person's action as a whole and stays.
    void RemoveLastUndo();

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

    std::list<std::unique_ptr<Label>> labels_;  // front: the current label
    CString pathName_;
    CString title_;
    bool modified_ = false;
    std::vector<int> selected_;
    std::vector<Label> undo_;                   // oldest first
    bool groupByAction_ = false;
    // The action whose changes the last step holds (or which replaced the
    // label or undid): its further changes are no step of their own.
    std::optional<std::uint64_t> stepAction_;
    std::vector<std::unique_ptr<VDrawObj>> clipboard_;
    int highestIdGiven_ = 0;
};

}  // namespace renderbase
