#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;

/// Small helpers shared by the social windows: showing a node, setting a text, binding a
/// button, and the texts of attachments and server times.
namespace social_view {

/// Shows or hides the node when the handle names one.
void Show(NodeHandle& handle, bool shown);
/// Sets the text when the reference names one.
void SetText(ComponentRef<Text>& text, const std::string& value);
/// Calls `fn` on each click of the node's button while the owner lives.
void OnClick(NodeHandle& handle, std::shared_ptr<const bool> alive, std::function<void()> fn);
/// "金币 ×5000  福卡 ×2" for a list of {"key", "amount"}; empty for no list.
[[nodiscard]] std::string AttachmentsText(const Value& attachments);
/// A server time (milliseconds since 1970 UTC) as local time, "yyyy/M/d HH:mm:ss" or, with
/// `seconds` false, "yyyy/M/d HH:mm"; empty for no time.
[[nodiscard]] std::string LocalTime(const Value& milliseconds, bool seconds = true);
/// Sets a canvas group's alpha when the node has one.
void SetAlpha(NodeHandle& handle, float alpha);

}  // namespace social_view
}  // namespace dova
