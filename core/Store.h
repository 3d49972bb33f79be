#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dispatcher.h"
#include "core/Observer.h"
#include "core/JsonUtil.h"
#include "json/JsonValue.h"
#include "engine/runtime/Task.h"

namespace dova {

/// A node of the store tree: a JSON document, a parent, and two dispatchers, one for actions and
/// one for the observers of data paths. `Store::Root()` is the root. A path is owned by the first
/// store on the way up from the store it is used on whose document has the path's top-level key
/// (the root owns every path); reads, writes and path observers go to that owner. Values are held
/// by reference: a write stores the very container given and a read returns the stored one, so a
/// container changed in place tells nobody.
///
/// Writes wrap their arguments in an update document ("$set", "$unset", "$inc", "$merge"), apply
/// every path by its owner, and only then tell the observers of what really changed: for each
/// changed path (shortest first, paths below an already told one dropped) the observers of that
/// path, of every key that begins with its text, and of its direct parent; each observed key once
/// per update. Actions (`Do`) run the observers of the first store on the way up that has any.
/// Errors of paths and documents are std::runtime_error with fixed messages; nothing is rolled
/// back. Main thread only.
class Store {
public:
    static constexpr std::string_view PATH_ERROR_MESSAGE =
        "First accessor of path must be a object key , can not be an array index.";
    static constexpr std::string_view UPDATE_TYPE_SET = "$set";
    static constexpr std::string_view UPDATE_TYPE_UNSET = "$unset";
    static constexpr std::string_view UPDATE_TYPE_INC = "$inc";
    static constexpr std::string_view UPDATE_TYPE_MERGE = "$merge";

    /// Distinct changed paths of one update, in the order first added.
    class ChangedPaths {
    public:
        void Add(std::string path);
        const std::vector<std::string>& Items() const { return items_; }
        bool Empty() const { return items_.empty(); }

    private:
        std::vector<std::string> items_;
    };

    Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    /// Removes every observer registered under this store's identity, here and up the tree.
    virtual ~Store();

    /// The root of the tree: made on first use, never destroyed.
    static Store& Root();

    /// The parent: null for the root, else the store set with `SetParent` or the root.
    Store* Parent() const;
    void SetParent(Store* parent);

    /// Whether this store owns the path: always for the root; otherwise whether its document has
    /// the path's top-level key. A path starting with an index raises `PATH_ERROR_MESSAGE`.
    bool IsLocalPath(std::string_view path) const;
    /// Claims the path's top-level key for this store (a null member); nothing on the root.
    void AddLocalPath(std::string_view path);
    /// The store that owns the path, seen from here.
    const Store& Owner(std::string_view path) const;
    Store& Owner(std::string_view path);

    // ---- Reads (from the owner's document; the default when missing or of another kind) ----

    template <class T>
    T Get(std::string_view path, T defaultValue) const {
        return JsonUtil::Get<T>(Value(Owner(path)._data), path, std::move(defaultValue));
    }
    JsonObjectPtr GetJsonObject(std::string_view path, JsonObjectPtr defaultValue = nullptr) const;
    JsonArrayPtr GetArray(std::string_view path, JsonArrayPtr defaultValue = nullptr) const;
    Value GetObject(std::string_view path, Value defaultValue = {}) const;
    /// Text at the path; nullopt when missing (or null) unless a default is given.
    std::optional<std::string> GetString(std::string_view path,
                                         std::optional<std::string> defaultValue = {}) const;
    bool GetBool(std::string_view path, bool defaultValue = false) const;
    std::int32_t GetInt(std::string_view path, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view path, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view path, float defaultValue = 0) const;
    double GetDouble(std::string_view path, double defaultValue = 0) const;
    /// This store's own document itself (not a copy).
    JsonObjectPtr GetData() const { return _data; }

    /// Makes a store of a class registered under that name with `RegisterClass`; null when none.
    static std::unique_ptr<Store> Create(std::string_view className);
    static void RegisterClass(std::string className, std::function<std::unique_ptr<Store>()> make);

    // ---- Writes ----------------------------------------------------------------------------

