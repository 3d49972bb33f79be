/*
 * Answers two client routes from a book of prepared command lists, keyed by link or by session.
 * The setters fill the book and the Answer methods read it under one mutex, so a test thread may
 * change it while requests are being served. RegisterCommandRoutes ties the book to the connector.
 */
#include "devserver/DevCommandRoutes.h"

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"

namespace dova {

namespace {

JsonArrayPtr ToastList(const std::string& content) {
    auto toast = JsonUtil::CreateDic("toast");
    JsonUtil::AddDicValue(toast, "content", Value(content));
    return JsonArray::Create({Value(toast)});
}

JsonObjectPtr Reply(JsonArrayPtr cmds) {
    // A stored list serves many requests, so each reply gets its own copy.
    auto reply = JsonObject::Create();
    reply->Set("code", 200);
    reply->Set("cmds", JsonUtil::Copy(cmds));
    return reply;
}

JsonObjectPtr BadRequest() {
    auto reply = JsonObject::Create();
    reply->Set("code", 500);
    return reply;
}

}  // namespace

void DevCommandBook::SetLinkCommands(const std::string& url, JsonArrayPtr cmds) {
    std::lock_guard lock(mutex_);
    links_[url] = std::move(cmds);
}

void DevCommandBook::SetCallbackCommands(const std::string& session, JsonArrayPtr cmds) {
    std::lock_guard lock(mutex_);
    callbacks_[session] = std::move(cmds);
}

JsonObjectPtr DevCommandBook::AnswerLink(const JsonObjectPtr& message) const {
    auto url = JsonUtil::GetString(message, "url");
    // A missing key is refused with code 500 and no "cmds", while an unknown one still succeeds:
    // the url "shop" without an entry gives code 200 and the toast "link: shop".
    if (!url) return BadRequest();
    std::lock_guard lock(mutex_);
    auto found = links_.find(*url);
    return Reply(found != links_.end() ? found->second : ToastList("link: " + *url));
}

JsonObjectPtr DevCommandBook::AnswerCallback(const JsonObjectPtr& message) const {
    auto session = JsonUtil::GetString(message, "session");
    if (!session) return BadRequest();
    std::lock_guard lock(mutex_);
    auto found = callbacks_.find(*session);
    return Reply(found != callbacks_.end() ? found->second : ToastList("callback: " + *session));
}

void RegisterCommandRoutes(DevConnector& connector, DevCommandBook& book) {
    // The book is captured by reference, so commands set after registration take effect on the
    // next request.
    connector.Handle("lobby.command.link",
                     [&book](DevRequest& request) { return book.AnswerLink(request.Message); });
    connector.Handle("lobby.command.callback",
                     [&book](DevRequest& request) { return book.AnswerCallback(request.Message); });
}

}  // namespace dova
