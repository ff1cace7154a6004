// The progress meter, redrawn at most ten times a second.
#include "StatusBar.h"

#include <algorithm>

namespace standin {
namespace {
// Draws a progress meter in place on one terminal line. Starting it draws at once; later positions
// are clamped and counted, but drawn only when the interval has passed, so the last position may
// not appear. Restoring erases the line.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
} // namespace

void StatusBar::startMeter(const std::string& label, int minimum, int maximum) {
  shown_ = true;
  label_ = label;
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  position_ = minimum;
  updates_ = 0;
  lastDrawn_ = {};
  draw();
}

void StatusBar::setMeterPosition(int position) {
  if (!shown_) return;
  position_ = std::clamp(position, minimum_, maximum_);
  ++updates_;
  if (terminal_ && std::chrono::steady_clock::now() - lastDrawn_ >= kRedrawInterval) draw();
}

void StatusBar::restore() {
  if (shown_ && terminal_) *terminal_ << "\r\033[K" << std::flush;
  shown_ = false;
}

void StatusBar::draw() {
  if (!terminal_) return;
  lastDrawn_ = std::chrono::steady_clock::now();
  // An empty range counts as a span of 1, which avoids dividing by zero. For 0 to 200 at position
  // 50, done is 0.25: 10 of 40 cells and 25%.
  const double span = maximum_ > minimum_ ? maximum_ - minimum_ : 1;
  const double done = (position_ - minimum_) / span;
  const int filled = static_cast<int>(done * kBarWidth);
  *terminal_ << '\r' << label_ << " [" << std::string(filled, '#')
             << std::string(kBarWidth - filled, ' ') << "] " << static_cast<int>(done * 100) << "%"
             << std::flush;
}

} // namespace standin
