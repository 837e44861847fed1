// What one phone's upgrade tells the person watching it. The main window shows it in its pane and
// message boxes; the station writes it to its output and to the phone's log.
#pragma once

#include <cstdint>
#include <string>

enum class TUpgradeStage : std::uint8_t { Code, Erase, Transfer, SetCode, Finish };

class TUpgradeFace {
public:
    virtual ~TUpgradeFace() = default;
    // A line of the message pane.
    virtual void Print(const std::string& line) = 0;
    // The pane emptied.
    virtual void Clear() = 0;
    // A message box; the upgrade goes on when it returns.
    virtual void Message(const std::string& text) = 0;
    // The upgrade enters `stage`; the window has nothing to show for it.
    virtual void Stage(TUpgradeStage /*stage*/) {}
};
