#pragma once
// The daily reward of the main menu: on every entry but the first it checks that the web is
// reachable, asks a world-time service for today's date and, on a new calendar day, opens a
// window with the one day of a five-day series that can be claimed. Missing a day starts the
// series over; only the service's date counts, never the device clock.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"

namespace hop {

class AnaSayfa;
class Button;
class GameObject;

class DailyReward : public Cloneable<DailyReward, Behaviour> {
  public:
    static constexpr int kDays = 5;

    void onStart() override;

    // --- Bound to the day buttons: each grants its reward and closes the window ----------
    void day1btn();
    void day2btn();
    void day3btn();
    void day4btn();
    void day5btn();

    // --- Fields, in the order the scene knows them ----------------------------------------
    std::string url;
    std::string urlDate;
    std::string sDate;
    bool deleted = false;
    std::array<Button*, kDays> gunBtn{};
    std::array<GameObject*, kDays> engeller{};

  private:
    AnaSayfa* an = nullptr;

  public:
    int AcmaSayisi = 0;

  private:
    Routine CheckInternet();
    Routine CheckDate();
    void DailyCheck();
    void Reward();
    void pencereAc();
    void pencereKapat();
    /// Adds `amount` to the stored count of `key`.
    void grant(std::string_view key, int amount);
};

}  // namespace hop
