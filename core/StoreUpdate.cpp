// The writes of the store: update documents, applying them by owner, and change notification.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Store.h"
#include "core/JsonPathParser.h"

namespace dova {
namespace {

// The zero test of an "$inc" operand: null is 0, bools and numbers convert, text must read as a
// number, anything else has no conversion.
double IncrementAsDouble(const Value& value) {
    if (value.IsNull()) return 0;
    // Lets `true` count as an increment of 1, while `false` counts as zero and changes nothing.
    if (auto* b = value.TryGet<bool>()) return *b ? 1 : 0;
    if (value.IsNumber()) return value.NumberAsDouble();
    if (auto text = value.TryGetString()) {
        const char* begin = text->c_str();
        char* end = nullptr;
        // `strtod` sets errno on a range error but does not clear it on success, so a value left
        // by earlier code would look like an overflow.
        errno = 0;
        double number = std::strtod(begin, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // The whole text has to be used up: "2.5 " gives 2.5 after the trailing blank is skipped,
        // "12abc" stops at the "a" and throws, and "1e999" throws for its range.
        if (end == begin || *end != '\0' || errno == ERANGE) {
            throw std::runtime_error("Input string was not in a correct format.");
        }
        return number;
    }
    // Reached by objects and arrays, among others. It throws before the document is touched, so
    // that path keeps its value.
    throw std::runtime_error(
        fmt::format("Unable to cast object of type '{}' to a number.", KindName(value.Kind())));
}

// Gives "a.b[3]" for parent "a.b" and index 3. The 8 extra characters hold the brackets and six
// digits; a longer index merely makes the string grow.
std::string ItemPath(std::string_view parent, std::int64_t index) {
    std::string path;
    path.reserve(parent.size() + 8);
    path.append(parent).append("[").append(std::to_string(index)).append("]");
    return path;
}

}  // namespace

void Store::ChangedPaths::Add(std::string path) {
    // A linear search that keeps the order of first addition, which `DispatchUpdated` uses to
    // order paths of equal length.
    if (std::find(items_.begin(), items_.end(), path) == items_.end()) {
        items_.push_back(std::move(path));
    }
}

// ---- Building documents -------------------------------------------------------------------

void Store::ApplyWrite(std::string_view type, std::string_view path, Value value, bool local) {
    // A one-path write is an update document with one path: the first store up the tree that
    // owns the path applies it, then the observers are told. It is done here without building
    // the document, the commonest write being worth it.
    if (local) AddLocalPath(path);
    // Looked up after the claim above, so a local write finds this store as owner.
    Store& owner = Owner(path);
    ChangedPaths changed;
    if (type == UPDATE_TYPE_UNSET) {
        // Goes through the same routine as a whole document, so removing one array item also
        // reports the items that shift down.
        owner.UnsetOwned({std::string(path)}, changed);
    } else {
        owner.SetOwned(path, std::move(value), type == UPDATE_TYPE_INC, changed);
    }
    // Started from this store rather than the owner; the stores between don't have the key and
    // pass the path upwards.
    DispatchUpdated(changed);
}

void Store::Set(std::string_view path, Value value) {
    ApplyWrite(UPDATE_TYPE_SET, path, std::move(value), false);
}
// Each member name is a path of its own: {"a.b": 1, "c": 2} writes two paths, which may belong to
// different stores, followed by one notification.
void Store::Set(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_SET, Value(context), prefixPath, false);
}
// Writes item by item: ["x", "y"] under "list" sets "list[0]" and "list[1]" and leaves later items
// as they are. Setting the array by path replaces it whole.
void Store::Set(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_SET, Value(context), prefixPath, false);
}
void Store::Unset(std::string_view path) {
    ApplyWrite(UPDATE_TYPE_UNSET, path, Value(), false);
}
// Only the member names matter; the values beside them are ignored.
void Store::Unset(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_UNSET, Value(context), prefixPath, false);
}
// Only the number of items counts: an array of two under "list" removes "list[0]" and "list[1]",
// whatever it holds.
void Store::Unset(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_UNSET, Value(context), prefixPath, false);
}
void Store::Inc(std::string_view path, Value value) {
    ApplyWrite(UPDATE_TYPE_INC, path, std::move(value), false);
}
void Store::Inc(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_INC, Value(context), prefixPath, false);
}
void Store::Inc(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_INC, Value(context), prefixPath, false);
}
// Differs from `Set` for nested objects: {"user": {"name": "A"}} writes "user.name" and keeps the
// other members of "user", where `Set` would replace "user" itself.
void Store::Merge(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_MERGE, Value(context), prefixPath, false);
}
void Store::Merge(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_MERGE, Value(context), prefixPath, false);
}

