// The buffered writer of DXF groups: where its buffer goes when it is full.
#include "DxfGroupWriter.h"

#include "standin/win/FileWrite.h"

#include <limits>

namespace standin {

DxfGroupWriter::DxfGroupWriter(fs::AtomicFileWriter& file)
    : file_(&file), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      capacity_(kBufferSize) {}

// The null file makes put() keep the text in kept_.
DxfGroupWriter::DxfGroupWriter(std::size_t expectedBytes, std::size_t expectedNumbers)
    : file_(nullptr), buffer_(std::make_unique_for_overwrite<char[]>(kPartBufferSize)),
      capacity_(kPartBufferSize), numbers_(std::make_unique<NumberTextCache>(expectedNumbers)) {
  kept_.reserve(expectedBytes);
}

bool DxfGroupWriter::finish() {
  flush();
  return !failed_;
}

void DxfGroupWriter::insert(const DxfGroupWriter& part) {
  // The text buffered so far must come before the part. Only the part's kept_ is taken, so the
  // part must be finished first.
  flush();
  put(part.kept_.data(), part.kept_.size());
}

double DxfGroupWriter::finiteOf(double value) {
  // Tested first: NaN > 0 is false, which would give the lowest finite value.
  if (std::isnan(value)) return 0.0;
  return value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
}

void DxfGroupWriter::flush() {
  put(buffer_.get(), used_);
  // Emptied even after a failed write, so the buffer has room again.
  used_ = 0;
}

void DxfGroupWriter::put(const char* data, std::size_t size) {
  // After one failed write nothing more reaches the file.
  if (failed_ || size == 0) return;
  if (!file_) {
    kept_.append(data, size);
    return;
  }
  failed_ = !file_->write(data, size);
}

} // namespace standin
