// The lexer: token kinds and texts, positions, and the refusals of
// unterminated literals and comments.
#include <gtest/gtest.h>

#include "tests/sql/case_name.h"

#include "platform/db/database_error.h"
#include "platform/sql/lexer.h"

namespace orasql {
namespace {

std::string Kinds(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      case TokenKind::Identifier: out += "id:" + t.upper; break;
      case TokenKind::QuotedIdentifier: out += "qid:" + t.text; break;
      case TokenKind::String: out += "str:" + t.text; break;
      case TokenKind::Number: out += "num:" + t.text; break;
      case TokenKind::Bind: out += "bind:" + t.text; break;
      case TokenKind::End: out += "END"; break;
      default: out += Describe(t); break;
    }
  }
  return out;
}

struct LexCase {
  const char* name;
  const char* text;
  const char* tokens;
};

class LexerCases : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerCases, GivesTheTokens) { EXPECT_EQ(Kinds(Tokenize(GetParam().text)), GetParam().tokens); }

INSTANTIATE_TEST_SUITE_P(
    Tokens, LexerCases,
    ::testing::Values(
        LexCase{"DoubledQuote", "'it''s'", "str:it's END"},
        LexCase{"EmptyString", "''", "str: END"},
        LexCase{"QuotedIdentifierKeepsCase", "\"Código\" x", "qid:Código id:X END"},
        LexCase{"Binds", ":empresa :1 :=", "bind:empresa bind:1 ':=' END"},
        LexCase{"OuterJoinWithBlanks", "a.b ( + ) = c(+)", "id:A '.' id:B '(+)' '=' id:C '(+)' END"},
        LexCase{"PlusInsideCallIsNoOuterJoin", "f(+1)", "id:F '(' '+' num:1 ')' END"},
        LexCase{"Numbers", "1 1.5 .5 1e3 2E-2 3.", "num:1 num:1.5 num:.5 num:1e3 num:2E-2 num:3. END"},
        LexCase{"Concat", "a||'x'", "id:A '||' str:x END"},
        LexCase{"Comments", "a -- line\n/* block\n */ b /*+ hint */", "id:A id:B END"},
        LexCase{"NotEqualSpellings", "<> != ^= <= >=", "'<>' '<>' '<>' '<=' '>=' END"},
        LexCase{"AlternativeQuoting", "q'[it's]' N'x'", "str:it's str:x END"},
        LexCase{"DollarAndHashInNames", "a$b c#1", "id:A$B id:C#1 END"}),
    CaseName());

TEST(Lexer, PositionsCountLinesAndCharacters) {
  auto tokens = Tokenize("select\n  'ção' x,\n\t:b");
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[1].pos, (Position{2, 3}));
  EXPECT_EQ(tokens[2].pos, (Position{2, 9}));  // the accented letters count as one column each
  EXPECT_EQ(tokens[4].pos, (Position{3, 2}));
}

struct BadCase {
  const char* name;
  const char* text;
  const char* message;
};

class LexerRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(LexerRefuses, NamesTheProblemAndItsPosition) {
  try {
    Tokenize(GetParam().text);
    FAIL() << "no error";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrTranslation);
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LexerRefuses,
    ::testing::Values(BadCase{"String", "select\n 'abc", "unterminated string literal at 2:2"},
                      BadCase{"Comment", "select 1 /* x", "unterminated comment at 1:10"},
                      BadCase{"QuotedName", "select \"abc", "unterminated quoted identifier at 1:8"},
                      BadCase{"AlternativeQuote", "q'[abc]", "unterminated string literal at 1:1"},
                      BadCase{"StrayCharacter", "select ?", "unexpected character at 1:8"},
                      BadCase{"BindWithoutName", "a = : b", "bind variable without a name at 1:5"}),
    CaseName());

TEST(Lexer, UnterminatedLiteralNeverShowsItsText) {
  try {
    Tokenize("SET ROLE R IDENTIFIED BY \"S3CRETPASSWORD");
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find("S3CRET"), std::string::npos);
  }
}

}  // namespace
}  // namespace orasql