void Store::SetLocal(std::string_view path, Value value) {
    ApplyWrite(UPDATE_TYPE_SET, path, std::move(value), true);
}
void Store::SetLocal(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_SET, Value(context), prefixPath, true);
}
void Store::SetLocal(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_SET, Value(context), prefixPath, true);
}
void Store::UnsetLocal(std::string_view path) {
    ApplyWrite(UPDATE_TYPE_UNSET, path, Value(), true);
}
void Store::UnsetLocal(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_UNSET, Value(context), prefixPath, true);
}
void Store::UnsetLocal(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_UNSET, Value(context), prefixPath, true);
}
void Store::IncLocal(std::string_view path, Value value) {
    ApplyWrite(UPDATE_TYPE_INC, path, std::move(value), true);
}
void Store::IncLocal(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_INC, Value(context), prefixPath, true);
}
void Store::IncLocal(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_INC, Value(context), prefixPath, true);
}
void Store::MergeLocal(const JsonObjectPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_MERGE, Value(context), prefixPath, true);
}
void Store::MergeLocal(const JsonArrayPtr& context, std::string_view prefixPath) {
    UpdateContext(UPDATE_TYPE_MERGE, Value(context), prefixPath, true);
}

void Store::UpdateContext(std::string_view type, const Value& context, std::string_view prefixPath,
                          bool local) {
    auto document = JsonObject::Create();
    document->Set(type, context);
    if (local) {
        UpdateLocal(document, prefixPath);
    } else {
        Update(document, prefixPath);
    }
}

void Store::Update(const JsonObjectPtr& document, std::string_view prefixPath) {
    if (!document) return;
    // The rewritten copy is needed even without a prefix, because applying an update removes
    // entries from its document and the caller's must stay whole.
    ApplyUpdate(ToAddPrefixPath(document, prefixPath));
}

void Store::UpdateLocal(const JsonObjectPtr& document, std::string_view prefixPath) {
    if (!document) return;
    // Without a prefix each member name is a path, so each one's top-level key is claimed. An
    // array operand claims nothing here and is refused in `ToAddPrefixPath`.
    if (prefixPath.empty()) {
        for (const auto& [type, paths] : *document) {
            if (const JsonObject* names = paths.ObjectPtr()) {
                for (const auto& [name, operand] : *names) AddLocalPath(name);
            }
        }
    } else {
        // One claim is enough, as every rewritten path starts with the prefix: "user.stats" claims
        // "user" for all of them.
        AddLocalPath(prefixPath);
    }
    Update(document, prefixPath);
}

void Store::ApplyUpdate(const JsonObjectPtr& rewritten) {
    // One list is shared by all stores on the way up, so observers run only after the whole
    // document is applied. If applying throws, no observer is told, although paths written before
    // that keep their new values.
    ChangedPaths changed;
    ProcessUpdate(rewritten, changed);
    DispatchUpdated(changed);
}

