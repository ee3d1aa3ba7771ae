// The engine's parameter markers (":name", ":1") in a statement become
// PostgreSQL's numbered ones ("$1"), so that values are always bound and
// never spliced into the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dbe::postgres {

struct NumberedStatement {
  std::string text;                ///< the statement with $1, $2, ...
  std::vector<std::string> names;  ///< name of $k at [k-1], without its ':'

  /// The 1-based character position in the source of a position the server
  /// reports in `text` (a marker's length changes when it is numbered).
  int SourcePosition(int position) const;

  struct Shift {
    int after;  ///< 1-based character position in `text` just past a "$k"
    int delta;  ///< characters the source had more than `text` up to there
  };
  std::vector<Shift> shifts;
};

/// Rewrites the markers outside literals, quoted names, dollar-quoted bodies
/// and comments. A name used twice (compared without case) is one parameter,
/// as in the engine's other drivers; "::" casts and ":=" stay as written. A
/// statement that already uses "$n" keeps them; mixing both forms is refused
/// (std::invalid_argument).
NumberedStatement NumberPlaceholders(std::string_view sql);

}  // namespace dbe::postgres
