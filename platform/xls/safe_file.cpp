// Temporary file, flush, rename: the file either has its old contents or the
// complete new ones, also after a crash or a full disk.
#include "platform/xls/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/xls/error.h"

namespace xls {

namespace {

std::string SystemError(int code) {
  return std::strerror(code);
}

// The process's umask without changing it (umask() would, for every thread).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  return 022;
}

void SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw Error(SystemError(errno));
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Folders of some file systems refuse fsync; the rename is still atomic.
  if (rc != 0 && !(flags & O_DIRECTORY)) throw Error(SystemError(err));
}

}  // namespace

void StartWriteback(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // the flush before the rename reports real trouble
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
}

void ReplaceFile(const std::string& target, const std::function<void(const std::string& temp_path)>& write) {
  namespace fs = std::filesystem;
  if (target.empty()) throw Error("no file name was given for the workbook");
  // A symbolic link stays a link: the file it points to is the one replaced.
  std::error_code ec;
  fs::path target_path(target);
  if (fs::is_symlink(target_path, ec)) {
    const fs::path real = fs::weakly_canonical(target_path, ec);
    if (!ec) target_path = real;
  }
  fs::path folder = target_path.parent_path();
  if (folder.empty()) folder = ".";
  // The temporary name must stay within the 255 bytes a name may have.
  const std::string base = target_path.filename().string().substr(0, 200);
  std::string pattern = (folder / ("." + base + ".XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // not inherited by programs we start
  if (fd < 0) throw Error("cannot write the file \"" + target + "\": " + SystemError(errno));

  const std::string temp = pattern;
  try {
    struct stat existing {};
    const mode_t mode = ::stat(target_path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? (existing.st_mode & 07777)
                            : (0666 & ~CurrentUmask());
    const int chmod_rc = ::fchmod(fd, mode);
    const int chmod_err = errno;
    ::close(fd);
    if (chmod_rc != 0) throw Error(SystemError(chmod_err));
    write(temp);
    SyncPath(temp, O_RDONLY);
    if (::rename(temp.c_str(), target_path.c_str()) != 0) throw Error(SystemError(errno));
  } catch (const std::exception& e) {
    ::unlink(temp.c_str());
    throw Error("cannot write the file \"" + target + "\": " + e.what());
  }
  // The new name is in place; making the folder entry durable is best effort.
  try {
    SyncPath(folder.string(), O_RDONLY | O_DIRECTORY);
  } catch (const Error&) {
  }
}

}  // namespace xls
