#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;
class UIWindow;

/// Small helpers shared by the competition views: showing nodes, texts and sprites, binding
/// buttons, the game names and the dates of competition records.
namespace match_view {

/// Rows a paged list holds at most; past it no further page is asked for.
inline constexpr int kMaxPagedRows = 500;

void Show(const NodeHandle& handle, bool shown);
void SetText(const ComponentRef<Text>& text, const std::string& value);
/// Shows the sprite of the atlas on the image (native size when asked); false when missing.
bool SetSprite(const ComponentRef<UIImage>& image, std::string_view atlas, std::string_view sprite,
               bool nativeSize = true);
/// Calls `fn` on each click of the node's button (or pointer click of the node) while the owner lives.
void OnClick(const NodeHandle& handle, std::shared_ptr<const bool> alive, std::function<void()> fn);
/// The window the component belongs to (on its node or above it).
UIWindow* WindowOf(Component& owner);

/// "红中麻将", "血流换三张", "川麻·血战到底" for "dztdh", "xlmj", "xzdd"; nothing otherwise.
[[nodiscard]] std::optional<std::string> GameName(std::string_view gameType);
/// A record's millisecond time as local time; nothing for a value out of range. An absent
/// value reads as 0 (1 January 1970).
[[nodiscard]] std::optional<DateTime> LocalTime(const Value& record, std::string_view key);
/// The local time of milliseconds formatted with the pattern; empty when out of range.
[[nodiscard]] std::string FormatMs(const Value& milliseconds, std::string_view pattern);
/// "{0}" and "{1}" of a pattern filled.
[[nodiscard]] std::string Fill(std::string pattern, const std::string& a, const std::string& b = {});
/// A record's "matchId" as text (numbers written as JSON).
[[nodiscard]] std::string MatchId(const Value& record);
/// The fee options of a record ordered by "order" (stable); null for none.
[[nodiscard]] JsonArrayPtr OrderedCosts(const Value& record);

}  // namespace match_view
}  // namespace dova
