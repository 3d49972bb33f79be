/*
 * Turns scenario JSON into a DevScenario, stopping at the first bad value a check finds. FromFile
 * reads the bytes and calls FromText, which parses them and calls FromJson; FromFile also puts the
 * path before any error from below. A Reader does the typed field reads and leaves the target
 * alone when a member is absent or null, so the defaults in the structs are the defaults of the
 * format. The scenario is built in a local, so a failure never hands out a half-filled one.
 */
#include "devserver/DevScenario.h"

#include <fstream>
#include <sstream>

#include "json/JsonLite.h"

namespace dova {
namespace {

using Result = ProtocolResult<DevScenario>;

// One Reader serves a whole FromJson call. Its methods return false on a bad member, so calls can
// be chained with || and the chain stops at the first failure, with the reason left in `error`.
struct Reader {
    std::string error;

    // Keeps the first reason and returns false, so that a caller can return its result directly.
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    // Absent and null count as success and leave `out` as it was; there is no upper limit. A delay
    // of -1 in the first listed rule of route "a.b" gives "routes.a.b[0].delay must be a number of
    // at least 0".
    bool Number(const JsonObject& o, const char* key, double& out, const std::string& where) {
        const Value* v = o.Find(key);
        if (!v || v->IsNull()) return true;
        if (!v->IsNumber() || v->NumberAsDouble() < 0) {
            return Fail(where + "." + key + " must be a number of at least 0");
        }
        out = v->NumberAsDouble();
        return true;
    }

    // Takes only JSON true and false; 1 or "true" is refused.
    bool Bool(const JsonObject& o, const char* key, bool& out, const std::string& where) {
        const Value* v = o.Find(key);
        if (!v || v->IsNull()) return true;
        if (!v->IsBool()) return Fail(where + "." + key + " must be true or false");
        out = *v->TryGet<bool>();
        return true;
    }

    // An empty string is a value here and replaces the default: a "kickReason" of "" overwrites
    // "kick".
    bool Text(const JsonObject& o, const char* key, std::string& out, const std::string& where) {
        const Value* v = o.Find(key);
        if (!v || v->IsNull()) return true;
        if (!v->IsString()) return Fail(where + "." + key + " must be text");
        out = v->AsString();
        return true;
    }

    bool Object(const JsonObject& o, const char* key, JsonObjectPtr& out,
                const std::string& where) {
        const Value* v = o.Find(key);
        if (!v || v->IsNull()) return true;
        if (!v->IsObject()) return Fail(where + "." + key + " must be an object");
        out = v->AsObject();
        return true;
    }

    // Maps a word to an enum value by exact comparison, so "Drop" is refused where "drop" is
    // known. An absent or empty word keeps the present value of `out`.
    template <class E>
    bool Choice(const JsonObject& o, const char* key, E& out,
                std::initializer_list<std::pair<const char*, E>> choices,
                const std::string& where) {
        std::string text;
        if (!Text(o, key, text, where)) return false;
        if (text.empty()) return true;
        for (const auto& [name, value] : choices) {
            if (text == name) {
                out = value;
                return true;
            }
        }
        return Fail(where + "." + key + " has the unknown value \"" + text + "\"");
    }