// With prefix "a", {"$set": {"b": 1}} becomes {"$set": {"a.b": 1}}, and {"$set": [5, 6]} becomes
// {"$set": {"a[0]": 5, "a[1]": 6}}. After this step each operand is an object, which
// `ProcessUpdate` relies on.
JsonObjectPtr Store::ToAddPrefixPath(const JsonObjectPtr& document, std::string_view prefixPath) {
    auto result = JsonObject::Create();
    if (!document) return result;
    for (const auto& [type, operand] : *document) {
        auto paths = JsonObject::Create();
        if (const JsonObject* context = operand.ObjectPtr()) {
            paths->Reserve(context->Count());
            for (const auto& [key, value] : *context) {
                if (prefixPath.empty()) {
                    paths->Set(key, value);
                } else {
                    std::string path;
                    path.reserve(prefixPath.size() + 1 + key.size());
                    path.append(prefixPath).append(".").append(key);
                    paths->Set(std::move(path), value);
                }
            }
        } else if (const JsonArray* items = operand.ArrayPtr()) {
            // Without a prefix the items would become "[0]", "[1]" and so on, and a path may not
            // start with an index.
            if (prefixPath.empty()) {
                throw std::runtime_error(
                    "Prefix path can not be empty when update context is JsonArray.");
            }
            paths->Reserve(items->Count());
            for (std::size_t i = 0; i < items->Count(); ++i) {
                paths->Set(ItemPath(prefixPath, static_cast<std::int64_t>(i)), (*items)[i]);
            }
        } else {
            throw std::runtime_error("Context type must be JsonObject or JsonArray!!!");
        }
        result->Set(type, Value(paths));
    }
    return result;
}

// ---- Applying by owner --------------------------------------------------------------------

void Store::ProcessUpdate(const JsonObjectPtr& document, ChangedPaths& changedPaths) {
    if (!document) return;
    // The names are copied because finished types are removed from the document inside the loop,
    // which would disturb an iteration over it.
    std::vector<std::string> types;
    types.reserve(document->Count());
    for (const auto& member : *document) types.push_back(member.first);
    for (const std::string& type : types) {
        // The object is shared with the document, so paths removed by the handlers below are gone
        // for the parent as well.
        JsonObjectPtr paths = document->Get(type).AsObject();
        if (!paths) throw std::runtime_error("Context type must be JsonObject or JsonArray!!!");
        if (type == UPDATE_TYPE_SET) {
            ProcessSet(*paths, false, changedPaths);
        } else if (type == UPDATE_TYPE_UNSET) {
            ProcessUnset(*paths, changedPaths);
        } else if (type == UPDATE_TYPE_INC) {
            ProcessSet(*paths, true, changedPaths);
        } else if (type == UPDATE_TYPE_MERGE) {
            ProcessMerge(*paths, changedPaths);
        } else {
            // Types are handled in document order, so those before an unknown one have already
            // been applied when this throws.
            throw std::runtime_error(fmt::format("Do not support the type \"{}\".", type));
        }
        if (paths->Empty()) document->Remove(type);
    }
    // A store that has only "a" applies "a.x" from {"$set": {"a.x": 1, "b": 2}} and sends "b" up.
    // The root owns whatever remains, so the climb ends there with nothing left over.
    if (Store* parent = Parent()) parent->ProcessUpdate(document, changedPaths);
}

void Store::ProcessSet(JsonObject& paths, bool isInc, ChangedPaths& changedPaths) {
    // Collected first, because the loop below removes members from the object being read.
    // Ownership is thus settled for all paths before the first write.
    std::vector<std::string> owned;
    for (const auto& member : paths) {
        if (IsLocalPath(member.first)) owned.push_back(member.first);
    }
    for (const std::string& path : owned) {
        Value operand = paths.Get(path);
        paths.Remove(path);
        SetOwned(path, std::move(operand), isInc, changedPaths);
    }
}

void Store::SetOwned(std::string_view path, Value operand, bool isInc, ChangedPaths& changedPaths) {
    // Wraps the store's own document, not a copy, so the helpers change it directly.
    const Value origin(_data);
    std::optional<std::string> created;
    if (isInc) {
        // Adding zero, which includes null, `false` and the text "0", leaves the document alone,
        // creates no missing member and tells nobody.
        if (IncrementAsDouble(operand) == 0) return;
        created = JsonUtil::Inc(origin, path, std::move(operand));
    } else {
        // An equal value is not a change. A missing path reads as null, so setting null there
        // creates nothing, and setting back a container that was altered in place is not noticed
        // either.
        if (JsonUtil::Get<Value>(origin, path) == operand) return;
        created = JsonUtil::Set(origin, path, std::move(operand));
    }
    // When the helper returns a path, that one is reported instead of the path written.
    changedPaths.Add(created ? std::move(*created) : std::string(path));
}

