/*
 * Packs a source tree into one platform folder holding the bundles, a manifest bundle, the hotfix
 * files and a version list. Pack collects folders with FindBundles, builds each bundle in memory
 * with PackBundle, then checks paths and digests across the whole set. Writing starts after that,
 * into a staging folder that Publish moves into place. Helpers report failure as a text and
 * success as an empty one, which Pack passes on in its result along with filesystem exceptions.
 */
#include "tools/packer/Packer.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "json/JsonLite.h"
#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleName.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/sdl/ImageCodec.h"
#include "tools/packer/AtlasSheet.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

// A folder to be packed. `name` is its lower-case path below the root, and also the bundle's path
// in the output; `dependencies` hold valid lower-case names without repeats.
struct SourceBundle {
    std::string name;
    fs::path folder;
    std::vector<std::string> dependencies;
};

// One file of the set: its path inside the platform folder and its bytes.
struct OutputFile {
    std::string path;
    std::string bytes;
};

bool ReadWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof and fail but not bad, so this is false for real read
    // errors alone. An empty file reads as success.
    return !in.bad();
}

bool WriteWhole(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out before the state is tested, so that a full disk shows in the
    // result rather than being lost when the stream closes.
    out.flush();
    return static_cast<bool>(out);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

bool IsHidden(const fs::path& path) {
    auto name = path.filename().string();
    return !name.empty() && name[0] == '.';
}

// A gallery sample ("MessageBox.sample.json") sits beside its template and is not packed.
bool IsSample(const fs::path& path) {
    const std::string name = path.filename().string();
    constexpr std::string_view suffix = ".sample.json";
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Regular, visible files directly in a folder, by name.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !IsHidden(entry.path())) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the same folder give the same bundle on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Reads one bundle name per line, ignoring blank lines and lines starting with '#'. Names are
// trimmed and lowered like the bundles' own, so " UI/Common\r" is taken as "ui/common". A '#'
// after a name is not a comment and stays part of it.
std::string ReadDependencies(const fs::path& file, std::vector<std::string>& out) {
    std::string text;
    if (!ReadWhole(file, text)) return fmt::format("cannot read {}", file.string());
    std::size_t start = 0;
    // The bound includes the size itself, so a text ending in a newline gets one last empty line,
    // which is ignored before the loop breaks.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        std::string line = Trim(std::string_view(text).substr(
            start, end == std::string::npos ? std::string::npos : end - start));
        if (!line.empty() && line[0] != '#') {
            line = Lower(line);
            if (!IsValidBundleName(line)) {
                return fmt::format("{}: invalid bundle name '{}'", file.string(), line);
            }
            if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// Makes a bundle of each folder that directly holds visible files; folders with nothing but
// subfolders just add to the names. Pack calls it once per root with the same `byName`, which is
// how clashes between roots come to light.
std::string FindBundles(const fs::path& root, std::vector<SourceBundle>& bundles,
                        std::map<std::string, std::string>& byName) {
    // A missing root is no error and adds nothing.
    if (!fs::exists(root)) return {};
    if (!fs::is_directory(root)) return fmt::format("{} is not a folder", root.string());
    std::vector<fs::path> folders{root};
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (IsHidden(it->path())) {
            // Skipping the entry alone would still walk into the hidden folder and take up its
            // subfolders.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory()) folders.push_back(it->path());
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        if (FilesIn(folder).empty()) continue;
        if (folder == root) {
            return fmt::format("{} holds files; each bundle needs a folder of its own",
                               root.string());
        }
        SourceBundle bundle;
        bundle.folder = folder;
        // A folder "UI/Main" below the root becomes "ui/main", with forward slashes on any
        // platform.
        bundle.name = Lower(fs::relative(folder, root).generic_string());
        if (!IsValidBundleName(bundle.name)) {
            return fmt::format("{}: '{}' cannot name a bundle", folder.string(), bundle.name);
        }
        // Lowering can bring two names together, such as "UI" and "ui", and so can the same
        // relative path under two roots.
        if (byName.count(bundle.name)) {
            return fmt::format("{} and {} give the same bundle name {}", byName[bundle.name],
                               folder.string(), bundle.name);
        }
        byName[bundle.name] = folder.string();
        auto deps = folder / kBundleDepsFile;
        if (fs::exists(deps)) {
            if (auto error = ReadDependencies(deps, bundle.dependencies); !error.empty()) {
                return error;
            }
        }
        bundles.push_back(std::move(bundle));
    }
    return {};
}

// An atlas folder: every PNG becomes a sprite of one sheet.
std::string AddAtlas(const SourceBundle& source, BundleWriter& writer) {
    std::string text;
    const fs::path descriptionFile = source.folder / kAtlasFile;
    Value parsed;
    // Covers an unreadable file, broken JSON and valid JSON that is not an object, such as a list.
    if (!ReadWhole(descriptionFile, text) || !JsonLite::TryDeserializeObject(text, parsed) ||
        !parsed.AsObject()) {
        return fmt::format("{} is not a JSON object", descriptionFile.string());
    }
    const JsonObject& description = *parsed.AsObject();
    const std::string name = description.Get("atlas").IsString()
                                 ? description.Get("atlas").AsString()
                                 : std::string();
    // The name becomes that of the sheet's image asset, so it may not be "sprites", which the
    // description below takes.
    if (!IsValidAssetName(name) || name == "sprites") {
        return fmt::format("{}: \"atlas\" must name the atlas", descriptionFile.string());
    }
    int padding = 2;
    // Two pixels unless stated otherwise; values are held between 0 and 64, so 100 becomes 64.
    if (description.Get("padding").IsNumber())
        padding = std::clamp(static_cast<int>(description.Get("padding").NumberAsDouble()), 0, 64);
    std::vector<AtlasPicture> pictures;
    for (const auto& file : FilesIn(source.folder)) {
        if (Lower(file.extension().string()) != ".png") continue;
        std::string bytes;
        if (!ReadWhole(file, bytes)) return fmt::format("cannot read {}", file.string());
        auto image = ImageCodec::Decode(bytes);
        if (!image) return fmt::format("{} is not a PNG picture", file.string());
        AtlasPicture picture{file.stem().string(), std::move(*image), {}};
        // Borders are looked up by the picture's name, its file name without extension. A lookup
        // without "borders" works on an empty value and finds no list.
        const Value border = description.Get("borders").IsObject()
                                 ? description.Get("borders").AsObject()->Get(picture.name)
                                 : Value();
        // A list of any other length than four is passed over and the borders stay zero, which
        // marks the sprite as unsliced.
        if (auto list = border.AsArray(); list && list->Count() == 4) {
            for (int i = 0; i < 4; ++i)
                picture.border[i] = static_cast<int>((*list)[i].NumberAsDouble());
        }
        pictures.push_back(std::move(picture));
    }
    std::string error;
    // The atlas name is passed as the texture name as well, because the sheet is added below as an
    // asset of that name in the same bundle.
    AtlasSheet sheet = PackAtlasSheet(name, name, std::move(pictures), padding, &error);
    if (!error.empty()) return fmt::format("{}: {}", source.folder.string(), error);
    std::string png;
    try {
        png = ImageCodec::EncodePng(sheet.sheet);
    } catch (const std::exception& e) {
        return fmt::format("{}: {}", source.folder.string(), e.what());
    }
    if (auto status = writer.Add(name, AssetKind::Image, std::move(png)); !status.Ok())
        return status.error;
    if (auto status = writer.Add("sprites", AssetKind::Json,
                                 JsonLite::SerializeObject(Value(sheet.description)));
        !status.Ok())
        return status.error;
    return {};
}

// Fills `out` with the finished bundle. In an atlas folder the sheet and its description go in
// first, then any other files are added as assets of their own.
std::string PackBundle(const SourceBundle& source, OutputFile& out) {
    BundleWriter writer(source.name);
    const bool atlas = fs::exists(source.folder / kAtlasFile);
    if (atlas) {
        if (auto error = AddAtlas(source, writer); !error.empty()) return error;
    }
    for (const auto& file : FilesIn(source.folder)) {
        // Dependencies reach the output through the manifest, not as an asset of the bundle.
        if (file.filename() == kBundleDepsFile || IsSample(file)) continue;
        // In an atlas folder these have already gone into the sheet and its description; adding
        // them again would store the pictures twice.
        if (atlas && (file.filename() == kAtlasFile || Lower(file.extension().string()) == ".png"))
            continue;
        std::string bytes;
        if (!ReadWhole(file, bytes)) return fmt::format("cannot read {}", file.string());
        const AssetKind kind = AssetKindForExtension(file.extension().string());
        if (kind == AssetKind::Json) {
            // Parsed just to reject broken text at packing time. The bundle gets the file's
            // original bytes, not a rewritten form.
            Value parsed;
            if (!JsonLite::TryDeserializeObject(bytes, parsed)) {
                return fmt::format("{} is not JSON text", file.string());
            }
        }
        // The extension is dropped from the asset's name and lives on as its kind, so "a.json" and
        // "a.txt" in one folder both ask for the name "a".
        auto status = writer.Add(file.stem().string(), kind, std::move(bytes));
        if (!status.Ok()) return fmt::format("{}: {}", file.string(), status.error);
    }
    out.path = source.name;
    auto status = writer.Build(out.bytes);
    return status.error;
}

// Paths of the set must never need one name as both a file and a folder.
std::string CheckPaths(const std::vector<OutputFile>& files) {
    std::set<std::string> paths, folders;
    for (const auto& file : files) {
        if (!paths.insert(file.path).second) return fmt::format("{} is written twice", file.path);
        // Records every folder a path passes through: "a/b/c" adds "a" and "a/b".
        for (auto slash = file.path.find('/'); slash != std::string::npos;
             slash = file.path.find('/', slash + 1)) {
            folders.insert(file.path.substr(0, slash));
        }
    }
    // Compared after all folders are known, since either path may come first. A bundle "ui" beside
    // a bundle "ui/main" fails here: "ui" would have to be a file and a folder at once.
    for (const auto& path : paths) {
        if (folders.count(path)) return fmt::format("{} is both a file and a folder", path);
    }
    return {};
}

std::string WriteSet(const fs::path& folder, const std::vector<OutputFile>& files) {
    for (const auto& file : files) {
        const fs::path target = folder / file.path;
        std::error_code ec;
        // Bundle names may contain slashes, so the parent folders have to exist before the file is
        // opened. Folders already there are no error.
        fs::create_directories(target.parent_path(), ec);
        if (ec || !WriteWhole(target, file.bytes)) {
            return fmt::format("cannot write {}", target.string());
        }
    }
    return {};
}

// Moves the finished staging folder into place.
std::string Publish(const fs::path& staging, const fs::path& target) {
    std::error_code ec;
    if (fs::exists(target, ec)) {
        // Replaces an existing folder if it is empty or holds version.txt, the file Pack adds to
        // its sets. This keeps a mistyped output path from wiping unrelated files.
        if (!fs::is_directory(target) ||
            (!fs::is_empty(target) && !fs::exists(target / "version.txt"))) {
            return fmt::format("{} exists and is not a packed set; not replacing it",
                               target.string());
        }
        // The old set has to go first, because a rename cannot replace a folder that still has
        // content.
        fs::remove_all(target, ec);
        if (ec)
            return fmt::format("cannot remove the old set {}: {}", target.string(), ec.message());
    }
    fs::rename(staging, target, ec);
    if (ec) return fmt::format("cannot move the set into {}: {}", target.string(), ec.message());
    return {};
}

}  // namespace

