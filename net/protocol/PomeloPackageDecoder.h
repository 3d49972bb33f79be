#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/protocol/PomeloPackage.h"

namespace dova {

/// Splits a TCP byte stream from an untrusted peer into Pomelo packages.
///
/// Bytes are fed as they arrive, in chunks of any size; `Next` hands out each complete package.
/// A header with an unknown type or a body length above the configured maximum puts the decoder
/// into the failed state at once, before any of that body is buffered: the stream can no longer
/// be trusted to be in step, so the caller should close the connection. A failed decoder ignores
/// further bytes and keeps reporting the same error.
class PomeloPackageDecoder {
public:
    /// Default largest accepted body: generous for JSON replies, small enough to bound memory.
    static constexpr std::size_t kDefaultMaxBodyLength = 4 * 1024 * 1024;

    /// What `Next` found.
    enum class Status { Package, NeedMore, Error };

    /// `maxBodyLength` is clamped to what the 3-byte length can describe.
    explicit PomeloPackageDecoder(std::size_t maxBodyLength = kDefaultMaxBodyLength);

    /// Appends received bytes. Does nothing once the decoder has failed.
    void Feed(std::string_view bytes);

    /// Moves the next complete package into `package` (Status::Package), or tells that more bytes
    /// are needed, or that the stream is malformed (see `Error`).
    [[nodiscard]] Status Next(PomeloPackage& package);

    bool Failed() const noexcept { return !error_.empty(); }
    /// Why the stream was refused; empty while it is fine.
    const std::string& Error() const noexcept { return error_; }
    /// Bytes received but not yet handed out.
    std::size_t Buffered() const noexcept { return buffer_.size() - offset_; }
    std::size_t MaxBodyLength() const noexcept { return maxBodyLength_; }
    /// Forgets buffered bytes and any failure, for a new connection.
    void Reset() noexcept;

private:
    std::size_t maxBodyLength_;
    std::string buffer_;
    std::size_t offset_ = 0;
    std::string error_;
};

}  // namespace dova
