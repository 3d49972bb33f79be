/*
 * Links stores into a tree, decides which store owns a path, and routes observers, actions and
 * requests along it. Reads and path observers first find the owner by walking up from the store in
 * use, while actions climb the same way until some store has an observer for their key. A request
 * is built from both halves: it puts a reply observer on the root, then raises an ordinary action.
 * Removal climbs too, because one registrant's observers can be spread over several ancestors. The
 * walks end at the root, the one store whose parent is null.
 */
#include "core/Store.h"

#include "core/JsonPathParser.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace dova {
namespace {

// Kept inside a function so the map exists before its first use, even when a class is registered
// during static initialisation. The transparent comparator lets `Create` search by string_view
// without building a string.
std::map<std::string, std::function<std::unique_ptr<Store>()>, std::less<>>& StoreClasses() {
    static std::map<std::string, std::function<std::unique_ptr<Store>()>, std::less<>> classes;
    return classes;
}

}  // namespace

// The document made here is kept for the store's whole life; writes change its content and never
// replace the object.
Store::Store() : _data(JsonObject::Create()) {}

Store::~Store() {
    // The climb follows `_parent`, so a parent given with `SetParent` has to outlive this store.
    // It also withdraws replies still awaited on the root by requests that named no registrant.
    Unregister(Identity());
}

Store& Store::Root() {
    // Never destroyed: controllers and queued work may refer to it until the process ends.
    static Store* root = std::make_unique<Store>().release();
    return *root;
}

Store* Store::Parent() const {
    // The root is tested first because a null here is what ends each upward walk.
    if (this == &Root()) return nullptr;
    return _parent ? _parent : &Root();
}

// Null hangs the store directly under the root again. The root itself can't be given a parent,
// since every chain reaches it and the check below then throws.
void Store::SetParent(Store* parent) {
    if (parent == _parent) return;
    // The existing chain has no loop, so this walk ends; finding this store on it means the new
    // link would close one, and lookups going up would never finish.
    for (const Store* up = parent; up; up = up->Parent()) {
        if (up == this) throw std::runtime_error("A store can not be its own ancestor.");
    }
    _parent = parent;
}

bool Store::IsLocalPath(std::string_view path) const {
    // Answered before the path is parsed, so the root does not raise the error for a path such as
    // "[0].a"; other stores do.
    if (this == &Root()) return true;
    json_path::Step first = json_path::ParseFront(path);
    if (first.isArray) throw std::runtime_error(std::string(PATH_ERROR_MESSAGE));
    // Only the key's presence counts: "user.name" is local as soon as "user" exists, even when its
    // value is null or has no "name".
    return _data->Contains(first.key);
}

// From now on reads of this key stop here instead of reaching an ancestor's value. Nobody is told
// of the claim, and observers registered earlier through `Updated` stay with the owner found at
// that time.
void Store::AddLocalPath(std::string_view path) {
    if (this == &Root()) return;
    json_path::Step first = json_path::ParseFront(path);
    if (first.isArray) throw std::runtime_error(std::string(PATH_ERROR_MESSAGE));
    // An existing member is left alone, so claiming a key twice does not wipe its data.
    if (!_data->Contains(first.key)) _data->Set(first.key, Value());
}

const Store& Store::Owner(std::string_view path) const {
    const Store* store = this;
    while (!store->IsLocalPath(path)) store = store->Parent();  // the root owns every path
    return *store;
}

Store& Store::Owner(std::string_view path) {
    // Casting away const is allowed because the walk starts at a non-const store and its ancestors
    // are held through non-const pointers.
    return const_cast<Store&>(static_cast<const Store*>(this)->Owner(path));
}

