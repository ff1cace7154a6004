// A long import's progress on the host's status bar, and the user's break.
#pragma once

class ImportProgress {
public:
  // The meter runs from 0 to total: facets for binary files, bytes for text.
  explicit ImportProgress(long long total);
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;
  ~ImportProgress();

  // Called once per facet before it is read; every few thousand facets it
  // moves the meter to position() and asks the host whether the user broke
  // off. True when the import must stop; the message is printed then.
  template <class Position>
  bool stopsBefore(int facetsRead, Position position) {
    return isCheckpoint(facetsRead) && stopsAt(facetsRead, position());
  }
  // The same check at once, for reading that is no facet.
  bool stopsAt(int facetsRead, long long position);

private:
  static constexpr int kFacetsBetweenChecks = 4096;
  // Inline, as every facet asks.
  static bool isCheckpoint(int facetsRead) {
    return facetsRead != 0 && facetsRead % kFacetsBetweenChecks == 0;
  }

  int shift_ = 0; // positions are scaled down by this many bits to fit the meter
};
