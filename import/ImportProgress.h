// A long import's progress on the host's status bar, and the user's break.
#pragma once

class ImportProgress {
public:
  // The meter runs from 0 to total: facets for binary files, bytes for text.
  explicit ImportProgress(int total);
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;
  ~ImportProgress();

  // Called once per facet before it is read; every few thousand facets it
  // moves the meter to position and asks the host whether the user broke
  // off. True when the import must stop; the message is printed then.
  bool stopsBefore(int facetsRead, int position);

private:
  int total_;
};
