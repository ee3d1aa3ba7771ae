// The Oracle translator: parse, emit for the engine the connection speaks
// (SQLite or PostgreSQL), cache.
#include "platform/sql/oracle_translator.h"

#include <mutex>
#include <unordered_map>

#include "platform/db/database_error.h"
#include "platform/db/driver.h"
#include "platform/db/engine.h"
#include "platform/sql/catalogue.h"
#include "platform/sql/emitter.h"
#include "platform/sql/parser.h"
#include "platform/sql/postgres_runtime.h"
#include "platform/sql/runtime.h"
#include "platform/sql/schema.h"

namespace orasql {
namespace {

// Name under which the per-connection state is attached. StateOf both looks it up and attaches it
// under this name, so the two always meet the same ConnectionState.
constexpr const char* kAttachment = "orasql";
// This is not a least-recently-used bound. When the map already holds 1024 entries, the next new
// statement clears all of them and is then stored, leaving 1 entry.
constexpr size_t kCacheLimit = 1024;

enum class TargetEngine { Sqlite, Postgres };

/// The engine a connection's statements are emitted for, by the dialect its driver speaks.
TargetEngine TargetOf(dbe::Connection& connection) {
  // Any dialect other than the two below throws kErrTranslation. Because StateOf calls this before
  // attaching, no state is left on such a connection.
  const std::string dialect = connection.NativeDialect();
  if (dialect == "SQLITE") return TargetEngine::Sqlite;
  if (dialect == "POSTGRESQL") return TargetEngine::Postgres;
  throw dbe::DatabaseError(dbe::kErrTranslation, "no Oracle translation for the dialect " + dialect);
}

std::unique_ptr<SchemaSource> SchemaOf(dbe::Connection& connection, TargetEngine target) {
  if (target == TargetEngine::Postgres) return std::make_unique<PostgresSchema>(connection);
  return std::make_unique<SqliteSchema>(connection);
}

/// What the front end keeps with each connection.
struct ConnectionState : dbe::Connection::Attachment {
  // The schema source is chosen from the same engine as target, so PostgreSQL connections read
  // PostgresSchema and all others read SqliteSchema.
  ConnectionState(dbe::Connection& connection, TargetEngine engine)
      : target(engine), schema(SchemaOf(connection, engine)) {}
  TargetEngine target;
  std::unique_ptr<SchemaSource> schema;
  // Keyed by the exact statement text. Texts that differ only in spacing or case are separate
  // entries.
  std::unordered_map<std::string, std::shared_ptr<const dbe::Translation>> cache;
  // Compared with the catalogue's generation on each Translate. Any difference empties the cache
  // before it is used.
  std::uint64_t catalogue_generation = 0;
  CacheStats stats;
};

ConnectionState& StateOf(dbe::Connection& connection) {
  // dynamic_cast gives null when nothing is attached under the name or the attachment is of
  // another type. In that case a fresh state replaces it. The connection holds the shared_ptr,
  // which keeps the returned reference alive.
  if (auto* state = dynamic_cast<ConnectionState*>(connection.Attached(kAttachment))) return *state;
  auto state = std::make_shared<ConnectionState>(connection, TargetOf(connection));
  connection.Attach(kAttachment, state);
  return *state;
}

}  // namespace

std::shared_ptr<const dbe::Translation> OracleTranslator::Translate(std::string_view text,
                                                                     dbe::Connection& connection) {
  ConnectionState& state = StateOf(connection);
  // Checked before the lookup so that a translation made against an older routine catalogue is
  // never served.
  const std::uint64_t generation = Catalogue::Instance().Generation();
  if (generation != state.catalogue_generation) {
    state.cache.clear();
    state.catalogue_generation = generation;
  }
  const std::string key(text);
  if (auto it = state.cache.find(key); it != state.cache.end()) {
    ++state.stats.cached;
    return it->second;
  }
  // A parse or emit failure propagates from here. Nothing is cached and neither counter moves.
  StmtPtr stmt = Parse(text);
  const bool ddl = stmt->kind == StmtKind::CreateTable || stmt->kind == StmtKind::CreateIndex ||
                   stmt->kind == StmtKind::CreateView || stmt->kind == StmtKind::Drop;
  // Both the cache check and the emit path follow the dialect fixed when the state was first made.
  auto translation = std::make_shared<dbe::Translation>(
      state.target == TargetEngine::Postgres ? EmitPostgres(*stmt, *state.schema) : EmitSqlite(*stmt, *state.schema));
  ++state.stats.translated;
  if (ddl) {
    // The schema is about to change: what was read of it, and every translation made on it, go.
    state.cache.clear();
    state.schema->Forget();
    return translation;
  }
  // A statement carrying a secret is still translated and counted, but it is never stored, so each
  // later call translates it again.
  if (!translation->carries_secret) {
    if (state.cache.size() >= kCacheLimit) state.cache.clear();
    state.cache.emplace(key, translation);
  }
  return translation;
}

void OracleTranslator::PrepareConnection(dbe::Connection& connection) {
  // This creates the state if it is missing, so an unsupported dialect already fails when the
  // connection is prepared.
  if (StateOf(connection).target == TargetEngine::Postgres) PreparePostgresConnection(connection);
  else RegisterRuntime(connection);
}

void RegisterOracleDialect() {
  static std::once_flag once;
  std::call_once(once, [] { dbe::Engine::Instance().RegisterTranslator(std::make_shared<OracleTranslator>()); });
}

CacheStats TranslationCacheStats(dbe::Connection& connection) { return StateOf(connection).stats; }

// Does the same as the DDL path in Translate, for schema changes made outside the front end.
void ForgetSchema(dbe::Connection& connection) {
  ConnectionState& state = StateOf(connection);
  state.cache.clear();
  state.schema->Forget();
}

}  // namespace orasql
