#include "game/player/jump_button.h"

#include "game/object_names.h"
#include "game/player/character.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/rigidbody.h"

namespace hop {

void JumpButton::onStart() {
    karakter = engine()->find(names::Hero);
    if (karakter) {
        krktRb = karakter->getComponent<Rigidbody2D>();
        hero_ = karakter->getComponent<Character>();
    }
    if (!krktRb || !hero_)
        logLine("JumpButton: no hero (an object named \"karakter\" with a body and a Character)");
}

void JumpButton::pointerDown() {
    if (!hero_ || !hero_->yerde || hero_->isDead) return;
    zipladi = true;
    JumpTimeCounter = JumpTime;
    // The hold button sounds whatever the sound setting says.
    if (hero_->zipla) hero_->zipla->play();
    hero_->yerde = false;
}

void JumpButton::pointerUp() {
    zipladi = false;
}

void JumpButton::onFrame() {
    // The jump key of a keyboard or pad holds this button as a finger does, and only while
    // the button is shown (a hidden one gets no frames). The hero's press-mode push leaves
    // the key alone in hold mode, since its own button is hidden. A release first: in a
    // frame where the key went up and down again, it ends held.
    const VirtualInput& input = engine()->input();
    if (input.buttonUp(kJumpButton)) pointerUp();
    if (input.buttonDown(kJumpButton)) pointerDown();

    if (!hero_ || !krktRb) return;
    if (zipladi && !hero_->yukariVurdu && JumpTimeCounter > 0) {
        krktRb->setVelocity({0, jumpforce});
        JumpTimeCounter -= engine()->time().deltaTime();
    }
    if (hero_->yukariVurdu) zipladi = false;
}

}  // namespace hop
