#include "core/WwwRequest.h"

#include <httplib.h>

#include "engine/platform/AtomicFile.h"

namespace dova {

namespace {

constexpr int kConnectSeconds = 10;
constexpr int kReadSeconds = 30;

std::string PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<WwwRequest> WwwRequest::Get(std::string url) {
    std::shared_ptr<WwwRequest> request(new WwwRequest(std::move(url)));
    const std::string& u = request->url_;
    if (u.starts_with("file://")) {
        try {
            auto text = AtomicFile::Read(PercentDecode(std::string_view(u).substr(7)));
            if (text)
                request->Finish(200, std::move(*text), "");
            else
                request->Finish(0, "", "file not found");
        } catch (const std::exception& e) {
            request->Finish(0, "", e.what());
        }
    } else if (u.starts_with("http://") || u.starts_with("https://")) {
        request->thread_ = std::thread([raw = request.get()] { raw->Download(); });
    } else {
        request->Finish(0, "", "unsupported URL");
    }
    return request;
}

WwwRequest::~WwwRequest() {
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
}

float WwwRequest::DownloadProgress() const noexcept {
    if (IsDone()) return 1.0f;
    std::uint64_t total = total_.load();
    if (total == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(received_.load()) / static_cast<double>(total));
}

void WwwRequest::Finish(int status, std::string body, std::string error) {
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

void WwwRequest::Download() {
    std::size_t schemeEnd = url_.find("://") + 3;
    std::size_t pathStart = url_.find_first_of("/?#", schemeEnd);
    std::string origin = url_.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url_.substr(pathStart);
    if (path.starts_with('?')) path.insert(0, "/");
    if (auto hash = path.find('#'); hash != std::string::npos) path.resize(hash);
    try {
        httplib::Client client(origin);
        if (!client.is_valid()) return Finish(0, "", "bad URL");
        client.set_connection_timeout(kConnectSeconds, 0);
        client.set_read_timeout(kReadSeconds, 0);
        client.set_follow_location(true);
        auto result = client.Get(path, [this](std::uint64_t current, std::uint64_t total) {
            received_.store(current);
            total_.store(total);
            return !cancel_.load();
        });
        if (!result) {
            if (cancel_.load()) return Finish(0, "", "Aborted");
            return Finish(0, "", httplib::to_string(result.error()));
        }
        int status = result->status;
        if (status < 200 || status >= 300)
            return Finish(status, std::move(result->body), "HTTP " + std::to_string(status));
        Finish(status, std::move(result->body), "");
    } catch (const std::exception& e) {
        Finish(0, "", e.what());
    }
}

}  // namespace dova
