#pragma once
// The virtual input layer the game reads: named axes and buttons. Keyboard, gamepad,
// on-screen buttons and replays all feed this one place.
#include <string>
#include <string_view>
#include <vector>

namespace hop {

class VirtualInput {
public:
    /// Axis value in [-1, 1]; unknown axes read 0.
    float axis(std::string_view name) const;
    /// Held now.
    bool button(std::string_view name) const;
    /// Went down in this frame.
    bool buttonDown(std::string_view name) const;
    /// Went up in this frame.
    bool buttonUp(std::string_view name) const;

    /// Sources write the state they want for the coming frame.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);

    /// Called by the engine at the start of each frame: fixes this frame's edges.
    void beginFrame();

private:
    struct Axis { std::string name; float value = 0; };
    struct Button {
        std::string name;
        bool wanted = false, held = false, down = false, up = false;
        // A press and release between two frames must still be seen as a press.
        bool pressLatch = false, releaseLatch = false;
    };
    Button* findButton(std::string_view name);
    const Button* findButton(std::string_view name) const;
    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
};

}  // namespace hop
