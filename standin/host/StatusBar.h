// The host's status bar with its progress meter, drawn on a terminal.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace standin {

class StatusBar {
public:
  // The meter is drawn only on a terminal: this one, or none (nullptr). Its
  // own control sequences go to it as they are.
  void setTerminal(std::ostream* terminal) { terminal_ = terminal; }
  void startMeter(const std::string& label, int minimum, int maximum);
  void setMeterPosition(int position);
  void restore();

  // What the meter holds now, as the host knows it.
  bool meterShown() const { return shown_; }
  int meterMinimum() const { return minimum_; }
  int meterMaximum() const { return maximum_; }
  int meterPosition() const { return position_; }
  int positionUpdates() const { return updates_; }

private:
  void draw();

  std::ostream* terminal_ = nullptr;
  bool shown_ = false;
  std::string label_;
  int minimum_ = 0;
  int maximum_ = 0;
  int position_ = 0;
  int updates_ = 0;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

} // namespace standin
