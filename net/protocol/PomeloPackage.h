#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/protocol/ProtocolResult.h"

namespace dova {

/// Kinds of package on a Pomelo TCP stream (byte 0 of the header).
enum class PackageType : std::uint8_t {
    Handshake = 1,
    HandshakeAck = 2,
    Heartbeat = 3,
    Data = 4,
    Kick = 5,
};

/// True for the five package types the protocol defines.
bool IsKnownPackageType(std::uint8_t type) noexcept;

/// One Pomelo package: a type and its body bytes (JSON text or an encoded message).
struct PomeloPackage {
    /// Header size: one type byte and a 3-byte big-endian body length.
    static constexpr std::size_t kHeaderSize = 4;
    /// Largest body the 3-byte length can describe.
    static constexpr std::size_t kMaxBodyLength = 0xFFFFFF;

    PackageType Type = PackageType::Data;
    std::string Body;

    /// Header and body as they go on the wire; refused when the body is longer than
    /// `kMaxBodyLength`.
    static ProtocolResult<std::string> Encode(PackageType type, std::string_view body);
    /// Appends the wire form to `out`; false (and `out` unchanged) when the body is too long.
    [[nodiscard]] static bool EncodeTo(PackageType type, std::string_view body, std::string& out);
};

}  // namespace dova
