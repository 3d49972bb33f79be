#pragma once

#include <map>
#include <mutex>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class DevConnector;

/// What the stand-in answers to the command routes: "lobby.command.link" {"url"} and
/// "lobby.command.callback" {"session", "serverId", "serverType"}, each with {"code": 200,
/// "cmds": [...]}. Answers are looked up by the link or the session; an unknown one is answered
/// with a toast naming it. Thread-safe.
class DevCommandBook {
public:
    /// The commands answered for a tapped link.
    void SetLinkCommands(const std::string& url, JsonArrayPtr cmds);
    /// The commands answered for a callback session.
    void SetCallbackCommands(const std::string& session, JsonArrayPtr cmds);

    JsonObjectPtr AnswerLink(const JsonObjectPtr& message) const;
    JsonObjectPtr AnswerCallback(const JsonObjectPtr& message) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, JsonArrayPtr> links_;
    std::map<std::string, JsonArrayPtr> callbacks_;
};

/// Registers the two command routes on the connector, answered from `book` (which must outlive
/// the connector's use of it).
void RegisterCommandRoutes(DevConnector& connector, DevCommandBook& book);

}  // namespace dova
