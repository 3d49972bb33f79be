/*
 * Converts between client values and Lua data by walking the tree recursively, one function for
 * each direction. Push leaves exactly one new value on the Lua stack and Read leaves the stack as
 * it found it, so a container can address its table and children relative to the top. Both carry a
 * depth counter that starts at 0 and stops the descent past kLuaValueMaxDepth. A round trip is not
 * exact: a null inside a table vanishes in Lua.
 */
#include "engine/script/LuaValue.h"

#include <fmt/format.h>

#include <lua.hpp>

namespace dova {

namespace {

void Push(lua_State* state, const Value& value, int depth) {
    // Three slots cover a table, a key and a child, so the parent's reservation still has room for
    // the nil pushed when this check fails. Scalars are cut off too, unlike in Read: a number at
    // depth 65 becomes nil.
    if (depth > kLuaValueMaxDepth || !lua_checkstack(state, 3)) {
        lua_pushnil(state);
        return;
    }
    switch (value.Kind()) {
        case ValueKind::Null:
        case ValueKind::Record:
            lua_pushnil(state);
            return;
        case ValueKind::Bool:
            lua_pushboolean(state, *value.TryGet<bool>());
            return;
        case ValueKind::Int32:
            lua_pushinteger(state, *value.TryGet<std::int32_t>());
            return;
        case ValueKind::UInt32:
            lua_pushinteger(state, *value.TryGet<std::uint32_t>());
            return;
        case ValueKind::Int64:
            lua_pushinteger(state, *value.TryGet<std::int64_t>());
            return;
        case ValueKind::UInt64: {
            const std::uint64_t v = *value.TryGet<std::uint64_t>();
            // Lua integers are signed 64-bit, so a larger value goes over as a float instead of
            // wrapping to a negative one; 2^63 becomes about 9.22e18, with the precision of a
            // double.
            if (v > static_cast<std::uint64_t>(LUA_MAXINTEGER)) {
                lua_pushnumber(state, static_cast<lua_Number>(v));
            } else {
                lua_pushinteger(state, static_cast<lua_Integer>(v));
            }
            return;
        }
        case ValueKind::Float:
            lua_pushnumber(state, *value.TryGet<float>());
            return;
        case ValueKind::Double:
            lua_pushnumber(state, *value.TryGet<double>());
            return;
        case ValueKind::String: {
            const JsonText text = value.AsString();
            lua_pushlstring(state, text.data(), text.size());
            return;
        }
        case ValueKind::Object: {
            const JsonObject* object = value.ObjectPtr();
            // The count is a size hint, capped at 1048576 entries; a larger table still grows
            // while it is filled.
            lua_createtable(state, 0,
                            static_cast<int>(std::min<std::size_t>(object->Count(), 1 << 20)));
            for (const auto& member : *object) {
                lua_pushlstring(state, member.first.data(), member.first.size());
                Push(state, member.second, depth + 1);
                lua_rawset(state, -3);
            }
            return;
        }
        case ValueKind::Array: {
            const JsonArray* array = value.ArrayPtr();
            lua_createtable(state, static_cast<int>(std::min<std::size_t>(array->Count(), 1 << 20)),
                            0);
            // A null item uses up its index but leaves a hole: [5, null, 7] gives keys 1 and 3,
            // which Read turns into an object, not an array.
            lua_Integer i = 1;
            for (const auto& item : *array) {
                Push(state, item, depth + 1);
                lua_rawseti(state, -2, i++);
            }
            return;
        }
    }
    lua_pushnil(state);
}

// Keys of a sequence 1..n with n > 0, and nothing else.
bool IsSequence(lua_State* state, int index, lua_Integer& count) {
    // Table keys are distinct, so integer keys from 1 up whose highest equals their number leave
    // no gap: keys 1, 2, 4 give count 3 but highest 4, hence false. The index must be absolute,
    // because the loop pushes onto the stack.
    count = 0;
    lua_Integer highest = 0;
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        lua_pop(state, 1);
        int isInteger = 0;
        lua_Integer key = lua_tointegerx(state, -1, &isInteger);
        // The type test is needed beside the conversion, because lua_tointegerx also accepts text
        // such as "2".
        if (lua_type(state, -1) != LUA_TNUMBER || !isInteger || key < 1) {
            lua_pop(state, 1);
            return false;
        }
        ++count;
        if (key > highest) highest = key;
    }
    return count > 0 && highest == count;
}

Value Read(lua_State* state, int index, int depth) {
    index = lua_absindex(state, index);
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN:
            return Value(lua_toboolean(state, index) != 0);
        case LUA_TNUMBER: {
            if (lua_isinteger(state, index)) {
                return Value(static_cast<std::int64_t>(lua_tointeger(state, index)));
            }
            return Value(static_cast<double>(lua_tonumber(state, index)));
        }
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(state, index, &length);
            return Value(std::string(text, length));
        }
        case LUA_TTABLE:
            break;
        default:
            return Value();
    }
    if (depth > kLuaValueMaxDepth || !lua_checkstack(state, 4)) return Value();
    lua_Integer count = 0;
    if (IsSequence(state, index, count)) {
        auto array = JsonArray::Create();
        array->Reserve(static_cast<std::size_t>(count));
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_rawgeti(state, index, i);
            array->Add(Read(state, -1, depth + 1));
            lua_pop(state, 1);
        }
        return array;
    }
    auto object = JsonObject::Create();
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        std::string key;
        bool usable = true;
        switch (lua_type(state, -2)) {
            case LUA_TSTRING: {
                std::size_t length = 0;
                const char* text = lua_tolstring(state, -2, &length);
                key.assign(text, length);
                break;
            }
            case LUA_TNUMBER:
                // Formatted here: lua_tolstring would change the key in place and break lua_next.
                key = lua_isinteger(state, -2) ? fmt::format("{}", lua_tointeger(state, -2))
                                               : fmt::format("{}", lua_tonumber(state, -2));
                break;
            default:
                usable = false;
        }
        if (usable) object->Set(std::move(key), Read(state, -1, depth + 1));
        // Drops the value but keeps the key, from which lua_next finds the following entry.
        lua_pop(state, 1);
    }
    return object;
}

}  // namespace

void PushLuaValue(lua_State* state, const Value& value) {
    Push(state, value, 0);
}

Value ToClientValue(lua_State* state, int index) {
    return Read(state, index, 0);
}

}  // namespace dova
