/*
 * Records pointer and key changes as they are fed in; the held state and position last across
 * frames, while the flags, change list and typed text last until EndFrame.
 */
#include "engine/input/Input.h"

namespace dova {

void Input::PointerDown(Vec2 position) {
    position_ = position;
    held_ = true;
    pressedThisFrame_ = true;
    changes_.push_back({PointerChange::Kind::Down, position});
}

void Input::PointerMove(Vec2 position) {
    position_ = position;
    changes_.push_back({PointerChange::Kind::Move, position});
}

void Input::PointerUp(Vec2 position) {
    position_ = position;
    if (!held_) return;  // an up without a down (e.g. pressed outside the window)
    held_ = false;
    releasedThisFrame_ = true;
    changes_.push_back({PointerChange::Kind::Up, position});
}

void Input::KeyDown(Key key) {
    // insert reports false for a key already held, so key repeat is not a new press.
    if (held_keys_.insert(key).second) downThisFrame_.insert(key);
}

void Input::KeyUp(Key key) { held_keys_.erase(key); }

void Input::EndFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    changes_.clear();
    downThisFrame_.clear();
    typed_.clear();
}

}  // namespace dova
