#pragma once

#include <string>
#include <string_view>

namespace dova {

/// Decodes HTML-form text: "+" is a space and "%XX" a byte; a "%" without two hexadecimal digits
/// stays as it is.
std::string DecodeFormText(std::string_view text);

}  // namespace dova