JsonObjectPtr Store::GetJsonObject(std::string_view path, JsonObjectPtr defaultValue) const {
    return Get<JsonObjectPtr>(path, std::move(defaultValue));
}
JsonArrayPtr Store::GetArray(std::string_view path, JsonArrayPtr defaultValue) const {
    return Get<JsonArrayPtr>(path, std::move(defaultValue));
}
Value Store::GetObject(std::string_view path, Value defaultValue) const {
    return Get<Value>(path, std::move(defaultValue));
}
std::optional<std::string> Store::GetString(std::string_view path,
                                            std::optional<std::string> defaultValue) const {
    return Get<std::optional<std::string>>(path, std::move(defaultValue));
}
bool Store::GetBool(std::string_view path, bool defaultValue) const {
    return Get<bool>(path, defaultValue);
}
std::int32_t Store::GetInt(std::string_view path, std::int32_t defaultValue) const {
    return Get<std::int32_t>(path, defaultValue);
}
std::int64_t Store::GetLong(std::string_view path, std::int64_t defaultValue) const {
    return Get<std::int64_t>(path, defaultValue);
}
float Store::GetFloat(std::string_view path, float defaultValue) const {
    return Get<float>(path, defaultValue);
}
double Store::GetDouble(std::string_view path, double defaultValue) const {
    return Get<double>(path, defaultValue);
}

std::unique_ptr<Store> Store::Create(std::string_view className) {
    auto& classes = StoreClasses();
    auto it = classes.find(className);
    // A name registered with an empty function counts as not registered, so calling it is avoided.
    if (it == classes.end() || !it->second) return nullptr;
    // The caller owns the result, which hangs under the root until `SetParent` is called.
    return it->second();
}

void Store::RegisterClass(std::string className, std::function<std::unique_ptr<Store>()> make) {
    // Registering a name again replaces its former maker.
    StoreClasses()[std::move(className)] = std::move(make);
}

// ---- Observers and actions ----------------------------------------------------------------

ObserverPtr Store::Updated(const void* registrant, std::string_view path, ObserverCallback callback,
                           std::int32_t priority) {
    return Updated(registrant, path, std::move(callback), nullptr, priority);
}

ObserverPtr Store::UpdatedCoroutineCallback(const void* registrant, std::string_view path,
                                            ObserverCoroutineCallback callback,
                                            std::int32_t priority) {
    return Updated(registrant, path, nullptr, std::move(callback), priority);
}

ObserverPtr Store::Updated(const void* registrant, std::string_view path, ObserverCallback callback,
                           ObserverCoroutineCallback coroutineCallback, std::int32_t priority) {
    // The owner is settled once, at registration. If a nearer store claims the key later, this
    // observer does not move to it.
    Store& owner = Owner(path);
    auto observer = std::make_shared<Observer>();
    observer->Registrant = registrant;
    observer->Key = std::string(path);
    observer->Callback = std::move(callback);
    observer->CoroutineCallback = std::move(coroutineCallback);
    observer->Priority = priority;
    // Registered before the first call, so the observer is already in place if its callback writes
    // to the path.
    owner._updatedDispatcher.Register(observer);
    Value current = JsonUtil::Get<Value>(Value(owner._data), path);
    // Only the new observer is handed over, with the owner as sender. This happens before the
    // function returns, so the callback can run before the caller holds the returned pointer.
    owner._updatedDispatcher.Dispatch(&owner, observer, current);
    return observer;
}

ObserverPtr Store::Register(ObserverPtr observer) {
    return _doDispatcher.Register(std::move(observer));
}

ObserverPtr Store::Register(const void* registrant, std::string_view key, ObserverCallback callback,
                            std::int32_t priority) {
    return Register(registrant, key, std::move(callback), nullptr, priority);
}

ObserverPtr Store::RegisterCoroutineCallback(const void* registrant, std::string_view key,
                                             ObserverCoroutineCallback callback,
                                             std::int32_t priority) {
    return Register(registrant, key, nullptr, std::move(callback), priority);
}

ObserverPtr Store::Register(const void* registrant, std::string_view key, ObserverCallback callback,
                            ObserverCoroutineCallback coroutineCallback, std::int32_t priority) {
    auto observer = std::make_shared<Observer>();
    observer->Registrant = registrant;
    observer->Key = std::string(key);
    observer->Callback = std::move(callback);
    observer->CoroutineCallback = std::move(coroutineCallback);
    observer->Priority = priority;
    return Register(std::move(observer));
}

void Store::Unregister(const void* registrant) {
    // Starts here and goes up only: observers that the registrant has on child or sibling stores
    // stay.
    for (Store* store = this; store; store = store->Parent()) {
        store->_doDispatcher.Unregister(registrant);
        store->_updatedDispatcher.Unregister(registrant);
    }
}

void Store::Unregister(const ObserverPtr& observer) {
    for (Store* store = this; store; store = store->Parent()) {
        store->_doDispatcher.Unregister(observer);
        store->_updatedDispatcher.Unregister(observer);
    }
}

