#pragma once
// Fits the game's fixed 9:16 picture into whatever screen the device has, with black bars
// on the two sides that are too long.
#include "platform/engine/behaviour.h"

namespace hop {

class Camera;

class CameraResolution : public Cloneable<CameraResolution, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;
    void onBeforeCulling() override;

    /// Screen size at the last fit (0 before the first one).
    int fittedWidth() const { return ScreenSizeX; }
    int fittedHeight() const { return ScreenSizeY; }

  private:
    void fit();

    int ScreenSizeX = 0;
    int ScreenSizeY = 0;
};

}  // namespace hop
