#pragma once

#include <memory>
#include <string>

#include "core/Store.h"
#include "core/json/JsonValue.h"

namespace dova {

/// One toast: a short message shown for a while by the toast views whose filter matches.
class GameToastData : public Record {
public:
    GameToastData(std::string type, float lifeTime, std::string content, std::string title)
        : Type(std::move(type)),
          LifeTime(lifeTime),
          Content(std::move(content)),
          Title(std::move(title)) {}
    /// Only a content: no type, 2 seconds.
    explicit GameToastData(std::string content) : GameToastData({}, 2.0f, std::move(content), {}) {}

    std::string Type;
    /// Seconds shown.
    float LifeTime = 2.0f;
    std::string Content;
    std::string Title;
    /// Sprite name of the title icon.
    std::string TitleIcon;

    std::string TypeName() const override { return "GameToastData"; }
};

/// The toast views' entry: `AddToast` raises "toast.pop" with the toast as context, which the
/// enabled toast views take.
class UIGameToastController {
public:
    static void AddToast(const std::shared_ptr<GameToastData>& data) {
        if (data) Store::Root().Do("toast.pop", Value(data));
    }
};

}  // namespace dova
