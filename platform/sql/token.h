// Tokens of the Oracle dialect as the lexer hands them to the parser, each
// with the line and column where it starts.
#pragma once

#include <string>

namespace orasql {

/// Line and column (both from 1) of a place in the statement text.
struct Position {
  int line = 1;
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

/// "3:17", as messages show positions.
std::string ToString(Position position);

enum class TokenKind {
  End,
  Identifier,        ///< unquoted; `text` is as written, `upper` folded
  QuotedIdentifier,  ///< "Name": `text` without the quotes, case kept
  String,            ///< 'text': `text` with doubled quotes made single
  Number,            ///< 12, 1.5, .5, 1e3
  Bind,              ///< :name or :1; `text` without the colon
  LeftParen, RightParen, Comma, Dot, Semicolon,
  Plus, Minus, Star, Slash, Concat,  // + - * / ||
  Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
  OuterJoin,         ///< (+)
  Assign,            ///< := (PL/SQL assignment, refused by the parser)
  Arrow,             ///< => (named argument, refused by the parser)
  At,                ///< @ (database link, refused by the parser)
};

/// A token: kind, text and where it starts; `offset`/`length` span the source.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::string upper;  ///< identifiers folded to upper case (ASCII), else empty
  Position pos;
  size_t offset = 0;
  size_t length = 0;

  /// Is an unquoted identifier spelled `word` (upper case) in any case.
  bool IsWord(const char* word) const { return kind == TokenKind::Identifier && upper == word; }
};

/// A short description for messages: "identifier FOO", "')'", "end of statement".
std::string Describe(const Token& token);

}  // namespace orasql
