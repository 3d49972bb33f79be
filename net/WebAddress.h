#pragma once

#include <string_view>

namespace dova {

/// True for an address the system browser may be given: it starts with "http://" or "https://"
/// (scheme in any case), has a host, and holds no white space or control characters.
bool IsWebAddress(std::string_view url) noexcept;

}  // namespace dova
