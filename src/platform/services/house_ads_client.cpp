/*
 * Acts as an ad network inside the game, drawing its ads as ordinary scene objects. load() starts
 * a wait, poll() counts it down through advance(), and answerLoad() reports success or failure as
 * the settings say. show() then builds an overlay, which stays until a button closes it or its
 * scene goes; a rewarded ad also runs a countdown that ends in the reward. The client and its ads
 * share one Shared block holding the engine, the settings and the list of live ads, so poll() must
 * run every frame for anything to progress.
 */
#include "platform/services/house_ads_client.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hop {

enum class HouseAdKind { Banner, Interstitial, Rewarded };

// Owned jointly by the client and each ad, so an ad that outlives the client can still take itself
// off the list. The engine is only referenced and must outlive them all; the settings are a copy,
// so later changes to the caller's own have no effect here.
struct HouseAdsClient::Shared {
    Engine& engine;
    ServiceSettings settings;
    // Not owning: each ad adds itself when constructed and removes itself when destroyed.
    std::vector<HouseAd*> live;
    /// Overlays of ads destroyed meanwhile, taken down at the next poll (an ad's owner may
    /// go in the middle of a scene's teardown, when nothing may be destroyed).
    std::vector<Ref<GameObject>> orphans;
    // Counts up across ads of every kind and is wrapped only when used: with six cards, a count of
    // 6 gives card 0 again.
    size_t nextCard = 0;
};

namespace {

constexpr float kBannerHeight = 170;

struct Card {
    const char* caption;
    const char* atlas;
    const char* sprite;
};

/// What the house ads show, in turn: our heroes, our shop's items, our worlds.
constexpr Card kCards[] = {
    {"Three heroes, fifty levels!", "hero1", "hero1_idle_0"},
    {"Grow big, throw stones!", "ui", "icon_grow"},
    {"A saviour brings you back!", "ui", "icon_saviour"},
    {"Meet the second hero!", "hero2", "hero2_idle_0"},
    {"Collect every coin!", "ui", "icon_coin"},
    {"The third hero awaits!", "hero3", "hero3_idle_0"},
};

UiRect& place(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    UiRect& r = o.addComponent<UiRect>();
    r.place(anchor, position, size);
    return r;
}

Text& label(GameObject& o, std::string text, float size) {
    Text& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(size);
    t.setOutline(Color{0.1f, 0.1f, 0.2f, 1}, 6);
    return t;
}

}  // namespace

/// One house ad: its load, its show and, while shown, its overlay in the scene.
class HouseAd : public Ad {
  public:
    HouseAd(std::shared_ptr<HouseAdsClient::Shared> shared, HouseAdKind kind, std::string unit)
        : shared_(std::move(shared)), kind_(kind), unit_(std::move(unit)) {
        shared_->live.push_back(this);
    }
    ~HouseAd() override {
        if (overlay_) shared_->orphans.push_back(overlay_);
        std::erase(shared_->live, this);
    }

    void setUnit(std::string_view unit) { unit_ = unit; }

    // Ignored while showing, so the overlay on screen is not lost track of. In any other state it
    // starts the wait afresh, even if an ad was already loaded. The answer comes from a later
    // poll, even when the wait is zero.
    void load(const AdRequest& /*request*/) override {
        if (state_ == State::Showing) return;
        state_ = State::Loading;
        wait_ = shared_->settings.adLoadSeconds;
    }
    bool isLoaded() const override { return state_ == State::Loaded; }

    // Each load allows one show, as closing returns the ad to Idle. The state and the overlay are
    // set before the events go out, so a listener finds the ad already showing.
    void show() override {
        if (state_ != State::Loaded) return;
        state_ = State::Showing;
        elapsed_ = 0;
        rewarded_ = false;
        openOverlay();
        report(AdEvent::Opening);
        if (kind_ == HouseAdKind::Rewarded) report(AdEvent::Started);
    }

    // Only deactivates the overlay: the ad stays in Showing and no Closed is reported. A banner
    // hidden before its load is answered becomes Loaded but does not show itself.
    void hide() override {
        hidden_ = true;
        if (GameObject* o = overlay_.get()) o->setActive(false);
    }

    // Moves the ad on by one frame. With a load time of 1 second and frames of 0.4, the wait goes
    // 0.6, 0.2, -0.2, so the third frame answers.
    void advance(float seconds) {
        if (state_ == State::Loading) {
            wait_ -= seconds;
            if (wait_ > 0) return;
            answerLoad();
        } else if (state_ == State::Showing) {
            if (!overlay_) {
                // The scene went with the ad on it: the ad is over, as if closed.
                state_ = State::Idle;
                report(AdEvent::Closed);
                return;
            }
            if (kind_ == HouseAdKind::Rewarded) runVideo(seconds);
        }
    }

