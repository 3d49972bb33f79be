/*
 * Test helpers for the networking code: a chained builder for typed command dictionaries, small
 * JSON wrappers, and recorders that take the place of the native layer, the network seam and a
 * store listener. The recorders append what they receive to public vectors, so a test drives the
 * code first and reads the vectors afterwards. Both fakes work through shared static hooks, the
 * bridge instance and the seam's functions, so one of each is in effect at a time.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Store.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "net/Bridge.h"
#include "net/NetworkSeam.h"

namespace dova::test {

/// Builds typed dictionaries (server commands) for tests.
class Cmd {
public:
    explicit Cmd(std::string_view type) : dic_(JsonUtil::CreateDic(type)) {}
    Cmd& S(std::string_view key, std::string_view value) {
        JsonUtil::AddDicValue(dic_, key, Value(std::string(value)));
        return *this;
    }
    Cmd& I(std::string_view key, std::int32_t value) {
        JsonUtil::AddDicValue(dic_, key, Value(value));
        return *this;
    }
    Cmd& D(std::string_view key, double value) {
        JsonUtil::AddDicValue(dic_, key, Value(value));
        return *this;
    }
    /// An argument of that kind with no values at all.
    Cmd& EmptyList(std::string_view list, std::string_view key) {
        // The array is made on first use, so a second call with the same list name appends another
        // entry to it.
        auto entries = JsonUtil::GetArray(dic_, list);
        if (!entries) {
            entries = JsonArray::Create();
            dic_->Set(list, entries);
        }
        // The entry reads {"key": key, "values": []}; the other builder methods cannot give this,
        // since they pass a value.
        auto entry = JsonObject::Create();
        entry->Set("key", std::string(key));
        entry->Set("values", JsonArray::Create());
        entries->Add(entry);
        return *this;
    }
    // Implicit, so a finished chain can stand where a dictionary is expected. The pointer shares
    // the builder's dictionary, so later additions show through it.
    operator JsonObjectPtr() const { return dic_; }
    JsonObjectPtr Get() const { return dic_; }

private:
    JsonObjectPtr dic_;
};

inline JsonObjectPtr Parse(std::string_view text) {
    return JsonLite::DeserializeObject(text).AsObject();
}

inline JsonObjectPtr Message(std::vector<Value> commands) {
    auto message = JsonObject::Create();
    message->Set("cmds", JsonArray::Create(commands.begin(), commands.end()));
    return message;
}

/// A native layer that records every call and answers from a table.
class FakeNative : public NativeObject {
public:
    struct Call {
        std::string Method;
        std::vector<std::string> Args;
    };
    std::vector<Call> calls;
    std::map<std::string, std::string> results;

    std::string Call(const std::string& method, const std::vector<std::string>& args) override {
        // Recorded before the lookup, so a method without an entry in the table is seen too; it
        // answers with an empty string.
        calls.push_back({method, args});
        auto found = results.find(method);
        return found == results.end() ? std::string() : found->second;
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        for (const auto& c : calls) names.push_back(c.Method);
        return names;
    }
};

/// Installs a fake native layer for one test and gives it back.
inline FakeNative& InstallFakeNative() {
    auto fake = std::make_unique<FakeNative>();
    // Taken before the move, which leaves the local pointer empty. The bridge owns the fake from
    // then on, and the reference is good while it keeps it.
    FakeNative& ref = *fake;
    Bridge::Instance().SetNative(std::move(fake));
    return ref;
}

/// Records requests made through the network seam; replies are given by hand.
struct FakeNetwork {
    struct Sent {
        std::string Route;
        JsonObjectPtr Message;
        NetworkSeam::Responded Responded;
        bool LoginedOnly, RetryWhenErrord, ConnectedOnly;
    };
    std::vector<Sent> sent;
    std::vector<std::string> gates;
    std::map<std::string, NetworkSeam::PushHandler> pushes;

    FakeNetwork() {
        // Both hooks capture this, so the object must stay at its address while they are
        // installed.
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr& message,
                                          NetworkSeam::Responded responded, bool a, bool b,
                                          bool c) {
            // The reply callback is kept with the request; a test answers by calling it from the
            // record.
            sent.push_back({route, message, std::move(responded), a, b, c});
        };
        NetworkSeam::ConnectWithGateImpl = [this](const std::string& url) { gates.push_back(url); };
    }
    ~FakeNetwork() {
        // The hooks are emptied, not put back to what they held before.
        NetworkSeam::RequestImpl = nullptr;
        NetworkSeam::ConnectWithGateImpl = nullptr;
    }
};

/// Collects the contexts of an action raised on the root store.
struct ActionLog {
    std::vector<Value> contexts;
    ActionLog(const void* registrant, std::string_view key) {
        // The listener writes into this object, so the log must live as long as the registration
        // under the caller's registrant.
        Store::Root().Register(registrant, key, [this](Store*, ObserverCallbackEventArgs& e) {
            contexts.push_back(e.Context);
        });
    }
    std::size_t Count() const { return contexts.size(); }
    // A context that was not raised makes at() throw std::out_of_range.
    JsonObjectPtr Object(std::size_t i = 0) const { return contexts.at(i).AsObject(); }
    template <class R>
    std::shared_ptr<R> RecordAt(std::size_t i = 0) const {
        return contexts.at(i).AsRecord<R>();
    }
};

}  // namespace dova::test
