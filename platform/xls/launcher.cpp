// Starting a viewer program: resolved on PATH here, executed in a grandchild
// so it outlives nothing of ours and leaves no zombie, with a close-on-exec
// pipe telling whether the execution began.
#include "platform/xls/launcher.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace xls {

namespace {

ProcessLauncher& RealLauncher() {
  static ProcessLauncher launcher;
  return launcher;
}

SpreadsheetLauncher* current = nullptr;

// The executable file for `program`: itself when it names a folder, else the
// first match on PATH. Empty when none.
std::string Resolve(const std::string& program) {
  if (program.find('/') != std::string::npos)
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace

SpreadsheetLauncher& Launcher() {
  return current ? *current : RealLauncher();
}

SpreadsheetLauncher* SetLauncher(SpreadsheetLauncher* launcher) {
  SpreadsheetLauncher* previous = current;
  current = launcher;
  return previous;
}

bool OpenWorkbookFile(const std::string& path) {
  return Launcher().OpenWithDesktop(path) || Launcher().OpenWithOfficeSuite(path);
}

ProcessLauncher::ProcessLauncher(std::vector<std::string> desktop_programs,
                                 std::vector<std::string> office_programs)
    : desktop_(std::move(desktop_programs)), office_(std::move(office_programs)) {}

bool ProcessLauncher::OpenWithDesktop(const std::string& path) {
  return StartFirst(desktop_, path);
}

bool ProcessLauncher::OpenWithOfficeSuite(const std::string& path) {
  return StartFirst(office_, path);
}

bool ProcessLauncher::StartFirst(const std::vector<std::string>& programs, const std::string& path) {
  // An absolute path: the program cannot take the file for an option ("-x"),
  // and the folder it starts in does not matter.
  if (path.empty()) return false;  // no file: the program would be shown a folder
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).string();
  if (ec) return false;
  for (const auto& program : programs)
    if (Start(program, {absolute})) return true;
  return false;
}

bool ProcessLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string file = Resolve(program);
  if (file.empty()) return false;
  // Everything the children need is prepared before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int status_pipe[2];
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(status_pipe[0]);
    ::close(status_pipe[1]);
    return false;
  }
  if (child == 0) {
    ::close(status_pipe[0]);
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
      const int err = errno;
      (void)!::write(status_pipe[1], &err, sizeof err);
      ::_exit(1);
    }
    if (grandchild > 0) ::_exit(0);  // the grandchild is adopted by init, which reaps it
    ::setsid();                      // its own session: our terminal's signals do not reach it
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    // Files and sockets this process holds (the database among them) are
    // not the program's business.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execv(file.c_str(), argv.data());
    const int err = errno;  // the pipe is closed by a successful exec; reaching here is the failure
    (void)!::write(status_pipe[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(status_pipe[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t got;
  while ((got = ::read(status_pipe[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(status_pipe[0]);
  return got == 0;  // end of file without an error number: the program is running
}

}  // namespace xls
