// Tab-separated data files: escapes, NULL fields and malformed rows.
#include "suite_db/tsv_file.h"

#include <gtest/gtest.h>

#include "suite_db/schema.h"

namespace suitedb {
namespace {

TEST(TsvFileTest, EscapesRoundTrip) {
  const std::string text = "a\tb\nc\\d\re";
  EXPECT_EQ(EscapeTsv(text), "a\\tb\\nc\\\\d\\re");
  EXPECT_EQ(UnescapeTsv(EscapeTsv(text)), text);
}

TEST(TsvFileTest, EmptyFieldIsNullAndEscapesAreRead) {
  const TsvTable t = ParseTsv("A\tB\tC\r\n1\t\tx\\ty\n\n2\tb\t\n", "test");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.Column("C"), 2);
  EXPECT_EQ(t.Column("D"), -1);
  EXPECT_FALSE(t.rows[0][1].has_value());
  EXPECT_EQ(*t.rows[0][2], "x\ty");
  EXPECT_FALSE(t.rows[1][2].has_value());
}

TEST(TsvFileTest, RowWithWrongFieldCountNamesTheLine) {
  try {
    ParseTsv("A\tB\n1\t2\n3\n", "orbex.x.tsv");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "orbex.x.tsv:3: 1 fields where the header has 2");
  }
}

TEST(SchemaScriptTest, SplitsAtSemicolonsOutsideQuotesAndComments) {
  const auto s = SplitStatements(
      "-- a comment; not a statement\nCREATE TABLE A (X CHAR(1));\n"
      "INSERT INTO A VALUES (';'); /* ; */ CREATE VIEW V AS SELECT 'it''s;' X FROM A;\n  -- trailing\n");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_NE(s[0].find("CREATE TABLE A"), std::string::npos);
  EXPECT_NE(s[1].find("(';')"), std::string::npos);
  EXPECT_NE(s[2].find("'it''s;' X FROM A"), std::string::npos);
}

TEST(SchemaScriptTest, DataFileNamesItsTable) {
  EXPECT_EQ(TableOfDataFile("data/reference/orbex_fin.indice.tsv"), "ORBEX_FIN.INDICE");
}

}  // namespace
}  // namespace suitedb
