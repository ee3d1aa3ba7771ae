// ORBEX.PKG_ERRO.MENSAGEM_ERRO: the suite's message for an error text. The
// code is the first "ORA-nnnnn" in the text; an engine message without one
// is matched against the engine texts of ORBEX.ERRO_MOTOR.
#include <cctype>

#include "suite_db/routines.h"

namespace suitedb {
namespace {

/// The first "ORA-" followed by five digits, or empty.
std::string OracleCode(const std::string& text) {
  for (size_t pos = text.find("ORA-"); pos != std::string::npos; pos = text.find("ORA-", pos + 1)) {
    if (pos + 9 > text.size()) break;
    bool digits = true;
    for (size_t i = pos + 4; i < pos + 9; ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
    if (digits) return text.substr(pos, 9);
  }
  return "";
}

dbe::Value MensagemErro(RoutineContext& c, const std::vector<dbe::Value>& args) {
  if (args.at(0).IsNull()) return {};
  const std::string text = args.at(0).AsString();
  std::string code = OracleCode(text);
  if (code.empty()) {
    // Longest engine text first, so a specific text wins over a general one.
    auto& engine =
        c.state.Prepared(c.connection,
                         "SELECT CODIGO_ERRO FROM ORBEX__ERRO_MOTOR WHERE instr(?, TEXTO_MOTOR) > 0 "
                         "ORDER BY length(TEXTO_MOTOR) DESC, TEXTO_MOTOR");
    const auto row = FirstRow(engine, {dbe::Value(text)});
    if (!row) return {};
    code = (*row)[0].AsString();
  }
  auto& message =
      c.state.Prepared(c.connection, "SELECT MENSAGEM FROM ORBEX__MENSAGEM_ERRO WHERE CODIGO_ERRO = ?");
  const auto row = FirstRow(message, {dbe::Value(code)});
  if (!row) return {};
  return (*row)[0];
}

}  // namespace

void AddErrorRoutines(std::vector<Routine>& out) {
  out.push_back({"ORBEX.PKG_ERRO.MENSAGEM_ERRO", "", 1, false, dbe::FieldType::String, MensagemErro});
}

}  // namespace suitedb