// Gives 32 lower-case hex digits, or an empty text when OpenSSL cannot provide MD5, as in setups
// that forbid it. Callers must check for that before using the result as a key.
std::string Md5Hex(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        text.push_back(hex[digest[i] >> 4]);
        text.push_back(hex[digest[i] & 15]);
    }
    return text;
}

PackResult Pack(const PackOptions& options) {
    // The platform names both the output folder and the manifest bundle inside it, so it must be a
    // valid bundle name and a single path part.
    if (!IsValidBundleName(options.platform) || options.platform.find('/') != std::string::npos) {
        return {fmt::format("invalid platform name '{}'", options.platform), nullptr};
    }
    if (!fs::is_directory(options.source)) {
        return {fmt::format("source folder {} does not exist", options.source.string()), nullptr};
    }
    try {
        std::vector<SourceBundle> sources;
        std::map<std::string, std::string> byName;
        if (auto error = FindBundles(options.source / "bundles", sources, byName);
            !error.empty()) {
            return {error, nullptr};
        }
        for (const auto& root : options.extraBundles) {
            if (auto error = FindBundles(root, sources, byName); !error.empty())
                return {error, nullptr};
        }
        // Sorted across all roots, so the order of the extra roots does not change the manifest's
        // input.
        std::sort(sources.begin(), sources.end(),
                  [](const SourceBundle& a, const SourceBundle& b) { return a.name < b.name; });
        std::vector<std::pair<std::string, std::vector<std::string>>> graph;
        std::vector<OutputFile> files;
        for (const auto& source : sources) {
            // The manifest bundle is written under the platform's name, so a source bundle of that
            // name would need the same path. Case is ignored because the platform name, unlike the
            // bundle names, may hold capitals.
            if (Lower(source.name) == Lower(options.platform)) {
                return {fmt::format("bundle {} clashes with the manifest bundle", source.name),
                        nullptr};
            }
            graph.emplace_back(source.name, source.dependencies);
            OutputFile file;
            if (auto error = PackBundle(source, file); !error.empty()) return {error, nullptr};
            files.push_back(std::move(file));
        }
        auto manifest = AssetBundleManifest::Build(graph);
        if (!manifest) return {manifest.error, nullptr};
        BundleWriter manifestWriter(options.platform);
        OutputFile manifestFile{options.platform, {}};
        if (auto status =
                manifestWriter.Add(std::string(AssetBundleManifest::kAssetName), AssetKind::Json,
                                   JsonLite::SerializeObject(manifest.manifest->ToJson()));
            !status.Ok()) {
            return {status.error, nullptr};
        }
        if (auto status = manifestWriter.Build(manifestFile.bytes); !status.Ok()) {
            return {status.error, nullptr};
        }
        files.push_back(std::move(manifestFile));

        const fs::path hotfix = options.source / "hotfix";
        // The folder is optional. Its direct files are copied as they are, not wrapped in bundles,
        // and keep the case of their names.
        if (fs::is_directory(hotfix)) {
            for (const auto& path : FilesIn(hotfix)) {
                OutputFile file{"hotfix/" + path.filename().string(), {}};
                if (!IsValidBundleName(file.path)) {
                    return {fmt::format("{}: unusable file name", path.string()), nullptr};
                }
                if (!ReadWhole(path, file.bytes)) {
                    return {fmt::format("cannot read {}", path.string()), nullptr};
                }
                files.push_back(std::move(file));
            }
        }
        // Path order settles the order of the version list's entries and which of two equal files
        // is named first in the error below.
        std::sort(files.begin(), files.end(),
                  [](const OutputFile& a, const OutputFile& b) { return a.path < b.path; });
        if (auto error = CheckPaths(files); !error.empty()) return {error, nullptr};

        auto entries = JsonObject::Create();
        std::map<std::string, std::string> pathByDigest;
        for (const auto& file : files) {
            std::string digest = Md5Hex(file.bytes);
            if (digest.empty()) return {"MD5 is not available", nullptr};
            // A second file with the same bytes would overwrite the first one's entry and vanish
            // from the list. Two empty hotfix files are enough to stop the pack here.
            if (auto [it, added] = pathByDigest.emplace(digest, file.path); !added) {
                return {fmt::format("{} and {} have the same content; the version list keys "
                                    "files by digest",
                                    it->second, file.path),
                        nullptr};
            }
            auto entry = JsonObject::Create();
            entry->Set("path", file.path);
            entry->Set("size", static_cast<std::int64_t>(file.bytes.size()));
            entries->Set(digest, entry);
        }
        auto versionList = JsonObject::Create();
        versionList->Set("version", options.version);
        // Counted before version.txt joins the files: three bundles, the manifest and two hotfix
        // files make 6.
        versionList->Set("fileCount", static_cast<std::int64_t>(files.size()));
        versionList->Set("files", entries);
        // Added after the digests are taken, because the list cannot hold its own digest. The
        // three leading bytes are the UTF-8 byte order mark, so a reader must skip them before
        // parsing the JSON.
        files.push_back({"version.txt", "\xEF\xBB\xBF" + JsonLite::SerializeObject(versionList)});

        std::error_code ec;
        fs::create_directories(options.output, ec);
        if (ec) return {fmt::format("cannot create {}", options.output.string()), nullptr};
        // Staging sits beside the target so that the final rename stays on one filesystem. The
        // process id keeps two simultaneous runs from sharing a folder.
        const fs::path staging =
            options.output / fmt::format(".{}.staging-{}", options.platform, ::getpid());
        // Clears what an interrupted run with the same process id may have left, which would
        // otherwise be published with the new set.
        fs::remove_all(staging, ec);
        fs::create_directories(staging, ec);
        if (ec) return {fmt::format("cannot create {}", staging.string()), nullptr};
        std::string error = WriteSet(staging, files);
        if (error.empty()) error = Publish(staging, options.output / options.platform);
        if (!error.empty()) {
            // Uses the non-throwing form, so a failed cleanup does not hide the error being
            // returned.
            fs::remove_all(staging, ec);
            return {error, nullptr};
        }
        return {{}, versionList};
    } catch (const fs::filesystem_error& e) {
        // Directory iteration and the checks called without an error code throw; here they become
        // an ordinary error result.
        return {e.what(), nullptr};
    }
}

}  // namespace dova
