/*
 * Builds a default for each service a game uses, lets the application swap six of them later, and
 * once a frame passes the elapsed seconds to the web, ads and review clients. The installs share
 * one helper, which keeps the current service when given null.
 */
#include "platform/services/services.h"

#include <utility>

#include "platform/engine/log.h"
#include "platform/render/display.h"
#include "platform/services/ads_client.h"
#include "platform/services/app_shell.h"
#include "platform/services/assets.h"
#include "platform/services/in_app_review.h"
#include "platform/services/vibration.h"
#include "platform/services/web_client.h"
#include "platform/store/progress_store.h"

namespace hop {
namespace {

// The old service is destroyed as the new one moves in, so a reference taken earlier from an
// accessor such as ads() must not be used after install().
template <class T>
void replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service) {
    if (service) slot = std::move(service);
}

}  // namespace

Services::Services() : Services(std::make_unique<Log>()) {}

// Members are initialised in the order the class declares them, whatever the order here, so log_
// must stay declared first: the display, assets and store are built from *log_. A null log is
// replaced by a default one.
Services::Services(std::unique_ptr<Log> log)
    : log_(log ? std::move(log) : std::make_unique<Log>()),
      display_(std::make_unique<Display>(*log_)),
      assets_(std::make_unique<Assets>(*log_)),
      store_(ProgressStore::openInMemory(*log_)),
      ads_(std::make_unique<NoAdsClient>()),
      web_(std::make_unique<LocalWebClient>()),
      review_(std::make_unique<NoStoreReview>()),
      vibration_(std::make_unique<CountingVibration>()),
      shell_(std::make_unique<DesktopShell>()) {}

Services::~Services() = default;

void Services::poll(float seconds) {
    web_->poll(seconds);
    ads_->poll(seconds);
    review_->poll(seconds);
}

void Services::install(std::unique_ptr<ProgressStore> store) {
    replace(store_, std::move(store));
}
void Services::install(std::unique_ptr<AdsClient> ads) {
    replace(ads_, std::move(ads));
}
void Services::install(std::unique_ptr<WebClient> web) {
    replace(web_, std::move(web));
}
void Services::install(std::unique_ptr<InAppReview> review) {
    replace(review_, std::move(review));
}
void Services::install(std::unique_ptr<Vibration> vibration) {
    replace(vibration_, std::move(vibration));
}
void Services::install(std::unique_ptr<AppShell> shell) {
    replace(shell_, std::move(shell));
}

}  // namespace hop
