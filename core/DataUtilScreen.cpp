// Folders, the device id and the screen captures of DataUtil.
#include <filesystem>
#include <system_error>

#include "core/DataUtil.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/PictureCodec.h"

namespace dova {

namespace fs = std::filesystem;

void DataUtil::ValidateDirectory(const std::string& filePath) {
    fs::path dir = fs::path(filePath).parent_path();
    // A bare file name has no parent part and needs no folder.
    if (dir.empty()) return;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    // This call sets `ec` anew, so an error left by the is_directory test does not count; only a
    // failed creation throws.
    fs::create_directories(dir, ec);
    if (ec) throw fs::filesystem_error("cannot create folder", dir, ec);
}

void DataUtil::ClearDirectory(const std::string& directoryPath) {
    fs::path dir(directoryPath);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        throw fs::filesystem_error(
            "no such folder", dir,
            ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    // Subfolders are collected during the scan and removed after it, so no tree is deleted while
    // the iterator is still walking its parent.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // is_directory follows links, so the second test is needed: a link to a folder is removed
        // as a link and the folder it points to keeps its contents.
        if (entry.is_directory() && !entry.is_symlink())
            folders.push_back(entry.path());
        else
            fs::remove(entry.path());
    }
    for (const auto& folder : folders) fs::remove_all(folder);
}

std::string DataUtil::GetDeviceId() {
    return DeviceInfo::InstallId();
}

std::string DataUtil::ScreenshotDirectory() {
    std::string dir = Paths::DataDirectory().string();
    // With forward slashes throughout, the "/" that WriteJpeg appends fits the rest of the path.
    for (char& c : dir)
        if (c == '\\') c = '/';
    return dir;
}

namespace {

std::string WriteJpeg(const Image& image, const char* name) {
    std::string path = DataUtil::ScreenshotDirectory() + "/" + name;
    DataUtil::ValidateDirectory(path);
    AtomicFile::Write(path, PictureCodec::EncodeJpeg(image, 75));
    return path;
}

}  // namespace

// `done` is taken by value because the coroutine is suspended before using it; a reference could
// outlive the caller's object.
Task DataUtil::ScreenshotPath(std::function<void(const std::string&)> done) {
    co_await WaitForEndOfFrame();
    std::string path = WriteJpeg(ScreenCapture::Current().CaptureScreen(), "Result.jpg");
    if (done) done(path);
}

Task DataUtil::ToScreenshot(std::function<void(const ImagePtr&)> done) {
    co_await WaitForEndOfFrame();
    auto image = std::make_shared<Image>(ScreenCapture::Current().CaptureScreen());
    // The file is written although `done` receives only the picture. An exception from the write
    // leaves `done` uncalled.
    WriteJpeg(*image, "Result.jpg");
    if (done) done(image);
}

Task DataUtil::CaptureByRect(ScreenRect mRect, std::function<void(const std::string&)> done) {
    co_await WaitForEndOfFrame();
    // The casts cut fractions toward zero for position and size separately, so 10.9 becomes 10.
    Image image = ScreenCapture::Current().CaptureRect(
        static_cast<int>(mRect.x), static_cast<int>(mRect.y), static_cast<int>(mRect.width),
        static_cast<int>(mRect.height));
    std::string path = WriteJpeg(image, "share.jpg");
    if (done) done(path);
}

}  // namespace dova
