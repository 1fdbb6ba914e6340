// The drawing-object handle table. Ids count up from past the stock
// objects and are never reused; an entry remembers its object weakly, and
// strongly while its handle owns it (until Delete), so a stale handle finds
// nothing.
#include "platform/gdi/handles.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/debug_output.h"

namespace platform::gdi {
namespace {

struct Entry {
    ObjectKind kind;
    // Weak, so a handle made by HandleOf doesn't keep its object alive; once the last holder lets
    // go, the entry reads as expired and the handle counts as stale.
    std::weak_ptr<void> object;
    std::shared_ptr<void> owner;  // set while the handle owns the object
    // Delete reports success for these but leaves them in place, so stock handles work for the
    // life of the process.
    bool stock = false;
};

// DefaultBitmap must stay the highest StockObject value: ordinary ids start just past this count,
// and a stock object numbered beyond it would have its id handed out again.
constexpr int kStockCount = int(StockObject::DefaultBitmap) + 1;

class Table {
public:
    Table() {
        auto stock = [this](StockObject which, ObjectKind kind, std::shared_ptr<void> object) {
            // The shift by one keeps id 0 free, because 0 is both the null handle and Known's
            // answer for an unregistered object. Stock() repeats this arithmetic, so the two must
            // change together.
            const std::uintptr_t id = std::uintptr_t(which) + 1;
            entries_[id] = Entry{kind, object, object, true};
            // If two stock entries share one object, the later call wins here: both handles find
            // the object, but looking up the handle for the object gives the later id.
            ids_[object.get()] = id;
        };
        stock(StockObject::WhiteBrush, ObjectKind::Brush, Brush::Default());
        stock(StockObject::LightGreyBrush, ObjectKind::Brush, Brush::CreateSolid(Rgb(192, 192, 192)));
        stock(StockObject::GreyBrush, ObjectKind::Brush, Brush::CreateSolid(Rgb(128, 128, 128)));
        stock(StockObject::DarkGreyBrush, ObjectKind::Brush, Brush::CreateSolid(Rgb(64, 64, 64)));
        stock(StockObject::BlackBrush, ObjectKind::Brush, Brush::CreateSolid(kBlack));
        stock(StockObject::NullBrush, ObjectKind::Brush, Brush::CreateNull());
        stock(StockObject::WhitePen, ObjectKind::Pen, Pen::Create(PenStyle::Solid, 1, kWhite));
        stock(StockObject::BlackPen, ObjectKind::Pen, Pen::Default());
        stock(StockObject::NullPen, ObjectKind::Pen, Pen::Create(PenStyle::Null, 1, kBlack));
        stock(StockObject::SystemFont, ObjectKind::Font, Font::Default());
        stock(StockObject::DefaultGuiFont, ObjectKind::Font, Font::Default());
        stock(StockObject::DefaultBitmap, ObjectKind::Bitmap, Bitmap::Placeholder());
        next_ = kStockCount + 1;
    }

    // Gives an object one live handle at a time: an object already registered gets its existing
    // handle back, whatever kind is passed. A null object gives a null handle.
    HGDIOBJ Add(ObjectKind kind, std::shared_ptr<void> object, bool own) {
        if (!object) return nullptr;
        std::lock_guard guard(lock_);
        if (auto known = Known(object.get())) {
            Entry& entry = entries_[known];
            // An object first seen through HandleOf can become owned later, when it comes in
            // through AddPen or its like. Passing own as false never takes ownership away.
            if (own && !entry.stock) entry.owner = object;
            return Handle(known);
        }
        const std::uintptr_t id = next_++;
        entries_[id] = Entry{kind, object, own ? object : nullptr};
        ids_[object.get()] = id;
        // Runs after the insertion, yet can't drop the new entry even when it is not owned,
        // because the object parameter still holds a reference.
        Sweep();
        return Handle(id);
    }

    // The returned pointer keeps the object alive after the lock is released, even if another
    // thread deletes the handle meanwhile. A handle of the wrong kind is refused just like an
    // unknown one.
    std::shared_ptr<void> Find(HGDIOBJ handle, ObjectKind kind) {
        std::lock_guard guard(lock_);
        const auto it = entries_.find(Id(handle));
        std::shared_ptr<void> object;
        if (it != entries_.end() && it->second.kind == kind) object = it->second.object.lock();
        if (!object) Refuse("use", handle);
        return object;
    }