  private:
    enum class State { Idle, Loading, Loaded, Failed, Showing };

    // The state changes before each report, so a listener may call show() from inside Loaded. If a
    // banner's listener does, the show() after it finds the ad in Showing and does nothing.
    void answerLoad() {
        switch (shared_->settings.adFill) {
            case AdFill::Never:
                return;  // the network never answers: still loading
            case AdFill::Fail:
                state_ = State::Failed;
                report(AdEvent::FailedToLoad, "no house ad to fill unit " + unit_);
                return;
            case AdFill::Always:
                state_ = State::Loaded;
                report(AdEvent::Loaded);
                // A banner shows itself once it has something to show, as a phone's does.
                if (kind_ == HouseAdKind::Banner && !hidden_) show();
                return;
        }
    }

    // With 5 rewarded seconds and skipping after 2, at 2.3 elapsed the label reads 3 (2.7 rounded
    // up) and the skip button is active. At 5 the label empties, the skip goes, the reward is
    // reported and the X appears.
    void runVideo(float seconds) {
        const ServiceSettings& s = shared_->settings;
        elapsed_ += seconds;
        const float left = std::max(0.0f, s.rewardedSeconds - elapsed_);
        if (countdown_)
            countdown_->setText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "");
        // The skip sits in the same corner as the X, so it must go when the time runs out and the
        // X takes its place.
        if (GameObject* skip = skip_.get())
            skip->setActive(left > 0 && elapsed_ >= s.rewardedSkipAfterSeconds);
        // This runs every frame until the ad is closed, so the flag keeps the reward to one report
        // per show. Skipping earlier closes the ad without any reward.
        if (left <= 0 && !rewarded_) {
            rewarded_ = true;
            report(AdEvent::Rewarded);
            if (GameObject* close = close_.get()) close->setActive(true);
        }
    }

    // Shared by the X and the skip. The state check makes a second click harmless, and going Idle
    // before reporting lets a Closed listener call load() again straight away.
    void close() {
        if (state_ != State::Showing) return;
        state_ = State::Idle;
        closeOverlay();
        report(AdEvent::Closed);
    }

    // Opens nothing: a click on the picture only reports the event, and the ad stays up.
    void followAd() {
        if (state_ == State::Showing) report(AdEvent::LeftApplication);
    }

    void closeOverlay() {
        if (GameObject* o = overlay_.get()) shared_->engine.destroy(*o);
        overlay_.reset(nullptr);
    }

    // Adds an icon button under parent whose click calls the given method on this ad; the method
    // pointer lets one helper serve any such action.
    GameObject& control(GameObject& parent, std::string name, std::string_view icon, Vec2 anchor,
                        Vec2 position, void (HouseAd::*action)()) {
        GameObject& o = shared_->engine.createObject(std::move(name), &parent);
        place(o, anchor, position, {150, 150});
        o.addComponent<Image>(shared_->engine.services().assets().sprites.get("ui", icon));
        o.addComponent<Button>().addClickHandler([this, action] { (this->*action)(); });
        return o;
    }

    // Builds the scene objects for one show, with the next card in turn. The Ref to the root is
    // what later tells advance() that the scene has taken the overlay away.
    void openOverlay() {
        Engine& engine = shared_->engine;
        Sprites& sprites = engine.services().assets().sprites;
        const Card& card = kCards[shared_->nextCard++ % std::size(kCards)];
        GameObject& root =
            engine.createObject(kind_ == HouseAdKind::Banner ? "HouseBanner" : "HouseAd");
        root.addComponent<Canvas>().setSortingOrder(kAdCanvasOrder);
        overlay_.reset(&root);
        GameObject& board = engine.createObject("HouseAdBoard", &root);
        UiRect& area = board.addComponent<UiRect>();
        if (kind_ == HouseAdKind::Banner) {
            // Along the bottom edge, under the menus' buttons; levels carry no banner.
            area.setAnchors({0, 0}, {1, 0});
            area.setPivot({0.5f, 0});
            area.setSizeDelta({0, kBannerHeight});
        } else {
            area.stretch();
        }
        Image& back = board.addComponent<Image>(
            sprites.get("ui", kind_ == HouseAdKind::Banner ? "banner" : "panel"));
        back.setType(Image::Type::Sliced);
        if (kind_ != HouseAdKind::Banner)
            board.addComponent<Image>().setColor({0.05f, 0.08f, 0.18f, 0.92f});

        GameObject& picture = engine.createObject("HouseAdPicture", &board);
        const bool full = kind_ != HouseAdKind::Banner;
        place(picture, full ? Vec2{0.5f, 0.55f} : Vec2{0, 0.5f}, full ? Vec2{0, 0} : Vec2{110, 0},
              full ? Vec2{700, 700} : Vec2{150, 150});
        Image& art = picture.addComponent<Image>(sprites.get(card.atlas, card.sprite));
        art.setPreserveAspect(true);
        picture.addComponent<Button>().addClickHandler([this] { followAd(); });

        GameObject& caption = engine.createObject("HouseAdCaption", &board);
        place(caption, full ? Vec2{0.5f, 0.25f} : Vec2{0.55f, 0.5f}, {0, 0},
              full ? Vec2{1000, 200} : Vec2{780, 150});
        label(caption, card.caption, full ? 80 : 56);

        // A banner has no buttons of its own to close it and takes no modal layer, so play goes on
        // around it.
        if (kind_ == HouseAdKind::Banner) return;
        // A full-screen ad is a window over the game: keys reach only its X (and the skip),
        // and the back key closes it as they do, whichever is showing.
        ModalLayer& window = root.addComponent<ModalLayer>();
        GameObject& closeButton =
            control(board, "HouseAdClose", "icon_close", {1, 1}, {-110, -110}, &HouseAd::close);
        close_.reset(&closeButton);
        window.closers.emplace_back(closeButton.getComponent<Button>());
        if (kind_ != HouseAdKind::Rewarded) return;
        closeButton.setActive(false);  // a video closes once it has run, or by skipping
        GameObject& skip =
            control(board, "HouseAdSkip", "icon_right", {1, 1}, {-110, -110}, &HouseAd::close);
        skip.setActive(false);
        skip_.reset(&skip);
        window.closers.emplace_back(skip.getComponent<Button>());
        GameObject& count = engine.createObject("HouseAdCountdown", &board);
        place(count, {0, 1}, {120, -110}, {200, 150});
        // Shows the full time, rounded up, until runVideo() first updates it.
        countdown_ = &label(
            count, std::to_string(static_cast<int>(std::ceil(shared_->settings.rewardedSeconds))),
            90);
    }

    std::shared_ptr<HouseAdsClient::Shared> shared_;
    HouseAdKind kind_;
    std::string unit_;
    State state_ = State::Idle;
    float wait_ = 0;
    float elapsed_ = 0;
    bool rewarded_ = false;
    bool hidden_ = false;
    Ref<GameObject> overlay_;
    Ref<GameObject> close_;
    Ref<GameObject> skip_;
    Text* countdown_ = nullptr;  // lives as long as overlay_
};

