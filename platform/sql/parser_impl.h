// The parser's state and helpers, shared by the files that parse
// expressions, queries and statements.
#pragma once

#include <string_view>
#include <vector>

#include "platform/sql/ast_query.h"

namespace orasql {

class Parser {
 public:
  Parser(std::string_view text, std::vector<Token> tokens) : text_(text), tokens_(std::move(tokens)) {}

  StmtPtr ParseStatement();

  // expressions (parse_expr.cpp)
  ExprPtr ParseExpr();

  // queries (parse_query.cpp)
  QueryPtr ParseQuery();

 private:
  // helpers
  const Token& Peek(size_t ahead = 0) const;
  const Token& Consume();
  bool Check(TokenKind kind) const { return Peek().kind == kind; }
  bool CheckWord(const char* word, size_t ahead = 0) const { return Peek(ahead).IsWord(word); }
  bool Match(TokenKind kind);
  bool MatchWord(const char* word);
  const Token& Expect(TokenKind kind, const char* what);
  /// A length, precision or scale in a type: digits only (`VARCHAR2(10)`, `NUMBER(12,2)`).
  int ExpectTypeSize();
  void ExpectWord(const char* word);
  [[noreturn]] void Unexpected(const char* wanted) const;
  [[noreturn]] void Unsupported(const std::string& construct, Position pos) const;
  Ident ExpectIdent(const char* what);
  bool AtIdent() const;
  /// Is an unquoted word that can not be a name or an alias here.
  static bool IsReserved(const Token& token);
  std::string SourceText(size_t first_token, size_t end_token) const;

  // expressions
  ExprPtr ParseOr();
  ExprPtr ParseAnd();
  ExprPtr ParseNot();
  ExprPtr ParseComparison();
  ExprPtr ParseAdditive();
  ExprPtr ParseMultiplicative();
  ExprPtr ParseUnary();
  ExprPtr ParsePrimary();
  ExprPtr ParseNameOrCall();
  ExprPtr ParseCase();
  ExprPtr ParseParenthesized();
  void ParseCallArguments(struct CallExpr& call);
  bool ParseKeywordCall(struct CallExpr& call);
  std::unique_ptr<WindowSpec> ParseWindow();
  std::vector<OrderItem> ParseOrderList();
  bool StartsQuery() const;

  // queries
  QueryPtr ParseQueryTerm();
  std::vector<WithItem> ParseWith();
  std::unique_ptr<Select> ParseSelectCore();
  SelectItem ParseSelectItem();
  FromPtr ParseFromItem();
  FromPtr ParseFromPrimary();
  std::optional<Ident> ParseOptionalAlias(bool allow_as);
  void ParseTableName(TableRef& table);

  // statements
  StmtPtr ParseInsert();
  StmtPtr ParseUpdate();
  StmtPtr ParseDelete();
  StmtPtr ParseBlock();
  StmtPtr ParseSetRole();
  StmtPtr ParseCreate();
  StmtPtr ParseDrop();
  StmtPtr ParseCreateTable(Position pos);
  StmtPtr ParseCreateIndex(Position pos, bool unique);
  StmtPtr ParseCreateView(Position pos, bool or_replace);
  StmtPtr ParseBlockStatement();

  std::string_view text_;
  std::vector<Token> tokens_;
  size_t at_ = 0;
  bool secret_ = false;  ///< inside SET ROLE: messages never quote a token
  int depth_ = 0;        ///< nesting, bounded so hostile input can not exhaust the stack

  friend class DepthGuard;
};

/// Bounds the nesting of expressions and queries.
class DepthGuard {
 public:
  explicit DepthGuard(Parser& parser);
  ~DepthGuard() { --parser_.depth_; }

 private:
  Parser& parser_;
};

}  // namespace orasql