    // Unlike Find, this logs nothing for a dead handle, so it can be used as a plain query.
    std::optional<ObjectKind> KindOf(HGDIOBJ handle) {
        std::lock_guard guard(lock_);
        const auto it = entries_.find(Id(handle));
        if (it == entries_.end() || it->second.object.expired()) return std::nullopt;
        return it->second.kind;
    }

    bool Delete(HGDIOBJ handle) {
        std::lock_guard guard(lock_);
        const auto it = entries_.find(Id(handle));
        if (it == entries_.end() || it->second.object.expired()) {
            Refuse("delete", handle);
            return false;
        }
        if (it->second.stock) return true;
        const void* object = it->second.object.lock().get();
        // Dropping the reverse entry matters when someone else still holds the object: a later
        // HandleOf then registers it afresh under a new id instead of reviving this one.
        ids_.erase(object);
        // May release the last reference, so the object's destructor can run here with lock_ held
        // and must not call back into the table.
        entries_.erase(it);  // the id is never handed out again
        return true;
    }

private:
    static std::uintptr_t Id(HGDIOBJ handle) { return reinterpret_cast<std::uintptr_t>(handle); }
    static HGDIOBJ Handle(std::uintptr_t id) { return reinterpret_cast<HGDIOBJ>(id); }

    // The live id of an object, or 0; a remembered id whose object died is
    // forgotten (another object may now live at that address).
    std::uintptr_t Known(const void* object) {
        const auto it = ids_.find(object);
        if (it == ids_.end()) return 0;
        const auto entry = entries_.find(it->second);
        // The address must match as well as the id: an expired entry locks to null, which differs
        // from the non-null object being looked up.
        if (entry != entries_.end() && entry->second.object.lock().get() == object) return it->second;
        if (entry != entries_.end()) entries_.erase(entry);
        ids_.erase(it);
        return 0;
    }

    // Drops the entries of objects that died without Delete, whenever the
    // table has doubled since the last sweep.
    void Sweep() {
        // With swept_ starting at 64, the first sweep comes at 128 entries. If 100 survive it,
        // swept_ becomes 116 and the next comes at 232, so the cost of a sweep is spread over many
        // additions.
        if (entries_.size() < 2 * swept_) return;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.object.expired()) {
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        // Has to follow the pass over entries_, since an address is dropped here when its id is no
        // longer found there.
        for (auto it = ids_.begin(); it != ids_.end();)
            it = entries_.count(it->second) ? std::next(it) : ids_.erase(it);
        swept_ = entries_.size() + 16;
    }

    static void Refuse(const char* what, HGDIOBJ handle) {
        DebugOutput("drawing: cannot " + std::string(what) + " object handle " +
                    std::to_string(Id(handle)) + ": no such object\n");
    }

