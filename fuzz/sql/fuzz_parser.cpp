// libFuzzer target: any text through the lexer and the parser must either
// parse or raise dbe::DatabaseError; what parses must print, and the print
// must parse again to the same print (the round trip of the parser's tests).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/db/database_error.h"
#include "platform/sql/parser.h"
#include "platform/sql/printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string first;
  try {
    first = orasql::PrintStatement(*orasql::Parse(text));
  } catch (const dbe::DatabaseError&) {
    return 0;  // refused with a message: what bad input must give
  }
  std::string second;
  try {
    second = orasql::PrintStatement(*orasql::Parse(first));
  } catch (const dbe::DatabaseError& e) {
    std::fprintf(stderr, "printed text does not parse: %s\n%s\n", e.what(), first.c_str());
    std::abort();
  }
  if (first != second) {
    std::fprintf(stderr, "round trip changed the tree:\n%s\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
