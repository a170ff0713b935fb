#pragma once
// What the game asks of the application around it: its package identifier (the store
// page's address is made from it), opening an address in another app, and quitting.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hop {

class AppShell {
  public:
    virtual ~AppShell() = default;
    virtual std::string packageIdentifier() const = 0;
    /// Hands `address` to the device ("market://details?id=..." goes to the app store).
    /// False when nothing could take it.
    virtual bool openAddress(std::string_view address) = 0;
    /// Asks the application to end after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

/// The desktop build: addresses kept, and handed to the desktop's own opener only when
/// asked to (a window's game; tests and headless runs open nothing), quit as a flag the main
/// loop reads. A desktop seldom has anything that takes a "market://" address: then the
/// opening fails quietly.
class DesktopShell : public AppShell {
  public:
    static constexpr const char* kPackageIdentifier = "org.hopstone.game";

    explicit DesktopShell(std::string packageIdentifier = kPackageIdentifier,
                          bool openOnDesktop = false)
        : packageIdentifier_(std::move(packageIdentifier)), openOnDesktop_(openOnDesktop) {}

    std::string packageIdentifier() const override { return packageIdentifier_; }
    bool openAddress(std::string_view address) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    /// Addresses asked to be opened, oldest first.
    const std::vector<std::string>& openedAddresses() const { return opened_; }

  private:
    std::string packageIdentifier_;
    bool openOnDesktop_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace hop
