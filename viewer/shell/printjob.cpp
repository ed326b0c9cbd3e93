#include "printjob.h"

#include <wx/dcps.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/print.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "resources.h"

extern char** environ;

namespace korvzeit {
namespace {

wxString Failure(const char* reason) {
  return Text(text::kPrintFailed) + Text(reason);
}

// lp's own words on standard error, which it was given as stream.
wxString ReadBack(std::FILE* stream) {
  std::string text;
  std::rewind(stream);
  char buffer[512];
  while (text.size() < 4096) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    if (got == 0) break;
    text.append(buffer, got);
  }
  wxString words = wxString::FromUTF8(text.data(), text.size());
  if (words.empty() && !text.empty()) words = wxString::From8BitData(text.data(), text.size());
  return words.Trim();
}

struct CloseFile {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// Starts argv[0] from PATH with stdin from /dev/null and stderr into
// errors, in a process group of its own so that a stuck job can be ended
// whole. Returns the process id, or the errno of the failure.
std::pair<pid_t, int> Spawn(std::vector<std::string>& args, std::FILE* errors) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (errors) posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return {error == 0 ? pid : -1, error};
}

// The exit status of pid, or nothing when it was still running at the
// deadline (it is then ended, with everything it started).
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

}  // namespace

bool WritePostScript(wxPrintout& printout, const wxPrintData& data, const wxString& file) {
  // A file that cannot be written is the caller's to report, not a log
  // window's.
  wxLogNull quiet;
  wxPrintData fileData(data);
  fileData.SetPrintMode(wxPRINT_MODE_FILE);
  fileData.SetFilename(file);
  wxPostScriptDC dc(fileData);
  if (!dc.IsOk()) return false;
  printout.SetUp(dc);
  printout.OnPreparePrinting();
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  if (maxPage < minPage) return false;
  printout.OnBeginPrinting();
  bool ok = printout.OnBeginDocument(minPage, maxPage);
  if (ok) {
    for (int page = minPage; ok && page <= maxPage && printout.HasPage(page); ++page) {
      dc.StartPage();
      ok = printout.OnPrintPage(page);
      dc.EndPage();
    }
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  return ok && dc.IsOk() && wxFileName::GetSize(file) > 0;
}

std::optional<wxString> SpoolFile(const std::string& file, const std::string& printer,
                                  std::chrono::milliseconds timeout) {
  std::vector<std::string> args = {"lp"};
  if (!printer.empty()) {
    args.push_back("-d");
    args.push_back(printer);
  }
  args.push_back(file);

  const std::unique_ptr<std::FILE, CloseFile> errors(std::tmpfile());
  const auto [pid, error] = Spawn(args, errors.get());
  if (error == ENOENT) return Failure(text::kSpoolerMissing);
  if (pid < 0) return Failure(text::kSpoolerNotStarted) + wxString(std::strerror(error));

  const std::optional<int> status = WaitFor(pid, timeout);
  if (!status) return Failure(text::kSpoolerTimeout);
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return std::nullopt;
  wxString message = Failure(text::kSpoolerRefused);
  if (const wxString words = errors ? ReadBack(errors.get()) : wxString(); !words.empty())
    message += "\n" + words;
  return message;
}

std::optional<wxString> PrintWithoutDialog(wxPrintout& printout, const wxPrintData& data,
                                           const wxString& printer) {
  // A folder only this user can enter, so that nobody can put something
  // else in the printout's place.
  std::string folder =
      (wxFileName::GetTempDir() + wxFileName::GetPathSeparator() + "korvzeit-print-XXXXXX")
          .utf8_string();
  if (!mkdtemp(folder.data())) return Failure(text::kNoPrintFile);
  struct RemoveFolder {
    std::string path;
    ~RemoveFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } removeFolder{folder};

  // The spooler shows the file's name as the job's name.
  wxString name = printout.GetTitle();
  name.Replace("/", "_");
  if (name.empty()) name = Text(text::kAppTitle);
  const wxString file = wxString::FromUTF8(folder) + wxFileName::GetPathSeparator() + name + ".ps";
  if (!WritePostScript(printout, data, file)) return Failure(text::kNoPrintFile);
  return SpoolFile(file.utf8_string(), printer.utf8_string());
}

}  // namespace korvzeit
