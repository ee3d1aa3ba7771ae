// Running a query's statement: translation, preparation (reused while the
// text is unchanged), binding by name, lazy fetching and type mapping.
#include "platform/db/query.h"

#include <algorithm>
#include <cctype>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/driver.h"

namespace dbe {

struct Query::Prepared {
  std::string text;
  DatabaseHandle handle = 0;
  std::shared_ptr<const Translation> translation;
  std::vector<std::unique_ptr<Statement>> statements;
  std::vector<FieldType> types;   // per result column, after open
  bool has_pending = false;       // the first row was read while opening
  bool integers = false;          // ENABLE INTEGERS of the connection
  bool bcd = false;               // ENABLE BCD of the connection
};

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

bool IsTrue(const std::optional<std::string>& v) { return v && SameName(*v, "TRUE"); }

/// Field type from a declared column type, as the suite's connection maps them.
FieldType TypeFromDeclared(const std::string& declared, bool integers, bool bcd) {
  if (declared.empty()) return FieldType::Unknown;
  const std::string d = Upper(declared);
  auto has = [&](const char* s) { return d.find(s) != std::string::npos; };
  if (has("CLOB")) return FieldType::Memo;
  if (has("BLOB") || has("RAW") || has("BYTEA")) return FieldType::Blob;
  if (has("CHAR") || has("TEXT")) return FieldType::String;
  if (has("DATE") || has("TIME")) return FieldType::DateTime;
  if (has("INT")) return integers ? FieldType::Integer : FieldType::Float;
  if (has("NUMBER") || has("NUMERIC") || has("DEC")) {
    const bool has_scale = has(",") && !has(",0)") && !has(", 0)");
    if (has_scale) return bcd ? FieldType::Bcd : FieldType::Float;
    return integers && has("(") ? FieldType::Integer : FieldType::Float;
  }
  if (has("REAL") || has("FLOA") || has("DOUB")) return FieldType::Float;
  return FieldType::Unknown;
}

/// The length in a declared text type ("VARCHAR2(40)", "CHAR(1)", "VARCHAR2(40 CHAR)"); 0 when none.
int SizeFromDeclared(const std::string& declared) {
  const size_t open = declared.find('(');
  if (open == std::string::npos) return 0;
  int size = 0;
  for (size_t i = open + 1; i < declared.size() && declared[i] >= '0' && declared[i] <= '9'; ++i) {
    size = size * 10 + (declared[i] - '0');
    if (size > 1000000) return 0;
  }
  return size;
}

FieldType TypeFromValue(const Value& v, bool integers) {
  switch (v.GetKind()) {
    case Value::Kind::Integer: return integers ? FieldType::Integer : FieldType::Float;
    case Value::Kind::Float: return FieldType::Float;
    case Value::Kind::DateTime: return FieldType::DateTime;
    case Value::Kind::Blob: return FieldType::Blob;
    default: return FieldType::String;
  }
}

}  // namespace

Query::Query(Session* session, ModuleId module)
    : session_(session ? session : &Engine::Instance().DefaultSession()), module_(module) {
  sql_.OnChange = [this] { SqlChanged(); };
}

Query::~Query() {
  try {
    Close();
  } catch (...) {
    // Destruction must release the statement even when closing reports a failure.
  }
  prepared_.reset();
}

void Query::SetDatabaseName(const std::string& name) {
  Close();
  prepared_.reset();
  database_name_ = name;
}

void Query::SqlChanged() {
  Close();
  prepared_.reset();
  params_.Reset(ParseParameterNames(sql_.Text()));
}

Database& Query::FindDatabase() {
  Database* db = session_->FindDatabase(database_name_, module_);
  if (!db) throw DatabaseError(kErrNoDatabase, "Database '" + database_name_ + "' not found");
  AttachDatabase(db);
  return *db;
}

