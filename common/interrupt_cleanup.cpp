#include "interrupt_cleanup.h"

#include <unistd.h>

#include <climits>
#include <cstring>

namespace korv {

namespace {

constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int signal_count = sizeof signals / sizeof signals[0];

// What the handler needs, kept where it can read it without a call that is
// unsafe in a handler.
char temporary_path[PATH_MAX];
struct sigaction earlier[signal_count];

int index_of(int signal_number) {
  for (int i = 0; i < signal_count; ++i) {
    if (signals[i] == signal_number) return i;
  }
  return 0;
}

// Removes the temporary, then hands the signal to its earlier handling
// (the default ends the program).
void remove_and_end(int signal_number) {
  (void)::unlink(temporary_path);
  ::sigaction(signal_number, &earlier[index_of(signal_number)], nullptr);
  ::raise(signal_number);
}

}  // namespace

TemporaryRemovedOnInterrupt::TemporaryRemovedOnInterrupt(const std::string& path) {
  if (path.empty() || path.size() >= sizeof temporary_path) return;
  std::memcpy(temporary_path, path.c_str(), path.size() + 1);
  struct sigaction action {};
  action.sa_handler = remove_and_end;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < signal_count; ++i) {
    // A signal the caller ignores (a run started in the background) stays
    // ignored.
    ::sigaction(signals[i], nullptr, &earlier[i]);
    if (earlier[i].sa_handler != SIG_IGN) ::sigaction(signals[i], &action, nullptr);
  }
  installed_ = true;
}

TemporaryRemovedOnInterrupt::~TemporaryRemovedOnInterrupt() {
  if (!installed_) return;
  for (int i = 0; i < signal_count; ++i) ::sigaction(signals[i], &earlier[i], nullptr);
}

}  // namespace korv
