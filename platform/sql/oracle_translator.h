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
  /// Cached per connection by text; DDL translated here and a change of the
  /// routine catalogue drop the cache. A statement that carries a secret is
  /// never cached.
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

/// Drops what the front end knows of the connection's tables and its cached
/// translations: call it after changing the schema with native SQL.
void ForgetSchema(dbe::Connection& connection);

}  // namespace orasql
