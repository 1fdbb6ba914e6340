// A label's objects: ownership, order and lookup.
#include "renderbase/label.h"

#include <algorithm>

namespace renderbase {

// Each object is cloned in order, so the copy shares none with the original.
Label::Label(const Label& other) : record_(other.record_) {
    objects_.reserve(other.objects_.size());
    for (const auto& object : other.objects_) objects_.push_back(object->Clone());
}

Label& Label::operator=(const Label& other) {
    // The temporary selects the move assignment, not this operator again. If a clone throws, this
    // label is still unchanged.
    if (this != &other) *this = Label(other);
    return *this;
}

VDrawObj* Label::Add(std::unique_ptr<VDrawObj> object) {
    if (!object) return nullptr;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::unique_ptr<VDrawObj> Label::Remove(const VDrawObj* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<VDrawObj> removed = std::move(*it);
    objects_.erase(it);
    return removed;
}

VDrawObj* Label::Find(int id) const {
    for (const auto& object : objects_)
        if (object->GetId() == id) return object.get();
    return nullptr;
}

VDrawObj* Label::Next(const VDrawObj* object) const {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
    if (it == objects_.end() || ++it == objects_.end()) return nullptr;
    return it->get();
}

// Gaps are not filled: ids 1 and 4 give 5, and an empty label gives 1.
int Label::NextFreeId() const {
    int highest = 0;
    for (const auto& object : objects_) highest = std::max(highest, object->GetId());
    return highest + 1;
}

// Objects still here with the same id and kind take over the earlier content in place, so pointers
// to them stay valid. Objects the earlier label lacks are destroyed.
void Label::RestoreFrom(Label&& earlier) {
    std::vector<std::unique_ptr<VDrawObj>> restored;
    restored.reserve(earlier.objects_.size());
    for (auto& object : earlier.objects_) {
        auto here = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) {
            // Entries already moved out are null and must be skipped. Assign fails for another
            // kind, and the earlier object itself is then used.
            return o && o->GetId() == object->GetId() && o->Assign(*object);
        });
        restored.push_back(here != objects_.end() ? std::move(*here) : std::move(object));
    }
    objects_ = std::move(restored);
    record_ = std::move(earlier.record_);
}

// Order counts: the same objects in another order are not the same content.
bool Label::SameContent(const Label& other) const {
    if (!(record_ == other.record_) || objects_.size() != other.objects_.size()) return false;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->SameContent(*other.objects_[i])) return false;
    return true;
}

}  // namespace renderbase
