// A stand-in for the Oracle front end while platform/sql cannot translate
// yet: enough of the dialect for the suite database's own schema, inserts,
// blocks of procedure calls and simple queries (schema-qualified names,
// DUAL, SYSDATE, USER, SET ROLE, DELETE without FROM). Test use only.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/db/translator.h"

namespace testsupport {

class NativeFrontEnd : public dbe::StatementTranslator {
 public:
  std::string Dialect() const override { return "ORACLE"; }
  std::shared_ptr<const dbe::Translation> Translate(std::string_view text, dbe::Connection& connection) override;
  void PrepareConnection(dbe::Connection&) override {}

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const dbe::Translation>, std::less<>> cache_;
};

}  // namespace testsupport
