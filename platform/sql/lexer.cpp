// The lexer: a table of character classes and one switch over them, in the
// manner of SQLite's tokenizer. Positions count characters, not bytes.
#include "platform/sql/lexer.h"

#include <array>

#include "platform/sql/errors.h"

namespace orasql {
namespace {

// Each byte value maps to one class, so Scan picks a scanner with a single table lookup.
enum CharClass : unsigned char { kOther, kSpace, kLetter, kDigit, kQuote, kDoubleQuote, kColon, kPunct };

// Every byte at or above 0x80 counts as a letter, so UTF-8 names lex as identifiers. '$' and '#'
// stay kOther: they may continue an identifier (IsIdentChar) but never start a token.
constexpr std::array<CharClass, 256> MakeClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    CharClass k = kOther;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') k = kSpace;
    else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80) k = kLetter;
    else if (c >= '0' && c <= '9') k = kDigit;
    else if (c == '\'') k = kQuote;
    else if (c == '"') k = kDoubleQuote;
    else if (c == ':') k = kColon;
    else if (c != 0 && std::string_view("().,;+-*/|=<>!^@.").find(static_cast<char>(c)) != std::string_view::npos) k = kPunct;
    classes[static_cast<size_t>(c)] = k;
  }
  return classes;
}
// The table is built at compile time.
constexpr std::array<CharClass, 256> kClasses = MakeClasses();

bool IsIdentChar(unsigned char c) { return kClasses[c] == kLetter || kClasses[c] == kDigit || c == '$' || c == '#'; }

