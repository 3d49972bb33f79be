/*
 * Stands between clients and a local HTTP server and passes on only requests whose head CheckHead
 * accepts. Each client gets a Connection, which reads head and body under deadlines, sends the
 * rewritten request to the server behind and copies the answer back. Connections do their socket
 * work on the one thread that runs io_, so they need no locks, and Stop posts its closing work to
 * that thread. A Connection lives as long as a pending handler holds it; the front keeps only weak
 * references and limits the number through open_.
 */
#include "devserver/DevHttpFront.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace dova {

namespace {

using asio::ip::tcp;

// Content-Length must match the body: "Bad Request" has 11 characters. The text lives as long as
// the program, so an asynchronous write can refer to it without a copy.
constexpr std::string_view kBadRequest =
    "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n"
    "Connection: close\r\n\r\nBad Request";

// The casts are needed because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Returns an empty text when the head is acceptable, otherwise the reason. The head comes without
// its closing blank line, so its last line has no "\r\n". contentLength counts only on an empty
// result, and stays 0 when the header is absent.
std::string DevHttpFront::CheckHead(std::string_view head, std::size_t& contentLength) {
    contentLength = 0;
    for (char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\r' && c != '\n' && c != '\t') || u == 0x7f)
            return "control byte in the head";
    }
    std::size_t at = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, at);
    // "GET /a b HTTP/1.1" has three spaces and is refused, since its target could not be told
    // apart from the version.
    if (requestLine.empty() || std::count(requestLine.begin(), requestLine.end(), ' ') != 2 ||
        (!requestLine.ends_with("HTTP/1.1") && !requestLine.ends_with("HTTP/1.0")))
        return "bad request line";
    int lengths = 0;
    while (at != std::string_view::npos) {
        // Here `at` is the line break before the next header. A head of just a request line has
        // none, so the loop is skipped.
        const std::size_t start = at + 2;
        at = head.find("\r\n", start);
        const std::string_view line = head.substr(start, at == std::string_view::npos
                                                             ? std::string_view::npos
                                                             : at - start);
        // One reader may take a lone "\n" or "\r" as a line end and another not, so the front and
        // the server could see different headers.
        if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            return "bare line break";
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return "header line without a name";
        const std::string_view name = line.substr(0, colon);
        // This also refuses continuation lines, which begin with a space or tab.
        if (name.find_first_of(" \t") != std::string_view::npos) return "space in a header name";
        const std::string_view value = Trim(line.substr(colon + 1));
        if (SameLetters(name, "Transfer-Encoding")) return "transfer encodings are not taken";
        if (SameLetters(name, "Content-Length")) {
            if (++lengths > 1) return "more than one Content-Length";
            std::size_t n = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be a number that fits: "12abc" stops early, "-1" does not
            // parse, and too many digits give a range error.
            if (error != std::errc() || end != value.data() + value.size() || value.empty())
                return "bad Content-Length";
            contentLength = n;
        }
    }
    return {};
}

/// One client connection: its head and body read within deadlines, then one exchange with the
/// server behind, copied back.
class DevHttpFront::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(DevHttpFront& front, tcp::socket socket)
        : front_(front), client_(std::move(socket)), backend_(front.io_), timer_(front.io_),
          input_(front.options_.MaxHeadBytes) {}
    ~Connection() { --front_.open_; }

    // Closing the sockets ends their pending operations with an error; those handlers then let go
    // of the connection, which is destroyed and gives its place back.
    void Close() {
        std::error_code ignored;
        timer_.cancel();
        client_.close(ignored);
        backend_.close(ignored);
    }

    void Start() {
        Deadline(front_.options_.HeadSeconds);
        auto self = shared_from_this();
        asio::async_read_until(client_, input_, "\r\n\r\n",
                               [self](std::error_code ec, std::size_t size) {
                                   self->OnHead(ec, size);
                               });
    }

