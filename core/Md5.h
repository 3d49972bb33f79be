#pragma once

#include <string>
#include <string_view>

namespace dova {

/// MD5 digests (RFC 1321) as hexadecimal text.
class Md5 {
public:
    /// The 32 hexadecimal digits of the digest of `bytes`, lower case unless asked otherwise.
    static std::string Hex(std::string_view bytes, bool upperCase = false);
};

}  // namespace dova
