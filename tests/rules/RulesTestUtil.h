#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "json/JsonLite.h"
#include "rules/BoardSnapshot.h"
#include "rules/Card.h"

namespace dova::test {

/// Tile code of a face in the short notation: digits then a suit letter, "m" characters, "p"
/// dots, "s" bamboo, "z" honours (1-4 winds, 5-7 dragons), "f" bonus (1-8 by id).
inline int CodeOf(char digit, char suit) {
    int d = digit - '0';
    switch (suit) {
        case 'm':
            return 10 + d;
        case 'p':
            return 20 + d;
        case 's':
            return 30 + d;
        case 'z':
            return 40 + d;
        case 'f':
            return d;
        default:
            throw std::invalid_argument(std::string("bad suit ") + suit);
    }
}

/// A hand in the short notation ("123m 55p 789s 11z"; "x" is a back tile). Copies of a face get
/// copy digits 1, 2, ... so every tile has its own id.
inline CardList Hand(std::string_view text) {
    CardList cards;
    std::map<int, int> copies;
    std::string digits;
    for (char ch : text) {
        if (ch == ' ') continue;
        if (ch == 'x') {
            cards.push_back(Card::Create(0));
        } else if (ch >= '0' && ch <= '9') {
            digits += ch;
        } else {
            for (char d : digits) {
                int code = CodeOf(d, ch);
                cards.push_back(Card::Create(code * 10 + ++copies[code]));
            }
            digits.clear();
        }
    }
    if (!digits.empty()) throw std::invalid_argument("digits without suit");
    return cards;
}

/// A source that always gives the board parsed from JSON text ("" for no board).
inline BoardSource BoardOf(const std::string& json) {
    if (json.empty()) return [] { return JsonObjectPtr(); };
    JsonObjectPtr board = JsonLite::DeserializeObject(json).AsObject();
    return [board] { return board; };
}

/// JSON array text of meld objects, e.g. Melds("[{\"type\":201,...}]") is just the parse.
inline JsonArrayPtr JsonArrayOf(const std::string& json) {
    JsonObjectPtr holder = JsonLite::DeserializeObject("{\"a\":" + json + "}").AsObject();
    return holder->Get("a").AsArray();
}

}  // namespace dova::test
