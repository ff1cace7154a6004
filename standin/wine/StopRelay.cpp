// The Linux program between the shell and a Windows program under Wine:
// runs the command it is given (scripts/wine and the program) and passes
// every stop on as the one signal Wine turns into the console's Ctrl-C
// event, once the Windows program has set its handler for it.
//
// Wine ends a Windows program at once at SIGTERM or SIGHUP; a SIGINT that
// comes before the program's console is up is lost, and one that comes
// before the program set its handler ends it through the system's default
// handler, which can hang a program still starting. So the command runs in
// a process group of its own, which a terminal's or a group's signal does
// not reach; every SIGINT, SIGTERM and SIGHUP sent here is noted; the
// program makes the file STLIN_STOP_RELAY_READY names once its handler is
// set, and from then on a stop noted goes to it as SIGINT, again every 20 ms
// until it ends (a stop it already took changes nothing). The statuses: the
// command's own when it ended by itself (a stop that came after its drawing
// was saved leaves the status of the save); 128 + the first stop's number
// when it stopped or ended before it could take the stop.
//
// A command in a group of its own is a background job of the terminal: a
// read of the terminal there stops it (SIGTTIN), and so may a write or a
// change of the terminal's modes (SIGTTOU, which it therefore ignores: it is
// the job the user runs). When it reads the terminal while this program is
// the terminal's foreground job, it gets the terminal, from then until it
// ends; a stop of the command (Ctrl-Z reaches it then), or a read while this
// program runs in the background, stops this program too, as a shell shows a
// job stopped, and each goes on when this program is continued. Until the
// command reads the terminal, its Ctrl-C still reaches this program alone.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};

const char* nameOf(int number) {
  return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "SIGHUP";
}

// The statuses a Windows host gives by itself: 0 to 3, or 128 + a stop's.
bool isHostStatus(int status) {
  return (status >= 0 && status <= 3) || status == 128 + SIGINT || status == 128 + SIGTERM ||
         status == 128 + SIGHUP;
}

extern "C" void noted(int) {}

bool isPresent(const std::string& file) {
  struct stat status;
  return stat(file.c_str(), &status) == 0;
}

// The terminal on standard input, when it is the one this program runs in.
class Terminal {
public:
  Terminal() : own_(::getpgrp()), present_(::isatty(0) && ::tcgetpgrp(0) >= 0) {}

  // The command stopped (by the signal given): gives it the terminal when
  // it stopped to use it in the foreground, otherwise stops this program
  // as well until it is continued; then continues the command.
  void commandStopped(pid_t group, int signal) {
    const bool forTerminal = signal == SIGTTIN || signal == SIGTTOU;
    if (!(forTerminal && isForeground())) {
      if (given_) ::tcsetpgrp(0, own_);
      ::raise(SIGSTOP);
    }
    given_ = given_ || forTerminal;
    if (given_ && isForeground()) ::tcsetpgrp(0, group);
    ::killpg(group, SIGCONT);
  }

  // The terminal back from the command, as a shell takes it back.
  void commandEnded() {
    if (given_ && present_ && ::tcgetpgrp(0) != own_) ::tcsetpgrp(0, own_);
  }

private:
  bool isForeground() const { return present_ && ::tcgetpgrp(0) == own_; }

  const pid_t own_;
  const bool present_;
  bool given_ = false;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: stop-relay COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  // Held back from the first moment, and caught rather than ignored (a
  // shell's "&" starts a program with SIGINT ignored), so that none is lost.
  sigset_t stops;
  sigemptyset(&stops);
  for (const int number : kStops) sigaddset(&stops, number);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stops, &before);
  struct sigaction action = {};
  action.sa_handler = noted;
  sigemptyset(&action.sa_mask);
  for (const int number : kStops) sigaction(number, &action, nullptr);
  // Giving the terminal away and taking it back, and the messages, from the background.
  signal(SIGTTOU, SIG_IGN);

  // Where the program says that its handler is set.
  char folder[] = "/tmp/stop-relay.XXXXXX";
  if (!mkdtemp(folder)) {
    std::fprintf(stderr, "stop-relay: cannot make a folder in /tmp: %s\n", std::strerror(errno));
    return 1;
  }
  const std::string ready = std::string(folder) + "/ready";
  setenv("STLIN_STOP_RELAY_READY", ready.c_str(), 1);

  const pid_t command = fork();
  if (command < 0) {
    std::fprintf(stderr, "stop-relay: cannot start %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  if (command == 0) {
    setpgid(0, 0);
    struct sigaction usual = {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    for (const int number : kStops) sigaction(number, &usual, nullptr);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "stop-relay: cannot run %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }
  setpgid(command, command);

  Terminal terminal;
  int stop = 0;
  int status = 0;
  // Once the program has set its handler, it may have saved files: an end
  // it did not choose no longer means that nothing was saved.
  bool started = false;
  for (;;) {
    const pid_t ended = waitpid(command, &status, WNOHANG | WUNTRACED);
    if (ended == command && WIFSTOPPED(status)) {
      terminal.commandStopped(command, WSTOPSIG(status));
      continue;
    }
    if (ended == command) break;
    if (ended < 0 && errno != EINTR) {
      std::fprintf(stderr, "stop-relay: lost %s: %s\n", argv[1], std::strerror(errno));
      return 1;
    }
    // Until the command ends: a stop, or a while after which a stop noted
    // is passed on (again) once the program can take it.
    const timespec wait = {0, 20'000'000};
    siginfo_t information;
    const int number = sigtimedwait(&stops, &information, &wait);
    if (number > 0 && stop == 0) stop = number;
    const bool isReady = isPresent(ready);
    started = started || isReady;
    if (stop != 0 && isReady) kill(command, SIGINT);
  }
  terminal.commandEnded();
  // A program that a signal ended had no time to take its file away.
  started = started || isPresent(ready);
  unlink(ready.c_str());
  rmdir(folder);

  const int own = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (stop == 0) {
    if (WIFSIGNALED(status))
      std::fprintf(stderr, "stop-relay: %s ended by signal %d\n", argv[1], WTERMSIG(status));
    return own;
  }
  // Saved before the stop took effect, or refused: the command's own word.
  if (own >= 0 && own <= 3) return own;
  if (isHostStatus(own) && !WIFSIGNALED(status)) return 128 + stop;
  if (!started) {
    std::fprintf(stderr, "stopped by %s before the program could start: nothing was saved\n",
                 nameOf(stop));
  } else if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "stop-relay: %s ended by signal %d\n", argv[1], WTERMSIG(status));
  } else {
    std::fprintf(stderr, "stop-relay: %s ended with status %d\n", argv[1], own);
  }
  return 128 + stop;
}
