// A port in front of the running host's that injects command-line faults:
// the n-th prompt cancelled, a user break at the n-th check. Everything else
// goes on to the host.
#pragma once

#include "standin/sdk/RunningHost.h"

#include <utility>

class InjectedFaults final : public standin::RunningHost {
public:
  // Stands in front of the host running now until it ends.
  InjectedFaults() : host_(*standin::runningHost()) { standin::registerRunningHost(this); }
  InjectedFaults(const InjectedFaults&) = delete;
  InjectedFaults& operator=(const InjectedFaults&) = delete;
  ~InjectedFaults() { standin::registerRunningHost(&host_); }

  // Counted from 1 over the prompts and file dialogs from now on; 0: none.
  void cancelPrompt(int number) { cancelledPrompt_ = number; }
  // Counted from 1 over the break checks from now on; 0: none.
  void breakAtCheck(int number) { breakingCheck_ = number; }
  int prompts() const { return prompts_; }
  int breakChecks() const { return breakChecks_; }

  bool prompt(standin::HostTextView prompt, standin::HostText& reply) override {
    return !cancelsThisPrompt() && host_.prompt(prompt, reply);
  }
  bool chooseFile(standin::HostTextView prompt, standin::HostText& path) override {
    return !cancelsThisPrompt() && host_.chooseFile(prompt, path);
  }
  bool takeUserBreak() override {
    const bool asked = host_.takeUserBreak();
    return ++breakChecks_ == breakingCheck_ || asked;
  }

  void print(standin::HostTextView text) override { host_.print(text); }
  bool runCommand(std::vector<standin::HostText> nameAndReplies) override {
    return host_.runCommand(std::move(nameAndReplies));
  }
  void startMeter(standin::HostTextView label, int minimum, int maximum) override {
    host_.startMeter(label, minimum, maximum);
  }
  bool moveMeter(int position) override { return host_.moveMeter(position); }
  void restoreStatusBar() override { host_.restoreStatusBar(); }
  AcRxDictionary& registry() override { return host_.registry(); }
  AcApDocManager& documentManager() override { return host_.documentManager(); }
  AcDbDatabase& workingDatabase() override { return host_.workingDatabase(); }

private:
  bool cancelsThisPrompt() { return ++prompts_ == cancelledPrompt_; }

  standin::RunningHost& host_;
  int cancelledPrompt_ = 0;
  int breakingCheck_ = 0;
  int prompts_ = 0;
  int breakChecks_ = 0;
};