// Only ASCII letters change; the bytes of accented letters keep their case in Token::upper.
std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// at_ is a byte offset into text_, and pos_ is the line and column of that byte. Advance is the
// only place that moves both, so positions stay in step with offsets.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Each pass skips blanks and comments, then scans exactly one token. At end of text it appends a
  // token with no kind set, at offset text_.size(), and returns; that token is always the last
  // one.
  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      SkipSpaceAndComments();
      Token token;
      token.pos = pos_;
      token.offset = at_;
      if (at_ >= text_.size()) {
        tokens.push_back(std::move(token));
        return tokens;
      }
      Scan(token);
      token.length = at_ - token.offset;
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Past the end this gives 0. A NUL inside the text also gives 0, so loops that must stop at the
  // end test at_ as well.
  unsigned char Peek(size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? static_cast<unsigned char>(text_[at_ + ahead]) : 0;
  }
  // Columns count characters. "é" is two bytes but moves the column by one, and a newline restarts
  // the column at 1 on the next line.
  void Advance() {
    unsigned char c = Peek();
    ++at_;
    if (c == '\n') {
      ++pos_.line;
      pos_.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++pos_.column;  // continuation bytes of a UTF-8 character do not count
    }
  }

  void SkipSpaceAndComments() {
    for (;;) {
      unsigned char c = Peek();
      if (at_ < text_.size() && kClasses[c] == kSpace) {
        Advance();
      } else if (c == '-' && Peek(1) == '-') {
        while (at_ < text_.size() && Peek() != '\n') Advance();
      } else if (c == '/' && Peek(1) == '*') {
        Position start = pos_;
        Advance();
        Advance();
        while (!(Peek() == '*' && Peek(1) == '/')) {
          if (at_ >= text_.size()) Fail("unterminated comment", start);
          Advance();
        }
        Advance();
        Advance();
      } else {
        return;
      }
    }
  }

  void Scan(Token& token) {
    unsigned char c = Peek();
    switch (kClasses[c]) {
      case kLetter:
        // q'[...]' and n'...' literals start like identifiers.
        if ((c == 'q' || c == 'Q') && Peek(1) == '\'') return ScanQuoted(token);
        // After the n is skipped, the token is an ordinary string: its text holds no trace of the
        // prefix.
        if ((c == 'n' || c == 'N') && Peek(1) == '\'') {
          Advance();
          return ScanString(token);
        }
        // nq'...' skips the n, and ScanQuoted then handles q' as usual.
        if ((c == 'n' || c == 'N') && (Peek(1) == 'q' || Peek(1) == 'Q') && Peek(2) == '\'') {
          Advance();
          return ScanQuoted(token);
        }
        while (IsIdentChar(Peek())) Advance();
        token.kind = TokenKind::Identifier;
        token.text = std::string(text_.substr(token.offset, at_ - token.offset));
        // The upper-case copy serves for case-insensitive matching; text keeps the spelling as
        // written.
        token.upper = AsciiUpper(token.text);
        return;
      case kDigit:
        return ScanNumber(token);
      case kQuote:
        return ScanString(token);
      case kDoubleQuote:
        return ScanQuotedIdentifier(token);
      case kColon:
        Advance();
        if (Peek() == '=') {
          Advance();
          token.kind = TokenKind::Assign;
          return;
        }
        // Digits count as name characters, so ":1" is a bind named "1"; a lone ':' fails.
        if (!IsIdentChar(Peek())) Fail("bind variable without a name", token.pos);
        while (IsIdentChar(Peek())) Advance();
        token.kind = TokenKind::Bind;
        // The bind's text leaves out the colon.
        token.text = std::string(text_.substr(token.offset + 1, at_ - token.offset - 1));
        return;
      case kPunct:
        return ScanPunct(token);
      // Any byte of class kOther that reaches here (such as '$', '#' or a NUL) starts no token.
      default:
        Fail("unexpected character", token.pos);
    }
  }

  // Also entered from ScanPunct when a '.' comes before a digit, as in ".5". With "1..2" the
  // number stops at "1". An 'e' is taken only if digits follow, so "1e" gives number "1" and then
  // identifier "e", while "1.5e-3" is one number.
  void ScanNumber(Token& token) {
    while (kClasses[Peek()] == kDigit) Advance();
    // "1..2" is not ours to read; a dot followed by a digit or not a second dot continues the number.
    if (Peek() == '.' && Peek(1) != '.') {
      Advance();
      while (kClasses[Peek()] == kDigit) Advance();
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (kClasses[Peek(1)] == kDigit || ((Peek(1) == '+' || Peek(1) == '-') && kClasses[Peek(2)] == kDigit))) {
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      while (kClasses[Peek()] == kDigit) Advance();
    }
    token.kind = TokenKind::Number;
    token.text = std::string(text_.substr(token.offset, at_ - token.offset));
  }

  // A doubled quote stands for one quote: 'it''s' gives it's. The other bytes are copied as
  // written. An error names only the opening position, never the text.
  void ScanString(Token& token) {
    Position start = pos_;
    Advance();  // opening quote
    std::string value;
    for (;;) {
      if (at_ >= text_.size()) Fail("unterminated string literal", start);
      unsigned char c = Peek();
      if (c == '\'') {
        if (Peek(1) == '\'') {
          value.push_back('\'');
          Advance();
          Advance();
          continue;
        }
        Advance();
        break;
      }
      value.push_back(static_cast<char>(c));
      Advance();
    }
    token.kind = TokenKind::String;
    token.text = std::move(value);
  }

  // q'<delim>...<delim>'; the brackets pair up: [] {} () <>.
  void ScanQuoted(Token& token) {
    Position start = pos_;
    Advance();  // q
    Advance();  // '
    unsigned char open = Peek();
    if (at_ >= text_.size() || kClasses[open] == kSpace) Fail("unterminated string literal", start);
    unsigned char close = open == '[' ? ']' : open == '{' ? '}' : open == '(' ? ')' : open == '<' ? '>' : open;
    Advance();
    size_t begin = at_;
    while (!(Peek() == close && Peek(1) == '\'')) {
      if (at_ >= text_.size()) Fail("unterminated string literal", start);
      Advance();
    }
    token.text = std::string(text_.substr(begin, at_ - begin));
    Advance();
    Advance();
    token.kind = TokenKind::String;
  }

  // There is no escape for '"' inside. The name keeps its exact case, and no upper copy is made.
  void ScanQuotedIdentifier(Token& token) {
    Position start = pos_;
    Advance();
    size_t begin = at_;
    while (Peek() != '"') {
      if (at_ >= text_.size()) Fail("unterminated quoted identifier", start);
      Advance();
    }
    token.text = std::string(text_.substr(begin, at_ - begin));
    Advance();
    if (token.text.empty()) Fail("empty quoted identifier", start);
    token.kind = TokenKind::QuotedIdentifier;
  }

  void ScanPunct(Token& token) {
    unsigned char c = Peek();
    unsigned char n = Peek(1);
    // Moves past `length` bytes and sets the kind; the token text stays empty.
    auto take = [&](TokenKind kind, int length) {
      for (int i = 0; i < length; ++i) Advance();
      token.kind = kind;
    };
    switch (c) {
      case '(': {
        // "(+)" may hold blanks: ( + ).
        size_t probe = at_ + 1;
        while (probe < text_.size() && kClasses[static_cast<unsigned char>(text_[probe])] == kSpace) ++probe;
        // Only blanks may sit inside; with anything else the '(' becomes a plain LeftParen.
        if (probe < text_.size() && text_[probe] == '+') {
          size_t after = probe + 1;
          while (after < text_.size() && kClasses[static_cast<unsigned char>(text_[after])] == kSpace) ++after;
          if (after < text_.size() && text_[after] == ')') {
            while (at_ <= after) Advance();
            token.kind = TokenKind::OuterJoin;
            return;
          }
        }
        return take(TokenKind::LeftParen, 1);
      }
      case ')': return take(TokenKind::RightParen, 1);
      case ',': return take(TokenKind::Comma, 1);
      case '.':
        if (kClasses[n] == kDigit) return ScanNumber(token);
        return take(TokenKind::Dot, 1);
      case ';': return take(TokenKind::Semicolon, 1);
      case '+': return take(TokenKind::Plus, 1);
      case '-': return take(TokenKind::Minus, 1);
      case '*': return take(TokenKind::Star, 1);
      case '/': return take(TokenKind::Slash, 1);
      case '@': return take(TokenKind::At, 1);
      case '|':
        if (n == '|') return take(TokenKind::Concat, 2);
        // A single '|' falls through to the failure below, as do a lone '!' and '^'.
        break;
      case '=':
        if (n == '>') return take(TokenKind::Arrow, 2);
        return take(TokenKind::Equal, 1);
      case '<':
        if (n == '>') return take(TokenKind::NotEqual, 2);
        if (n == '=') return take(TokenKind::LessEqual, 2);
        return take(TokenKind::Less, 1);
      case '>':
        if (n == '=') return take(TokenKind::GreaterEqual, 2);
        return take(TokenKind::Greater, 1);
      case '!':
      case '^':
        // "!=" and "^=" are the same token as "<>".
        if (n == '=') return take(TokenKind::NotEqual, 2);
        break;
      default:
        break;
    }
    Fail("unexpected character", token.pos);
  }

  // Only viewed: the text must outlive the Lexer.
  std::string_view text_;
  size_t at_ = 0;
  Position pos_;
};

}  // namespace

