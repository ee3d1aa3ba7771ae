// The engine's hook for the Oracle dialect: translates statements for the
// connection's native dialect, caches translations by text per connection,
// and prepares new connections with the run-time functions.
#pragma once

#include <memory>

#include "platform/db/translator.h"

namespace orasql {

class OracleTranslator : public dbe::StatementTranslator {
 public:
  std::string Dialect() const override { return "ORACLE"; }
  /// Cached per connection by text; a change of the database's schema or of
  /// the routine catalogue drops the cache. A statement that carries a secret
  /// is never cached.
  std::shared_ptr<const dbe::Translation> Translate(std::string_view text, dbe::Connection& connection) override;
  void PrepareConnection(dbe::Connection& connection) override;
};

/// Registers the Oracle front end with the engine (once; later calls do nothing).
/// A connection opened with DIALECT=ORACLE then speaks Oracle.
void RegisterOracleDialect();

/// Translations made and translations served from the cache, for tests and benchmarks.
struct CacheStats {
  long long translated = 0;
  long long cached = 0;
};
CacheStats TranslationCacheStats(dbe::Connection& connection);

}  // namespace orasql
