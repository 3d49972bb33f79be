/*
 * Hashes, reads, writes and copies whole files without keeping any state between calls. Both
 * writers create the parent folder through `MakeDirs` and then hand the content to `AtomicFile`,
 * while the readers pass on its empty result for a missing file. `WriteString` and `ReadString`
 * form a pair: one adds a byte-order mark, the other strips it. `CopyDirectory` recurses into
 * subfolders and reports file-system errors through its result, where the other functions throw.
 */
#include "core/FileUtil.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "core/Md5.h"
#include "engine/platform/AtomicFile.h"

namespace dova::CommonUitl {

namespace fs = std::filesystem;

std::optional<std::string> FileUtil::GetMD5Hash(const std::string& filePath) {
    std::error_code ec;
    auto status = fs::status(filePath, ec);
    // Must come before the `ec` test, because a missing file can set `ec` too and would then throw
    // instead of giving the empty result.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) throw fs::filesystem_error("cannot read", filePath, ec);
    // On some platforms a directory opens like a file and fails only when read, so it is rejected
    // up front with a precise error.
    if (fs::is_directory(status))
        throw fs::filesystem_error("cannot read", filePath,
                                   std::make_error_code(std::errc::is_a_directory));
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
        throw fs::filesystem_error("cannot read", filePath,
                                   std::make_error_code(std::errc::permission_denied));
    // Owned by a smart pointer so the context is freed on the throwing paths as well.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    char buffer[65536];
    while (in) {
        // A short last read sets the stream's fail state yet still delivers data, hence the
        // `gcount` test. A file of 70000 bytes yields 65536, then 4464, and the loop ends.
        in.read(buffer, sizeof buffer);
        if (in.gcount() > 0)
            EVP_DigestUpdate(ctx.get(), buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits; only `bad` marks a real read error.
    if (in.bad())
        throw fs::filesystem_error("cannot read", filePath,
                                   std::make_error_code(std::errc::io_error));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // High half first: byte 0x3f becomes "3f", so the 16 digest bytes give 32 digits.
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 15]);
    }
    return out;
}

std::string FileUtil::GetMD5Hash(std::span<const std::uint8_t> buffer) {
    return Md5::Hex({reinterpret_cast<const char*>(buffer.data()), buffer.size()});
}

void FileUtil::MakeDirs(const std::string& path, bool pathIsFile) {
    fs::path dir = pathIsFile ? fs::path(path).parent_path() : fs::path(path);
    // A bare name such as "a.txt" has no parent, so there is nothing to create.
    if (dir.empty()) return;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    fs::create_directories(dir, ec);
    if (ec) throw fs::filesystem_error("cannot create folder", dir, ec);
}

std::optional<Bytes> FileUtil::ReadBytes(const std::string& filePath) {
    auto text = AtomicFile::Read(filePath);
    if (!text) return std::nullopt;
    return ToBytes(*text);
}

std::optional<std::string> FileUtil::ReadString(const std::string& filePath) {
    auto text = AtomicFile::Read(filePath);
    // Removes one mark at most. A file holding just the mark yields an empty string, which differs
    // from the empty optional of a missing file.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

void FileUtil::WriteBytes(const std::string& filePath, std::span<const std::uint8_t> data) {
    MakeDirs(filePath, true);
    AtomicFile::Write(filePath, {reinterpret_cast<const char*>(data.data()), data.size()});
}

void FileUtil::WriteString(const std::string& filePath, const std::string& content) {
    MakeDirs(filePath, true);
    // Content that already starts with a mark is stored with two, and `ReadString` returns it
    // unchanged.
    AtomicFile::Write(filePath, "\xEF\xBB\xBF" + content);
}

bool FileUtil::CopyDirectory(std::string SourcePath, std::string DestinationPath,
                             bool overwriteexisting) {
    if (!SourcePath.ends_with('/')) SourcePath += '/';
    // The recursion below appends a subfolder's name by plain concatenation: "out" and "img" must
    // give "out/img", not "outimg".
    if (!DestinationPath.ends_with('/')) DestinationPath += '/';
    std::error_code ec;
    if (!fs::is_directory(SourcePath, ec)) return true;

    // A failure among this folder's own files ends this level; a failing subfolder makes the
    // result false but the other subfolders are still copied.
    fs::create_directories(DestinationPath, ec);
    if (ec) return false;
    // Subfolders are collected and entered only after this folder's own files have been copied.
    std::vector<fs::path> subfolders;
    fs::directory_iterator it(SourcePath, ec), end;
    if (ec) return false;
    for (; it != end; it.increment(ec)) {
        if (ec) return false;
        const auto& entry = *it;
        // Kept separate from `ec` so a failed type query isn't mistaken for a failed iteration;
        // such an entry goes on to `copy_file`, which decides the outcome.
        std::error_code typeError;
        if (entry.is_directory(typeError)) {
            subfolders.push_back(entry.path());
            continue;
        }
        auto target = fs::path(DestinationPath) / entry.path().filename();
        // With `none`, `copy_file` reports an existing target as an error, which ends this level.
        auto options =
            overwriteexisting ? fs::copy_options::overwrite_existing : fs::copy_options::none;
        if (!fs::copy_file(entry.path(), target, options, ec) || ec) return false;
    }
    // A failed `increment` turns the iterator into the end iterator, so the loop stops as if
    // finished and only this test notices the error.
    if (ec) return false;
    bool ok = true;
    for (const auto& sub : subfolders) {
        // With subfolders a, b and c, a failure in b still lets c be copied, and the result is
        // false.
        if (!CopyDirectory(sub.string(), DestinationPath + sub.filename().string(),
                           overwriteexisting))
            ok = false;
    }
    return ok;
}

}  // namespace dova::CommonUitl
