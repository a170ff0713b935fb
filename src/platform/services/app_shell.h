#pragma once
// What the game asks of the application around it: its package identifier (the store
// page's address is made from it), opening an address in another app, and quitting.
#include <string>
#include <string_view>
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

/// The desktop build: a fixed identifier, addresses kept rather than opened (a desktop has
/// no app store to send a market address to), quit as a flag the main loop reads.
class DesktopShell : public AppShell {
  public:
    static constexpr const char* kPackageIdentifier = "org.hopstone.game";

    std::string packageIdentifier() const override { return kPackageIdentifier; }
    bool openAddress(std::string_view address) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    /// Addresses asked to be opened, oldest first.
    const std::vector<std::string>& openedAddresses() const { return opened_; }

  private:
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace hop
