#pragma once
// The virtual input layer the game reads: named axes and buttons. Keyboard, gamepad,
// on-screen buttons and replays all feed this one place.
//
// Every writer is a source with its own wishes; the layer merges them so that no source
// overrides another: an axis is the sum of all sources clamped to [-1, 1] (left on the
// keyboard and right on the screen cancel out), a button is held while any source holds
// it. Values written between two frames take effect together at beginFrame(). What the
// on-screen controls write in the frame's UI phase joins that same frame at
// joinUiPhase(), so the frame hooks see a touch in the frame it happened.
#include <string>
#include <string_view>
#include <vector>

namespace hop {

/// The game's controls: a run direction in [-1, 1] and the jump button.
inline constexpr std::string_view kHorizontalAxis = "Horizontal";
inline constexpr std::string_view kJumpButton = "Jump";
/// Menu controls: moving the focus between buttons, pressing the focused one, and back
/// (Escape, a controller's east button, Android's back key).
inline constexpr std::string_view kUiUpButton = "UiUp";
inline constexpr std::string_view kUiDownButton = "UiDown";
inline constexpr std::string_view kUiLeftButton = "UiLeft";
inline constexpr std::string_view kUiRightButton = "UiRight";
inline constexpr std::string_view kSubmitButton = "Submit";
inline constexpr std::string_view kCancelButton = "Cancel";

class VirtualInput {
  public:
    /// Identifies one writer. The plain setAxis()/setButton() write as kDirectSource.
    using SourceId = int;
    static constexpr SourceId kDirectSource = 0;

    /// Devices are what a person holds (keyboard, game controllers): a replay mutes them
    /// while it stands in for them. Everything else (on-screen controls, a replay, direct
    /// writes) always counts.
    enum class SourceKind { Device, Other };

    VirtualInput();

    /// Axis value in [-1, 1] for the current frame; unknown axes read 0.
    float axis(std::string_view name) const;
    /// Held in the current frame.
    bool button(std::string_view name) const;
    /// Went down in this frame.
    bool buttonDown(std::string_view name) const;
    /// Went up in this frame.
    bool buttonUp(std::string_view name) const;

    /// Sources write the state they want for the coming frame.
    void setAxis(std::string_view name, float value) { setAxis(kDirectSource, name, value); }
    void setButton(std::string_view name, bool held) { setButton(kDirectSource, name, held); }

    /// A new writer; `label` is for messages only.
    SourceId addSource(std::string_view label, SourceKind kind = SourceKind::Other);
    void setAxis(SourceId source, std::string_view name, float value);
    void setButton(SourceId source, std::string_view name, bool held);
    /// Withdraws everything the source holds (a device unplugged, focus lost).
    void clearSource(SourceId source);
    /// While muted, device sources do not count (a replay plays); their wishes are kept
    /// and count again once unmuted.
    void muteDevices(bool muted);
    bool devicesMuted() const { return devicesMuted_; }

    /// Called by the engine at the start of each frame: fixes this frame's values and edges.
    /// A press and release that both fall between two frames still count: the button is
    /// held for that one frame and goes up in the next, so held states alone tell every
    /// edge (which is what lets a replay store held states only).
    void beginFrame();
    /// Called by the engine after the UI phase: what was written since beginFrame() (the
    /// on-screen controls a touch pressed or released) takes effect at once. A press that
    /// also ended within the phase stays held to the end of the frame and goes up in the
    /// next, as a tap between two frames does.
    void joinUiPhase();

  private:
    struct Axis {
        std::string name;
        float wanted = 0, value = 0;
    };
    struct Button {
        std::string name;
        bool wanted = false, held = false, down = false, up = false;
        // Whether the wanted state was true / false at any moment since the last frame.
        bool wantedTrue = false, wantedFalse = true;
        // Whether the wanted state rose / fell since the frame began (joinUiPhase).
        bool roseSinceBegin = false, fellSinceBegin = false;
    };
    struct Source {
        std::string label;
        SourceKind kind = SourceKind::Other;
        std::vector<std::pair<std::string, float>> axes;
        std::vector<std::pair<std::string, bool>> buttons;
    };

    Axis& axisEntry(std::string_view name);
    Button& buttonEntry(std::string_view name);
    const Axis* findAxis(std::string_view name) const;
    const Button* findButton(std::string_view name) const;
    Source* source(SourceId id);
    bool counts(SourceId id) const;
    void mergeAxis(Axis& a);
    void mergeButton(Button& b);

    std::vector<Source> sources_;
    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
    bool devicesMuted_ = false;
};

}  // namespace hop
