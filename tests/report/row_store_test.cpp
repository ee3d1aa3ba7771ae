// The rows a first pass keeps for the second: values read back as written,
// in memory and spilled to a temporary file; a report gives the same pages
// whichever way its rows were kept, and the database runs its statement
// once; a full folder while spilling is a clear error that leaves nothing.
#include "platform/report/row_store.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/report/report_error.h"
#include "tests/report/sample_reports.h"

namespace {

using namespace reporttest;
namespace fs = std::filesystem;

size_t FileCount(const fs::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

/// Files of this process open in `folder`, visible or not: Qt makes its
/// temporary files unnamed where the system can (O_TMPFILE), so they show
/// only among the process's open files.
size_t OpenFilesIn(const fs::path& folder) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = fs::read_symlink(e.path(), ec).string();
    if (!ec && target.rfind(folder.string() + "/", 0) == 0) ++n;
  }
  return n;
}

/// Points the system's temporary folder ($TMPDIR) at a folder of the test,
/// so that what a run leaves there can be counted.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    if (const char* old = std::getenv("TMPDIR")) old_ = old, had_ = true;
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  ~ScratchFolder() { had_ ? setenv("TMPDIR", old_.c_str(), 1) : unsetenv("TMPDIR"); }
  size_t Files() const { return FileCount(folder_); }
  size_t OpenFiles() const { return OpenFilesIn(folder_); }

 private:
  fs::path folder_;
  std::string old_;
  bool had_ = false;
};

std::vector<std::vector<dbe::Value>> SampleRows() {
  const dbe::Bytes bytes{0, 1, 255, 0x80};
  return {
      {dbe::Value(), dbe::Value(0), dbe::Value(-1), dbe::Value(std::numeric_limits<std::int64_t>::min())},
      {dbe::Value(std::numeric_limits<std::int64_t>::max()), dbe::Value(1.5), dbe::Value(-0.0),
       dbe::Value(1e300)},
      {dbe::Value(std::string("")), dbe::Value(std::string("a\0b", 3)), dbe::Value("Câmbio €"),
       dbe::Value(dbe::DateTime::FromParts(2026, 12, 15, 9, 5, 30))},
      {dbe::Value(bytes), dbe::Value(dbe::Bytes{}), dbe::Value(std::string(100000, 'x')), dbe::Value()},
      {},  // a row of no values
  };
}

TEST(RowStoreTest, RowsComeBackAsWrittenInMemoryAndSpilledToAFile) {
  testsupport::TempDir temp;
  ScratchFolder scratch(temp.Path() / "tmp");
  for (const size_t bound : {size_t{1} << 24, size_t{64}, size_t{0}}) {
    SCOPED_TRACE("memory bound " + std::to_string(bound));
    const auto rows = SampleRows();
    rpt::RowStore store(bound);
    for (int copy = 0; copy < 3; ++copy)
      for (const auto& row : rows) store.Append(row);
    EXPECT_EQ(store.Count(), 15);
    EXPECT_EQ(store.Spilled(), bound < 1000);
    EXPECT_EQ(scratch.OpenFiles(), store.Spilled() ? 1u : 0u) << "the rows' file is in the temporary folder";
    for (int reading = 0; reading < 2; ++reading) {  // read back twice
      store.Rewind();
      std::vector<dbe::Value> row{dbe::Value("left over"), dbe::Value(7)};  // a reused row
      for (int copy = 0; copy < 3; ++copy)
        for (const auto& expected : rows) {
          ASSERT_TRUE(store.Read(row));
          EXPECT_EQ(row, expected);
        }
      EXPECT_FALSE(store.Read(row));
    }
    store.Clear();
    EXPECT_EQ(scratch.OpenFiles(), 0u) << "the file goes with the rows";
    EXPECT_EQ(scratch.Files(), 0u);
  }
}

class RowStoreReportTest : public testsupport::TempDirTest {
 protected:
  /// The report run into a capture device; returns the dump of its pages.
  std::string Run(GroupReport& groups, size_t memory_bound) {
    groups.pipeline.SetRowStoreMemory(memory_bound);
    CaptureDevice capture;
    groups.report.PrintTo(capture);
    spilled_ = groups.pipeline.RowStoreSpilled();
    return capture.Dump();
  }
  bool spilled_ = false;
};

TEST_F(RowStoreReportTest, TheSamePagesWhetherTheRowsStayInMemoryOrGoToAFileAndTheStatementRunsOnce) {
  ScratchFolder scratch(temp_.Path() / "tmp");
  GroupReport groups;
  int opens = 0;
  groups.query->BeforeOpen = [&](dbe::DataSet&) { ++opens; };
  const std::string in_memory = Run(groups, rpt::RowStore::kDefaultMemoryBound);
  EXPECT_EQ(opens, 1);
  const std::string spilled = Run(groups, 16);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(groups.report.PageCount(), 3);
  EXPECT_EQ(spilled, in_memory);
  EXPECT_NE(in_memory.find("Página 3 de 3"), std::string::npos) << in_memory;
  EXPECT_TRUE(groups.pipeline.RowStoreSpilled());
  EXPECT_EQ(scratch.Files() + scratch.OpenFiles(), 0u) << "the row file is removed when the run ends";
}

TEST_F(RowStoreReportTest, AFullFolderWhileSpillingIsAClearErrorAndLeavesNothing) {
  ScratchFolder scratch(temp_.Path() / "tmp");
  GroupReport groups;
  groups.pipeline.SetRowStoreMemory(16);
  groups.report.SetDeviceType("PDFFile");
  groups.report.SetShowPrintDialog(false);
  const std::string pdf = temp_.File("linhas.pdf");
  groups.report.SetTextFileName(pdf);
  // A file size limit makes every write past 200 bytes fail, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string message;
  try {
    groups.report.Print();
  } catch (const rpt::ReportError& e) {
    message = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(message.rfind("Cannot write the report's row store: ", 0), 0u) << message;
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(scratch.Files() + scratch.OpenFiles(), 0u);
  EXPECT_FALSE(groups.query->Active());
  groups.report.Print();  // the report still works
  EXPECT_TRUE(fs::exists(pdf));
}

}  // namespace
