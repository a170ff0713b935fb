// What the device services cost the game's frame: the poll that every frame runs, with the
// web client idle and with a transfer waiting on a server that never answers, and with the
// house ads' rewarded video counting down. The server is our test server on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/house_ads_client.h"
#include "platform/services/services.h"
#include "support/local_http_server.h"

namespace {

using namespace std::chrono_literals;

void WebPollIdle(benchmark::State& state) {
    hop::CurlWebClient client;
    for (auto _ : state) client.poll(0.01f);
}
BENCHMARK(WebPollIdle);

void WebPollOneTransferWaiting(benchmark::State& state) {
    hop::testing::LocalHttpServer server;
    server.answer("/never", {200, "", 0ms, true});
    hop::CurlWebClient client({5000, 600000, 4096});
    auto reply = client.get(server.url("/never"));
    for (auto _ : state) client.poll(0.01f);
    state.counters["in_flight"] = client.inFlight();
}
BENCHMARK(WebPollOneTransferWaiting);

void ServicesPollRewardedVideoShowing(benchmark::State& state) {
    hop::Services services;
    services.log().setEcho(false);
    hop::Engine engine(services);
    hop::ServiceSettings settings;
    settings.adLoadSeconds = 0;
    settings.rewardedSeconds = 1e6f;  // counting down all through the measurement
    services.install(std::make_unique<hop::HouseAdsClient>(engine, settings));
    hop::Ad& video = services.ads().rewardedVideo(settings.rewardedUnit);
    video.load({});
    services.poll(0.01f);
    video.show();
    for (auto _ : state) services.poll(0.01f);
}
BENCHMARK(ServicesPollRewardedVideoShowing);

}  // namespace

BENCHMARK_MAIN();
