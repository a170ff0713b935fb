// The real web client against a server on 127.0.0.1 that this test starts: what counts as
// an answer, what is a network error (late past the timeout, never, garbage, a body over
// the cap, nobody listening), and that a reply nobody waits for any more lets its transfer go.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/curl_web_client.h"
#include "support/local_http_server.h"

namespace hop::testing {
namespace {

using namespace std::chrono_literals;

class WebClientTest : public ::testing::Test {
  protected:
    static constexpr WebLimits kLimits{500, 800, 4096};

    /// Polls as the game does, once a 10 ms frame, until the reply completes (or 5 s pass).
    WebReply fetch(CurlWebClient& client, const std::string& url) {
        auto reply = client.get(url);
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (!reply->done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
            client.poll(0.01f);
        }
        EXPECT_TRUE(reply->done()) << url << " never completed";
        return reply->done() ? reply->result() : WebReply{};
    }

    LocalHttpServer server;
};

TEST_F(WebClientTest, EveryKindOfReplyIsAnAnswerOrANetworkError) {
    struct Case {
        const char* path;
        LocalHttpServer::Answer answer;
        bool networkError;
        int status;
        std::string body;
    };
    const std::string big(5000, 'x');
    const Case cases[] = {
        {"/ok", {200, "{\"a\":1}"}, false, 200, "{\"a\":1}"},
        {"/missing", {404, "gone"}, false, 404, "gone"},  // any status is an answer
        {"/broken", {500, "oops"}, false, 500, "oops"},
        {"/late", {200, "slow", 200ms}, false, 200, "slow"},
        {"/too-late", {200, "slow", 2000ms}, true, 0, ""},
        {"/never", {200, "", 0ms, true}, true, 0, ""},
        {"/garbage", {200, "", 0ms, false, true}, true, 0, ""},
        {"/huge", {200, big}, true, 0, ""},
        {"/just-fits", {200, std::string(4096, 'y')}, false, 200, std::string(4096, 'y')},
    };
    CurlWebClient client(kLimits);
    for (const Case& c : cases) {
        server.answer(c.path, c.answer);
        const WebReply reply = fetch(client, server.url(c.path));
        EXPECT_EQ(reply.networkError, c.networkError) << c.path << ": " << reply.error;
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.body, c.body) << c.path;
        if (c.networkError) {
            EXPECT_FALSE(reply.error.empty()) << c.path;
        }
    }
    EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(WebClientTest, AddressesThatCannotBeFetchedFailWithoutWaiting) {
    CurlWebClient client(kLimits);
    for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "", "127.0.0.1/now"}) {
        auto reply = client.get(url);
        ASSERT_TRUE(reply->done()) << url;
        EXPECT_TRUE(reply->result().networkError) << url;
    }
    // Nobody listens on the port of a server that is gone.
    std::string closedPort;
    {
        LocalHttpServer gone;
        closedPort = gone.url("/now");
    }
    EXPECT_TRUE(fetch(client, closedPort).networkError);
}

TEST_F(WebClientTest, AReplyNobodyWaitsForLetsItsTransferGo) {
    server.answer("/never", {200, "", 0ms, true});
    CurlWebClient client({5000, 60000, 4096});
    auto reply = client.get(server.url("/never"));
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (server.openConnections() == 0 && std::chrono::steady_clock::now() < giveUp)
        client.poll(0.01f);
    ASSERT_EQ(server.openConnections(), 1);
    EXPECT_EQ(client.inFlight(), 1);
    reply.reset();  // the routine that waited ended, or its scene went
    client.poll(0.01f);
    EXPECT_EQ(client.inFlight(), 0);
    while (server.openConnections() > 0 && std::chrono::steady_clock::now() < giveUp + 2s)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(server.openConnections(), 0);
}

}  // namespace
}  // namespace hop::testing