private:
    void Deadline(double seconds) {
        // Setting a new expiry cancels the earlier wait, whose handler sees an error and returns,
        // so only the latest deadline counts. The weak pointer keeps a running timer from holding
        // a finished connection alive.
        timer_.expires_after(std::chrono::duration_cast<asio::steady_timer::duration>(
            std::chrono::duration<double>(seconds)));
        std::weak_ptr<Connection> weak = shared_from_this();
        timer_.async_wait([weak](std::error_code ec) {
            if (ec) return;
            if (auto self = weak.lock()) self->Close();
        });
    }

    void Refuse() {
        timer_.cancel();
        auto self = shared_from_this();
        // The refusal gets a deadline of its own, so a client that does not read cannot keep its
        // place for ever.
        Deadline(front_.options_.HeadSeconds);
        asio::async_write(client_, asio::buffer(kBadRequest), [self](std::error_code, std::size_t) {
            std::error_code ignored;
            self->client_.shutdown(tcp::socket::shutdown_both, ignored);
            self->Close();
        });
    }

    void OnHead(std::error_code ec, std::size_t size) {
        if (ec) {
            // A head beyond its limit is refused; a client that went away just goes.
            if (ec == asio::error::not_found) return Refuse();
            return Close();
        }
        const auto data = input_.data();
        // The read may have gone past the blank line. `size` ends just behind it, so size - 4 cuts
        // off "\r\n\r\n" and whatever follows `size` is body.
        std::string all(asio::buffers_begin(data), asio::buffers_end(data));
        std::string head = all.substr(0, size - 4);
        input_.consume(input_.size());
        std::size_t length = 0;
        if (!CheckHead(head, length).empty() || length > front_.options_.MaxBodyBytes)
            return Refuse();
        // One request per connection behind the front: the server closes after answering.
        const std::size_t early = std::min(length, all.size() - size);
        // With a Content-Length of 10 and 4 body bytes already here, early is 4 and 6 are left to
        // read. Bytes beyond the stated length are dropped.
        request_ = RewriteHead(head) + all.substr(size, early);
        bodyLeft_ = length - early;
        if (bodyLeft_ == 0) return Forward();
        // This deadline covers the whole body; ReadBody does not renew it for each piece.
        Deadline(front_.options_.BodySeconds);
        ReadBody();
    }

    // Drops the client's Connection and Keep-Alive lines and adds "Connection: close". CopyBack
    // depends on this, since the server's closing is what marks the end of the answer. The first
    // line is exempt because it is the request line, not a header.
    static std::string RewriteHead(const std::string& head) {
        std::string out;
        std::size_t start = 0;
        bool first = true;
        while (start <= head.size()) {
            auto end = head.find("\r\n", start);
            if (end == std::string::npos) end = head.size();
            std::string_view line(head.data() + start, end - start);
            const auto colon = line.find(':');
            const bool connection = !first && colon != std::string_view::npos &&
                                    (SameLetters(line.substr(0, colon), "Connection") ||
                                     SameLetters(line.substr(0, colon), "Keep-Alive"));
            if (!connection) {
                out.append(line);
                out.append("\r\n");
            }
            first = false;
            start = end + 2;
        }
        return out + "Connection: close\r\n\r\n";
    }

    void ReadBody() {
        auto self = shared_from_this();
        // Asking for no more than is left keeps the read within the body: for 100000 bytes the
        // first piece is at most 65536, and after a full one 34464 remain.
        chunk_.resize(std::min<std::size_t>(bodyLeft_, 64 * 1024));
        client_.async_read_some(asio::buffer(chunk_), [self](std::error_code ec, std::size_t n) {
            if (ec) return self->Close();
            self->request_.append(self->chunk_.data(), n);
            self->bodyLeft_ -= std::min(n, self->bodyLeft_);
            if (self->bodyLeft_ == 0) return self->Forward();
            self->ReadBody();
        });
    }

    void Forward() {
        // The server behind may take its time (a silent gate); the client waits for it.
        timer_.cancel();
        auto self = shared_from_this();
        backend_.async_connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                          static_cast<unsigned short>(front_.backendPort_)),
            [self](std::error_code ec) {
                if (ec) return self->Close();
                asio::async_write(self->backend_, asio::buffer(self->request_),
                                  [self](std::error_code ec, std::size_t) {
                                      if (ec) return self->Close();
                                      self->CopyBack();
                                  });
            });
    }

    void CopyBack() {
        auto self = shared_from_this();
        chunk_.resize(64 * 1024);
        backend_.async_read_some(asio::buffer(chunk_), [self](std::error_code ec, std::size_t n) {
            // The normal end of the answer arrives here as an error too, so what was copied is
            // finished off towards the client before closing.
            if (ec) {
                std::error_code ignored;
                self->client_.shutdown(tcp::socket::shutdown_send, ignored);
                return self->Close();
            }
            // The next read starts only after this write is done, because both use chunk_; a slow
            // client thus slows the reading as well.
            asio::async_write(self->client_, asio::buffer(self->chunk_.data(), n),
                              [self](std::error_code ec, std::size_t) {
                                  if (ec) return self->Close();
                                  self->CopyBack();
                              });
        });
    }

    DevHttpFront& front_;
    tcp::socket client_;
    tcp::socket backend_;
    asio::steady_timer timer_;
    asio::streambuf input_;
    std::string request_;
    std::size_t bodyLeft_ = 0;
    std::string chunk_;
};

