/*
 * Runs one request and publishes its outcome through a State block that the request object and its
 * download thread own together. Get starts Download on a detached thread, ReadLocal fills the
 * State before it returns, and Open picks between the two. The worker writes the results and then
 * sets done, which readers must see before they touch the body, status or error. Cancellation
 * travels the other way, as a flag that the transfer callbacks poll.
 */
#include "core/WwwRequest.h"

#include <httplib.h>

#include <thread>

#include "core/Configuration.h"
#include "engine/platform/AtomicFile.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {

constexpr int kConnectSeconds = 10;
// Limits the wait for each read, not the whole transfer, so a slow but steady download may take
// longer.
constexpr int kReadSeconds = 30;

}  // namespace

std::shared_ptr<WwwRequest> WwwRequest::Get(std::string url, std::uint64_t maxBytes) {
    std::shared_ptr<WwwRequest> request(new WwwRequest(std::move(url)));
    const std::string& u = request->url_;
    if (u.starts_with("http://") || u.starts_with("https://")) {
        if (maxBytes == 0) maxBytes = Configuration::DOWNLOAD_MAX_BYTES();
        // The thread gets its own copy of the address and a share of the State, so the request
        // object may be destroyed while the download runs.
        std::thread(Download, u, maxBytes, request->state_).detach();
    } else {
        // Never the address itself: it may carry a query with personal data.
        Log::Warning("download refused: not an http or https address");
        request->state_->Finish(0, "", "unsupported URL");
    }
    return request;
}

std::shared_ptr<WwwRequest> WwwRequest::ReadLocal(std::string fileUrl) {
    std::shared_ptr<WwwRequest> request(new WwwRequest(std::move(fileUrl)));
    const std::string& u = request->url_;
    if (!u.starts_with("file://")) {
        request->state_->Finish(0, "", "unsupported URL");
        return request;
    }
    try {
        auto text = AtomicFile::Read(u.substr(7));
        if (text)
            request->state_->Finish(200, std::move(*text), "");
        else
            request->state_->Finish(0, "", "file not found");
    } catch (const std::exception& e) {
        request->state_->Finish(0, "", e.what());
    }
    return request;
}

std::shared_ptr<WwwRequest> WwwRequest::Open(std::string url, const std::string& localRoot,
                                             std::uint64_t maxBytes) {
    // The character after the root must be a slash, otherwise a root ending in "cache" would also
    // admit a sibling folder "cache2". The root is therefore given without a trailing slash. A
    // file address that fails the test goes to Get, which refuses it.
    const bool inside = !localRoot.empty() && localRoot.starts_with("file://") &&
                        url.starts_with(localRoot) &&
                        (url.size() == localRoot.size() || url[localRoot.size()] == '/') &&
                        url.find("/..") == std::string::npos;
    return inside ? ReadLocal(std::move(url)) : Get(std::move(url), maxBytes);
}

WwwRequest::~WwwRequest() {
    state_->cancel.store(true);
}

float WwwRequest::DownloadProgress() const noexcept {
    if (IsDone()) return 1.0f;
    std::uint64_t total = state_->total.load();
    // Avoids a division by zero while no size has been reported.
    if (total == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(state_->received.load()) /
                              static_cast<double>(total));
}

// The plain fields are written before the release store; a reader that sees done through the
// acquire load in IsDone also sees them complete. Nothing may change them afterwards.
void WwwRequest::State::Finish(int code, std::string content, std::string failure) {
    status = code;
    body = std::move(content);
    error = std::move(failure);
    done.store(true, std::memory_order_release);
}

void WwwRequest::Download(std::string url, std::uint64_t maxBytes, std::shared_ptr<State> state) {
    std::size_t schemeEnd = url.find("://") + 3;
    std::size_t pathStart = url.find_first_of("/?#", schemeEnd);
    std::string origin = url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    // The request path must begin with a slash: "?a=1#b" after the host becomes "/?a=1#b", and
    // then "/?a=1", as a fragment is not sent to a server.
    if (path.starts_with('?')) path.insert(0, "/");
    if (auto hash = path.find('#'); hash != std::string::npos) path.resize(hash);
    try {
        httplib::Client client(origin);
        if (!client.is_valid()) return state->Finish(0, "", "bad URL");
        client.set_connection_timeout(kConnectSeconds, 0);
        client.set_read_timeout(kReadSeconds, 0);
        client.set_follow_location(true);
        std::string body;
        bool tooLarge = false;
        auto result = client.Get(
            path,
            [&](const httplib::Response& response) {
                // A declared length past the limit stops before any body is read.
                auto length = response.get_header_value<std::uint64_t>("Content-Length");
                // A missing length reads as 0 and passes; the check on each chunk then enforces
                // the limit.
                if (length > maxBytes) tooLarge = true;
                return !tooLarge;
            },
            [&](const char* data, std::size_t size) {
                // Tested before appending, so body never grows past maxBytes; exactly maxBytes is
                // accepted.
                if (body.size() + size > maxBytes) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, size);
                return !state->cancel.load();
            },
            [&state](std::uint64_t current, std::uint64_t total) {
                state->received.store(current);
                state->total.store(total);
                return !state->cancel.load();
            });
        // A callback that returns false makes the result an error, so this test comes first to
        // report the real cause.
        if (tooLarge) {
            Log::Warning("download stopped: larger than " + std::to_string(maxBytes) + " bytes");
            return state->Finish(0, "", "too large");
        }
        if (!result) {
            if (state->cancel.load()) return state->Finish(0, "", "Aborted");
            return state->Finish(0, "", httplib::to_string(result.error()));
        }
        // With a content receiver the library leaves the response's own body empty.
        result->body = std::move(body);
        int status = result->status;
        // The body of an error answer is kept along with its status.
        if (status < 200 || status >= 300)
            return state->Finish(status, std::move(result->body), "HTTP " + std::to_string(status));
        state->Finish(status, std::move(result->body), "");
    } catch (const std::exception& e) {
        // An exception leaving a detached thread would end the process, and without Finish a
        // polling caller would wait forever.
        state->Finish(0, "", e.what());
    }
}

}  // namespace dova
