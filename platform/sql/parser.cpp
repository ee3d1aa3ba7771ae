// The parser's helpers and the statements: queries, DML, anonymous blocks,
// SET ROLE and the DDL the suite's schema is written in.
#include "platform/sql/parser.h"

#include <set>

#include "platform/sql/errors.h"
#include "platform/sql/lexer.h"
#include "platform/sql/parser_impl.h"

namespace orasql {
namespace {
// The maximum count of nested guarded parses per statement. The counter lives in the parser, so
// expressions, queries and joins share one budget.
constexpr int kMaxDepth = 200;
}

// Adds one level on construction. When the limit is passed, the count is restored before Fail is
// called: if Fail leaves by throwing, no destructor runs for a guard whose constructor did not
// finish.
DepthGuard::DepthGuard(Parser& parser) : parser_(parser) {
  if (++parser_.depth_ > kMaxDepth) {
    --parser_.depth_;
    Fail("statement nested too deeply", parser_.Peek().pos);
  }
}

// Tokenizes the whole text first, then parses exactly one statement. Any token left after that
// statement is an error.
StmtPtr Parse(std::string_view text) {
  Parser parser(text, Tokenize(text));
  return parser.ParseStatement();
}

const Token& Parser::Peek(size_t ahead) const {
  size_t index = at_ + ahead;
  // Reads past the end clamp to the final token, so lookahead such as Peek(2) near the end stays
  // within the vector.
  return index < tokens_.size() ? tokens_[index] : tokens_.back();
}

const Token& Parser::Consume() {
  const Token& token = tokens_[at_];
  // The index never moves past the last token, so consuming at the end returns that token again.
  if (at_ + 1 < tokens_.size()) ++at_;
  return token;
}

bool Parser::Match(TokenKind kind) {
  if (!Check(kind)) return false;
  Consume();
  return true;
}

bool Parser::MatchWord(const char* word) {
  if (!CheckWord(word)) return false;
  Consume();
  return true;
}

const Token& Parser::Expect(TokenKind kind, const char* what) {
  if (!Check(kind)) Unexpected(what);
  return Consume();
}

void Parser::ExpectWord(const char* word) {
  if (!CheckWord(word)) Unexpected(word);
  Consume();
}

void Parser::Unexpected(const char* wanted) const {
  // Once SET ROLE has set secret_, messages leave out the found token, so the password is never
  // quoted in an error.
  if (secret_) Fail(std::string("expected ") + wanted, Peek().pos);
  Fail(std::string("expected ") + wanted + ", found " + Describe(Peek()), Peek().pos);
}

int Parser::ExpectTypeSize() {
  const Token& n = Peek();
  // Accepts only plain digit strings of one to nine digits, so std::stoi cannot overflow an int of
  // 32 bits: 999999999 is below 2147483647. For example, 10 gives 10, 0010 gives 10, and 1.5
  // fails.
  const bool whole = n.kind == TokenKind::Number && !n.text.empty() && n.text.size() <= 9 &&
                     n.text.find_first_not_of("0123456789") == std::string::npos;
  if (!whole) Unexpected("a whole number in the type");
  Consume();
  return std::stoi(n.text);
}

void Parser::Unsupported(const std::string& construct, Position pos) const {
  Fail("unsupported construct " + construct, pos);
}

bool Parser::AtIdent() const { return Check(TokenKind::Identifier) || Check(TokenKind::QuotedIdentifier); }

Ident Parser::ExpectIdent(const char* what) {
  if (!AtIdent()) Unexpected(what);
  const Token& t = Consume();
  return t.kind == TokenKind::QuotedIdentifier ? Ident{t.text, true} : Ident{t.text, false};
}

bool Parser::IsReserved(const Token& token) {
  static const std::set<std::string> kReserved = {
      "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BETWEEN", "BY", "CASE", "CHECK", "CONNECT", "CREATE",
      "CROSS", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "END", "ESCAPE", "EXISTS", "FETCH",
      "FOR", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "IN", "INDEX", "INNER", "INSERT", "INTERSECT", "INTO",
      "IS", "JOIN", "LEFT", "LEVEL", "LIKE", "MINUS", "MODEL", "NATURAL", "NOT", "NULL", "NULLS", "OF", "OFFSET", "ON",
      "OR", "ORDER", "OUTER", "PIVOT", "PRIOR", "RETURNING", "RIGHT", "ROWNUM", "SELECT", "SET", "START", "TABLE",
      "THEN", "UNION", "UNIQUE", "UNPIVOT", "UPDATE", "USING", "VALUES", "VIEW", "WHEN", "WHERE", "WITH"};
  // Only unquoted identifiers can be reserved, and the match uses the upper-cased form: from and
  // FROM are reserved, but a quoted "FROM" is not.
  return token.kind == TokenKind::Identifier && kReserved.count(token.upper) > 0;
}

std::string Parser::SourceText(size_t first_token, size_t end_token) const {
  // end_token is exclusive. The slice runs from the start of the first token to the end of the
  // last, keeping the spacing between them. With a at offset 7, + at 9 and b at 11 of length 1,
  // the call is substr(7, 5), giving "a + b". An empty range gives an empty string.
  if (end_token <= first_token) return {};
  const Token& first = tokens_[first_token];
  const Token& last = tokens_[end_token - 1];
  return std::string(text_.substr(first.offset, last.offset + last.length - first.offset));
}

StmtPtr Parser::ParseStatement() {
  const Token& t = Peek();
  StmtPtr stmt;
  // Dispatches on the first token. SET ROLE is tested before the general SET in the unsupported
  // list, so only that form of SET is parsed.
  if (t.kind == TokenKind::LeftParen || t.IsWord("SELECT") || t.IsWord("WITH")) {
    stmt = std::make_unique<QueryStmt>(ParseQuery(), t.pos);
  } else if (t.IsWord("INSERT")) {
    stmt = ParseInsert();
  } else if (t.IsWord("UPDATE")) {
    stmt = ParseUpdate();
  } else if (t.IsWord("DELETE")) {
    stmt = ParseDelete();
  } else if (t.IsWord("BEGIN")) {
    stmt = ParseBlock();
  } else if (t.IsWord("DECLARE")) {
    Unsupported("DECLARE section", t.pos);
  } else if (t.IsWord("SET") && Peek(1).IsWord("ROLE")) {
    stmt = ParseSetRole();
  } else if (t.IsWord("CREATE")) {
    stmt = ParseCreate();
  } else if (t.IsWord("DROP")) {
    stmt = ParseDrop();
  } else if (t.kind == TokenKind::Identifier &&
             (t.upper == "MERGE" || t.upper == "COMMIT" || t.upper == "ROLLBACK" || t.upper == "ALTER" ||
              t.upper == "GRANT" || t.upper == "CALL" || t.upper == "EXPLAIN" || t.upper == "LOCK" ||
              t.upper == "TRUNCATE" || t.upper == "SAVEPOINT" || t.upper == "SET")) {
    Unsupported("statement " + t.upper, t.pos);
  } else {
    Unexpected("a statement");
  }
  // One optional ';' may follow the statement, and then the End token is required.
  Match(TokenKind::Semicolon);
  if (!Check(TokenKind::End)) Unexpected("end of statement");
  return stmt;
}

StmtPtr Parser::ParseInsert() {
  auto insert = std::make_unique<InsertStmt>(Consume().pos);
  ExpectWord("INTO");
  ParseTableName(insert->table);
  // A following identifier is taken as a table alias unless it is reserved or is VALUES.
  if (AtIdent() && !IsReserved(Peek()) && !CheckWord("VALUES")) insert->table.alias = ExpectIdent("an alias");
  // A '(' opens a column list unless SELECT comes right after it, in which case INSERT INTO t
  // (SELECT ...) is read as a parenthesized query.
  if (Check(TokenKind::LeftParen) && !StartsQuery() && !(Peek(1).IsWord("SELECT"))) {
    Consume();
    do insert->columns.push_back(ExpectIdent("a column name"));
    while (Match(TokenKind::Comma));
    Expect(TokenKind::RightParen, "')' closing the column list");
  }
  if (MatchWord("VALUES")) {
    Expect(TokenKind::LeftParen, "'(' after VALUES");
    do insert->values.push_back(ParseExpr());
    while (Match(TokenKind::Comma));
    Expect(TokenKind::RightParen, "')' closing VALUES");
  } else if (CheckWord("SELECT") || CheckWord("WITH") || Check(TokenKind::LeftParen)) {
    insert->query = ParseQuery();
  } else {
    Unexpected("VALUES or a query");
  }
  if (CheckWord("RETURNING")) Unsupported("RETURNING", Peek().pos);
  return insert;
}

StmtPtr Parser::ParseUpdate() {
  auto update = std::make_unique<UpdateStmt>(Consume().pos);
  ParseTableName(update->table);
  // The alias is optional and is read only when SET does not come next.
  if (!CheckWord("SET")) update->table.alias = ParseOptionalAlias(false);
  ExpectWord("SET");
  do {
    if (Check(TokenKind::LeftParen)) Unsupported("assignment of a column list", Peek().pos);
    Ident column = ExpectIdent("a column name");
    // For alias.column, only the part after the dot is kept as the column name.
    if (Match(TokenKind::Dot)) column = ExpectIdent("a column name after '.'");  // alias.column
    Expect(TokenKind::Equal, "'=' in SET");
    update->assignments.emplace_back(std::move(column), ParseExpr());
  } while (Match(TokenKind::Comma));
  if (MatchWord("WHERE")) update->where = ParseExpr();
  if (CheckWord("RETURNING")) Unsupported("RETURNING", Peek().pos);
  return update;
}

StmtPtr Parser::ParseDelete() {
  auto del = std::make_unique<DeleteStmt>(Consume().pos);
  // from_keyword records whether FROM was written, since both DELETE t and DELETE FROM t are
  // accepted.
  del->from_keyword = MatchWord("FROM");
  ParseTableName(del->table);
  if (!CheckWord("WHERE")) del->table.alias = ParseOptionalAlias(false);
  if (MatchWord("WHERE")) del->where = ParseExpr();
  if (CheckWord("RETURNING")) Unsupported("RETURNING", Peek().pos);
  return del;
}

StmtPtr Parser::ParseBlock() {
  // Reads BEGIN, then statements each ended by ';', then END with an optional label and a required
  // ';'. NULL; statements add no node to body.
  auto block = std::make_unique<BlockStmt>(Consume().pos);
  while (!CheckWord("END")) {
    if (Check(TokenKind::End)) Unexpected("END closing the block");
    if (CheckWord("EXCEPTION")) Unsupported("EXCEPTION section", Peek().pos);
    if (MatchWord("NULL")) {
      Expect(TokenKind::Semicolon, "';' after NULL");
      continue;
    }
    block->body.push_back(ParseBlockStatement());
    Expect(TokenKind::Semicolon, "';' after the statement");
  }
  ExpectWord("END");
  if (AtIdent()) Consume();  // END label;
  Expect(TokenKind::Semicolon, "';' after END");
  return block;
}

StmtPtr Parser::ParseBlockStatement() {
  const Token& t = Peek();
  if (t.IsWord("INSERT")) return ParseInsert();
  if (t.IsWord("UPDATE")) return ParseUpdate();
  if (t.IsWord("DELETE")) return ParseDelete();
  if (t.IsWord("BEGIN")) {
    // A nested BEGIN ... END is read here without its own ';', because the enclosing loop expects
    // a ';' after each statement.
    auto inner = std::make_unique<BlockStmt>(Consume().pos);
    while (!CheckWord("END")) {
      if (Check(TokenKind::End)) Unexpected("END closing the block");
      inner->body.push_back(ParseBlockStatement());
      Expect(TokenKind::Semicolon, "';' after the statement");
    }
    Consume();
    return inner;
  }
  for (const char* word : {"IF", "LOOP", "FOR", "WHILE", "SELECT", "RAISE", "RETURN", "EXECUTE", "COMMIT",
                           "ROLLBACK", "OPEN", "FETCH", "CLOSE", "GOTO", "CASE", "DECLARE"})
    if (t.IsWord(word)) Unsupported(std::string("PL/SQL ") + word, t.pos);
  if (!AtIdent()) Unexpected("a procedure call or a DML statement");
  // Anything else must be a procedure call written as a name or call, such as proc, pkg.proc or
  // pkg.proc(1, 2). A following := is reported as a PL/SQL assignment. A name ending in (+) or a
  // call with OVER is rejected after parsing.
  ExprPtr call = ParseNameOrCall();
  if (Check(TokenKind::Assign)) Unsupported("PL/SQL assignment", Peek().pos);
  if (call->kind == ExprKind::Name && static_cast<NameExpr&>(*call).outer_join)
    Unexpected("a procedure call");
  if (call->kind == ExprKind::Call && static_cast<CallExpr&>(*call).over)
    Unexpected("a procedure call");
  return std::make_unique<CallStmt>(std::move(call), t.pos);
}

StmtPtr Parser::ParseSetRole() {
  secret_ = true;  // from here on no message quotes a token: one may be the password
  auto role = std::make_unique<SetRoleStmt>(Consume().pos);
  Consume();  // ROLE
  if (CheckWord("ALL") || CheckWord("NONE")) Unsupported("SET ROLE ALL/NONE", Peek().pos);
  role->role = ExpectIdent("a role name");
  ExpectWord("IDENTIFIED");
  ExpectWord("BY");
  // The password is read as an identifier token, quoted or not, like the role name.
  role->password = ExpectIdent("the role's password");
  if (Check(TokenKind::Comma)) Unsupported("SET ROLE with several roles", Peek().pos);
  return role;
}

}  // namespace orasql