    // Guards all the members below. It is not recursive, so the public methods take it once and
    // don't call each other, while Known and Sweep expect it to be held already.
    std::mutex lock_;
    std::unordered_map<std::uintptr_t, Entry> entries_;
    // Reverse lookup by raw address, which keeps nothing alive; Known checks each hit against
    // entries_ before trusting it.
    std::unordered_map<const void*, std::uintptr_t> ids_;
    std::uintptr_t next_ = 0;
    std::size_t swept_ = 64;
};

Table& TheTable() {
    // Built on first use, and never destroyed so that handles can still be used or deleted by
    // destructors running at exit.
    static Table* table = new Table;  // lives to the end of the process
    return *table;
}

// The cast checks nothing itself. It is valid because the table compares kinds first, which relies
// on each object having been added under the kind that matches its type.
template <typename T>
std::shared_ptr<T> Find(HGDIOBJ handle, ObjectKind kind) {
    return std::static_pointer_cast<T>(TheTable().Find(handle, kind));
}

}  // namespace

// This and the four functions below register the object as owned, so the caller may drop its own
// pointer and the object lives until Delete.
HPEN AddPen(std::shared_ptr<Pen> pen) {
    return static_cast<HPEN>(TheTable().Add(ObjectKind::Pen, std::move(pen), true));
}
HBRUSH AddBrush(std::shared_ptr<Brush> brush) {
    return static_cast<HBRUSH>(TheTable().Add(ObjectKind::Brush, std::move(brush), true));
}
HFONT AddFont(std::shared_ptr<Font> font) {
    return static_cast<HFONT>(TheTable().Add(ObjectKind::Font, std::move(font), true));
}
HBITMAP AddBitmap(std::shared_ptr<Bitmap> bitmap) {
    return static_cast<HBITMAP>(TheTable().Add(ObjectKind::Bitmap, std::move(bitmap), true));
}
HRGN AddRegion(std::shared_ptr<Region> region) {
    return static_cast<HRGN>(TheTable().Add(ObjectKind::Region, std::move(region), true));
}

// Computed without a lookup: the enumerator with value 0 has handle 1.
HGDIOBJ Stock(StockObject which) {
    TheTable();
    return reinterpret_cast<HGDIOBJ>(std::uintptr_t(which) + 1);
}

std::shared_ptr<Pen> PenOf(HGDIOBJ handle) { return Find<Pen>(handle, ObjectKind::Pen); }
std::shared_ptr<Brush> BrushOf(HGDIOBJ handle) { return Find<Brush>(handle, ObjectKind::Brush); }
std::shared_ptr<Font> FontOf(HGDIOBJ handle) { return Find<Font>(handle, ObjectKind::Font); }
std::shared_ptr<Bitmap> BitmapOf(HGDIOBJ handle) { return Find<Bitmap>(handle, ObjectKind::Bitmap); }
std::shared_ptr<Region> RegionOf(HGDIOBJ handle) { return Find<Region>(handle, ObjectKind::Region); }
std::optional<ObjectKind> KindOf(HGDIOBJ handle) { return TheTable().KindOf(handle); }

// Registers without owning, so a new handle stays valid only while something else holds the
// object. The caller must pass the kind that matches the object's real type.
HGDIOBJ HandleOf(ObjectKind kind, const std::shared_ptr<void>& object) { return TheTable().Add(kind, object, false); }

bool Delete(HGDIOBJ handle) { return TheTable().Delete(handle); }

// An object already in the table comes back under its known handle, so repeated calls agree while
// the selection is unchanged. Regions have no current handle.
HGDIOBJ Current(const DeviceContext& dc, ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Pen: return HandleOf(kind, dc.CurrentPen());
        case ObjectKind::Brush: return HandleOf(kind, dc.CurrentBrush());
        case ObjectKind::Font: return HandleOf(kind, dc.CurrentFont());
        case ObjectKind::Bitmap: return HandleOf(kind, dc.CurrentBitmap());
        case ObjectKind::Region: return nullptr;
    }
    return nullptr;
}

// Returns the handle of whatever the device context's own select call hands back, registered
// without ownership if it was not yet in the table. Null means that nothing was selected.
HGDIOBJ Select(DeviceContext& dc, HGDIOBJ handle) {
    const auto kind = KindOf(handle);
    if (!kind) {
        // The kind passed is irrelevant, as the handle has no live object of any kind.
        TheTable().Find(handle, ObjectKind::Pen);  // logs the refusal
        return nullptr;
    }
    switch (*kind) {
        case ObjectKind::Pen: {
            auto pen = PenOf(handle);
            // Checked again because the table's lock is released between KindOf and PenOf, and
            // another thread may delete the handle in between. The other cases do the same.
            return pen ? HandleOf(*kind, dc.SelectPen(pen)) : nullptr;
        }
        case ObjectKind::Brush: {
            auto brush = BrushOf(handle);
            return brush ? HandleOf(*kind, dc.SelectBrush(brush)) : nullptr;
        }
        case ObjectKind::Font: {
            auto font = FontOf(handle);
            return font ? HandleOf(*kind, dc.SelectFont(font)) : nullptr;
        }
        case ObjectKind::Bitmap: {
            auto bitmap = BitmapOf(handle);
            return bitmap ? HandleOf(*kind, dc.SelectBitmap(bitmap)) : nullptr;
        }
        case ObjectKind::Region: return nullptr;
    }
    return nullptr;
}

}  // namespace platform::gdi
