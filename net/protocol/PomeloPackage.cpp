/*
 * Frames a body for the stream: EncodeTo checks the size and appends header and body to a caller's
 * buffer, while Encode does the same into a new string and turns a refusal into a reason.
 */
#include "net/protocol/PomeloPackage.h"

namespace dova {

bool IsKnownPackageType(std::uint8_t type) noexcept {
    return type >= static_cast<std::uint8_t>(PackageType::Handshake) &&
           type <= static_cast<std::uint8_t>(PackageType::Kick);
}

bool PomeloPackage::EncodeTo(PackageType type, std::string_view body, std::string& out) {
    // This comes before the first write, so packages already collected in the buffer stay intact.
    if (body.size() > kMaxBodyLength) return false;
    const auto length = static_cast<std::uint32_t>(body.size());
    out.reserve(out.size() + kHeaderSize + body.size());
    out.push_back(static_cast<char>(type));
    // A body of 300 bytes gets the length bytes 0x00 0x01 0x2C.
    out.push_back(static_cast<char>((length >> 16) & 0xFF));
    out.push_back(static_cast<char>((length >> 8) & 0xFF));
    out.push_back(static_cast<char>(length & 0xFF));
    out.append(body);
    return true;
}

ProtocolResult<std::string> PomeloPackage::Encode(PackageType type, std::string_view body) {
    std::string out;
    if (!EncodeTo(type, body, out)) {
        return ProtocolResult<std::string>::Fail("package body of " + std::to_string(body.size()) +
                                                 " bytes exceeds the 3-byte length");
    }
    return ProtocolResult<std::string>::Ok(std::move(out));
}

}  // namespace dova