    // Fills `rule` in place, so after a failure it may be partly set; FromJson then gives up the
    // whole scenario.
    bool Rule(const Value& value, ReplyRule& rule, const std::string& where) {
        const JsonObject* o = value.ObjectPtr();
        if (!o) return Fail(where + " must be an object");
        if (!Object(*o, "reply", rule.Reply, where) ||
            !Number(*o, "delay", rule.DelaySeconds, where) ||
            !Choice(*o, "fault", rule.Fault,
                    {{"none", ReplyFault::None},
                     {"silent", ReplyFault::Silent},
                     {"drop", ReplyFault::Drop},
                     {"kick", ReplyFault::Kick},
                     {"garbage", ReplyFault::Garbage}},
                    where) ||
            !Text(*o, "kickReason", rule.KickReason, where) ||
            !Bool(*o, "pushesFirst", rule.PushesFirst, where)) {
            return false;
        }
        if (const Value* pushes = o->Find("pushes"); pushes && !pushes->IsNull()) {
            const JsonArray* list = pushes->ArrayPtr();
            if (!list) return Fail(where + ".pushes must be an array");
            for (std::size_t i = 0; i < list->Count(); ++i) {
                // The index goes into the path, so an error in the second push reads
                // "routes.a.b.pushes[1].route is missing".
                const std::string at = where + ".pushes[" + std::to_string(i) + "]";
                const JsonObject* p = (*list)[i].ObjectPtr();
                if (!p) return Fail(at + " must be an object");
                ScriptedPush push;
                if (!Text(*p, "route", push.Route, at) || !Object(*p, "body", push.Body, at) ||
                    !Number(*p, "delay", push.DelaySeconds, at)) {
                    return false;
                }
                // Text accepts an absent member, so a missing route shows up only as an empty one
                // and is refused here.
                if (push.Route.empty()) return Fail(at + ".route is missing");
                // A push without a body gets an empty object, so pushes read from a scenario never
                // carry a null body.
                if (!push.Body) push.Body = JsonObject::Create();
                rule.Pushes.push_back(std::move(push));
            }
        }
        return true;
    }
};

}  // namespace

ProtocolResult<DevScenario> DevScenario::FromJson(const JsonObject& json) {
    DevScenario scenario;
    Reader r;
    if (const JsonObject* c = json.Get("connector").ObjectPtr()) {
        scenario.HasConnector = true;
        auto& s = scenario.Connector;
        // Number writes only doubles, so the code passes through one. It starts from the struct's
        // value so that an absent "handshakeCode" keeps 200; the later cast drops a fraction,
        // making 200.9 into 200.
        double code = s.HandshakeCode;
        if (!r.Number(*c, "heartbeat", s.HeartbeatSeconds, "connector") ||
            !r.Choice(*c, "handshake", s.Handshake,
                      {{"answer", HandshakeMode::Answer},
                       {"silent", HandshakeMode::Silent},
                       {"garbage", HandshakeMode::Garbage}},
                      "connector") ||
            !r.Number(*c, "handshakeCode", code, "connector") ||
            !r.Bool(*c, "refuseConnections", s.RefuseConnections, "connector") ||
            !r.Bool(*c, "answerHeartbeats", s.AnswerHeartbeats, "connector")) {
            return Result::Fail(r.error);
        }
        s.HandshakeCode = static_cast<int>(code);
        if (const JsonObject* dict = c->Get("dict").ObjectPtr()) {
            auto parsed = RouteDictionary::FromJson(*dict);
            if (!parsed) return Result::Fail("connector.dict: " + parsed.Error());
            s.Dict = std::move(parsed).Value();
        }
    }
    if (const JsonObject* g = json.Get("gate").ObjectPtr()) {
        if (!r.Choice(*g, "fault", scenario.Gate.Fault,
                      {{"none", GateFault::None},
                       {"silent", GateFault::Silent},
                       {"http500", GateFault::Http500},
                       {"nonJson", GateFault::NonJson},
                       {"noAddress", GateFault::NoAddress}},
                      "gate") ||
            !r.Object(*g, "reply", scenario.Gate.Reply, "gate")) {
            return Result::Fail(r.error);
        }
    }
    // Only checked for being objects. DevServer::SetScenario hands "table" and "match" on to the
    // code that reads their members.
    if (!r.Object(json, "table", scenario.Table, "scenario")) return Result::Fail(r.error);
    if (!r.Object(json, "match", scenario.Match, "scenario")) return Result::Fail(r.error);
    if (const Value* routes = json.Find("routes"); routes && !routes->IsNull()) {
        const JsonObject* map = routes->ObjectPtr();
        if (!map) return Result::Fail("routes must be an object");
        for (const auto& [route, value] : *map) {
            const std::string where = "routes." + route;
            // Creates the route's entry before any rule is read, which is why the check at the end
            // of the loop may have to remove it again.
            auto& rules = scenario.Routes[route];
            if (const JsonArray* list = value.ArrayPtr()) {
                for (std::size_t i = 0; i < list->Count(); ++i) {
                    // The new element is built in the vector and filled there; the reference is
                    // used only during this call, before the next emplace_back can move the
                    // elements.
                    if (!r.Rule((*list)[i], rules.emplace_back(),
                                where + "[" + std::to_string(i) + "]")) {
                        return Result::Fail(r.error);
                    }
                }
            } else if (!r.Rule(value, rules.emplace_back(), where)) {
                return Result::Fail(r.error);
            }
            // An empty array adds no rule. Dropping the route keeps the invariant that a listed
            // route has at least one rule, which "the last one for all later requests" relies on.
            if (rules.empty()) scenario.Routes.erase(route);
        }
    }
    return Result::Ok(std::move(scenario));
}

// Text that does not parse and valid JSON of another kind, such as [1], get the same message.
ProtocolResult<DevScenario> DevScenario::FromText(std::string_view text) {
    Value value;
    if (!JsonLite::TryDeserializeObject(text, value) || !value.IsObject()) {
        return Result::Fail("scenario is not a JSON object");
    }
    return FromJson(*value.ObjectPtr());
}

// Binary mode hands the parser the file's bytes without newline translation.
ProtocolResult<DevScenario> DevScenario::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result::Fail("cannot read scenario " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    auto result = FromText(text.str());
    if (!result) return Result::Fail(path.string() + ": " + result.Error());
    return result;
}

}  // namespace dova
