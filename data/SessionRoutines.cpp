// The session routines: one temporary query each, destroyed on every path.
#include "data/SessionRoutines.h"

#include <memory>

#include "platform/db/format_settings.h"

namespace orbex {

namespace {
// Each routine holds its query through this owner, so the query is destroyed on every return and
// on every exception; the name "Data_Base" ties it to the module's database component.
std::unique_ptr<dbe::Query> TemporaryQuery() {
  auto query = std::make_unique<dbe::Query>();
  query->SetDatabaseName("Data_Base");
  return query;
}

/// Variant to text as the suite's variants convert (numbers with the decimal comma).
std::string VariantText(const dbe::Value& v) {
  if (const double* d = v.IfFloat()) return dbe::FloatToStr(*d);
  if (const dbe::DateTime* dt = v.IfDateTime()) return dbe::DateTimeToStr(*dt);
  return v.AsString();
}
}  // namespace

std::string RazaoSocialEmpresa(double codigo) {
  // A code of zero or below stands for all companies and runs no query: 0 gives "<Todas>".
  if (codigo <= 0) return "<Todas>";
  auto query = TemporaryQuery();
  query->SQL().Add("select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  query->ParamByName("empresa").SetAsFloat(codigo);
  query->Open();
  // No row gives an empty name.
  std::string name = query->IsEmpty() ? std::string() : query->FieldByName("NOME").AsString();
  // Only the bytes a to z are raised, so accented letters keep their case.
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::unique_ptr<ui::Bitmap> LogotipoEmpresa() {
  try {
    auto query = TemporaryQuery();
    query->SQL().Add("SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA");
    query->SQL().Add(" WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA");
    query->Open();
    // A missing row, a null column and bytes that do not load as a bitmap all give nullptr.
    if (query->IsEmpty() || query->FieldByName("LOGOTIPO").IsNull()) return nullptr;
    auto bitmap = std::make_unique<ui::Bitmap>();
    if (!bitmap->LoadFromBytes(query->FieldByName("LOGOTIPO").AsBytes())) return nullptr;
    return bitmap;
  } catch (const std::exception&) {
    // A logo is decoration: the report prints without it rather than fail.
    return nullptr;
  }
}

dbe::Value BuscaValor(const std::string& tabela, const std::string& campo, const std::string& chave,
                      const std::string& condicao, const dbe::Value& valor) {
  auto query = TemporaryQuery();
  // Only the key's value is a bound parameter; table, column and key names go into the text as
  // given.
  query->SQL().Add("SELECT " + campo + " FROM " + tabela + " WHERE " + chave + " = :1");
  // The parentheses keep an OR inside condicao from widening the match past the key.
  if (!condicao.empty()) query->SQL().Add("AND (" + condicao + ")");
  query->ParamByName("1").SetAsString(VariantText(valor));
  query->Open();
  if (query->IsEmpty()) return dbe::Value();
  return query->Fields(0).AsVariant();
}

dbe::Value EmpresaAtual() {
  auto query = TemporaryQuery();
  query->SQL().Add("select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  query->Open();
  const dbe::Field& field = query->FieldByName("EMPRESA");
  // A session with no current company gives a Null value, not zero.
  if (field.IsNull()) return dbe::Value();
  return dbe::Value(field.AsInteger());
}

dbe::DateTime DataHoraServidor() {
  auto query = TemporaryQuery();
  query->SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
  query->Open();
  const dbe::DateTime result = query->FieldByName("Data").AsDateTime();
  query->Close();
  return result;
}

std::string SubstituiTexto(const std::string& texto, const std::string& antigo, const std::string& novo) {
  // Without this check an empty pattern matches at the same position again and again and the loop
  // never ends.
  if (antigo.empty()) return texto;
  std::string result;
  size_t from = 0;
  // Example: "*BDE*SERVER" with "*BDE*" and "" gives "SERVER". Each search starts after the last
  // match, so text from novo is never searched.
  for (size_t at = texto.find(antigo); at != std::string::npos; at = texto.find(antigo, from)) {
    result.append(texto, from, at - from);
    result += novo;
    from = at + antigo.size();
  }
  result.append(texto, from, std::string::npos);
  return result;
}

void SubstituiNoSQL(dbe::Query& query, const std::string& marcador, const std::string& novo) {
  dbe::StringList& sql = query.SQL();
  sql.BeginUpdate();
  // Each line is searched on its own, so a marker split across two lines is not replaced.
  for (int i = 0; i < sql.Count(); ++i) sql.Set(i, SubstituiTexto(sql[i], marcador, novo));
  sql.EndUpdate();
}

}  // namespace orbex
