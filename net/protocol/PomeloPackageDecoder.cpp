/*
 * Cuts a byte stream into packages, using one buffer and a read offset. Next takes at most one
 * package per call, so after each Feed the caller repeats it until it returns something other than
 * Package. A non-empty error_ is the failed state, and it stops both methods until Reset.
 */
#include "net/protocol/PomeloPackageDecoder.h"

#include <algorithm>
#include <cstdint>

namespace dova {

PomeloPackageDecoder::PomeloPackageDecoder(std::size_t maxBodyLength)
    : maxBodyLength_(std::min(maxBodyLength, PomeloPackage::kMaxBodyLength)) {}

void PomeloPackageDecoder::Feed(std::string_view bytes) {
    if (Failed() || bytes.empty()) return;
    // Drop what was handed out before growing, so the buffer stays near one package in size.
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(bytes);
}

PomeloPackageDecoder::Status PomeloPackageDecoder::Next(PomeloPackage& package) {
    if (Failed()) return Status::Error;
    const std::size_t available = buffer_.size() - offset_;
    if (available < PomeloPackage::kHeaderSize) return Status::NeedMore;
    const auto* head = reinterpret_cast<const std::uint8_t*>(buffer_.data() + offset_);
    if (!IsKnownPackageType(head[0])) {
        error_ = "unknown package type " + std::to_string(head[0]);
        return Status::Error;
    }
    // The length bytes 0x01 0x00 0x05 give 65541.
    const std::size_t length =
        (std::size_t{head[1]} << 16) | (std::size_t{head[2]} << 8) | std::size_t{head[3]};
    if (length > maxBodyLength_) {
        error_ = "package body of " + std::to_string(length) + " bytes exceeds the limit of " +
                 std::to_string(maxBodyLength_);
        return Status::Error;
    }
    // The offset has not moved yet, so the next call reads the same header again once more bytes
    // have come in.
    if (available < PomeloPackage::kHeaderSize + length) return Status::NeedMore;
    package.Type = static_cast<PackageType>(head[0]);
    package.Body.assign(buffer_, offset_ + PomeloPackage::kHeaderSize, length);
    offset_ += PomeloPackage::kHeaderSize + length;
    // With everything handed out, the buffer can be emptied without shifting bytes; package.Body
    // already has its own copy.
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    return Status::Package;
}

void PomeloPackageDecoder::Reset() noexcept {
    buffer_.clear();
    offset_ = 0;
    error_.clear();
}

}  // namespace dova