// The braces fill Shared in the order its fields are declared, so the two must be kept in step.
HouseAdsClient::HouseAdsClient(Engine& engine, const ServiceSettings& settings)
    : shared_(std::make_shared<Shared>(Shared{engine, settings, {}, {}, 0})) {}

HouseAdsClient::~HouseAdsClient() = default;

std::unique_ptr<Ad> HouseAdsClient::createBanner(std::string unitId) {
    return std::make_unique<HouseAd>(shared_, HouseAdKind::Banner, std::move(unitId));
}

std::unique_ptr<Ad> HouseAdsClient::createInterstitial(std::string unitId) {
    return std::make_unique<HouseAd>(shared_, HouseAdKind::Interstitial, std::move(unitId));
}

// One rewarded ad is made on first use and shared by all callers, so its state and listener are
// shared too. Changing the unit does not restart a load; it only alters the name used in a failure
// message.
Ad& HouseAdsClient::rewardedVideo(std::string_view unitId) {
    if (!rewarded_)
        rewarded_ = std::make_unique<HouseAd>(shared_, HouseAdKind::Rewarded, std::string(unitId));
    rewarded_->setUnit(unitId);
    return *rewarded_;
}

// The orphan list is emptied before the walk, so overlays orphaned while others are being
// destroyed wait for the next poll. Ads created by a handler during the second walk are not in the
// copy and first advance on the next poll.
void HouseAdsClient::poll(float seconds) {
    for (const Ref<GameObject>& orphan : std::exchange(shared_->orphans, {}))
        if (GameObject* o = orphan.get()) shared_->engine.destroy(*o);
    // An ad may be destroyed by a handler its event runs: walk a copy, checking each is live.
    const std::vector<HouseAd*> ads = shared_->live;
    for (HouseAd* ad : ads)
        if (std::find(shared_->live.begin(), shared_->live.end(), ad) != shared_->live.end())
            ad->advance(seconds);
}

// Counts ads that exist, in whatever state, including the shared rewarded one once it has been
// made.
int HouseAdsClient::liveAds() const {
    return static_cast<int>(shared_->live.size());
}

}  // namespace hop
