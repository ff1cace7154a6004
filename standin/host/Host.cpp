// The running host: start-up, commands, zoom, save and shut-down.
#include "Host.h"

#include "BuiltinCommands.h"
#include "CommandLine.h"
#include "CommandStack.h"
#include "DocumentManager.h"
#include "DxfWriter.h"
#include "DynamicLinker.h"
#include "HostText.h"
#include "MemoryReserve.h"
#include "ModuleLoader.h"
#include "PictureRenderer.h"
#include "StatusBar.h"
#include "SystemRegistry.h"
#include "UserBreak.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/sdk/RunningHost.h"
#include "standin/win/FileSystem.h"
#include "standin/win/StopRequests.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <new>
#include <ostream>

namespace standin {
namespace {

// The limits of a new drawing, which a zoom shows while the drawing is empty.
constexpr double kLimitsWidth = 12.0;
constexpr double kLimitsHeight = 9.0;

AcDbViewState limitsView() {
  AcDbViewState view;
  view.center.set(kLimitsWidth / 2, kLimitsHeight / 2, 0.0);
  view.width = kLimitsWidth;
  view.height = kLimitsHeight;
  return view;
}

// The hosts alive, oldest first: the newest is the one the SDK reaches, and
// when it ends, the one before it again.
std::vector<RunningHost*>& liveHosts() {
  static std::vector<RunningHost*> hosts;
  return hosts;
}

} // namespace

// The host's side of the port through which the SDK reaches it.
class Host::SdkSide final : public RunningHost {
public:
  explicit SdkSide(Host& host) : host_(host) {}

  bool prompt(HostTextView prompt, HostText& reply) override {
    std::string typed;
    if (host_.commandLine().prompt(prompt, typed) != CommandLine::Reply::normal) return false;
    reply = toHostText(typed);
    return true;
  }
  void print(HostTextView text) override { host_.commandLine().writeMessage(text); }
  bool runCommand(std::vector<HostText> nameAndReplies) override {
    std::deque<std::string> tokens;
    for (const HostText& each : nameAndReplies) tokens.push_back(toTerminalText(each));
    const std::string name = std::move(tokens.front());
    tokens.pop_front();
    CommandLine& commandLine = host_.commandLine();
    // The host echoes the commands that a module runs, as the command line shows them.
    commandLine.write(toHostText("\nCommand: " + name));
    commandLine.supplyTokens(std::move(tokens));
    const bool ran = host_.runCommand(name);
    commandLine.dropTokens();
    return ran;
  }

  void startMeter(HostTextView label, int minimum, int maximum) override {
    host_.statusBar().startMeter(toTerminalText(label), minimum, maximum);
  }
  bool moveMeter(int position) override {
    if (!host_.statusBar().meterShown()) return false;
    host_.statusBar().setMeterPosition(position);
    return true;
  }
  void restoreStatusBar() override { host_.statusBar().restore(); }
  // A host asked to stop breaks the command off as Ctrl-C does.
  bool takeUserBreak() override {
    return standin::takeUserBreak() || stopRequested() != StopSignal::none;
  }

  AcRxDictionary& registry() override { return host_.registry(); }
  AcApDocManager& documentManager() override { return host_.documentManager(); }
  bool chooseFile(HostTextView prompt, HostText& path) override {
    std::string answer;
    if (host_.commandLine().prompt(prompt, answer) != CommandLine::Reply::normal ||
        answer.empty()) {
      return false;
    }
    // A file dialog offers files and folders only: a pipe or a device would
    // block the command that opens it, or feed it without end.
    if (fs::kindOf(answer) == fs::PathKind::other) {
      host_.commandLine().writeMessage(toHostText("\n" + answer + " is not a file and was not taken."));
      return false;
    }
    // The dialog answers with a full path, as a file dialog does.
    path = hostFileNameOf(fs::absolutePath(answer));
    return true;
  }
  AcDbDatabase& workingDatabase() override { return host_.database(); }

private:
  Host& host_;
};

Host::Host(CommandInput& input, std::ostream& transcript, std::ostream& errors)
    : database_(std::make_unique<AcDbDatabase>()), sdkSide_(std::make_unique<SdkSide>(*this)),
      commandLine_(std::make_unique<CommandLine>(input, transcript)),
      registry_(std::make_unique<Dictionary>()),
      documentManager_(std::make_unique<DocumentManager>()),
      modules_(std::make_unique<ModuleLoader>()),
      statusBar_(std::make_unique<StatusBar>()), errors_(errors) {
  holdMemoryReserve();
  database_->setActiveView(limitsView());
  auto commandStack = std::make_unique<CommandStack>();
  commandStack_ = commandStack.get();
  registry_->adopt(ACRX_T("ACAD_REGISTERED_COMMANDS"), std::move(commandStack));
  auto linker = std::make_unique<DynamicLinker>(*modules_, *commandLine_);
  dynamicLinker_ = linker.get();
  modules_->whenUnloaded(
      [linker = dynamicLinker_](void* applicationId) { linker->forget(applicationId); });
  registry_->adopt(ACRX_T("DynamicLinker"), std::move(linker));
  auto classes = std::make_unique<Dictionary>();
  registerHostClasses(*classes);
  registry_->adopt(ACRX_T("ClassDictionary"), std::move(classes));

  addBuiltinCommands(*this);

  liveHosts().push_back(sdkSide_.get());
  registerRunningHost(sdkSide_.get());
}

Host::~Host() {
  modules_->unloadAll();
  commandLine_->finishLine();
  std::vector<RunningHost*>& hosts = liveHosts();
  hosts.erase(std::find(hosts.begin(), hosts.end(), sdkSide_.get()));
  // Another host, or a test's stand-in for this one, may have taken the
  // port since: it stays.
  if (runningHost() == sdkSide_.get()) registerRunningHost(hosts.empty() ? nullptr : hosts.back());
}

AcRxDictionary& Host::registry() { return *registry_; }

void Host::addBuiltinCommand(const std::string& name, BuiltinCommand command) {
  builtins_[upperCase(name)] = std::move(command);
}

bool Host::loadModules(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::string error;
    if (!modules_->load(path, error)) {
      reportHostError(error);
      return false;
    }
  }
  return true;
}