bool Store::Do(std::string_view key, const Value& context, const std::function<void()>& done) {
    for (Store* store = this; store; store = store->Parent()) {
        // The sender passed on is the store whose observers run, not the one `Do` was called on.
        // Stores further up are not asked after the first success.
        if (store->_doDispatcher.Dispatch(store, key, context, done)) return true;
    }
    return false;
}

bool Store::Request(std::string_view requestKey, JsonObjectPtr requestArgs,
                    std::string_view respondKey, ObserverCallback respondCallback,
                    const void* registrant) {
    return Request(requestKey, std::move(requestArgs), respondKey, std::move(respondCallback),
                   nullptr, registrant);
}

bool Store::RequestCoroutine(std::string_view requestKey, JsonObjectPtr requestArgs,
                             std::string_view respondKey,
                             ObserverCoroutineCallback respondCoroutineCallback,
                             const void* registrant) {
    return Request(requestKey, std::move(requestArgs), respondKey, nullptr,
                   std::move(respondCoroutineCallback), registrant);
}

bool Store::Request(std::string_view requestKey, JsonObjectPtr requestArgs,
                    std::string_view respondKey, ObserverCallback respondCallback,
                    ObserverCoroutineCallback respondCoroutineCallback, const void* registrant) {
    // Arguments given by the caller are stamped in place, and an identity already there is kept.
    // Passing one object to two requests therefore gives both the same identity, and a single
    // reply would match both.
    if (!requestArgs) {
        requestArgs = JsonUtil::CreateIdentity();
    } else if (!JsonUtil::ContainsIdentity(requestArgs)) {
        JsonUtil::SetIdentity(requestArgs);
    }
    std::int32_t identity = JsonUtil::GetIdentity(requestArgs);

    auto observer = std::make_shared<Observer>();
    // The fallback is this store's identity, which its destructor uses to unregister.
    observer->Registrant = registrant ? registrant : Identity();
    observer->Key = std::string(respondKey);
    // The callback is stored inside the observer, so a shared pointer captured there would keep
    // the observer alive through itself.
    std::weak_ptr<Observer> weak = observer;
    if (respondCallback) {
        observer->Callback = [weak, identity, callback = std::move(respondCallback)](
                                 Store* sender, ObserverCallbackEventArgs& e) {
            auto reply = e.Context.AsObject();
            // Several requests can wait under one reply key. With identities 7 and 8 pending, a
            // reply carrying 8 is ignored by the first observer, which goes on waiting.
            if (!reply || !JsonUtil::IsIdentity(reply, identity)) return;
            // Removed before the callback runs, so a reply raised again from inside it does not
            // find this observer.
            if (auto self = weak.lock()) Root().Unregister(self);
            callback(sender, e);
        };
    }
    if (respondCoroutineCallback) {
        auto callbacker = std::make_shared<RequestCoroutineCallbacker>(
            weak, identity, std::move(respondCoroutineCallback));
        observer->CoroutineCallback = [callbacker](Store* sender, ObserverCallbackEventArgs& e) {
            return callbacker->RequestCoroutineCallback(sender, e);
        };
    }
    // Registered before the request is raised, since a handler may reply before `Do` returns. A
    // reply raised with `Do` climbs to the root only if no store on its way observes the reply
    // key.
    Root().Register(observer);
    // The result tells whether some store took the request, not whether a reply came.
    return Do(requestKey, Value(requestArgs));
}

Store::RequestCoroutineCallbacker::RequestCoroutineCallbacker(std::weak_ptr<Observer> observer,
                                                              std::int32_t identity,
                                                              ObserverCoroutineCallback callback)
    : _observer(std::move(observer)), _identity(identity), _callback(std::move(callback)) {}

Task Store::RequestCoroutineCallbacker::RequestCoroutineCallback(Store* sender,
                                                                 ObserverCallbackEventArgs& e) {
    auto reply = e.Context.AsObject();
    // A reply for another request ends this task at once and leaves the observer registered.
    if (!reply || !JsonUtil::IsIdentity(reply, _identity)) co_return;
    if (auto observer = _observer.lock()) Root().Unregister(observer);
    if (_callback) co_await _callback(sender, e);
}

}  // namespace dova
