/*
 * The board links three things: the hero walking in, the king's fight and the camera pan. The
 * trigger sets `geldi`, and from then on each frame moves the camera until it reaches the end x
 * and clears `geldi` again. The same entry passes the wait to the king, which runs it itself.
 * Apart from that, each frame checks the tracked king reference, so the finish sign appears when
 * the object is gone, not when the health runs out.
 */
#include "game/bosses/arena_board.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/object_names.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace hop {

void ArenaBoard::onStart() {
    speed = kPanSpeed;
    oldu = false;
    geldi = false;
    stung_ = false;
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
    king_->reset(boss);
    if (!kamera) kamera = engine()->find(names::MainCamera);
    if (!kamera) logLine(gameObject().name() + ": no camera to pan (no \"Main Camera\")");
    if (bitisTabela) bitisTabela->setActive(false);
}

void ArenaBoard::onFrame() {
    // `oldu` makes this happen once. A board without a `boss` shows its sign on the first frame.
    if (!king_->get() && !oldu) {
        oldu = true;
        if (bitisTabela) bitisTabela->setActive(true);
    }
    if (!geldi || !kamera) return;
    Transform& camera = kamera->transform();
    // With no end point the target is the camera's own x, so the pan ends in the frame it began.
    const float endX = bitisNoktasi ? bitisNoktasi->transform().position().x : camera.position().x;
    Vec3 p = camera.position();
    if (p.x < endX) {
        p.x += speed * engine()->time().deltaTime();
        camera.setPosition(p);
    }
    // Reads the position again after the move, so the pan ends in the frame it arrives. Clearing
    // `geldi` also lets the trigger react to the hero again.
    if (camera.position().x >= endX) geldi = false;
}

void ArenaBoard::onTriggerEntry(Collider2D& other) {
    if (!other.gameObject().compareTag(tags::Hero) || geldi) return;
    geldi = true;
    // A king already gone leaves the pan alone to run.
    GameObject* k = king_->get();
    BossKing* king = k ? kingOn(*k) : nullptr;
    if (!king) return;
    // Reached on a later entry too; `SavasaBasla` ignores the call once the fight is on.
    king->SavasaBasla(beklemeSuresi);
    // The sting opens the fight once; walking back in after the pan is no new fight.
    if (!stung_) {
        stung_ = true;
        playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
    }
}

}  // namespace hop
