// Saving through a temporary file: a failed save leaves the existing file as
// it was and nothing else behind; a good save replaces it in one step.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/xls/error.h"
#include "platform/xls/safe_file.h"
#include "platform/xls/workbook.h"
#include "tests/support/temp_dir.h"
#include "tests/xls/read_back.h"

namespace {

namespace fs = std::filesystem;

// Checks that saving goes through a temporary file next to the target that replaces it only after
// a complete write. Failures are forced three ways: a per-process file size limit that makes
// writes fail, a writer callback that throws inside ReplaceFile, and target paths that cannot be
// written at all. After each one, the tests compare the target's bytes and the folder's sorted
// entries, so a leftover temporary file or a changed target fails the test. The remaining tests
// cover a symbolic link target, a 255-byte file name and the permissions of replaced and new
// files.
class SafeSaveTest : public testsupport::TempDirTest {
 protected:
  std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(temp_.Path())) names.push_back(e.path().filename().string());
    // Sorted so that the comparisons do not depend on the order in which directory_iterator
    // returns entries.
    std::sort(names.begin(), names.end());
    return names;
  }
  // A workbook big enough that writing it takes more than a few kilobytes.
  static void Fill(xls::Workbook& book) {
    for (int r = 0; r < 20000; ++r) {
      book.Sheet(0).SetText(0, r, "texto que ocupa espaço " + std::to_string(r));
      book.Sheet(0).SetFloat(1, r, r * 0.37);
    }
  }
};

// Files larger than the limit cannot be written: the system's own "disk
// full" for this process, which also reaches the library's own temporary files.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write with EFBIG instead of killing us
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    // Only the soft limit is lowered and the hard limit stays, so the destructor can raise the
    // soft limit back.
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler comes back, so no write in between can raise
    // SIGXFSZ with its default action.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_F(SafeSaveTest, WriteFailureLeavesTheExistingFileUntouched) {
  const auto target = temp_.File("vendas.xlsx");
  WriteFile(target, "the previous export");
  xls::Workbook book;
  Fill(book);
  try {
    // The limit lives inside the try block, so it is lifted when the exception leaves the block,
    // before the checks and the second save below.
    FileSizeLimit limit(16 * 1024);
    book.SaveAs(target);
    FAIL() << "the save reported success";
  } catch (const xls::Error& e) {
    // The error message must name the target path.
    EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
  }
  EXPECT_EQ(Contents(target), "the previous export");
  // Only the original file is left: the temporary file from the failed write is gone.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"vendas.xlsx"});
  // The workbook is intact: the same save succeeds once space is back.
  book.SaveAs(target);
  // Summary mode counts the text cells; all 20000 being present shows the failed save left the
  // workbook's cells whole.
  EXPECT_EQ(xlstest::ReadWorkbook(target, true).counts.at("Sheet1").at("s"), 20000);
}

TEST_F(SafeSaveTest, WriterThatThrowsLeavesNothingBehind) {
  const auto target = temp_.File("a.xlsx");
  WriteFile(target, "old");
  // The writer's own std::runtime_error reaches the caller as xls::Error, and the half-written
  // temporary file is removed.
  EXPECT_THROW(xls::ReplaceFile(target,
                                [&](const std::string& temp) {
                                  std::ofstream(temp) << "half";
                                  throw std::runtime_error("stopped half way");
                                }),
               xls::Error);
  EXPECT_EQ(Contents(target), "old");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"a.xlsx"});
}

TEST_F(SafeSaveTest, TemporaryFileIsBesideTheTarget) {
  std::string seen;
  xls::ReplaceFile(temp_.File("b.xlsx"), [&](const std::string& temp) {
    seen = temp;
    std::ofstream(temp) << "new";
  });
  // The temporary file sits in the target's folder under a different name.
  EXPECT_EQ(fs::path(seen).parent_path(), temp_.Path());
  EXPECT_NE(fs::path(seen).filename(), "b.xlsx");
  EXPECT_EQ(Contents(temp_.File("b.xlsx")), "new");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"b.xlsx"});
}