Query::Prepared& Query::Prepare() {
  Database& db = FindDatabase();
  Connection& connection = db.GetConnection();
  const std::string text = sql_.Text();
  if (prepared_ && (prepared_->handle != db.Handle() || prepared_->text != text)) prepared_.reset();
  if (prepared_) {
    for (auto& s : prepared_->statements) {
      if (s) s->Reset();
    }
    prepared_->has_pending = false;
    return *prepared_;
  }
  auto p = std::make_unique<Prepared>();
  p->text = text;
  p->handle = db.Handle();
  p->integers = IsTrue(connection.Params().Find("ENABLE INTEGERS"));
  p->bcd = IsTrue(connection.Params().Find("ENABLE BCD"));
  if (StatementTranslator* translator = db.Translator()) {
    p->translation = translator->Translate(text, connection);
  } else {
    auto native = std::make_shared<Translation>();
    native->statements.push_back(text);
    p->translation = native;
  }
  // Each statement is prepared just before it first runs: a later one may
  // name what an earlier one creates (DROP then CREATE of a view).
  p->statements.resize(p->translation->statements.size());
  prepared_ = std::move(p);
  return *prepared_;
}

Statement& Query::StatementAt(size_t index) {
  auto& slot = prepared_->statements[index];
  if (!slot) {
    try {
      slot = FindDatabase().GetConnection().Prepare(prepared_->translation->statements[index]);
    } catch (const std::exception& e) {
      Fail(e, prepared_->translation.get());
    }
  }
  return *slot;
}

void Query::BindAll(Statement& statement, const Translation& translation) {
  statement.ClearBindings();
  for (int i = 1; i <= statement.ParameterCount(); ++i) {
    const std::string name = statement.ParameterName(i);
    const Param* param = params_.FindParam(name);
    if (!param || !param->Bound()) {
      throw DatabaseError(kErrNoParameterValue, "No value for parameter '" + name + "'");
    }
    const Value& v = param->GetValue();
    if (translation.empty_text_is_null && v.IfText() && v.IfText()->empty()) {
      statement.Bind(i, Value());
    } else {
      statement.Bind(i, v);
    }
  }
}

std::string Query::Excerpt(const Translation* translation) const {
  if (translation && translation->carries_secret) return {};
  std::string text = sql_.Text(" ");
  if (text.size() > 200) text = text.substr(0, 200) + "...";
  return text;
}

void Query::Fail(const std::exception& error, const Translation* translation) {
  if (const auto* db_error = dynamic_cast<const DatabaseError*>(&error)) throw *db_error;
  throw DatabaseError(kErrStatement, error.what());
}