    void Set(std::string_view path, Value value);
    void Set(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void Set(const JsonArrayPtr& context, std::string_view prefixPath);
    void Unset(std::string_view path);
    void Unset(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void Unset(const JsonArrayPtr& context, std::string_view prefixPath);
    void Inc(std::string_view path, Value value);
    void Inc(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void Inc(const JsonArrayPtr& context, std::string_view prefixPath);
    void Merge(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void Merge(const JsonArrayPtr& context, std::string_view prefixPath);
    /// The claiming twins: this store first becomes the owner of the paths they write.
    void SetLocal(std::string_view path, Value value);
    void SetLocal(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void SetLocal(const JsonArrayPtr& context, std::string_view prefixPath);
    void UnsetLocal(std::string_view path);
    void UnsetLocal(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void UnsetLocal(const JsonArrayPtr& context, std::string_view prefixPath);
    void IncLocal(std::string_view path, Value value);
    void IncLocal(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void IncLocal(const JsonArrayPtr& context, std::string_view prefixPath);
    void MergeLocal(const JsonObjectPtr& context, std::string_view prefixPath = {});
    void MergeLocal(const JsonArrayPtr& context, std::string_view prefixPath);

    /// Applies {type: context} under the prefix (claiming its paths first when `local`).
    void UpdateContext(std::string_view type, const Value& context, std::string_view prefixPath,
                       bool local);
    /// Applies a whole update document: every path by its owner, then the notification.
    void Update(const JsonObjectPtr& document, std::string_view prefixPath = {});
    void UpdateLocal(const JsonObjectPtr& document, std::string_view prefixPath = {});
    /// A new document whose paths carry the prefix ("{prefix}.{key}", "{prefix}[{index}]"); the
    /// values are shared with the given one.
    static JsonObjectPtr ToAddPrefixPath(const JsonObjectPtr& document,
                                         std::string_view prefixPath);
    /// Applies the paths this store owns and removes them from the document, then hands what
    /// is left to the parent.
    void ProcessUpdate(const JsonObjectPtr& document, ChangedPaths& changedPaths);
    void ProcessSet(JsonObject& paths, bool isInc, ChangedPaths& changedPaths);
    void ProcessUnset(JsonObject& paths, ChangedPaths& changedPaths);
    void ProcessMerge(JsonObject& paths, ChangedPaths& changedPaths);
    /// Tells the observers of the changed paths (see the class comment).
    void DispatchUpdated(const ChangedPaths& changedPaths);
    /// Tells this store's observers of the paths it owns and leaves the others for the parent.
    void DispatchLocalUpdated(std::vector<std::string>& paths);

    // ---- Path observers --------------------------------------------------------------------

    /// Observes a path on its owner: the callback runs at once with the current value (null when
    /// missing) and after every change that concerns the path.
    ObserverPtr Updated(const void* registrant, std::string_view path, ObserverCallback callback,
                        std::int32_t priority = 0);
    ObserverPtr UpdatedCoroutineCallback(const void* registrant, std::string_view path,
                                         ObserverCoroutineCallback callback,
                                         std::int32_t priority = 0);
    ObserverPtr Updated(const void* registrant, std::string_view path, ObserverCallback callback,
                        ObserverCoroutineCallback coroutineCallback, std::int32_t priority = 0);

    // ---- Actions and requests --------------------------------------------------------------

    /// Registers an action observer on this store (no search up the tree).
    ObserverPtr Register(ObserverPtr observer);
    ObserverPtr Register(const void* registrant, std::string_view key, ObserverCallback callback,
                         std::int32_t priority = 0);
    ObserverPtr RegisterCoroutineCallback(const void* registrant, std::string_view key,
                                          ObserverCoroutineCallback callback,
                                          std::int32_t priority = 0);
    ObserverPtr Register(const void* registrant, std::string_view key, ObserverCallback callback,
                         ObserverCoroutineCallback coroutineCallback, std::int32_t priority);
    /// Removes every action and path observer of the registrant from this store and each
    /// ancestor.
    void Unregister(const void* registrant);
    void Unregister(const ObserverPtr& observer);

    /// Raises an action: the first store on the way up that observes the key runs its observers
    /// (`done` after the last). False, and `done` not called, when no store observes it.
    bool Do(std::string_view key, const Value& context = {},
            const std::function<void()>& done = {});

    /// Raises `requestKey` with the arguments stamped with an "identity" and answers the one
    /// reply under `respondKey` that carries the same identity. The reply observer lives on the
    /// root until that reply; its registrant is `registrant` when given, else this store, so a
    /// requester that unregisters itself also withdraws its pending replies.
    bool Request(std::string_view requestKey, JsonObjectPtr requestArgs,
                 std::string_view respondKey, ObserverCallback respondCallback,
                 const void* registrant = nullptr);
    bool RequestCoroutine(std::string_view requestKey, JsonObjectPtr requestArgs,
                          std::string_view respondKey,
                          ObserverCoroutineCallback respondCoroutineCallback,
                          const void* registrant = nullptr);
    bool Request(std::string_view requestKey, JsonObjectPtr requestArgs,
                 std::string_view respondKey, ObserverCallback respondCallback,
                 ObserverCoroutineCallback respondCoroutineCallback,
                 const void* registrant = nullptr);

    /// The step-wise half of a reply observer: runs the requester's step-wise callback for the
    /// matching reply only, after removing the reply observer.
    class RequestCoroutineCallbacker {
    public:
        RequestCoroutineCallbacker(std::weak_ptr<Observer> observer, std::int32_t identity,
                                   ObserverCoroutineCallback callback);
        Task RequestCoroutineCallback(Store* sender, ObserverCallbackEventArgs& e);

    private:
        std::weak_ptr<Observer> _observer;  // weak: the observer owns this callbacker
        std::int32_t _identity;
        ObserverCoroutineCallback _callback;
    };

private:
    const void* Identity() const { return static_cast<const void*>(this); }
    void ApplyWrite(std::string_view type, std::string_view path, Value value, bool local);
    void ApplyUpdate(const JsonObjectPtr& rewritten);
    void SetOwned(std::string_view path, Value operand, bool isInc, ChangedPaths& changedPaths);
    void UnsetOwned(const std::vector<std::string>& paths, ChangedPaths& changedPaths);
    void DispatchOwned(std::span<const std::string_view> paths);

    Store* _parent = nullptr;
    JsonObjectPtr _data;
    Dispatcher _doDispatcher;
    Dispatcher _updatedDispatcher;
};

}  // namespace dova
