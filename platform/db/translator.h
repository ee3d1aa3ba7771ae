// The hook through which a dialect front end sits between a query and the
// driver: statements in the dialect in, statements the driver speaks out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace dbe {

class Connection;

/// Name and data type of one result column, as the dialect names it.
struct ResultColumn {
  std::string name;
  FieldType type = FieldType::Unknown;
};

/// What one source statement becomes for a target.
struct Translation {
  /// Target statements, run in order on one connection. Parameters keep the
  /// names of the source (":empresa", ":1").
  std::vector<std::string> statements;
  /// Run all statements or none (a PL/SQL block).
  bool atomic = false;
  /// The last statement returns rows (a query).
  bool returns_rows = false;
  /// Result columns of the last statement, in order; empty when unknown.
  std::vector<ResultColumn> columns;
  /// A statement the front end carries out itself, in several round trips
  /// (SET ROLE's password proof): when set, `statements` is empty and
  /// running the statement calls this with the connection. What it holds (a
  /// password) is never part of a statement's text nor of a bound value.
  std::function<void(Connection&)> run_itself;
  /// The source text holds a secret: never show it in a message or a log.
  bool carries_secret = false;
  /// The dialect treats an empty text as NULL (Oracle): text parameters
  /// bound as "" go to the driver as NULL.
  bool empty_text_is_null = false;
};

/// A dialect front end. Implementations cache translations by text.
class StatementTranslator {
 public:
  virtual ~StatementTranslator() = default;
  /// The dialect it reads ("ORACLE").
  virtual std::string Dialect() const = 0;
  /// Translates for `connection`'s native dialect. Throws DatabaseError
  /// (kErrTranslation) naming the problem and its line and column.
  virtual std::shared_ptr<const Translation> Translate(std::string_view text, Connection& connection) = 0;
  /// Called once for every new connection that speaks this dialect, so the
  /// front end can register the functions its output relies on.
  virtual void PrepareConnection(Connection& connection) = 0;
};

}  // namespace dbe