void Store::ProcessUnset(JsonObject& paths, ChangedPaths& changedPaths) {
    std::vector<std::string> owned;
    for (const auto& member : paths) {
        if (IsLocalPath(member.first)) owned.push_back(member.first);
    }
    for (const std::string& path : owned) paths.Remove(path);
    // Handed over as one batch, so indices of the same array are grouped before any item is
    // removed.
    UnsetOwned(owned, changedPaths);
}

// Array items are removed after the members, per array from the highest index down, so the
// indices of one document all name the items as they were before.
void Store::UnsetOwned(const std::vector<std::string>& owned, ChangedPaths& changedPaths) {
    // A vector of pairs keeps the arrays in the order first met.
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> itemsByArray;
    const Value origin(_data);
    for (const std::string& path : owned) {
        JsonAccessor last = JsonUtil::GetLastAccessor(path);
        std::string parent = JsonUtil::GetPathWithoutLastAccessor(path, last);
        if (last.IsArray) {
            // Other stores already refuse such a path when ownership is checked; on the root,
            // which skips that check, it is caught here.
            if (parent.empty()) throw std::runtime_error(std::string(PATH_ERROR_MESSAGE));
            auto entry = std::find_if(itemsByArray.begin(), itemsByArray.end(),
                                      [&](const auto& e) { return e.first == parent; });
            if (entry == itemsByArray.end()) {
                itemsByArray.emplace_back(std::move(parent), std::vector<std::int32_t>{});
                // Looked up again because growing the vector may have invalidated the iterator.
                entry = itemsByArray.end() - 1;
            }
            // A repeated index would otherwise remove a second item, the one that moved into the
            // freed place.
            if (std::find(entry->second.begin(), entry->second.end(), last.Index) ==
                entry->second.end()) {
                entry->second.push_back(last.Index);
            }
        } else if (JsonUtil::Unset(origin, path)) {
            // Only a member that was really removed is reported; unsetting a missing one tells
            // nobody.
            changedPaths.Add(path);
        }
    }
    for (auto& [parent, indices] : itemsByArray) {
        JsonArrayPtr array = JsonUtil::GetArray(origin, parent);
        // Nothing to remove when the parent is missing or not an array, for instance because it
        // was unset as a member in the loop above.
        if (!array) continue;
        // Taken before the removals, so the reported range covers the places that disappear at the
        // end.
        auto count = static_cast<std::int64_t>(array->Count());
        std::sort(indices.begin(), indices.end(), std::greater<>());
        for (std::int32_t index : indices) (void)JsonUtil::Unset(origin, ItemPath(parent, index));
        // After the descending sort the last index is the lowest, and everything from there on
        // moved or vanished. Removing 1 and 3 from five items reports "[1]" to "[4]"; an index
        // past the end reports nothing.
        for (std::int64_t i = indices.back(); i < count; ++i) {
            changedPaths.Add(ItemPath(parent, i));
        }
    }
}

void Store::ProcessMerge(JsonObject& paths, ChangedPaths& changedPaths) {
    std::vector<std::string> owned;
    for (const auto& member : paths) {
        if (IsLocalPath(member.first)) owned.push_back(member.first);
    }
    for (const std::string& path : owned) {
        Value operand = paths.Get(path);
        paths.Remove(path);
        JsonObject leaves;
        // The operand is broken into paths below its own path, which are then set one by one, so
        // members it does not mention survive and equal leaves are not reported.
        JsonUtil::OriginFlatten(operand, path, leaves);
        // The leaves begin with a path this store owns, so it owns them too and none is left
        // behind in `leaves`.
        ProcessSet(leaves, false, changedPaths);
    }
}

