// The pool of one-shot imports: a thread for each slot starts a host and
// waits until it has only its last flush left, their output shown in the
// plan's order.
#include "ImportsSideBySide.h"

#include "ExitStatuses.h"
#include "OneShotImport.h"
#include "standin/win/ChildProcess.h"
#include "standin/win/FileSystem.h"
#include "standin/win/StopRequests.h"
#include "standin/win/TemporaryFolder.h"
#include "standin/win/TextEncoding.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>
#include <utility>

namespace standin {
namespace {

std::vector<std::string> oneShotArguments(const SideBySideRequest& request, const PlannedImport& planned) {
  std::vector<std::string> arguments{request.program, "--import=" + planned.model, "--dxf=" + planned.dxf};
  if (request.layerGiven) arguments.push_back("--layer=" + request.layer);
  if (!planned.png.empty()) arguments.push_back("--png=" + planned.png);
  if (request.quiet) arguments.push_back("--quiet");
  arguments.push_back("--stopped-through-input");
  arguments.push_back("--");
  arguments.push_back(request.module);
  return arguments;
}

// Copies the file onto the stream and removes it, while later hosts still
// run rather than after the last; a file never made copies nothing.
void showAndRemove(const std::string& name, std::ostream& out) {
  {
    fs::ReadHandle file(programFileName(name).c_str());
    char buffer[1 << 16];
    for (long long count; (count = file.read(buffer, sizeof buffer)) > 0;) {
      out.write(buffer, static_cast<std::streamsize>(count));
    }
  }
  out.flush();
  std::error_code ignored;
  std::filesystem::remove(programFileName(name), ignored);
}

// A status that tells of a signal, or of a host whose end is unknown.
bool isStop(int status) { return status < 0 || status > 128; }

StopSignal stopOf(int status) {
  const int number = status - 128;
  for (StopSignal each : {StopSignal::hangUp, StopSignal::interrupt, StopSignal::terminate}) {
    if (number == static_cast<int>(each)) return each;
  }
  return StopSignal::terminate;
}

struct Import {
  std::unique_ptr<ChildProcess> process; // none when it could not be started
  std::string startFailure;              // then why
  std::string output;                    // the capture files
  std::string errors;
  bool ended = false; // its status is known
  int status = 0;
};

} // namespace

int importSideBySide(const SideBySideRequest& request, const std::vector<PlannedImport>& imports,
                     std::ostream& transcript, std::ostream& errors) {
  const std::filesystem::path scratch = makeTemporaryFolder("stlin-imports-");
  if (scratch.empty()) {
    errors << "cannot make a temporary folder for the imports' output\n";
    return kImportFailed;
  }
  std::vector<Import> runs(imports.size());
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;  // the next model a slot takes
  std::size_t ended = 0; // models taken whose host has ended
  std::size_t shown = 0;
  StopSignal passedOn = StopSignal::none;
  int worst = kImportClean;

  const auto stopAll = [&](StopSignal signal) {
    passedOn = signal;
    for (Import& each : runs) {
      if (each.process && !each.ended) each.process->askToStop(signal);
    }
  };
  // With the lock held.
  const auto takeStatus = [&](Import& run, int status) {
    run.status = status;
    run.ended = true;
    ++ended;
    // A host that a signal ended: no more start.
    if (isStop(status) && passedOn == StopSignal::none) stopAll(stopOf(status));
    changed.notify_all();
  };
  // Each slot starts a host, waits until only its flush is left and starts
  // the next, on a thread of its own: a start waits for the new process to
  // run its program, and on a busy machine one thread starting every host
  // kept slots empty. The host that handed on is waited for once the next
  // one runs: a slot has at most one host flushing beside the one importing.
  const auto slot = [&] {
    std::unique_lock lock(mutex);
    std::optional<std::size_t> flushing;
    const auto waitForFlushing = [&] {
      if (!flushing) return;
      Import& run = runs[*std::exchange(flushing, std::nullopt)];
      lock.unlock();
      const int status = run.process->wait();
      lock.lock();
      takeStatus(run, status);
    };
    while (passedOn == StopSignal::none && next < imports.size()) {
      const std::size_t index = next++;
      Import& run = runs[index];
      lock.unlock();
      std::unique_ptr<ChildProcess> process;
      std::string failure;
      std::string output;
      std::string errorFile;
      // What fails to start this host (memory for its arguments too) fails
      // this model alone.
      try {
        const std::string stem = programFileNameText(scratch / std::to_string(index));
        output = request.quiet ? std::string() : stem + ".out";
        errorFile = stem + ".err";
        process = std::make_unique<ChildProcess>(oneShotArguments(request, imports[index]), output,
                                                 errorFile);
        if (!process->isStarted()) {
          failure = process->error();
          process.reset();
        }
      } catch (const std::bad_alloc&) {
        process.reset();
        failure = "out of memory";
      } catch (const std::exception& error) {
        process.reset();
        failure = error.what();
      }
      lock.lock();
      run.output = std::move(output);
      run.errors = std::move(errorFile);
      run.startFailure = std::move(failure);
      run.process = std::move(process);
      waitForFlushing();
      if (!run.process) {
        takeStatus(run, kImportFailed);
        continue;
      }
      // A stop passed on while it was starting.
      if (passedOn != StopSignal::none) run.process->askToStop(passedOn);
      lock.unlock();
      const bool handedOn = run.process->waitForHandOn();
      // A host that ended without handing on is waited for here, so that a
      // signal that ended it stops every later start.
      const int status = handedOn ? 0 : run.process->wait();
      lock.lock();
      if (handedOn) {
        flushing = index;
      } else {
        takeStatus(run, status);
      }
    }
    waitForFlushing();
  };
  // Fewer slots when the system gives fewer threads (a limited address space).
  std::vector<std::thread> slots;
  slots.reserve(std::min<std::size_t>(request.jobs, imports.size()));
  try {
    while (slots.size() < std::min<std::size_t>(request.jobs, imports.size()))
      slots.emplace_back(slot);
  } catch (const std::system_error& failure) {
    if (slots.empty()) {
      errors << "cannot start a thread to import the models: " << failure.what() << '\n';
      std::error_code ignored;
      std::filesystem::remove_all(scratch, ignored);
      return kImportFailed;
    }
  }

  std::unique_lock lock(mutex);
  while (shown < imports.size()) {
    for (; shown < next && runs[shown].ended; ++shown) {
      Import& run = runs[shown];
      lock.unlock();
      if (!run.output.empty()) showAndRemove(run.output, transcript);
      showAndRemove(run.errors, errors);
      if (!run.process) {
        errors << "cannot start a host to import " << imports[shown].model << ": "
               << run.startFailure << '\n';
      } else if (run.status < 0) {
        errors << "the host importing " << imports[shown].model << " ended without a status\n";
      } else if (isStop(run.status) && stoppedStatus(stopOf(run.status)) != run.status) {
        // A signal it could not catch: it said nothing itself.
        errors << "the host importing " << imports[shown].model << " was ended by signal "
               << run.status - 128 << '\n';
      }
      errors.flush();
      lock.lock();
      worst = worseStatus(worst, run.status < 0 ? stoppedStatus(StopSignal::terminate) : run.status);
      if (isStop(run.status) && passedOn == StopSignal::none) stopAll(stopOf(run.status));
    }
    if (shown == imports.size() || (passedOn != StopSignal::none && ended == next && shown == next))
      break;
    if (passedOn == StopSignal::none && stopRequested() != StopSignal::none) stopAll(stopRequested());
    // A stop request wakes no one: it is looked for a few times a second.
    changed.wait_for(lock, std::chrono::milliseconds(20));
  }
  lock.unlock();
  for (std::thread& each : slots) each.join();
  if (shown < imports.size()) {
    std::vector<std::string> unsaved;
    for (std::size_t index = shown; index < imports.size(); ++index) {
      unsaved.push_back(imports[index].dxf);
      if (!imports[index].png.empty()) unsaved.push_back(imports[index].png);
    }
    reportUnsaved(passedOn, unsaved, errors);
    worst = worseStatus(worst, stoppedStatus(passedOn));
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return worst;
}

} // namespace standin
