/*
 * Turns the bytes of a bundle file into a checked table of contents and hands out assets that
 * refer to those bytes. Control runs from Open, which reads the file, into FromBytes, which walks
 * header, bundle name and table in file order through a Reader and stops at the first thing wrong.
 * The bytes become shared storage only after the whole table has passed, so lookups and LoadAsset
 * rely on ranges proven here and don't test them again. Unload ends this by dropping both table
 * and storage.
 */
#include "engine/bundle/Bundle.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <unordered_set>

#include "engine/bundle/BundleName.h"

namespace dova {

namespace {

// Reads little-endian fields from a byte range and never past its end.
class Reader {
public:
    // Keeps only a view, so the string behind it must outlive the reader and must not be moved
    // while reading goes on.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U8(std::uint8_t& out) { return Fixed(out, 1); }
    bool U16(std::uint16_t& out) { return Fixed(out, 2); }
    bool U32(std::uint32_t& out) { return Fixed(out, 4); }
    bool U64(std::uint64_t& out) { return Fixed(out, 8); }
    // Comparing the length with what remains, not adding it to the position, keeps a huge length
    // from wrapping. A refused read leaves the position and `out` as they were.
    bool Text(std::size_t length, std::string& out) {
        if (Remaining() < length) return false;
        out.assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }
    std::size_t Position() const noexcept { return pos_; }
    std::size_t Remaining() const noexcept { return bytes_.size() - pos_; }

private:
    template <class T>
    bool Fixed(T& out, std::size_t size) {
        // Builds the number by shifts, so the result doesn't depend on the host's byte order:
        // bytes 34 12 (hex) give 0x1234. The cast to unsigned char matters where char is signed,
        // since a byte such as 0x80 would otherwise spread ones over the higher bits.
        if (Remaining() < size) return false;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                     << (8 * i);
        }
        pos_ += size;
        out = static_cast<T>(value);
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

BundleOpenResult Fail(std::string_view origin, std::string_view what) {
    return {nullptr, fmt::format("bundle {}: {}", origin, what)};
}

// Smallest table entry: name length, one name byte, kind, offset, length.
constexpr std::size_t kMinEntrySize = 2 + 1 + 1 + 8 + 8;

}  // namespace

BundleOpenResult Bundle::Open(const std::filesystem::path& path) {
    std::error_code ec;
    // A failed size query isn't reported here; for a missing file the stream below fails to open
    // and gives the error.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileSize) return Fail(path.string(), "is too large for a bundle");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path.string(), "cannot be opened");
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(path.string(), "cannot be read");
    return FromBytes(std::move(bytes), path.string());
}

BundleOpenResult Bundle::FromBytes(std::string bytes, std::string_view origin) {
    Reader reader(bytes);
    std::string magic;
    if (!reader.Text(kMagic.size(), magic) || magic != kMagic) {
        return Fail(origin, "not a bundle file (bad magic)");
    }
    std::uint32_t version = 0, count = 0;
    std::uint64_t fileLength = 0;
    if (!reader.U32(version) || !reader.U32(count) || !reader.U64(fileLength)) {
        return Fail(origin, "truncated header");
    }
    if (version != kFormatVersion) {
        return Fail(origin, fmt::format("unsupported format version {}", version));
    }
    // An exact match is required, so both a cut-off file and one with extra bytes at the end are
    // refused.
    if (fileLength != bytes.size()) {
        return Fail(origin, fmt::format("file length {} does not match the recorded length {}",
                                        bytes.size(), fileLength));
    }
    std::uint16_t nameLength = 0;
    // The constructor is private, which rules out std::make_shared here.
    auto bundle = BundlePtr(new Bundle());
    if (!reader.U16(nameLength) || !reader.Text(nameLength, bundle->name_)) {
        return Fail(origin, "truncated bundle name");
    }
    if (!IsValidBundleName(bundle->name_)) return Fail(origin, "invalid bundle name");
    if (count > kMaxAssets) return Fail(origin, fmt::format("too many assets ({})", count));
    // Proves that the file could hold that many entries before memory is reserved for them. At 20
    // bytes for the smallest entry, a count of 1000 needs at least 20000 bytes left.
    if (static_cast<std::uint64_t>(count) * kMinEntrySize > reader.Remaining()) {
        return Fail(origin, "truncated table of contents");
    }

    bundle->entries_.reserve(count);
    std::unordered_set<std::string> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        std::uint16_t length = 0;
        std::uint8_t kind = 0;
        if (!reader.U16(length) || !reader.Text(length, entry.name) || !reader.U8(kind) ||
            !reader.U64(entry.offset) || !reader.U64(entry.length)) {
            return Fail(origin, "truncated table of contents");
        }
        if (!IsValidAssetName(entry.name)) {
            return Fail(origin, fmt::format("asset {} has an invalid name", i));
        }
        auto assetKind = AssetKindFromCode(kind);
        if (!assetKind) {
            return Fail(origin, fmt::format("asset '{}' has unknown kind {}", entry.name, kind));
        }
        entry.kind = *assetKind;
        // Find returns the first match, so a second entry of the same name could never be reached.
        // The set takes a copy, which leaves the entry's own name intact for the move below.
        if (!seen.insert(entry.name).second) {
            return Fail(origin, fmt::format("asset '{}' is listed twice", entry.name));
        }
        bundle->entries_.push_back(std::move(entry));
    }
    const std::uint64_t dataStart = reader.Position();
    // An offset below `dataStart` would point into the header or table. The offset is tested
    // against the size first because the subtraction relies on it. In a 100-byte file, offset 90
    // with length 20 fails, as only 10 bytes are left; an empty asset at offset 100 passes.
    for (const auto& entry : bundle->entries_) {
        // Compared without adding, so huge values cannot wrap around.
        if (entry.offset < dataStart || entry.offset > bytes.size() ||
            entry.length > bytes.size() - entry.offset) {
            return Fail(origin, fmt::format("asset '{}' lies outside the file", entry.name));
        }
    }
    // Must stay after the last use of the reader and of `bytes.size()`, as the move takes the
    // string away from both.
    bundle->storage_ = std::make_shared<const std::string>(std::move(bytes));
    return {std::move(bundle), {}};
}

// The pointer leads into the table, so it is good only until Unload clears it.
const Bundle::Entry* Bundle::Find(std::string_view assetName) const noexcept {
    for (const auto& entry : entries_) {
        if (entry.name == assetName) return &entry;
    }
    return nullptr;
}

bool Bundle::Contains(std::string_view assetName) const noexcept {
    return Find(assetName) != nullptr;
}

AssetPtr Bundle::LoadAsset(std::string_view assetName) const {
    const Entry* entry = Find(assetName);
    if (!entry || !storage_) return nullptr;
    // Passes the shared storage and a range, not a copy of the slice. The casts lose nothing,
    // since FromBytes bounded both values by the size of a string in memory.
    return std::make_shared<const Asset>(entry->name, entry->kind, storage_,
                                         static_cast<std::size_t>(entry->offset),
                                         static_cast<std::size_t>(entry->length));
}

std::vector<std::string> Bundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : entries_) {
        if (entry.kind == AssetKind::Scene) paths.push_back(entry.name);
    }
    return paths;
}

// The name stays readable afterwards, while lookups find nothing because the table is empty.
void Bundle::Unload() noexcept {
    storage_.reset();
    entries_.clear();
}

}  // namespace dova