struct FailingTarget {
  const char* label;
  std::string relative;  // inside the test folder
};

class SaveTargetTest : public SafeSaveTest, public testing::WithParamInterface<FailingTarget> {};

TEST_P(SaveTargetTest, RefusedWithTheFileNamed) {
  fs::create_directory(temp_.Path() / "pasta");
  // An empty name is kept empty rather than joined to the folder, so EmptyName really passes no
  // file name.
  const auto target = GetParam().relative.empty() ? std::string() : temp_.File(GetParam().relative);
  xls::Workbook book;
  try {
    book.SaveAs(target);
    FAIL() << "saved to " << target;
  } catch (const xls::Error& e) {
    // With no name there is no path to quote, so the message is searched for "no file name"
    // instead.
    EXPECT_NE(std::string(e.what()).find(target.empty() ? "no file name" : target), std::string::npos)
        << e.what();
  }
  // The folder must survive unchanged and empty: for TargetIsAFolder the save neither replaced it
  // nor wrote into it.
  EXPECT_TRUE(fs::is_directory(temp_.Path() / "pasta"));
  EXPECT_TRUE(fs::is_empty(temp_.Path() / "pasta"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"pasta"});
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest,
                         testing::Values(FailingTarget{"MissingFolder", "nao_existe/x.xlsx"},
                                         FailingTarget{"TargetIsAFolder", "pasta"},
                                         FailingTarget{"EmptyName", ""}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(SafeSaveTest, LinkStaysALinkAndItsFileIsReplaced) {
  fs::create_directory(temp_.Path() / "shared");
  const auto real = temp_.Path() / "shared" / "real.xlsx";
  WriteFile(real.string(), "old");
  // The link target is relative to the link's folder; the callback checks that the temporary file
  // is placed beside the real file in shared, not beside the link.
  fs::create_symlink("shared/real.xlsx", temp_.Path() / "link.xlsx");
  xls::ReplaceFile(temp_.File("link.xlsx"), [&](const std::string& temp) {
    EXPECT_EQ(fs::path(temp).parent_path(), temp_.Path() / "shared");
    std::ofstream(temp) << "new";
  });
  // Still a link afterwards: the real file was replaced, and the link was not overwritten by a
  // regular file.
  EXPECT_TRUE(fs::is_symlink(temp_.Path() / "link.xlsx"));
  EXPECT_EQ(Contents(real.string()), "new");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"link.xlsx", "shared"}));
}

TEST_F(SafeSaveTest, LongestFileNameCanBeSaved) {
  const std::string name = std::string(250, 'n') + ".xlsx";  // 255 bytes, the most a name may have
  xls::Workbook book;
  book.Sheet(0).SetText(0, 0, "x");
  // Passing requires the temporary name to fit the same limit too, so it cannot be this name with
  // something appended.
  book.SaveAs(temp_.File(name));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{name});
}

TEST_F(SafeSaveTest, ReplacedFileKeepsItsPermissionsAndNewFileGetsTheUsualOnes) {
  const auto old_file = temp_.File("old.xlsx");
  WriteFile(old_file, "x");
  // 0640 differs from what a new file would get, so finding it after the save shows the
  // replacement kept the old mode.
  fs::permissions(old_file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  xls::Workbook book;
  book.SaveAs(old_file);
  EXPECT_EQ(fs::status(old_file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // umask can only be read by setting it, so it is set and at once restored; 022 is held only for
  // that moment.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  book.SaveAs(temp_.File("new.xlsx"));
  // A new file gets 0666 less the umask; with a umask of 022 that is 0644.
  EXPECT_EQ(static_cast<mode_t>(fs::status(temp_.File("new.xlsx")).permissions()), 0666 & ~mask);
}

}  // namespace
