// The read-back check after a save: a whole file passes, every kind of
// damage is caught and named.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/xls/error.h"
#include "platform/xls/workbook.h"
#include "platform/xls/xlsx_check.h"
#include "platform/xls/xlsx_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes a workbook of 3000 text-and-number rows plus a second sheet holding only a blank cell,
// keeps the saved bytes, and then runs CheckXlsx on the untouched file or on damaged copies of it.
// SetUp keeps the per-sheet row counts that WriteXlsx returns, so the passing test can compare
// them and each damage case can reuse them. Every damage row rewrites the file from the saved
// bytes first, so no case inherits another's damage. A case passes only when CheckXlsx throws
// xls::Error whose message contains the expected fragment.
class CheckTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    auto& s = book_.Sheet(0);
    for (int r = 0; r < 3000; ++r) {
      s.SetText(0, r, "linha " + std::to_string(r));
      s.SetFloat(1, r, r * 0.5);
    }
    book_.AddSheet().SetText(0, 0, "");  // a sheet whose only cell is blank: no rows
    path_ = temp_.File("check.xlsx");
    // WriteXlsx returns one row count per sheet; these are the counts CheckXlsx is later told to
    // expect.
    rows_ = xls::WriteXlsx(book_, path_);
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream s2;
    s2 << in.rdbuf();
    bytes_ = s2.str();
  }
  void Rewrite(const std::string& bytes) {
    // Truncating replaces the whole file, so a shorter damaged copy leaves no tail of the original
    // behind.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }

  xls::Workbook book_;
  std::string path_, bytes_;
  std::vector<long long> rows_;
};

TEST_F(CheckTest, WholeFilePasses) {
  EXPECT_EQ(rows_, (std::vector<long long>{3000, 0}));
  EXPECT_NO_THROW(xls::CheckXlsx(path_, rows_));
}

TEST_F(CheckTest, DamageIsCaught) {
  struct Row {
    const char* label;
    std::function<std::string(std::string)> damage;
    std::vector<long long> rows;  // empty: the rows written
    const char* in_message;
  } rows[] = {
      {"Empty", [](std::string) { return std::string(); }, {}, "too short"},
      {"NotAZip", [](std::string b) { return std::string(b.size(), 'x'); }, {}, "no zip directory"},
      {"CutShort", [](std::string b) { return b.substr(0, b.size() / 2); }, {}, "no zip directory"},
      {"ByteFlippedInTheMiddle",
       [](std::string b) {
         // XOR with 0x55 changes every byte value, so the byte one third of the way in always
         // differs; the expected message only needs to name some entry under xl/.
         b[b.size() / 3] = static_cast<char>(b[b.size() / 3] ^ 0x55);
         return b;
       },
       {},
       "xl/"},
      {"FewerRowsThanWritten", [](std::string b) { return b; }, {3001, 0}, "3000 rows instead of 3001"},
      {"SheetMissing", [](std::string b) { return b; }, {3000, 0, 5}, "worksheet 3 is missing"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Rewrite(row.damage(bytes_));
    try {
      // An empty rows vector stands for the counts written in SetUp; the last two cases leave the
      // file intact and pass counts that disagree instead, e.g. {3000, 0, 5} asks for a third
      // sheet the file lacks.
      xls::CheckXlsx(path_, row.rows.empty() ? rows_ : row.rows);
      // Reached only if CheckXlsx returned normally, which every row here counts as a failure.
      ADD_FAILURE() << "passed";
    } catch (const xls::Error& e) {
      EXPECT_NE(std::string(e.what()).find(row.in_message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
