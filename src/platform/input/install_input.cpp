// Kept apart from the system itself so that code using InputSystem alone (tests, tools)
// does not pull in the display.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/display.h"
#include "platform/services/services.h"

namespace hop {

InputSystem& installInput(Engine& engine, bool headless) {
    InputSystem& input = engine.addSystem(std::make_unique<InputSystem>(engine));
    if (!headless) {
        input.enableControllers();
        InputSystem* system = &input;
        Display& display = engine.services().display();
        int id = display.addEventListener(
            [system](const SDL_Event& event) { system->handleEvent(event); });
        input.setDisconnect([&display, id] { display.removeEventListener(id); });
    }
    return input;
}

}  // namespace hop
