// Running translated statements and bulk inserts.
#include "suite_db/table_writer.h"

#include "platform/db/database_error.h"
#include "platform/db/parameter_list.h"
#include "suite_db/routines.h"

namespace suitedb {
namespace {

dbe::StatementTranslator& Require(Target& target) {
  if (!target.translator) {
    throw dbe::DatabaseError(dbe::kErrTranslation,
                             "the suite database needs the ORACLE front end on its connection");
  }
  return *target.translator;
}

const dbe::Value* FindBind(const NamedValues& binds, const std::string& name) {
  for (const auto& [n, v] : binds) {
    if (dbe::SameName(n, name)) return &v;
  }
  return nullptr;
}

long long RunStatements(Target& target, const dbe::Translation& t, const NamedValues& binds) {
  long long changed = 0;
  for (const std::string& sql : t.statements) {
    auto st = target.connection.Prepare(sql);
    for (int i = 1; i <= st->ParameterCount(); ++i) {
      const std::string name = st->ParameterName(i);
      const dbe::Value* v = FindBind(binds, name);
      if (!v) throw dbe::DatabaseError(dbe::kErrNoParameterValue, "no value for parameter '" + name + "'");
      st->Bind(i, *v);
    }
    while (st->Step()) {
    }
    changed += st->ChangedRows();
  }
  return changed;
}

}  // namespace

long long RunOracle(Target& target, std::string_view oracle_text, const NamedValues& binds) {
  auto translation = Require(target).Translate(oracle_text, target.connection);
  if (translation->run_itself) {
    translation->run_itself(target.connection);
    return 0;
  }
  if (!translation->atomic) return RunStatements(target, *translation, binds);
  target.connection.BeginAtomic();
  try {
    const long long changed = RunStatements(target, *translation, binds);
    target.connection.CommitAtomic();
    return changed;
  } catch (...) {
    target.connection.RollbackAtomic();
    throw;
  }
}

TableWriter::TableWriter(Target& target, const std::string& oracle_table, std::vector<std::string> columns)
    : table_(oracle_table), columns_(std::move(columns)) {
  std::string text = "INSERT INTO " + oracle_table + " (";
  std::string values;
  for (size_t i = 0; i < columns_.size(); ++i) {
    text += (i ? ", " : "") + columns_[i];
    values += (i ? ", :" : ":") + columns_[i];
  }
  text += ") VALUES (" + values + ")";
  auto translation = Require(target).Translate(text, target.connection);
  if (translation->statements.size() != 1) {
    throw dbe::DatabaseError(dbe::kErrTranslation, "the insert into " + oracle_table + " became " +
                                                       std::to_string(translation->statements.size()) +
                                                       " statements");
  }
  statement_ = target.connection.Prepare(translation->statements.front());
  column_of_parameter_.assign(static_cast<size_t>(statement_->ParameterCount()) + 1, -1);
  for (int p = 1; p <= statement_->ParameterCount(); ++p) {
    const std::string name = statement_->ParameterName(p);
    for (size_t c = 0; c < columns_.size(); ++c) {
      if (dbe::SameName(columns_[c], name))
        column_of_parameter_[static_cast<size_t>(p)] = static_cast<int>(c);
    }
    if (column_of_parameter_[static_cast<size_t>(p)] < 0) {
      throw dbe::DatabaseError(dbe::kErrTranslation, "the insert into " + oracle_table +
                                                         " has a parameter '" + name + "' that is no column");
    }
  }
}

TableWriter::~TableWriter() = default;

void TableWriter::Insert(const std::vector<dbe::Value>& values) {
  if (values.size() != columns_.size()) {
    throw dbe::DatabaseError(dbe::kErrInvalidOperation,
                             "a row of " + std::to_string(values.size()) + " values for the " +
                                 std::to_string(columns_.size()) + " columns of " + table_);
  }
  statement_->Reset();
  for (size_t p = 1; p < column_of_parameter_.size(); ++p) {
    statement_->Bind(static_cast<int>(p), values[static_cast<size_t>(column_of_parameter_[p])]);
  }
  while (statement_->Step()) {
  }
  ++rows_;
}

}  // namespace suitedb
