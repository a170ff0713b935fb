#include "game/player/stone_thrower.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/object_names.h"
#include "game/player/character.h"
#include "game/player/stone.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"

namespace hop {

void ShootKodu::onStart() {
    oy = OyunYoneticisi::find(*engine(), "ShootKodu");
    GameObject* hero = engine()->find(names::Hero);
    kr = hero ? hero->getComponent<Character>() : nullptr;
    if (!projectile.object) logLine("ShootKodu: no stone to throw (its 'projectile' is empty)");
}

void ShootKodu::AtesTusu() {
    if (!AtesEdebilir || !oy || oy->tasSayisi <= 0 || !projectile.object) return;
    const Transform& t = gameObject().transform();
    const float sx = t.localScale().x;
    const Vec3 at = t.position();
    if (kr) {
        playIfSoundOn(oy, kr->ates);
        kr->atesEtti();
    }
    // Both offsets follow the facing: facing left the stone starts ahead and slightly below.
    const Vec3 from{at.x + offset.x * sx, at.y + offset.y * sx, 0};
    // The stone's prefab is art and physics; what a stone does comes with every copy.
    if (TasScript* stone = stones_.take<TasScript>(*engine(), projectile.object.get(), from)) {
        if (auto* body = stone->gameObject().getComponent<Rigidbody2D>())
            body->setVelocity({velocity.x * sx, velocity.y});
        if (stone->started()) stone->throwAgain();
    }
    startRoutine("AtesSuresi", AtesSuresi());
    oy->TasAzalt();
}

Routine ShootKodu::AtesSuresi() {
    AtesEdebilir = false;
    co_await WaitSeconds(cooldown);
    AtesEdebilir = true;
}

}  // namespace hop