// One Lexer per call, so no state carries from one statement to the next.
std::vector<Token> Tokenize(std::string_view text) { return Lexer(text).Run(); }

std::string ToString(Position position) {
  return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// Gives the words that parse errors use to name a token. String literals are never quoted here, so
// their contents stay out of messages.
std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::End: return "end of statement";
    case TokenKind::Identifier: return "'" + token.text + "'";
    case TokenKind::QuotedIdentifier: return "quoted identifier";
    case TokenKind::String: return "string literal";
    case TokenKind::Number: return "number " + token.text;
    case TokenKind::Bind: return "bind variable :" + token.text;
    case TokenKind::LeftParen: return "'('";
    case TokenKind::RightParen: return "')'";
    case TokenKind::Comma: return "','";
    case TokenKind::Dot: return "'.'";
    case TokenKind::Semicolon: return "';'";
    case TokenKind::Plus: return "'+'";
    case TokenKind::Minus: return "'-'";
    case TokenKind::Star: return "'*'";
    case TokenKind::Slash: return "'/'";
    case TokenKind::Concat: return "'||'";
    case TokenKind::Equal: return "'='";
    case TokenKind::NotEqual: return "'<>'";
    case TokenKind::Less: return "'<'";
    case TokenKind::LessEqual: return "'<='";
    case TokenKind::Greater: return "'>'";
    case TokenKind::GreaterEqual: return "'>='";
    case TokenKind::OuterJoin: return "'(+)'";
    case TokenKind::Assign: return "':='";
    case TokenKind::Arrow: return "'=>'";
    case TokenKind::At: return "'@'";
  }
  // Reached only for a kind value the switch does not list.
  return "token";
}

// Every message ends with " at line:column", built by ToString.
void Fail(const std::string& message, Position pos) {
  throw dbe::DatabaseError(dbe::kErrTranslation, message + " at " + ToString(pos));
}

}  // namespace orasql
