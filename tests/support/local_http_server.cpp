/*
 * Serves canned replies on the loopback interface from one background thread. The constructor
 * binds and listens before starting that thread, and run() then polls the listener and the open
 * connections, matching each request's path against the answers a test has registered. Test
 * threads share the answer table and request log with it under mutex_, while the stop flag and
 * connection count are atomics. Register an answer before the request arrives, since the lookup
 * happens once, when the headers are complete.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace hop::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    int fd = -1;
    std::string received;
    bool answered = false;
    bool holding = false;
    Clock::time_point due{};
    std::string reply;
};

// send() may take only part of the data, so the loop resumes at the first unsent byte.
// MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that would
// end the test process.
void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up (a body cap, a timeout): fine
        sent += static_cast<size_t>(n);
    }
}

std::string httpReply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname() reads back below for url().
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Joining first keeps the loop from polling a closed listener; the 5 ms poll timeout lets it
    // notice stop_ even when idle.
    thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::run() {
    std::vector<Connection> connections;
    while (!stop_) {
        // Slot 0 is the listener and slot i + 1 belongs to connections[i].
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 5);
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) {
                Connection c;
                c.fd = fd;
                connections.push_back(std::move(c));
                ++open_;
            }
        }
        const auto now = Clock::now();
        for (size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            bool closed = false;
            // A connection accepted in this pass has no slot yet: with two polled, fds holds 3
            // entries and the newcomer's i + 1 is 3, so it waits for the next pass.
            if (i + 1 < fds.size() && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[4096];
                const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    closed = true;
                else
                    c.received.append(buffer, static_cast<size_t>(n));
            }
            if (!closed && !c.answered && c.received.find("\r\n\r\n") != std::string::npos) {
                c.answered = true;
                // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a"; a
                // query string stays part of the path.
                const size_t start = c.received.find(' ') + 1;
                const std::string path =
                    c.received.substr(start, c.received.find(' ', start) - start);
                std::lock_guard lock(mutex_);
                requests_.push_back(path);
                const auto it = answers_.find(path);
                const Answer a = it != answers_.end() ? it->second : Answer{404, "no such page"};
                c.holding = a.never;
                c.due = now + a.delay;
                c.reply = a.garbage
                              ? std::string("\x01\x02 this is not a web reply \xff\xfe\r\n\r\n")
                              : httpReply(a.status, a.body);
            }
            if (!closed && c.answered && !c.holding && Clock::now() >= c.due) {
                sendAll(c.fd, c.reply);
                closed = true;
            }
            if (closed) {
                ::close(c.fd);
                --open_;
                // Only marked here and erased after the loop, so the indices keep matching fds.
                c.fd = -1;
            }
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
    }
    for (Connection& c : connections) ::close(c.fd);
    open_ = 0;
}

}  // namespace hop::testing
