#pragma once

#include "json/JsonValue.h"

struct lua_State;

namespace dova {

/// Deepest nesting converted between client values and Lua tables; deeper parts become nil or
/// null, so a table that holds itself cannot loop.
inline constexpr int kLuaValueMaxDepth = 64;

/// Pushes a client value as Lua: null as nil, numbers as integers or floats, text as strings,
/// objects as tables with text keys, arrays as sequences from 1; records as nil (scripts get
/// data, never program objects). May raise a Lua memory error: call it inside a protected call
/// only, with no C++ object that needs destroying alive on the way.
void PushLuaValue(lua_State* state, const Value& value);

/// Reads the Lua value at `index` as a client value: nil as null, integers as Int64, floats as
/// Double, a table with keys exactly 1..n as an array, any other table as an object (number keys
/// written as text, keys of other types skipped); functions, userdata and threads as null.
/// Never raises a Lua error, so it may run outside a protected call.
Value ToClientValue(lua_State* state, int index);

}  // namespace dova
