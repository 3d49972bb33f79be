#pragma once

#include <memory>
#include <string>
#include <utility>

#include "json/JsonValue.h"

namespace dova {

/// One toast: a short notice shown for a while by the toast stacks that take its type.
class GameToastData : public Record {
public:
    GameToastData() = default;
    GameToastData(std::string type, float duration, std::string content, std::string title)
        : Type(std::move(type)),
          LifeTime(duration),
          Content(std::move(content)),
          Title(std::move(title)) {}
    explicit GameToastData(std::string content) : Content(std::move(content)) {}
    GameToastData(std::string type, std::string content, std::string title)
        : Type(std::move(type)), Content(std::move(content)), Title(std::move(title)) {}
    GameToastData(std::string type, std::string content)
        : Type(std::move(type)), Content(std::move(content)) {}

    /// Which stacks take the toast; "" for the general ones.
    std::string Type;
    /// Seconds before it fades; 0 or less takes the stack's default.
    float LifeTime = 2;
    std::string Content;
    /// A toast with a title uses the titled template.
    std::string Title;
    /// Sprite of the atlas "CommonAtlas" beside the title; empty for none.
    std::string TitleIcon;

    std::string TypeName() const override { return "GameToastData"; }
};

using GameToastDataPtr = std::shared_ptr<GameToastData>;

}  // namespace dova
