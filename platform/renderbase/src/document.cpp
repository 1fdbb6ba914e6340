// The document: labels by position, selection, undo and clipboard.
#include "renderbase/document.h"

#include <algorithm>

#include "renderbase/draw_objects.h"

namespace renderbase {

namespace {

POSITION ToPosition(const Label* label) { return reinterpret_cast<POSITION>(const_cast<Label*>(label)); }

// The label as the person's work has it: the place kept free for the next
// object comes and goes with the screen, not with the work.
Label WorkOf(const Label& label) {
    Label work(label);
    std::vector<const VDrawObj*> places;
    for (const auto& object : work.Objects())
        if (object->GetType() == kPlaceholderObjectType) places.push_back(object.get());
    for (const VDrawObj* place : places) work.Remove(place);
    return work;
}

}  // namespace

Document::Document() { labels_.push_back(std::make_unique<Label>()); }

POSITION Document::CurrentPosition() const { return ToPosition(labels_.front().get()); }

Label* Document::LabelAt(POSITION position) const {
    if (!position) return labels_.front().get();
    for (const auto& label : labels_)
        if (ToPosition(label.get()) == position) return label.get();
    return nullptr;
}

void Document::ReplaceCurrent(Label label) {
    // The current label keeps its position: callers may hold it.
    *labels_.front() = std::move(label);
    selected_.clear();
    UndoReset();
    // What the program adjusts after opening, in the same action, is part
    // of the label as opened.
    stepTaken_ = actionDepth_ > 0;
    modified_ = false;
    highestIdGiven_ = 0;
}

POSITION Document::AddTempLabel(Label label) {
    labels_.push_back(std::make_unique<Label>(std::move(label)));
    return ToPosition(labels_.back().get());
}

POSITION Document::LatestTempLabel() const {
    return labels_.size() > 1 ? ToPosition(labels_.back().get()) : nullptr;
}

bool Document::DeleteTempLabel(POSITION position) {
    if (!position || position == CurrentPosition()) return false;
    auto it = std::find_if(labels_.begin(), labels_.end(),
                           [&](const auto& label) { return ToPosition(label.get()) == position; });
    if (it == labels_.end()) return false;
    labels_.erase(it);
    return true;
}

int Document::NextFreeObjectId() {
    highestIdGiven_ = std::max(highestIdGiven_ + 1, Current().NextFreeId());
    return highestIdGiven_;
}

std::vector<VDrawObj*> Document::Selection() const {
    std::vector<VDrawObj*> objects;
    for (int id : selected_)
        if (VDrawObj* object = Current().Find(id)) objects.push_back(object);
    return objects;
}

VDrawObj* Document::FirstSelected() const {
    for (int id : selected_)
        if (VDrawObj* object = Current().Find(id)) return object;
    return nullptr;
}

bool Document::IsSelected(const VDrawObj* object) const {
    return object && std::find(selected_.begin(), selected_.end(), object->GetId()) != selected_.end();
}

void Document::Select(const VDrawObj* object) {
    if (!object || Current().Find(object->GetId()) != object || IsSelected(object)) return;
    selected_.push_back(object->GetId());
    // A text taken anew is edited from its end.
    if (auto* text = dynamic_cast<VDrawRichText*>(Current().Find(object->GetId()))) text->ResetEditing();
}

void Document::Deselect(const VDrawObj* object) {
    if (object) std::erase(selected_, object->GetId());
}

void Document::DeselectAll() {
    for (VDrawObj* object : Selection()) object->SetOpenForEditing(false);
    selected_.clear();
}

bool Document::DeleteObject(const VDrawObj* object) {
    Deselect(object);
    return Current().Remove(object) != nullptr;
}

bool Document::SameAsNow(const Label& step) const {
    // Compared in place, as often as the person acts: a step holds no
    // place kept free for the next object.
    const Label& now = Current();
    if (!(now.Record() == step.Record())) return false;
    auto kept = step.Objects().begin();
    for (const auto& object : now.Objects()) {
        if (object->GetType() == kPlaceholderObjectType) continue;
        if (kept == step.Objects().end() || !(*kept)->SameContent(*object)) return false;
        ++kept;
    }
    return kept == step.Objects().end();
}

void Document::DropStepsSameAsNow() {
    while (!undo_.empty() && SameAsNow(undo_.back())) undo_.pop_back();
}

void Document::RecordUndo() {
    justRecorded_ = false;
    // An action's first step keeps the label as it was before it.
    if (actionDepth_ > 0 && stepTaken_) return;
    undo_.push_back(WorkOf(Current()));
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    justRecorded_ = true;
    stepTaken_ = actionDepth_ > 0;
    if (actionDepth_ == 0) typing_ = false;
}

bool Document::CanUndo() const { return !undo_.empty(); }

bool Document::Undo() {
    // A step outside any action may have changed nothing.
    DropStepsSameAsNow();
    justRecorded_ = false;
    if (undo_.empty()) return false;
    PutBack(std::move(undo_.back()));
    undo_.pop_back();
    stepTaken_ = actionDepth_ > 0;
    modified_ = true;
    return true;
}

void Document::PutBack(Label earlier) {
    labels_.front()->RestoreFrom(std::move(earlier));
    for (const auto& object : Current().Objects()) object->SetOpenForEditing(false);
    selected_.clear();
}

void Document::UndoReset() {
    undo_.clear();
    justRecorded_ = false;
    stepTaken_ = false;
}

void Document::RemoveLastUndo() {
    if (!justRecorded_) return;
    undo_.pop_back();
    justRecorded_ = false;
    stepTaken_ = false;
}

void Document::BeginAction(Action kind) {
    if (actionDepth_++ > 0) return;
    justRecorded_ = false;
    const bool carriesOn = kind == Action::kContinue || (kind == Action::kTyping && typing_);
    if (!carriesOn) stepTaken_ = false;
    if (kind != Action::kContinue) typing_ = kind == Action::kTyping;
}

bool Document::EndAction() {
    if (actionDepth_ == 0 || --actionDepth_ > 0) return false;
    // Steps that end with the label as it was are none: the action's own,
    // and those that it brought back (what it changed after an undo). An
    // action that carries on this one then starts a step of its own.
    const std::size_t steps = undo_.size();
    DropStepsSameAsNow();
    if (undo_.size() < steps) stepTaken_ = false;
    justRecorded_ = false;
    return true;
}

void Document::CopySelection() {
    std::vector<VDrawObj*> selection = Selection();
    if (selection.empty()) return;
    clipboard_.clear();
    for (VDrawObj* object : selection) {
        clipboard_.push_back(object->Clone());
        clipboard_.back()->SetOpenForEditing(false);
    }
}

void Document::CutSelection() {
    std::vector<VDrawObj*> selection = Selection();
    if (selection.empty()) return;
    CopySelection();
    RecordUndo();
    for (VDrawObj* object : selection) DeleteObject(object);
    modified_ = true;
}

int Document::Paste(CSize offset) {
    if (clipboard_.empty()) return 0;
    RecordUndo();
    selected_.clear();
    for (const auto& original : clipboard_) {
        std::unique_ptr<VDrawObj> copy = original->Clone();
        copy->Record().id = NextFreeObjectId();
        CRect rect = copy->GetRect();
        rect.OffsetRect(offset);
        copy->SetRect(rect);
        Select(Current().Add(std::move(copy)));
    }
    modified_ = true;
    return int(clipboard_.size());
}

}  // namespace renderbase
