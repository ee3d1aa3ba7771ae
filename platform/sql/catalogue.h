// The catalogue of stored routines (package functions and procedures) that
// statements may call, with their return types. The suite's database fills
// it; the front end resolves names through it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sql/sql_type.h"

namespace orasql {

/// A routine as statements name it.
struct Routine {
  std::string name;                    ///< qualified, e.g. "ORBEX.PKG_ORBEX.GET_EMPRESA" (any case)
  SqlType returns = SqlType::Unknown;  ///< Unknown for a procedure
  bool procedure = false;
  int min_args = 0;
  int max_args = 0;                    ///< -1: any number
};

/// Process-wide: the routines are the same for every connection; their
/// implementations are registered per connection under TargetName().
class Catalogue {
 public:
  static Catalogue& Instance();

  /// Adds or replaces a routine.
  void Register(Routine routine);
  void Unregister(std::string_view name);
  void Clear();
  /// The routine with that qualified name (without case), or nullopt.
  std::optional<Routine> Find(std::string_view name) const;
  /// Changes with every registration, so cached translations can tell.
  std::uint64_t Generation() const;

  /// The SQL function a routine becomes: the parts of its qualified name in
  /// upper case joined by two underscores ("ORBEX__PKG_ORBEX__GET_EMPRESA").
  static std::string TargetName(std::string_view qualified_name);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Routine> routines_;  // by upper-case qualified name
  std::uint64_t generation_ = 0;
};

}  // namespace orasql
