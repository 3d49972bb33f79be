/*
 * Streams a key's text through its string view, whichever way it is stored.
 */
#include "json/JsonKey.h"

#include <ostream>

namespace dova {

std::ostream& operator<<(std::ostream& out, const JsonKey& key) {
    return out << std::string_view(key);
}

}  // namespace dova