bool Host::runCommand(std::string_view typed) {
  // A leading underscore asks for the command's global name; a period for
  // the host's own command.
  std::string_view name = typed;
  while (!name.empty() && (name.front() == '_' || name.front() == '.')) name.remove_prefix(1);
  const auto builtin = builtins_.find(upperCase(name));
  if (builtin != builtins_.end()) {
    builtin->second();
    restoreMemoryReserve();
    return true;
  }
  const std::basic_string<ACHAR> hostName = toHostText(name);
  AcEdCommand* command = commandStack_->lookupCmd(hostName.c_str(), typed.front() == '_');
  if (!command) return false;
  try {
    command->functionAddr()();
  } catch (const std::bad_alloc&) {
    // The command ends; the host and what the drawing holds so far stay,
    // and what the command held open is closed, so that the next can use it.
    releaseMemoryReserve();
    closeOpenObjects(*database_);
    commandLine_->writeMessage(ACRX_T("\nOut of memory: the command was ended."));
  }
  restoreMemoryReserve();
  return true;
}

bool Host::runSession(bool stopOnUnknown) {
  while (!quitRequested_ && stopRequested() == StopSignal::none) {
    std::string name;
    const CommandLine::Reply reply = commandLine_->prompt(ACRX_T("\nCommand: "), name);
    if (reply == CommandLine::Reply::ended) break;
    if (reply == CommandLine::Reply::cancelled || name.empty()) continue;
    // A break asked for before the command started is not the command's.
    takeUserBreak();
    if (runCommand(name)) continue;
    if (stopOnUnknown) {
      reportHostError("unknown command \"" + name + "\"");
      commandLine_->finishLine();
      return false;
    }
    commandLine_->write(toHostText("\nUnknown command \"" + upperCase(name) + "\"."));
  }
  commandLine_->finishLine();
  return true;
}

void Host::zoomExtents() {
  ++zoomCount_;
  const AcDbExtents& extents = database_->extents();
  if (extents.isEmpty()) {
    database_->setActiveView(limitsView());
    return;
  }
  const AcDbViewState current = database_->activeView();
  const double aspect = current.height > 0 ? current.width / current.height : 1.0;
  const AcGePoint3d& low = extents.minPoint();
  const AcGePoint3d& high = extents.maxPoint();
  // Bounds near the largest doubles would overflow into infinity: the middle
  // is then taken of the halves, and a size beyond the largest is clamped.
  const auto middle = [](double a, double b) {
    const double sum = (a + b) / 2;
    return std::isfinite(sum) ? sum : a / 2 + b / 2;
  };
  const auto finite = [](double size) { return std::min(size, std::numeric_limits<double>::max()); };
  AcDbViewState view;
  view.center.set(middle(low.x, high.x), middle(low.y, high.y), middle(low.z, high.z));
  view.height = finite(std::max(high.y - low.y, (high.x - low.x) / aspect));
  if (!(view.height > 0)) view.height = 1.0;
  view.width = finite(view.height * aspect);
  database_->setActiveView(view);
}

bool Host::saveDxf(const std::string& path, std::string& error) {
  // A large drawing takes seconds to save: the meter shows it is moving.
  bool started = false;
  const bool saved = writeDxf(*database_, path, error, [&](std::size_t written, std::size_t total) {
    const auto clamped = [](std::size_t count) {
      return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
    };
    if (!started) statusBar_->startMeter("Saving DXF", 0, clamped(total));
    started = true;
    statusBar_->setMeterPosition(clamped(written));
  });
  if (started) statusBar_->restore();
  return saved;
}

bool Host::savePng(const std::string& path, std::string& error) {
  return PictureRenderer().writePng(*database_, zoomCount_ > 0, path, error);
}

void Host::reportHostError(const std::string& message) {
  hadHostError_ = true;
  errors_ << message << '\n';
  errors_.flush();
}

} // namespace standin
