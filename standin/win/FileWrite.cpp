// Writing a file whole or not at all: the steps every system shares; the
// system's part is chosen below.
#include "FileWrite.h"

#include "HandOn.h"
#include "StopRequests.h"

#include <mutex>
#include <random>
#include <utility>

namespace standin::fs {
namespace {

// Long enough to tell the file by, short enough that a target name at the
// system's length limit still leaves room for the rest of the temporary name.
constexpr std::size_t kNameStartKept = 32;

std::string randomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static std::mutex generatorMutex;
  const std::lock_guard<std::mutex> lock(generatorMutex);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix;
  for (std::uint64_t bits = generator(), count = 0; count < 12; ++count, bits >>= 4) {
    suffix += kDigits[bits & 0xF];
  }
  return suffix;
}

// A hidden name beside the file, unlikely to be taken; separators are the
// characters that end a folder's name on the system.
std::string temporaryCandidate(const std::string& file, const char* separators) {
  const std::size_t slash = file.find_last_of(separators);
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return folder + "." + name.substr(0, kNameStartKept) + "." + randomSuffix() + ".part";
}

// A program asked to stop writes nothing more: what it was writing is
// abandoned, so that no new or partial file is left.
std::string stopReason() {
  const StopSignal signal = stopRequested();
  return signal == StopSignal::none ? std::string() : std::string("stopped by ") + nameOf(signal);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target)) {
  if (target_.empty()) {
    fail("no file name given");
    return;
  }
  std::string reason = stopReason();
  if (reason.empty()) reason = resolveTarget();
  if (reason.empty()) reason = createTemporary();
  if (!reason.empty()) fail(reason);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (committed_) return;
  if (handle_ != -1) closeTemporary();
  removeTemporary();
}

bool AtomicFileWriter::write(const char* data, std::size_t size) {
  if (!isGood()) return false;
  if (std::string reason = stopReason(); !reason.empty()) return fail(reason);
  while (size > 0) {
    std::size_t written = 0;
    if (std::string reason = writeSome(data, size, written); !reason.empty()) return fail(reason);
    data += written;
    size -= written;
  }
  return true;
}

bool AtomicFileWriter::commit() {
  if (!isGood()) return false;
  // All of it is written: only the flush and the rename are left.
  handOnIfAsked();
  std::string reason = flushToDisk();
  // The flush can take long: a request to stop that came meanwhile still
  // keeps the old target.
  if (reason.empty()) reason = stopReason();
  if (reason.empty()) reason = replaceTarget();
  if (!reason.empty()) return fail(reason);
  committed_ = true;
  temporary_.clear();
  return true;
}

bool AtomicFileWriter::fail(const std::string& reason) {
  if (error_.empty()) error_ = "cannot write " + target_ + ": " + reason;
  if (handle_ != -1) closeTemporary();
  removeTemporary();
  return false;
}

} // namespace standin::fs

#ifdef _WIN32
#include "Windows/FileWrite.inc"
#else
#include "Unix/FileWrite.inc"
#endif