namespace {
/// The dataset's progress handler on the connection while a statement steps.
class ProgressScope {
 public:
  ProgressScope(Database* db, const std::function<bool()>& handler)
      : connection_(handler && db ? &db->GetConnection() : nullptr) {
    if (connection_) connection_->SetProgressHandler(&handler);
  }
  ~ProgressScope() {
    if (connection_) connection_->SetProgressHandler(nullptr);
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  Connection* connection_;
};
}  // namespace

void Query::DoOpen(std::vector<FieldDef>& defs) {
  Prepared& p = Prepare();
  ProgressScope progress(AttachedDatabase(), OnProgress);
  const Translation& t = *p.translation;
  Engine::Instance().TraceStatement(database_name_, sql_.Lines(), t.carries_secret);
  try {
    // Statements before the last (rare in a query) run to completion first.
    for (size_t i = 0; i + 1 < p.statements.size(); ++i) {
      Statement& before = StatementAt(i);
      BindAll(before, t);
      while (before.Step()) {
      }
    }
  } catch (const std::exception& e) {
    Fail(e, &t);
  }
  if (p.statements.empty() || StatementAt(p.statements.size() - 1).ColumnCount() == 0) {
    throw DatabaseError(kErrStatement, (Name().empty() ? std::string("Query") : Name()) +
                                           ": the statement returns no result set");
  }
  Statement& last = StatementAt(p.statements.size() - 1);
  try {
    BindAll(last, t);
    p.types.assign(static_cast<size_t>(last.ColumnCount()), FieldType::Unknown);
    bool unknown = false;
    for (int c = 0; c < last.ColumnCount(); ++c) {
      FieldType type = FieldType::Unknown;
      if (static_cast<size_t>(c) < t.columns.size()) type = t.columns[static_cast<size_t>(c)].type;
      if (type == FieldType::Integer && !p.integers) type = FieldType::Float;
      if (type == FieldType::Unknown) type = TypeFromDeclared(last.Column(c).declared_type, p.integers, p.bcd);
      p.types[static_cast<size_t>(c)] = type;
      unknown = unknown || type == FieldType::Unknown;
    }
    if (unknown) {
      // Expressions carry no declared type: the first row tells.
      p.has_pending = last.Step();
      for (int c = 0; c < last.ColumnCount(); ++c) {
        auto& type = p.types[static_cast<size_t>(c)];
        if (type == FieldType::Unknown) {
          type = p.has_pending ? TypeFromValue(last.ColumnValue(c), p.integers) : FieldType::String;
        }
      }
    }
  } catch (const std::exception& e) {
    Fail(e, &t);
  }
  cursor_ = &last;
  for (int c = 0; c < last.ColumnCount(); ++c) {
    std::string name = static_cast<size_t>(c) < t.columns.size() ? t.columns[static_cast<size_t>(c)].name
                                                                : last.Column(c).name;
    const FieldType type = p.types[static_cast<size_t>(c)];
    const int size = type == FieldType::String ? SizeFromDeclared(last.Column(c).declared_type) : 0;
    defs.push_back(FieldDef{std::move(name), type, size});
  }
}

bool Query::DoFetch(std::vector<Value>& row) {
  if (!cursor_ || !prepared_) return false;
  Prepared& p = *prepared_;
  ProgressScope progress(AttachedDatabase(), OnProgress);
  try {
    if (p.has_pending) {
      p.has_pending = false;
    } else if (!cursor_->Step()) {
      return false;
    }
  } catch (const std::exception& e) {
    Fail(e, p.translation.get());
  }
  // `row` may be a reused row of the same result: reading into its values
  // keeps their storage.
  cursor_->ReadRow(p.types, row);
  return true;
}

void Query::DoClose() {
  cursor_ = nullptr;
  if (prepared_) {
    // Reset ends the statement's read so no transaction stays open; the
    // prepared form is kept for the next open of the same text.
    for (auto& s : prepared_->statements) {
      try {
        if (s) s->Reset();
      } catch (...) {
        // Reset repeats the last step's error, which the caller already got.
      }
    }
    prepared_->has_pending = false;
  }
}

void Query::ExecSQL() {
  Close();
  rows_affected_ = 0;
  Prepared& p = Prepare();
  const Translation& t = *p.translation;
  Engine::Instance().TraceStatement(database_name_, sql_.Lines(), t.carries_secret);
  Connection& connection = FindDatabase().GetConnection();
  if (t.run_itself) {
    try {
      t.run_itself(connection);
    } catch (const std::exception& e) {
      Fail(e, &t);
    }
    return;
  }
  const bool atomic = t.atomic || p.statements.size() > 1;
  try {
    if (atomic) connection.BeginAtomic();
    for (size_t i = 0; i < p.statements.size(); ++i) {
      Statement& s = StatementAt(i);
      BindAll(s, t);
      while (s.Step()) {
      }
      rows_affected_ += s.ChangedRows();
      s.Reset();
    }
    if (atomic) connection.CommitAtomic();
  } catch (const std::exception& e) {
    for (auto& s : p.statements) {
      try {
        if (s) s->Reset();
      } catch (...) {
        // The statement's own error is the one being raised.
      }
    }
    if (atomic) {
      try {
        connection.RollbackAtomic();
      } catch (...) {
        // Nothing more can be undone; the original error matters.
      }
    }
    Fail(e, &t);
  }
}

}  // namespace dbe
