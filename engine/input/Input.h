#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"

namespace dova {

/// Keys the client reacts to. Escape is also the phone's back key.
enum class Key : std::int32_t {
    None = 0,
    Escape,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Space,
    F1,
    Other
};

/// One pointer change of the frame, in screen pixels with the origin at the lower left.
struct PointerChange {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
};

/// The input of the current frame: one pointer (a touch or the mouse), keys and typed text. The platform feeds it between frames; readers see a whole frame's input, and the
/// frame flags clear at the end of the frame.
class Input {
public:
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Text typed this frame (UTF-8), for input fields.
    void TypeText(std::string_view text) { typed_ += text; }

    /// The pointer went down / up during this frame.
    bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    /// The pointer is down now.
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    int TouchCount() const { return held_ || releasedThisFrame_ ? 1 : 0; }
    bool GetKeyDown(Key key) const { return downThisFrame_.contains(key); }
    bool GetKey(Key key) const { return held_keys_.contains(key); }
    /// The back key (Escape) went down this frame.
    bool BackPressed() const { return GetKeyDown(Key::Escape); }
    const std::string& TypedText() const { return typed_; }
    /// The pointer changes of this frame in order.
    const std::vector<PointerChange>& PointerChanges() const { return changes_; }

    /// Clears the flags of the frame; the world calls it after each frame.
    void EndFrame();

private:
    Vec2 position_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::vector<PointerChange> changes_;
    std::unordered_set<Key> downThisFrame_;
    std::unordered_set<Key> held_keys_;
    std::string typed_;
};

}  // namespace dova