DevHttpFront::DevHttpFront(DevHttpFrontOptions options) : options_(options) {}

DevHttpFront::~DevHttpFront() {
    Stop();
}

bool DevHttpFront::Start(int port, int backendPort, std::string* error) {
    if (running_) return true;
    backendPort_ = backendPort;
    try {
        tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"),
                               static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(tcp::acceptor::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen();
        // Asked back from the socket, because port 0 lets the system choose.
        port_ = acceptor_.local_endpoint().port();
    } catch (const std::exception& e) {
        std::error_code ignored;
        acceptor_.close(ignored);
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + e.what();
        return false;
    }
    running_ = true;
    Accept();
    thread_ = std::thread([this] {
        for (;;) {
            try {
                // An exception from a handler leaves run(), which may simply be called again. A
                // normal return means no work is left, and the thread ends.
                io_.run();
                return;
            } catch (...) {
                // One failing connection must not stop the front.
            }
        }
    });
    return true;
}

void DevHttpFront::Stop() {
    if (!running_) return;
    running_ = false;
    // Every connection closes, so their handlers end and the thread runs out of work.
    asio::post(io_, [this] {
        std::error_code ignored;
        acceptor_.close(ignored);
        backOff_.cancel();
        for (auto& weak : connections_)
            if (auto connection = weak.lock()) connection->Close();
        connections_.clear();
    });
    // Without this run() would go on waiting when idle; now it returns once the closing handlers
    // are done, and the join waits for that.
    work_.reset();
    if (thread_.joinable()) thread_.join();
}

// Keeps one chain going: either an accept or a backOff_ wait is pending, and its handler calls
// Accept again until the acceptor is closed.
void DevHttpFront::Accept() {
    if (open_ >= options_.MaxConnections) {
        // Full: look again shortly; waiting clients stay in the listen queue.
        backOff_.expires_after(std::chrono::milliseconds(20));
        backOff_.async_wait([this](std::error_code ec) {
            if (!ec && acceptor_.is_open()) Accept();
        });
        return;
    }
    acceptor_.async_accept([this](std::error_code ec, tcp::socket socket) {
        if (!acceptor_.is_open()) return;
        if (ec) {
            // Out of descriptors (or another passing failure): pause instead of spinning, and
            // keep serving the open connections meanwhile.
            ++acceptFailures_;
            backOff_.expires_after(std::chrono::milliseconds(100));
            backOff_.async_wait([this](std::error_code waitError) {
                if (!waitError && acceptor_.is_open()) Accept();
            });
            return;
        }
        // Counted before the Connection exists, because its destructor takes one off again.
        ++open_;
        auto connection = std::make_shared<Connection>(*this, std::move(socket));
        // Finished connections are swept out at each accept, so the list does not grow with every
        // client served.
        std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
        connections_.push_back(connection);
        connection->Start();
        Accept();
    });
}

}  // namespace dova
