// Runs the real dravomac in a scratch directory: writes the definition file,
// the source and any other input files, runs the program there and collects
// what a user sees (exit status, both console streams) and the files made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace korvtest {

struct Menu {
  int32_t number;
  std::string name;
  bool mbe = false;
};

struct Parameter {
  int32_t code;
  std::string name;
  int32_t type;
};

// The bytes of a definition file with these tables.
std::string definition_file_bytes(const std::vector<Menu>& menus,
                                  const std::vector<Parameter>& parameters, int32_t version = 1400);

class ScratchDir : public ScratchFolder {
 public:
  ScratchDir();
  // Sets a variable of the environment the runs get. Without it they get
  // the test's environment with no KORV2D_BEF, and with HOME and
  // XDG_CONFIG_HOME in this directory, so no definition file of the user's
  // is found.
  void set_environment(const std::string& name, const std::string& value);
  // Runs dravomac with these arguments in this directory, started under the
  // name argument0: "./dravomac" makes it find KORV2D.BEF here.
  RunResult run_dravomac(const std::vector<std::string>& arguments,
                         const std::string& argument0 = "./dravomac") const;
  // Runs dravomac with both console streams into one pipe, as
  // "dravomac ... 2>&1 | cat" does; out holds what the pipe received.
  RunResult run_dravomac_one_pipe(const std::vector<std::string>& arguments) const;
  // Starts one run per argument list at the same moment and waits for all.
  std::vector<RunResult> run_dravomac_together(
      const std::vector<std::vector<std::string>>& argument_lists) const;

  // How a run's surroundings can fail it: its standard output written to
  // another file (such as /dev/full, where every write fails), and a limit
  // on the size of every file it writes (writes beyond it fail with EFBIG).
  struct Conditions {
    std::string stdout_path;   // empty: collected as usual
    long file_size_limit = -1;  // bytes; -1: none
  };
  RunResult run_dravomac_under(const Conditions& conditions,
                               const std::vector<std::string>& arguments) const;

  // Starts a run and returns its process id at once; finish_dravomac waits
  // for it. For a test that acts while the run is under way.
  int start_dravomac(const std::vector<std::string>& arguments) const;
  RunResult finish_dravomac(int pid) const;

 private:
  RunResult collect(int pid, const std::string& tag) const;

  std::vector<std::string> environment_;
};

// The definition file used by the compiler tests unless one says otherwise.
std::string standard_definitions();

}  // namespace korvtest
