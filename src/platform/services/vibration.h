#pragma once
// Making the phone vibrate: the handheld default buzz, or the system vibrator for a number
// of milliseconds.
#include <cstdint>

namespace hop {

class Vibration {
  public:
    virtual ~Vibration() = default;
    /// The device's default short vibration.
    virtual void vibrate() = 0;
    virtual void vibrateFor(int64_t milliseconds) = 0;
    virtual void cancel() = 0;
};

/// A desktop machine cannot vibrate; this keeps count of what was asked, so a test can see
/// that a button reached the device.
class CountingVibration : public Vibration {
  public:
    void vibrate() override { ++defaultVibrations_; }
    void vibrateFor(int64_t milliseconds) override {
        ++timedVibrations_;
        lastMilliseconds_ = milliseconds;
    }
    void cancel() override { ++cancels_; }

    int defaultVibrations() const { return defaultVibrations_; }
    int timedVibrations() const { return timedVibrations_; }
    int64_t lastMilliseconds() const { return lastMilliseconds_; }
    int cancels() const { return cancels_; }

  private:
    int defaultVibrations_ = 0;
    int timedVibrations_ = 0;
    int64_t lastMilliseconds_ = 0;
    int cancels_ = 0;
};

}  // namespace hop
