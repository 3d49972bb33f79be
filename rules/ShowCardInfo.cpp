/*
 * Formats the two optional seat indexes as one line of text, leaving out the tiles and the winner
 * flag.
 */
#include "rules/ShowCardInfo.h"

namespace dova {
namespace {

std::string Text(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

}  // namespace

std::string ShowCardInfo::ToString() const {
    return "Index:" + Text(Index) + " , OriginIndex:" + Text(OriginIndex);
}

}  // namespace dova
