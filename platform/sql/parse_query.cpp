// Parsing of queries: SELECT cores, set operations, ORDER BY and the FROM
// clause with its tables, inline views and ANSI joins.
#include "platform/sql/errors.h"
#include "platform/sql/parser_impl.h"

namespace orasql {

// Reads an optional WITH list, then query terms joined by set operators that share one level and
// fold left: A UNION B MINUS C becomes (A UNION B) MINUS C. A trailing ORDER BY and the WITH list
// attach to the outermost node, whether a SetOp or a Select.
QueryPtr Parser::ParseQuery() {
  DepthGuard guard(*this);
  std::vector<WithItem> with = ParseWith();
  QueryPtr query = ParseQueryTerm();
  for (;;) {
    SetOpKind op;
    if (CheckWord("UNION")) {
      Consume();
      op = MatchWord("ALL") ? SetOpKind::UnionAll : SetOpKind::Union;
    } else if (CheckWord("INTERSECT")) {
      Consume();
      op = SetOpKind::Intersect;
    } else if (CheckWord("MINUS")) {
      Consume();
      op = SetOpKind::Minus;
    } else {
      break;
    }
    // The set node takes its position from the left operand, which is where the whole chain began.
    auto set = std::make_unique<SetOp>(op, query->pos);
    set->left = std::move(query);
    set->right = ParseQueryTerm();
    query = std::move(set);
  }
  if (CheckWord("ORDER")) {
    Consume();
    const bool siblings = MatchWord("SIBLINGS");
    ExpectWord("BY");
    // order_by is already set only when the term was a parenthesized query with its own ORDER BY,
    // as in (SELECT ... ORDER BY a) ORDER BY b.
    if (!query->order_by.empty()) Fail("second ORDER BY", Peek().pos);
    query->order_by = ParseOrderList();
    query->order_siblings = siblings;
  }
  if (CheckWord("FOR")) Unsupported("FOR UPDATE", Peek().pos);
  if (CheckWord("OFFSET") || CheckWord("FETCH")) Unsupported("row limiting clause", Peek().pos);
  if (!with.empty()) {
    // For the same reason, WITH x AS (...) (WITH y AS (...) SELECT ...) gives one query two WITH
    // clauses and fails.
    if (!query->with.empty()) Fail("second WITH clause", query->pos);
    query->with = std::move(with);
  }
  return query;
}

std::vector<WithItem> Parser::ParseWith() {
  std::vector<WithItem> items;
  if (!CheckWord("WITH")) return items;
  Consume();
  if (CheckWord("FUNCTION") || CheckWord("PROCEDURE")) Unsupported("WITH " + Peek().upper, Peek().pos);
  do {
    WithItem item;
    item.pos = Peek().pos;
    item.name = ExpectIdent("a name of the WITH clause");
    if (Check(TokenKind::LeftParen)) Unsupported("column list of a WITH subquery (recursive WITH)", Peek().pos);
    ExpectWord("AS");
    Expect(TokenKind::LeftParen, "'(' after AS");
    item.query = ParseQuery();
    Expect(TokenKind::RightParen, "')' closing the WITH subquery");
    if (CheckWord("SEARCH") || CheckWord("CYCLE")) Unsupported(Peek().upper + " clause of WITH", Peek().pos);
    items.push_back(std::move(item));
  } while (Match(TokenKind::Comma));
  return items;
}

// A parenthesized term recurses into ParseQuery, so (A UNION B) MINUS C groups the union first.
QueryPtr Parser::ParseQueryTerm() {
  if (Check(TokenKind::LeftParen)) {
    Consume();
    QueryPtr inner = ParseQuery();
    Expect(TokenKind::RightParen, "')' closing the query");
    return inner;
  }
  return ParseSelectCore();
}

std::unique_ptr<Select> Parser::ParseSelectCore() {
  if (!CheckWord("SELECT")) Unexpected("SELECT");
  auto select = std::make_unique<Select>(Consume().pos);
  // UNIQUE is read as a synonym of DISTINCT. ALL is accepted and dropped.
  if (MatchWord("DISTINCT") || MatchWord("UNIQUE")) select->distinct = true;
  else MatchWord("ALL");
  do select->items.push_back(ParseSelectItem());
  while (Match(TokenKind::Comma));
  if (CheckWord("INTO")) Unsupported("SELECT INTO", Peek().pos);
  ExpectWord("FROM");
  do select->from.push_back(ParseFromItem());
  while (Match(TokenKind::Comma));
  if (MatchWord("WHERE")) select->where = ParseExpr();
  // START WITH and CONNECT BY come in either order.
  for (int clause = 0; clause < 2; ++clause) {
    // Each clause is taken at most once, because its field is checked for null first, and two
    // passes cover either order. The two-token lookahead keeps a lone START or CONNECT from being
    // consumed.
    if (!select->start_with && CheckWord("START") && CheckWord("WITH", 1)) {
      Consume();
      Consume();
      select->start_with = ParseExpr();
    } else if (!select->connect_by && CheckWord("CONNECT") && CheckWord("BY", 1)) {
      Consume();
      Consume();
      select->nocycle = MatchWord("NOCYCLE");
      select->connect_by = ParseExpr();
    }
  }
  // CONNECT BY may stand alone, but START WITH without it is rejected.
  if (select->start_with && !select->connect_by) Unexpected("CONNECT BY after START WITH");
  if (MatchWord("GROUP")) {
    ExpectWord("BY");
    if (CheckWord("ROLLUP") || CheckWord("CUBE") || CheckWord("GROUPING"))
      Unsupported("GROUP BY " + Peek().upper, Peek().pos);
    do select->group_by.push_back(ParseExpr());
    while (Match(TokenKind::Comma));
  }
  if (MatchWord("HAVING")) select->having = ParseExpr();
  if (CheckWord("MODEL")) Unsupported("MODEL clause", Peek().pos);
  return select;
}

SelectItem Parser::ParseSelectItem() {
  SelectItem item;
  if (Check(TokenKind::Star)) {
    Consume();
    item.kind = SelectItem::Kind::Star;
    return item;
  }
  // t.* and s.t.*: names followed by ". *".
  size_t ahead = 0;
  // Scans identifier-dot pairs without consuming them. For s.t.*, the first check sees s . t with
  // no star and moves ahead to 2. The next check sees t . *, and the loop below consumes s, '.',
  // t, '.' and the star, giving star_qualifier [s, t]. If no star is found, nothing is consumed.
  while ((Peek(ahead).kind == TokenKind::Identifier || Peek(ahead).kind == TokenKind::QuotedIdentifier) &&
         Peek(ahead + 1).kind == TokenKind::Dot) {
    if (Peek(ahead + 2).kind == TokenKind::Star) {
      item.kind = SelectItem::Kind::TableStar;
      for (size_t i = 0; i <= ahead; i += 2) {
        item.star_qualifier.push_back(ExpectIdent("a name"));
        Consume();  // .
      }
      Consume();  // *
      return item;
    }
    ahead += 2;
  }
  // The token index before and after the expression bounds its tokens. source_text is therefore
  // the item's original text with its spacing, without the alias.
  size_t first = at_;
  item.expr = ParseExpr();
  item.source_text = SourceText(first, at_);
  item.alias = ParseOptionalAlias(true);
  return item;
}

// AS is allowed only when allow_as is true. Where it is false, AS is reserved and is left
// unconsumed. A bare alias must be a non-reserved identifier, so in SELECT a FROM t the word FROM
// is not read as an alias.
std::optional<Ident> Parser::ParseOptionalAlias(bool allow_as) {
  if (allow_as && MatchWord("AS")) return ExpectIdent("an alias after AS");
  if (AtIdent() && !IsReserved(Peek())) return ExpectIdent("an alias");
  return std::nullopt;
}

// Joins fold left: a JOIN b ON x LEFT JOIN c USING (k) gives ((a JOIN b) LEFT JOIN c), each
// positioned at its first keyword. The guard counts nesting through parenthesized joins, which
// recurse back here.
FromPtr Parser::ParseFromItem() {
  DepthGuard guard(*this);
  FromPtr left = ParseFromPrimary();
  for (;;) {
    Position pos = Peek().pos;
    JoinKind kind;
    if (CheckWord("JOIN") || CheckWord("INNER")) {
      kind = JoinKind::Inner;
      MatchWord("INNER");
    } else if (CheckWord("LEFT") || CheckWord("RIGHT") || CheckWord("FULL")) {
      kind = CheckWord("LEFT") ? JoinKind::Left : CheckWord("RIGHT") ? JoinKind::Right : JoinKind::Full;
      Consume();
      MatchWord("OUTER");
    } else if (CheckWord("CROSS")) {
      Consume();
      kind = JoinKind::Cross;
    } else if (CheckWord("NATURAL")) {
      Unsupported("NATURAL JOIN", pos);
    } else {
      return left;
    }
    ExpectWord("JOIN");
    auto join = std::make_unique<JoinRef>(pos);
    join->join = kind;
    join->left = std::move(left);
    join->right = ParseFromPrimary();
    // CROSS JOIN takes no condition. Every other join needs either USING (columns) or ON followed
    // by a condition.
    if (kind != JoinKind::Cross) {
      if (MatchWord("USING")) {
        Expect(TokenKind::LeftParen, "'(' after USING");
        do join->using_columns.push_back(ExpectIdent("a column name"));
        while (Match(TokenKind::Comma));
        Expect(TokenKind::RightParen, "')' closing USING");
      } else {
        ExpectWord("ON");
        join->on = ParseExpr();
      }
    }
    left = std::move(join);
  }
}

FromPtr Parser::ParseFromPrimary() {
  Position pos = Peek().pos;
  if (Check(TokenKind::LeftParen)) {
    Consume();
    // After '(', a query start or a second '(' is read as an inline view. Anything else is read as
    // a parenthesized join that must close with ')'.
    if (StartsQuery() || Check(TokenKind::LeftParen)) {
      auto sub = std::make_unique<SubqueryRef>(ParseQuery(), pos);
      Expect(TokenKind::RightParen, "')' closing the inline view");
      sub->alias = ParseOptionalAlias(false);
      return sub;
    }
    FromPtr inner = ParseFromItem();
    Expect(TokenKind::RightParen, "')' closing the join");
    return inner;
  }
  for (const char* word : {"TABLE", "LATERAL", "XMLTABLE", "JSON_TABLE"})
    if (CheckWord(word) && Peek(1).kind == TokenKind::LeftParen) Unsupported(std::string(word) + "(...)", pos);
  auto table = std::make_unique<TableRef>(pos);
  ParseTableName(*table);
  // These checks run before the alias, so t AS x is reported as unsupported AS in FROM.
  for (const char* word : {"PIVOT", "UNPIVOT", "SAMPLE", "PARTITION", "AS"})
    if (CheckWord(word)) Unsupported(std::string(word) + " in FROM", Peek().pos);
  table->alias = ParseOptionalAlias(false);
  return table;
}

void Parser::ParseTableName(TableRef& table) {
  // The first identifier becomes the schema only when a dot follows, so at most two parts are
  // read.
  Ident first = ExpectIdent("a table name");
  if (Match(TokenKind::Dot)) {
    table.schema = std::move(first);
    table.name = ExpectIdent("a table name after '.'");
  } else {
    table.name = std::move(first);
  }
  if (Check(TokenKind::At)) Unsupported("database link", Peek().pos);
}

}  // namespace orasql
