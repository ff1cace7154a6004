// The exit statuses' order of badness and their table as text.
#include "ExitStatuses.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

namespace standin {
namespace {

// Ranks statuses by their index in kWorstStatusesFirst, so a lower rank is worse, and wraps the
// help table to a fixed width.
int rankOf(int status) {
  const auto* found = std::find(kWorstStatusesFirst.begin(), kWorstStatusesFirst.end(), status);
  return found == kWorstStatusesFirst.end() ? -1 : static_cast<int>(found - kWorstStatusesFirst.begin());
}

} // namespace

int worseStatus(int first, int second) {
  const int firstRank = rankOf(first);
  const int secondRank = rankOf(second);
  // Of two unranked statuses the first wins: 130 and 143 give 130.
  if (firstRank < 0) return first;
  if (secondRank < 0) return second;
  return firstRank <= secondRank ? first : second;
}

void writeStatusTable(std::ostream& out, std::span<const ExitStatusMeaning> table) {
  constexpr std::size_t indent = 17;
  constexpr std::size_t width = 79;
  for (const ExitStatusMeaning& each : table) {
    std::string line = "  " + std::string(each.statuses);
    // Pads to column 17, or one space past a longer status list: "  130, 143, 129" is 15
    // characters and gets two spaces.
    line.resize(std::max(line.size() + 1, indent), ' ');
    std::istringstream words(each.when);
    bool lineHasWord = false;
    for (std::string word; words >> word;) {
      // A line's first word is never wrapped, so an overlong one runs past the width.
      if (lineHasWord && line.size() + 1 + word.size() > width) {
        out << line << '\n';
        line.assign(indent, ' ');
        lineHasWord = false;
      }
      line += (lineHasWord ? " " : "") + word;
      lineHasWord = true;
    }
    out << line << '\n';
  }
}

} // namespace standin
