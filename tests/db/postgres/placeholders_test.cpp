// The PostgreSQL driver numbers the engine's :name markers; text that only
// looks like a marker stays as written.
#include "platform/db/postgres/placeholders.h"

#include <gtest/gtest.h>

namespace {

using dbe::postgres::NumberPlaceholders;

TEST(PgPlaceholders, NamesBecomeNumbersOutsideQuotedText) {
  struct Case {
    const char* sql;
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"select :a, :B, :A from t", "select $1, $2, $1 from t", {"a", "B"}},
      {"select ':a', \":b\", x::int, :1 from t", "select ':a', \":b\", x::int, $1 from t", {"1"}},
      {"select 'it''s :a' || :b", "select 'it''s :a' || $1", {"b"}},
      {"select E'\\' :a' || :b", "select E'\\' :a' || $1", {"b"}},
      {"select $$ :a $$ || $tag$ :b $tag$ || :c", "select $$ :a $$ || $tag$ :b $tag$ || $1", {"c"}},
      {"select 1 -- :a\n, :b /* :c */", "select 1 -- :a\n, $1 /* :c */", {"b"}},
      {"select a[1 : 2], :empresa", "select a[1 : 2], $1", {"empresa"}},
      {"select $1 + $2", "select $1 + $2", {}},
  };
  for (const auto& c : cases) {
    const auto numbered = NumberPlaceholders(c.sql);
    EXPECT_EQ(numbered.text, c.text) << c.sql;
    EXPECT_EQ(numbered.names, c.names) << c.sql;
  }
  EXPECT_THROW(NumberPlaceholders("select $1, :a"), std::invalid_argument);
}

TEST(PgPlaceholders, ServerPositionsMapBackToTheSource) {
  // "select :código, :b from nowhere": the server counts characters in "select $1, $2 from nowhere".
  const auto numbered = NumberPlaceholders("select :código, :b from nowhere");
  ASSERT_EQ(numbered.text, "select $1, $2 from nowhere");
  EXPECT_EQ(numbered.SourcePosition(1), 1);
  EXPECT_EQ(numbered.SourcePosition(8), 8);                 // the first marker itself
  EXPECT_EQ(numbered.SourcePosition(20), 25);  // "nowhere": ":código" is 7 characters, "$1" 2
}

}  // namespace
