#pragma once
// Optional subsystems (presentation: input devices, UI, animators, drawing, audio) plug
// into fixed places of the frame.

namespace hop {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, after pending starts: read devices into the virtual input.
    virtual void pollInput() {}
    /// After the physics steps, before frame hooks: deliver UI pointer events and clicks.
    virtual void dispatchUi() {}
    /// After routines: advance animators and particles by the scaled frame time.
    virtual void animate(float /*dt*/) {}
    /// After destroyed objects are gone: draw the frame.
    virtual void render() {}
    /// Before a scene's objects are torn down.
    virtual void sceneUnloading() {}
};

}  // namespace hop
