// Parsing of the DDL the suite's schema is written in: CREATE TABLE with
// Oracle types and keys, CREATE [UNIQUE] INDEX, CREATE [OR REPLACE] VIEW, DROP.
#include "platform/sql/errors.h"
#include "platform/sql/parser_impl.h"

namespace orasql {
namespace {
// Compared against the token's upper spelling, so "varchar2" matches. Any other name, such as
// TIMESTAMP or RAW, is reported as unsupported by the caller.
bool KnownType(const std::string& name) {
  for (const char* t : {"VARCHAR2", "NVARCHAR2", "VARCHAR", "CHAR", "NCHAR", "NUMBER", "INTEGER", "INT",
                        "SMALLINT", "FLOAT", "DATE", "BLOB", "CLOB", "NCLOB"})
    if (name == t) return true;
  return false;
}
}  // namespace

StmtPtr Parser::ParseCreate() {
  // The CREATE token's position becomes the statement's position for all four kinds.
  Position pos = Consume().pos;  // CREATE
  bool or_replace = false;
  if (MatchWord("OR")) {
    ExpectWord("REPLACE");
    or_replace = true;
  }
  if (MatchWord("VIEW")) return ParseCreateView(pos, or_replace);
  // OR REPLACE is accepted only for views, so CREATE OR REPLACE TABLE fails here.
  if (or_replace) Unexpected("VIEW after CREATE OR REPLACE");
  if (MatchWord("TABLE")) return ParseCreateTable(pos);
  if (MatchWord("UNIQUE")) {
    ExpectWord("INDEX");
    return ParseCreateIndex(pos, true);
  }
  if (MatchWord("INDEX")) return ParseCreateIndex(pos, false);
  // An identifier such as SEQUENCE is reported as unsupported; any other token is reported as
  // unexpected.
  if (AtIdent()) Unsupported("CREATE " + Peek().upper, Peek().pos);
  Unexpected("TABLE, INDEX or VIEW");
}

StmtPtr Parser::ParseCreateTable(Position pos) {
  auto create = std::make_unique<CreateTableStmt>(pos);
  ParseTableName(create->table);
  Expect(TokenKind::LeftParen, "'(' opening the column list");
  do {
    // A table-level constraint is recognised by its leading word. For PRIMARY KEY, primary_key
    // keeps its initial value; UNIQUE sets it to false. A CONSTRAINT name followed by another
    // word, e.g. "CONSTRAINT fk FOREIGN KEY", reaches Unsupported.
    if (CheckWord("CONSTRAINT") || CheckWord("PRIMARY") || CheckWord("UNIQUE")) {
      TableConstraint constraint;
      if (MatchWord("CONSTRAINT")) constraint.name = ExpectIdent("a constraint name");
      if (MatchWord("PRIMARY")) {
        ExpectWord("KEY");
      } else if (MatchWord("UNIQUE")) {
        constraint.primary_key = false;
      } else {
        Unsupported("constraint " + (AtIdent() ? Peek().upper : std::string("")), Peek().pos);
      }
      Expect(TokenKind::LeftParen, "'(' opening the key's columns");
      do constraint.columns.push_back(ExpectIdent("a column name"));
      while (Match(TokenKind::Comma));
      Expect(TokenKind::RightParen, "')' closing the key's columns");
      create->constraints.push_back(std::move(constraint));
      // In a do-while loop, continue jumps to the comma test, so the next column or constraint is
      // read after a comma.
      continue;
    }
    // FOREIGN KEY and CHECK without a CONSTRAINT name are rejected here, before they could be
    // taken as column names.
    if (CheckWord("FOREIGN") || CheckWord("CHECK")) Unsupported(Peek().upper + " constraint", Peek().pos);
    ColumnSpec column;
    column.name = ExpectIdent("a column name");
    // The type must be an identifier; a parenthesis or number there is unexpected.
    if (!Check(TokenKind::Identifier)) Unexpected("a column type");
    const Token& type = Consume();
    if (!KnownType(type.upper)) Unsupported("column type " + type.upper, type.pos);
    column.type.name = type.upper;
    if (Match(TokenKind::LeftParen)) {
      do {
        if (Check(TokenKind::Star)) Unsupported("NUMBER(*)", Peek().pos);
        column.type.args.push_back(ExpectTypeSize());
        // Length semantics are read and dropped: VARCHAR2(20 CHAR) keeps only 20 in args.
        if (CheckWord("BYTE") || CheckWord("CHAR")) Consume();
      } while (Match(TokenKind::Comma));
      Expect(TokenKind::RightParen, "')' closing the type");
    }
    // Column options may come in any order and may repeat. A bare NULL is accepted and ignored.
    // The loop stops at the first other token, normally ',' or ')'.
    for (;;) {
      if (MatchWord("DEFAULT")) {
        // An additive-level expression, so a following NOT NULL is left for this loop, as in
        // DEFAULT 0 NOT NULL.
        column.default_value = ParseAdditive();
      } else if (MatchWord("NOT")) {
        ExpectWord("NULL");
        column.not_null = true;
      } else if (MatchWord("NULL")) {
      } else if (MatchWord("PRIMARY")) {
        ExpectWord("KEY");
        column.primary_key = true;
      } else if (MatchWord("UNIQUE")) {
        column.unique = true;
      } else if (CheckWord("CONSTRAINT") || CheckWord("REFERENCES") || CheckWord("CHECK")) {
        Unsupported("column constraint " + Peek().upper, Peek().pos);
      } else {
        break;
      }
    }
    create->columns.push_back(std::move(column));
  } while (Match(TokenKind::Comma));
  Expect(TokenKind::RightParen, "')' closing the column list");
  // Anything after the closing parenthesis, such as TABLESPACE, is rejected rather than skipped.
  if (AtIdent()) Unsupported("table option " + Peek().upper, Peek().pos);
  return create;
}

StmtPtr Parser::ParseCreateIndex(Position pos, bool unique) {
  auto create = std::make_unique<CreateIndexStmt>(pos);
  create->unique = unique;
  // The first name becomes the schema only when a dot follows: "s.ix" gives schema s and name ix.
  Ident first = ExpectIdent("an index name");
  if (Match(TokenKind::Dot)) {
    create->schema = std::move(first);
    create->name = ExpectIdent("an index name after '.'");
  } else {
    create->name = std::move(first);
  }
  ExpectWord("ON");
  ParseTableName(create->table);
  Expect(TokenKind::LeftParen, "'(' opening the index's columns");
  create->items = ParseOrderList();
  Expect(TokenKind::RightParen, "')' closing the index's columns");
  if (AtIdent()) Unsupported("index option " + Peek().upper, Peek().pos);
  return create;
}

StmtPtr Parser::ParseCreateView(Position pos, bool or_replace) {
  auto create = std::make_unique<CreateViewStmt>(pos);
  create->or_replace = or_replace;
  ParseTableName(create->view);
  if (Match(TokenKind::LeftParen)) {
    do create->columns.push_back(ExpectIdent("a column name"));
    while (Match(TokenKind::Comma));
    Expect(TokenKind::RightParen, "')' closing the view's columns");
  }
  ExpectWord("AS");
  create->query = ParseQuery();
  // A trailing clause such as WITH READ ONLY, left after the query, is rejected.
  if (CheckWord("WITH")) Unsupported("WITH option of a view", Peek().pos);
  return create;
}

StmtPtr Parser::ParseDrop() {
  auto drop = std::make_unique<DropStmt>(Consume().pos);
  if (MatchWord("TABLE")) drop->object = DropStmt::Object::Table;
  else if (MatchWord("VIEW")) drop->object = DropStmt::Object::View;
  else if (MatchWord("INDEX")) drop->object = DropStmt::Object::Index;
  else Unexpected("TABLE, VIEW or INDEX");
  ParseTableName(drop->target);
  // A trailing option such as CASCADE is rejected, so DROP reads only the object kind and its
  // name.
  if (AtIdent()) Unsupported("DROP option " + Peek().upper, Peek().pos);
  return drop;
}

}  // namespace orasql
