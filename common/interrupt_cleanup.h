// An interrupted run (Ctrl-C, or a signal that ends it) must not leave the
// hidden temporary of an output it is writing behind: while one exists, the
// signals that end a program remove it first and then end the program as
// they would have.
#pragma once

#include <csignal>
#include <string>

namespace korv {

class TemporaryRemovedOnInterrupt {
 public:
  // path: the temporary (nothing is done for an empty one).
  explicit TemporaryRemovedOnInterrupt(const std::string& path);
  // Restores the signals' earlier handling.
  ~TemporaryRemovedOnInterrupt();
  TemporaryRemovedOnInterrupt(const TemporaryRemovedOnInterrupt&) = delete;
  TemporaryRemovedOnInterrupt& operator=(const TemporaryRemovedOnInterrupt&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace korv
