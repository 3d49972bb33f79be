#include "net/HttpExchange.h"

#include <httplib.h>

#include <fstream>
#include <stdexcept>

namespace dova {

namespace {

// Seconds the socket layer may wait for bytes; long, since the caller's time-out governs.
constexpr int kSocketWaitSeconds = 3600;

struct SplitUrl {
    std::string origin;  // scheme://host[:port]
    std::string target;  // path and query, "/" at least
};

std::optional<SplitUrl> Split(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    std::string lower;
    for (char c : url.substr(0, scheme)) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    if (lower != "http" && lower != "https") return std::nullopt;
    auto path = url.find_first_of("/?#", scheme + 3);
    SplitUrl split;
    split.origin =
        lower + url.substr(scheme, path == std::string::npos ? std::string::npos : path - scheme);
    split.target = path == std::string::npos ? "/" : url.substr(path);
    if (auto hash = split.target.find('#'); hash != std::string::npos) split.target.resize(hash);
    if (split.target.empty() || split.target[0] != '/') split.target.insert(0, "/");
    return split;
}

}  // namespace

std::shared_ptr<HttpExchange> HttpExchange::Start(std::string url,
                                                  std::optional<std::string> formBody) {
    return Start(std::move(url), std::move(formBody), Options{});
}

std::shared_ptr<HttpExchange> HttpExchange::Start(std::string url,
                                                  std::optional<std::string> formBody,
                                                  Options options) {
    std::shared_ptr<HttpExchange> exchange(new HttpExchange());
    exchange->options_ = std::move(options);
    exchange->thread_ = std::thread(
        [raw = exchange.get(), url = std::move(url), body = std::move(formBody)]() mutable {
            raw->Run(std::move(url), std::move(body));
        });
    return exchange;
}

HttpExchange::~HttpExchange() {
    stopping_.store(true);
    {
        std::lock_guard lock(clientLock_);
        if (client_) static_cast<httplib::Client*>(client_)->stop();
    }
    if (thread_.joinable()) thread_.join();
}

void HttpExchange::Run(std::string url, std::optional<std::string> formBody) {
    auto split = Split(url);
    if (!split) {
        error_ = "Unsupported URL";
        done_.store(true, std::memory_order_release);
        return;
    }
    try {
        httplib::Client client(split->origin);
        client.set_url_encode(false);  // callers hand over encoded addresses
        client.set_read_timeout(kSocketWaitSeconds, 0);
        client.set_write_timeout(kSocketWaitSeconds, 0);
        client.set_follow_location(options_.FollowRedirects);
        {
            std::lock_guard lock(clientLock_);
            if (stopping_.load()) {
                error_ = "Canceled";
                done_.store(true, std::memory_order_release);
                return;
            }
            client_ = &client;
        }
        std::ofstream file;
        if (!options_.SaveTo.empty()) {
            file.open(options_.SaveTo, std::ios::binary | std::ios::trunc);
            if (!file) throw std::runtime_error("cannot write " + options_.SaveTo);
        }
        // The body is taken piece by piece, so a hostile or broken server cannot make the client
        // hold more than the limit.
        std::uint64_t received = 0;
        bool tooLarge = false, writeFailed = false;
        httplib::Request request;
        request.method = formBody ? "POST" : "GET";
        request.path = split->target;
        if (formBody) {
            request.body = *formBody;
            request.set_header("Content-Type", "application/x-www-form-urlencoded");
        }
        request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t,
                                       std::uint64_t) {
            received += size;
            if (received > options_.MaxBodyBytes) {
                tooLarge = true;
                return false;
            }
            if (file.is_open()) {
                file.write(data, static_cast<std::streamsize>(size));
                if (!file) {
                    writeFailed = true;
                    return false;
                }
            } else {
                body_.append(data, size);
            }
            return !stopping_.load();
        };
        httplib::Result result = client.send(request);
        {
            std::lock_guard lock(clientLock_);
            client_ = nullptr;
        }
        if (file.is_open()) file.close();
        if (tooLarge) {
            body_.clear();
            error_ = kBodyTooLarge;
        } else if (writeFailed || (!options_.SaveTo.empty() && !file)) {
            error_ = "cannot write " + options_.SaveTo;
        } else if (result) {
            status_ = result->status;
        } else {
            error_ = httplib::to_string(result.error());
        }
    } catch (const std::exception& e) {
        std::lock_guard lock(clientLock_);
        client_ = nullptr;
        error_ = e.what();
    }
    done_.store(true, std::memory_order_release);
}

std::string HttpExchange::EscapeFormValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace dova
