/*
 * Computes an MD5 digest through OpenSSL's one-shot call and spells it as hexadecimal text,
 * throwing when the library reports failure.
 */
#include "core/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace dova {

std::string Md5::Hex(std::string_view bytes, bool upperCase) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 gives digit 10, "a", then digit 7.
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 15]);
    }
    return out;
}

}  // namespace dova
