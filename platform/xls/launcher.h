// Opening a finished workbook in a program of the desktop: the desktop's
// default program for the file, or the office suite. One replaceable service,
// so tests answer from a script and never start a program.
#pragma once

#include <string>
#include <vector>

namespace xls {

/// Starts programs that show a workbook to the user. Each call reports
/// whether the program could be started; the program then runs on its own,
/// under the user's control, and is never waited for.
class SpreadsheetLauncher {
 public:
  virtual ~SpreadsheetLauncher() = default;
  /// Opens `path` with the desktop's default program for it; false when that
  /// could not be started.
  virtual bool OpenWithDesktop(const std::string& path) = 0;
  /// Starts the office suite with `path`; false when it could not be started.
  virtual bool OpenWithOfficeSuite(const std::string& path) = 0;
};

/// The launcher in use (the process launcher unless a test installed its own).
SpreadsheetLauncher& Launcher();
/// Installs `launcher` (nullptr: the process launcher again); returns the previous one.
SpreadsheetLauncher* SetLauncher(SpreadsheetLauncher* launcher);

/// Opens a finished workbook: the desktop's program first, the office suite
/// when that could not start. False when neither could (the caller warns).
bool OpenWorkbookFile(const std::string& path);

/// The real launcher: starts a program found on PATH (or given with a
/// folder) with the file's absolute path as its one argument, without a
/// shell, detached from this process. "Could be started" means the program
/// was found and its execution began.
class ProcessLauncher : public SpreadsheetLauncher {
 public:
  /// Programs tried in order for each kind of opening.
  ProcessLauncher(std::vector<std::string> desktop_programs = {"xdg-open"},
                  std::vector<std::string> office_programs = {"soffice", "libreoffice"});
  bool OpenWithDesktop(const std::string& path) override;
  bool OpenWithOfficeSuite(const std::string& path) override;

  /// Starts `program` with `arguments`, detached; false when it cannot be
  /// found or executed.
  static bool Start(const std::string& program, const std::vector<std::string>& arguments);

 private:
  bool StartFirst(const std::vector<std::string>& programs, const std::string& path);
  std::vector<std::string> desktop_, office_;
};

}  // namespace xls
