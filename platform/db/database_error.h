// The one exception type of the database engine: a code and a message.
#pragma once

#include <stdexcept>
#include <string>

namespace dbe {

/// Error codes of the engine's own failures. Errors that come from the
/// database itself carry the database's code (kDatabase and above are free
/// for drivers: a driver passes its native code through Code()).
enum ErrorCode : int {
  kErrUnknown = 1,
  kErrInvalidHandle = 2,     ///< no connection with that handle
  kErrForeignSession = 3,    ///< the handle belongs to another session
  kErrNoDatabase = 4,        ///< no database component with that name
  kErrNotConnected = 5,
  kErrConnectFailed = 6,
  kErrUnknownDriver = 7,
  kErrUnknownParameter = 8,
  kErrUnknownField = 9,
  kErrClosedDataSet = 10,
  kErrNoParameterValue = 11,
  kErrStatement = 12,        ///< the database rejected the statement
  kErrConversion = 13,
  kErrConnected = 14,        ///< a change that needs the component disconnected
  kErrTranslation = 15,      ///< the dialect front end refused the statement
  kErrNoRecord = 16,
  kErrInvalidOperation = 17,
};

/// A failure of the engine or of the database, with the code and the message
/// shown to the user.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  /// An error of a database server that reports its error class and where in
  /// the statement it found the fault.
  DatabaseError(int code, const std::string& message, std::string sql_state, int position)
      : std::runtime_error(message), code_(code), sql_state_(std::move(sql_state)), position_(position) {}
  int Code() const { return code_; }
  std::string Message() const { return what(); }
  /// The server's five-character error class (SQLSTATE, "23505"); empty when
  /// the database gives none.
  const std::string& SqlState() const { return sql_state_; }
  /// 1-based character position in the statement the server points at; 0 when none.
  int Position() const { return position_; }

 private:
  int code_;
  std::string sql_state_;
  int position_ = 0;
};

}  // namespace dbe
