// Opening a finished workbook: the order of the attempts (scripted), and the
// real process launcher starting a small recording script in place of a
// viewer program (no real program is started).
#include "platform/xls/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Tests OpenWorkbookFile's fallback from the desktop opener to an office suite with a scripted
// launcher, then tests ProcessLauncher against a shell script that records its arguments.
// InstalledLauncher swaps the scripted launcher in through SetLauncher in SetUp and puts the
// previous one back in TearDown, so later tests keep the launcher they had. The process tests
// start the recording script detached, so RecordedArguments polls for the file it writes. The
// script renames that file into place only after writing it, so the file's existence means its
// contents are complete.
class ScriptedLauncher : public xls::SpreadsheetLauncher {
 public:
  bool desktop_answer = false, office_answer = false;
  std::vector<std::string> calls;
  bool OpenWithDesktop(const std::string& path) override {
    calls.push_back("desktop " + path);
    return desktop_answer;
  }
  bool OpenWithOfficeSuite(const std::string& path) override {
    calls.push_back("office " + path);
    return office_answer;
  }
};

class InstalledLauncher : public testing::Test {
 protected:
  void SetUp() override { previous_ = xls::SetLauncher(&script_); }
  void TearDown() override { xls::SetLauncher(previous_); }
  ScriptedLauncher script_;
  xls::SpreadsheetLauncher* previous_ = nullptr;
};

TEST_F(InstalledLauncher, DesktopFirstThenOfficeSuite) {
  struct Row {
    const char* label;
    bool desktop, office, opened;
    std::vector<std::string> calls;
  } rows[] = {
      {"DesktopOpens", true, true, true, {"desktop /x/a.xlsx"}},
      {"OfficeWhenDesktopCannot", false, true, true, {"desktop /x/a.xlsx", "office /x/a.xlsx"}},
      {"NeitherCan", false, false, false, {"desktop /x/a.xlsx", "office /x/a.xlsx"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // script_ lives for the whole test, so without clearing, each row would also see the calls
    // made by earlier rows.
    script_.calls.clear();
    script_.desktop_answer = row.desktop;
    script_.office_answer = row.office;
    // Per the rows: a true desktop answer ends after one call, while a false one leads on to the
    // office suite, whose answer becomes the result.
    EXPECT_EQ(xls::OpenWorkbookFile("/x/a.xlsx"), row.opened);
    EXPECT_EQ(script_.calls, row.calls);
  }
}

class ProcessLauncherTest : public testsupport::TempDirTest {
 protected:
  // A script that writes each argument it gets on a line of its own into
  // args.txt beside it (through a temporary name, so a reader never sees half).
  std::string RecordingProgram() {
    const auto program = temp_.Path() / "viewer";
    std::ofstream(program) << "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.tmp\"\n"
                              "mv \"$d/args.tmp\" \"$d/args.txt\"\n";
    // owner_all gives the owner the execute bit; without it the start fails, as the NotExecutable
    // case shows.
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }
  // The arguments the program recorded; waits for the detached program to finish.
  std::vector<std::string> RecordedArguments() {
    const auto file = temp_.Path() / "args.txt";
    // Waits at most 500 × 20 ms, about ten seconds; if the file never appears, the empty result
    // fails the comparison instead of hanging.
    for (int i = 0; i < 500 && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(ProcessLauncherTest, PassesTheAbsolutePathAsOneArgumentWithoutAShell) {
  // Leading dash, command substitution, semicolon, quotes and a glob: a shell or an option parser
  // would change or split this name, so one intact argument shows neither was involved.
  const std::string name = "-relatório $(touch hacked); 'x' \"y\" *.xlsx";
  const auto previous = fs::current_path();
  // The name is relative, so the test works inside the temp folder and builds the expected
  // absolute path from temp_.Path(); the old directory is restored before any assertion can end
  // the test.
  fs::current_path(temp_.Path());
  // The first desktop program does not exist, so a true result also shows that a failed program
  // leads on to the next one in the list.
  xls::ProcessLauncher launcher({"/nonexistent/viewer", RecordingProgram()}, {});
  const bool started = launcher.OpenWithDesktop(name);
  fs::current_path(previous);
  ASSERT_TRUE(started);
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{(temp_.Path() / name).string()});
  // Had the name reached a shell, its touch command would have created this file.
  EXPECT_FALSE(fs::exists(temp_.Path() / "hacked"));
}

TEST_F(ProcessLauncherTest, OfficeSuiteProgramsAreTriedInOrder) {
  // The desktop list is empty, so OpenWithDesktop has nothing to start; the first office program
  // is not on PATH, so the recording script second in line is the one that runs.
  xls::ProcessLauncher launcher({}, {"orbex-no-such-program", RecordingProgram()});
  EXPECT_FALSE(launcher.OpenWithDesktop("/tmp/a.xlsx"));
  ASSERT_TRUE(launcher.OpenWithOfficeSuite("/tmp/a.xlsx"));
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{"/tmp/a.xlsx"});
}

TEST_F(ProcessLauncherTest, NoFileStartsNothing) {
  xls::ProcessLauncher launcher({RecordingProgram()}, {RecordingProgram()});
  // An empty path is refused before any program starts; the missing args.txt below shows that
  // neither script ran.
  EXPECT_FALSE(launcher.OpenWithDesktop(""));
  EXPECT_FALSE(launcher.OpenWithOfficeSuite(""));
  EXPECT_FALSE(fs::exists(temp_.Path() / "args.txt"));
}

TEST_F(ProcessLauncherTest, ProgramsThatCannotStartAreReported) {
  // This file lacks the execute bit; the next one has it but names an interpreter that does not
  // exist.
  std::ofstream(temp_.Path() / "not_executable") << "#!/bin/sh\n";
  std::ofstream(temp_.Path() / "bad_interpreter") << "#!/nonexistent/shell\n";
  fs::permissions(temp_.Path() / "bad_interpreter", fs::perms::owner_all);
  fs::create_directory(temp_.Path() / "folder");
  struct Row {
    const char* label;
    std::string program;
  } rows[] = {
      {"NotOnPath", "orbex-no-such-program"},
      {"MissingFile", (temp_.Path() / "missing").string()},
      {"NotExecutable", (temp_.Path() / "not_executable").string()},
      {"InterpreterMissing", (temp_.Path() / "bad_interpreter").string()},
      {"Folder", (temp_.Path() / "folder").string()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // Start is called directly, so each row tests only whether one program's failed start is
    // reported, without any fallback to another program.
    EXPECT_FALSE(xls::ProcessLauncher::Start(row.program, {"/tmp/a.xlsx"}));
  }
}

}  // namespace
