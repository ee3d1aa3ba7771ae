// Parsing of expressions and conditions, by Oracle's precedence: OR, AND,
// NOT, comparisons, then + - || (one level, as Oracle has it), * /, signs.
#include <set>
#include <string>

#include "platform/sql/errors.h"
#include "platform/sql/parser_impl.h"

namespace orasql {

// Entry point for any full expression or condition. The guard counts one nesting level per call,
// so each parenthesis, argument, CASE branch or IN list that comes back here adds to the depth
// checked by DepthGuard.
ExprPtr Parser::ParseExpr() {
  DepthGuard guard(*this);
  return ParseOr();
}

// OR binds loosest and folds left: a OR b OR c becomes (a OR b) OR c, and each node is positioned
// at its OR keyword.
ExprPtr Parser::ParseOr() {
  ExprPtr left = ParseAnd();
  while (CheckWord("OR")) {
    Position pos = Consume().pos;
    left = std::make_unique<BinaryExpr>(BinaryOp::Or, std::move(left), ParseAnd(), pos);
  }
  return left;
}

// AND sits one level below OR, so a OR b AND c parses as a OR (b AND c).
ExprPtr Parser::ParseAnd() {
  ExprPtr left = ParseNot();
  while (CheckWord("AND")) {
    Position pos = Consume().pos;
    left = std::make_unique<BinaryExpr>(BinaryOp::And, std::move(left), ParseNot(), pos);
  }
  return left;
}

// NOT applies to a whole comparison, so NOT a = b is NOT (a = b). Repeated NOTs recurse here
// without passing through ParseExpr, which is why this branch takes its own depth guard.
ExprPtr Parser::ParseNot() {
  if (CheckWord("NOT")) {
    Position pos = Consume().pos;
    DepthGuard guard(*this);
    return std::make_unique<UnaryExpr>(UnaryOp::Not, ParseNot(), pos);
  }
  return ParseComparison();
}

// Comparison operators fold left like the levels above, so a = b = c is accepted as (a = b) = c.
// The postfix predicates IS [NOT] NULL, [NOT] IN, [NOT] LIKE and [NOT] BETWEEN are tried in the
// same loop, so they can chain with comparisons.
ExprPtr Parser::ParseComparison() {
  ExprPtr left = ParseAdditive();
  for (;;) {
    const Token& t = Peek();
    BinaryOp op;
    switch (t.kind) {
      case TokenKind::Equal: op = BinaryOp::Eq; break;
      case TokenKind::NotEqual: op = BinaryOp::Ne; break;
      case TokenKind::Less: op = BinaryOp::Lt; break;
      case TokenKind::LessEqual: op = BinaryOp::Le; break;
      case TokenKind::Greater: op = BinaryOp::Gt; break;
      case TokenKind::GreaterEqual: op = BinaryOp::Ge; break;
      default: goto not_operator;
    }
    {
      Position pos = Consume().pos;
      // ANY, SOME and ALL after an operator introduce quantified comparisons. These are rejected
      // here rather than being read as a column of that name.
      if (CheckWord("ANY") || CheckWord("SOME") || CheckWord("ALL"))
        Unsupported("comparison with " + Peek().upper, Peek().pos);
      left = std::make_unique<BinaryExpr>(op, std::move(left), ParseAdditive(), pos);
      continue;
    }
  not_operator:
    Position pos = t.pos;
    bool negated = false;
    // NOT is consumed only when IN, LIKE or BETWEEN follows, checked with one token of lookahead.
    // Otherwise NOT is left unconsumed and the loop ends at the final else.
    if (CheckWord("NOT") && (CheckWord("IN", 1) || CheckWord("LIKE", 1) || CheckWord("BETWEEN", 1))) {
      Consume();
      negated = true;
    }
    if (MatchWord("IS")) {
      bool is_not = MatchWord("NOT");
      ExpectWord("NULL");
      left = std::make_unique<IsNullExpr>(std::move(left), is_not, pos);
    } else if (MatchWord("IN")) {
      auto in = std::make_unique<InExpr>(std::move(left), negated, pos);
      Expect(TokenKind::LeftParen, "'(' after IN");
      // IN (SELECT ...) stores a subquery and leaves list empty. Otherwise list holds at least one
      // expression; IN (1, 2+3) gives two entries.
      if (StartsQuery()) {
        in->subquery = ParseQuery();
      } else {
        do in->list.push_back(ParseExpr());
        while (Match(TokenKind::Comma));
      }
      Expect(TokenKind::RightParen, "')' closing the IN list");
      left = std::move(in);
    } else if (MatchWord("LIKE")) {
      // The pattern and escape are parsed at additive level, so in x LIKE 'a%' AND y = 1 the
      // pattern stops before AND.
      auto like = std::make_unique<LikeExpr>(std::move(left), negated, ParseAdditive(), pos);
      if (MatchWord("ESCAPE")) like->escape = ParseAdditive();
      left = std::move(like);
    } else if (CheckWord("LIKEC") || CheckWord("LIKE2") || CheckWord("LIKE4")) {
      Unsupported(Peek().upper, Peek().pos);
    } else if (MatchWord("BETWEEN")) {
      // The bounds are additive expressions, not conditions, so this AND is the BETWEEN separator:
      // a BETWEEN 1 AND 2 AND b = 3 gives BETWEEN(a, 1, 2) AND (b = 3).
      ExprPtr low = ParseAdditive();
      ExpectWord("AND");
      ExprPtr high = ParseAdditive();
      left = std::make_unique<BetweenExpr>(std::move(left), negated, std::move(low), std::move(high), pos);
    } else {
      return left;
    }
  }
}

// Plus, minus and concatenation share one level and fold left: 'a' || 1 + 2 becomes ('a' || 1) +
// 2.
ExprPtr Parser::ParseAdditive() {
  ExprPtr left = ParseMultiplicative();
  for (;;) {
    BinaryOp op;
    if (Check(TokenKind::Plus)) op = BinaryOp::Add;
    else if (Check(TokenKind::Minus)) op = BinaryOp::Sub;
    else if (Check(TokenKind::Concat)) op = BinaryOp::Concat;
    else return left;
    Position pos = Consume().pos;
    left = std::make_unique<BinaryExpr>(op, std::move(left), ParseMultiplicative(), pos);
  }
}

// Star and slash fold left and bind tighter than the additive level: 1 + 2 * 3 gives 1 + (2 * 3).
ExprPtr Parser::ParseMultiplicative() {
  ExprPtr left = ParseUnary();
  for (;;) {
    BinaryOp op;
    if (Check(TokenKind::Star)) op = BinaryOp::Mul;
    else if (Check(TokenKind::Slash)) op = BinaryOp::Div;
    else return left;
    Position pos = Consume().pos;
    left = std::make_unique<BinaryExpr>(op, std::move(left), ParseUnary(), pos);
  }
}

// Signs, PRIOR and CONNECT_BY_ROOT are prefix operators that recurse into this method, so - - x
// and PRIOR -x nest. Each step takes a depth guard because the recursion bypasses ParseExpr.
ExprPtr Parser::ParseUnary() {
  if (Check(TokenKind::Minus) || Check(TokenKind::Plus)) {
    const Token& t = Consume();
    DepthGuard guard(*this);
    return std::make_unique<UnaryExpr>(t.kind == TokenKind::Minus ? UnaryOp::Neg : UnaryOp::Plus, ParseUnary(),
                                       t.pos);
  }
  if (CheckWord("PRIOR") || CheckWord("CONNECT_BY_ROOT")) {
    const Token& t = Consume();
    DepthGuard guard(*this);
    return std::make_unique<UnaryExpr>(t.upper == "PRIOR" ? UnaryOp::Prior : UnaryOp::ConnectByRoot, ParseUnary(), t.pos);
  }
  return ParsePrimary();
}

ExprPtr Parser::ParsePrimary() {
  const Token& t = Peek();
  switch (t.kind) {
    case TokenKind::Number:
      Consume();
      return std::make_unique<LiteralExpr>(LiteralExpr::Kind::Number, t.text, t.pos);
    case TokenKind::String:
      Consume();
      // Oracle's '' is NULL; the tree keeps it as written, the analysis types it.
      return std::make_unique<LiteralExpr>(LiteralExpr::Kind::String, t.text, t.pos);
    case TokenKind::Bind:
      Consume();
      return std::make_unique<BindExpr>(t.text, t.pos);
    case TokenKind::LeftParen:
      return ParseParenthesized();
    case TokenKind::Identifier:
    case TokenKind::QuotedIdentifier:
      break;
    default:
      // Anything other than a literal, bind, parenthesis or identifier is an error. The code below
      // this switch relies on Unexpected not returning.
      Unexpected("an expression");
  }
  if (t.kind == TokenKind::Identifier) {
    // Keyword-led forms are recognised only for unquoted identifiers. A quoted "NULL" or "CASE"
    // goes straight to name parsing.
    if (t.upper == "NULL") {
      Consume();
      return std::make_unique<LiteralExpr>(LiteralExpr::Kind::Null, "", t.pos);
    }
    if (t.upper == "CASE") return ParseCase();
    if (t.upper == "EXISTS") {
      Consume();
      Expect(TokenKind::LeftParen, "'(' after EXISTS");
      QueryPtr query = ParseQuery();
      Expect(TokenKind::RightParen, "')' closing EXISTS");
      return std::make_unique<ExistsExpr>(std::move(query), t.pos);
    }
    // DATE is a literal only when a string follows it. Otherwise DATE is parsed as an ordinary
    // name.
    if (t.upper == "DATE" && Peek(1).kind == TokenKind::String) {
      Consume();
      const Token& literal = Consume();
      return std::make_unique<LiteralExpr>(LiteralExpr::Kind::Date, literal.text, t.pos);
    }
    if (t.upper == "TIMESTAMP" && Peek(1).kind == TokenKind::String) Unsupported("TIMESTAMP literal", t.pos);
    if (t.upper == "INTERVAL") Unsupported("INTERVAL", t.pos);
    // Pseudo-columns, SYSDATE and USER are taken only when the word is neither followed by a dot
    // nor called. For example, LEVEL.x or USER(...) falls through to the checks below.
    if (Peek(1).kind != TokenKind::Dot && Peek(1).kind != TokenKind::LeftParen) {
      static const std::pair<const char*, PseudoExpr::Kind> kHierarchical[] = {
          {"ROWNUM", PseudoExpr::Kind::Rownum}, {"LEVEL", PseudoExpr::Kind::Level},
          {"CONNECT_BY_ISLEAF", PseudoExpr::Kind::IsLeaf}, {"CONNECT_BY_ISCYCLE", PseudoExpr::Kind::IsCycle}};
      for (const auto& [word, kind] : kHierarchical)
        if (t.upper == word) {
          Consume();
          return std::make_unique<PseudoExpr>(kind, t.pos);
        }
      if (t.upper == "SYSDATE") {
        Consume();
        return std::make_unique<PseudoExpr>(PseudoExpr::Kind::Sysdate, t.pos);
      }
      if (t.upper == "USER") {
        Consume();
        return std::make_unique<PseudoExpr>(PseudoExpr::Kind::User, t.pos);
      }
      if (t.upper == "SYSTIMESTAMP" || t.upper == "CURRENT_DATE" || t.upper == "CURRENT_TIMESTAMP")
        Unsupported(t.upper, t.pos);
    }
    // Reserved words cannot start a name, so in SELECT FROM t the word FROM fails here instead of
    // being read as a column.
    if (IsReserved(t)) Unexpected("an expression");
  }
  return ParseNameOrCall();
}

// Grouping parentheses produce no node of their own: (a + b) returns the inner expression, so only
// the tree's shape records them. A query inside becomes a SubqueryExpr positioned at the '('.
ExprPtr Parser::ParseParenthesized() {
  Position pos = Consume().pos;  // (
  if (StartsQuery()) {
    QueryPtr query = ParseQuery();
    Expect(TokenKind::RightParen, "')' closing the subquery");
    return std::make_unique<SubqueryExpr>(std::move(query), pos);
  }
  ExprPtr inner = ParseExpr();
  if (Check(TokenKind::Comma)) Unsupported("list of values in parentheses", Peek().pos);
  Expect(TokenKind::RightParen, "')'");
  return inner;
}

// Collects a dotted name of up to three parts, such as s.pkg.f. It builds a call when '(' follows
// and a plain reference otherwise. Call suffixes are read in the order KEEP check, WITHIN GROUP,
// then OVER.
ExprPtr Parser::ParseNameOrCall() {
  Position pos = Peek().pos;
  std::vector<Ident> parts;
  parts.push_back(ExpectIdent("a name"));
  while (Check(TokenKind::Dot)) {
    Consume();
    if (Check(TokenKind::Star)) Unexpected("a name after '.'");
    const Token& t = Peek();
    if (t.IsWord("NEXTVAL") || t.IsWord("CURRVAL")) Unsupported("sequence " + t.upper, t.pos);
    parts.push_back(ExpectIdent("a name after '.'"));
  }
  if (Check(TokenKind::At)) Unsupported("database link", Peek().pos);
  if (parts.size() > 3) Fail("name with more than three parts", pos);
  if (Check(TokenKind::LeftParen)) {
    auto call = std::make_unique<CallExpr>(std::move(parts), pos);
    // EXTRACT, CAST and TRIM take keyword syntax inside their parentheses. Every other call,
    // including these names when quoted or qualified, uses the ordinary argument list.
    if (!ParseKeywordCall(*call)) ParseCallArguments(*call);
    if (CheckWord("KEEP")) Unsupported("KEEP (DENSE_RANK ...)", Peek().pos);
    if (CheckWord("WITHIN")) {
      // WITHIN GROUP is accepted only after a single-part LISTAGG call. Its ORDER BY list goes
      // into within_group.
      if (call->name.size() != 1 || call->name[0].Name() != "LISTAGG") Unsupported("WITHIN GROUP", Peek().pos);
      Consume();
      ExpectWord("GROUP");
      Expect(TokenKind::LeftParen, "'(' after WITHIN GROUP");
      ExpectWord("ORDER");
      ExpectWord("BY");
      call->within_group = ParseOrderList();
      Expect(TokenKind::RightParen, "')' closing WITHIN GROUP");
    }
    if (CheckWord("OVER")) {
      Consume();
      call->over = ParseWindow();
    }
    return call;
  }
  auto name = std::make_unique<NameExpr>(std::move(parts), pos);
  // The (+) marker is recorded only on plain names, never on calls.
  if (Match(TokenKind::OuterJoin)) name->outer_join = true;
  return name;
}

// EXTRACT(field FROM x), CAST(x AS type), TRIM([LEADING|TRAILING|BOTH] [set] FROM x):
// Oracle's calls with keywords inside the parentheses. False for any other call.
bool Parser::ParseKeywordCall(CallExpr& call) {
  // Only a single unquoted name qualifies. The current token is still the '(' checked by the
  // caller, and each branch consumes it itself.
  if (call.name.size() != 1 || call.name[0].quoted) return false;
  const std::string name = call.name[0].Name();
  if (name == "EXTRACT") {
    Consume();  // (
    const Token& field = Peek();
    static const char* const kFields[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    bool known = false;
    for (const char* f : kFields) known = known || field.IsWord(f);
    if (!known) {
      // Fields starting with TIMEZONE, such as TIMEZONE_HOUR, get an unsupported message instead
      // of the generic one.
      if (field.kind == TokenKind::Identifier && field.upper.rfind("TIMEZONE", 0) == 0) Unsupported("EXTRACT(" + field.upper + ")", field.pos);
      Unexpected("YEAR, MONTH, DAY, HOUR, MINUTE or SECOND");
    }
    // keyword holds the field and args the single source expression: EXTRACT(YEAR FROM d) gives
    // keyword YEAR and args [d].
    call.keyword = Consume().upper;
    ExpectWord("FROM");
    call.args.push_back(ParseExpr());
    Expect(TokenKind::RightParen, "')' closing EXTRACT");
    return true;
  }
  if (name == "CAST") {
    Consume();  // (
    if (CheckWord("MULTISET")) Unsupported("CAST(MULTISET ...)", Peek().pos);
    call.args.push_back(ParseExpr());
    ExpectWord("AS");
    if (!Check(TokenKind::Identifier)) Unexpected("a type");
    // The type is kept as an upper-cased word, with its sizes in cast_args. CAST(x AS NUMBER(10,
    // 2)) gives NUMBER and [10, 2]. CAST(x AS VARCHAR2(20 CHAR)) gives VARCHAR2 and [20], because
    // the BYTE or CHAR unit is skipped.
    call.cast_type = Consume().upper;
    if (Match(TokenKind::LeftParen)) {
      do {
        call.cast_args.push_back(ExpectTypeSize());
        if (CheckWord("BYTE") || CheckWord("CHAR")) Consume();
      } while (Match(TokenKind::Comma));
      Expect(TokenKind::RightParen, "')' closing the type");
    }
    Expect(TokenKind::RightParen, "')' closing CAST");
    return true;
  }
  if (name == "TRIM") {
    Consume();  // (
    // Traced forms: TRIM(x) gives args [x]. TRIM('a' FROM x) gives args ['a', x] with trim_from
    // set. TRIM(LEADING FROM x) gives keyword LEADING and args [x]. TRIM(BOTH 'a' FROM x) gives
    // BOTH and ['a', x]. TRIM(LEADING x) fails asking for FROM.
    if (CheckWord("LEADING") || CheckWord("TRAILING") || CheckWord("BOTH")) call.keyword = Consume().upper;
    if (!call.keyword.empty() && MatchWord("FROM")) {
      call.trim_from = true;
    } else {
      call.args.push_back(ParseExpr());
      if (MatchWord("FROM")) call.trim_from = true;
      else if (!call.keyword.empty()) Unexpected("FROM");
    }
    if (call.trim_from) call.args.push_back(ParseExpr());
    Expect(TokenKind::RightParen, "')' closing TRIM");
    return true;
  }
  return false;
}

// f() leaves args empty. COUNT(*) sets star and has no args. DISTINCT sets distinct, while ALL is
// accepted and dropped.
void Parser::ParseCallArguments(CallExpr& call) {
  Consume();  // (
  if (Match(TokenKind::RightParen)) return;
  if (Check(TokenKind::Star)) {
    Consume();
    call.star = true;
    Expect(TokenKind::RightParen, "')' after '*'");
    return;
  }
  if (MatchWord("DISTINCT")) call.distinct = true;
  else MatchWord("ALL");
  do {
    call.args.push_back(ParseExpr());
    // The => check follows each argument, so f(a => 1) is reported as a named argument rather than
    // as a missing ')'.
    if (Check(TokenKind::Arrow)) Unsupported("named argument", Peek().pos);
  } while (Match(TokenKind::Comma));
  Expect(TokenKind::RightParen, "')' closing the arguments");
}

// PARTITION BY and ORDER BY are both optional, so OVER () yields an empty spec. A ROWS or RANGE
// frame is rejected before the closing parenthesis.
std::unique_ptr<WindowSpec> Parser::ParseWindow() {
  auto window = std::make_unique<WindowSpec>();
  Expect(TokenKind::LeftParen, "'(' after OVER");
  if (MatchWord("PARTITION")) {
    ExpectWord("BY");
    do window->partition_by.push_back(ParseExpr());
    while (Match(TokenKind::Comma));
  }
  if (MatchWord("ORDER")) {
    ExpectWord("BY");
    window->order_by = ParseOrderList();
  }
  if (CheckWord("ROWS") || CheckWord("RANGE")) Unsupported("window frame " + Peek().upper, Peek().pos);
  Expect(TokenKind::RightParen, "')' closing OVER");
  return window;
}

// Reads one or more comma-separated sort keys. ASC is accepted and dropped, and DESC sets
// descending. NULLS must be followed by FIRST or LAST. Without NULLS the item keeps its default.
std::vector<OrderItem> Parser::ParseOrderList() {
  std::vector<OrderItem> items;
  do {
    OrderItem item;
    item.expr = ParseExpr();
    if (MatchWord("DESC")) item.descending = true;
    else MatchWord("ASC");
    if (MatchWord("NULLS")) {
      if (MatchWord("FIRST")) item.nulls = OrderItem::Nulls::First;
      else if (MatchWord("LAST")) item.nulls = OrderItem::Nulls::Last;
      else Unexpected("FIRST or LAST after NULLS");
    }
    items.push_back(std::move(item));
  } while (Match(TokenKind::Comma));
  return items;
}

// With no operand (CASE WHEN ...), each WHEN holds a condition. With an operand (CASE x WHEN 1
// ...), each WHEN holds a value compared with it. At least one WHEN is required, and ELSE is
// optional.
ExprPtr Parser::ParseCase() {
  Position pos = Consume().pos;  // CASE
  auto node = std::make_unique<CaseExpr>(pos);
  if (!CheckWord("WHEN")) node->operand = ParseExpr();
  if (!CheckWord("WHEN")) Unexpected("WHEN");
  while (MatchWord("WHEN")) {
    ExprPtr condition = ParseExpr();
    ExpectWord("THEN");
    node->whens.emplace_back(std::move(condition), ParseExpr());
  }
  if (MatchWord("ELSE")) node->otherwise = ParseExpr();
  ExpectWord("END");
  return node;
}

// Only SELECT and WITH mark a query start; a '(' alone does not. Nested parenthesized queries are
// reached through the callers' own recursion.
bool Parser::StartsQuery() const {
  return CheckWord("SELECT") || CheckWord("WITH");
}

}  // namespace orasql