// ---- Notification -------------------------------------------------------------------------

void Store::DispatchUpdated(const ChangedPaths& changedPaths) {
    const auto& items = changedPaths.Items();
    // A single path has nothing to be sorted or compared with, so the commonest case skips both.
    if (items.size() == 1) {
        std::string_view only = items.front();
        DispatchOwned({&only, 1});
        return;
    }
    std::vector<std::string_view> kept;
    if (!items.empty()) {
        std::vector<std::string_view> byLength(items.begin(), items.end());
        // Shorter paths come first, so a parent is kept before its descendants are tested: "a.b.c"
        // and "a" leave only "a".
        std::stable_sort(
            byLength.begin(), byLength.end(),
            [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
        // A plain text prefix: with "a.b" kept, "a.b.c" and also "a.bc" go.
        for (std::string_view path : byLength) {
            bool below = std::any_of(kept.begin(), kept.end(),
                                     [&](std::string_view k) { return path.starts_with(k); });
            if (!below) kept.push_back(path);
        }
    }
    DispatchOwned(kept);
}

void Store::DispatchLocalUpdated(std::vector<std::string>& paths) {
    // The views point into this copy, so an observer that alters the caller's list during dispatch
    // can't invalidate them.
    std::vector<std::string> copy = paths;
    std::vector<std::string_view> views(copy.begin(), copy.end());
    DispatchOwned(views);
    paths.clear();  // every path has reached its owner by now: the root owns whatever is left
}

void Store::DispatchOwned(std::span<const std::string_view> paths) {
    // Also ends the climb early once no path is left for the stores above.
    if (paths.empty()) return;
    // Which observed keys were told in this update; keys are few, so the flags mostly live here.
    constexpr std::size_t kInline = 256;
    std::array<char, kInline> toldInline{};
    std::vector<char> toldMore;
    // Flags beyond the first 256 are made on demand: key 300 uses `toldMore[44]`, which grows to
    // 45 entries. The returned reference is valid only until the next growth.
    auto told = [&](std::size_t i) -> char& {
        if (i < kInline) return toldInline[i];
        if (toldMore.size() <= i - kInline) toldMore.resize(i - kInline + 1, 0);
        return toldMore[i - kInline];
    };
    std::vector<std::string_view> left;
    // Values are read from this store's document, which is why paths owned further up are put
    // aside for their own store.
    const Value origin(_data);
    for (std::string_view path : paths) {
        if (!IsLocalPath(path)) {
            left.push_back(path);
            continue;
        }
        json_path::Step last = json_path::ParseBack(path);
        // For "a.b[2]" the last fragment is "[2]", 3 characters long, leaving "a.b". A top-level
        // path leaves an empty parent.
        std::string_view parent = path.substr(0, path.size() - last.fragmentLength);
        // Counted again for each path, so a key first observed by a callback during one path is
        // considered from the next. The flags go by index, so a key has to keep its place in the
        // dispatcher while the update is told.
        std::size_t keyCount = _updatedDispatcher.KeyCount();
        for (std::size_t i = 0; i < keyCount; ++i) {
            char& done = told(i);
            if (done) continue;
            const std::string& key = _updatedDispatcher.KeyAt(i);
            // A change of "a.b" reaches observers of "a", "a.b" and "a.b.c". A change of "a.b.c"
            // reaches "a.b" but not "a", as only the direct parent counts.
            bool matches = (!parent.empty() && key == parent) || key.starts_with(path);
            if (!matches) continue;
            // Set before the observers run. When "a.x" and "a.y" change together, both match an
            // observer of "a", which is called once and already sees both new values.
            done = 1;
            // Observers get the present value of the key they watch, not of the path that changed,
            // and null when it no longer exists.
            _updatedDispatcher.DispatchAt(this, i, JsonUtil::Get<Value>(origin, key));
        }
    }
    // The parent starts with fresh flags, because key indices belong to each store's own
    // dispatcher.
    if (Store* up = Parent()) up->DispatchOwned(left);
}

}  // namespace dova
