// Connection set-up and hand-over of the shared data module.
#include "data/DataModule_Library.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "data/SessionRoutines.h"
#include "platform/db/format_settings.h"
#include "platform/db/query.h"
#include "suite_db/settings.h"

namespace orbex {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

/// Parameters of Database1 as the suite stores them; the installation supplies
/// the server, the user and the password.
dbe::ParameterList StoredParams(const suitedb::Settings& settings) {
  return {
      "SERVER NAME=" + settings.server_name,
      "NET PROTOCOL=TNS",
      "OPEN MODE=READ/WRITE",
      "SCHEMA CACHE SIZE=8",
      "LANGDRIVER=BLLT1PT0",
      "SQLQRYMODE=SERVER",
      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
      "SCHEMA CACHE TIME=-1",
      "MAX ROWS=-1",
      "BATCH COUNT=200",
      "ENABLE SCHEMA CACHE=FALSE",
      "SCHEMA CACHE DIR=",
      "ENABLE BCD=FALSE",
      "ENABLE INTEGERS=FALSE",
      "LIST SYNONYMS=NONE",
      "ROWSET SIZE=20",
      "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",
      "USER NAME=" + settings.user_name,
      "PASSWORD=" + settings.password,
      "DEFAULT COMPANY=1",
  };
}

}  // namespace

TDataModule_Library::TDataModule_Library(ui::Component* owner)
    : ui::Component(owner), cxLocalizer(lang::Localizer::Global()) {
  SetName("DataModule_Library");
  siLangDispatcher_Main.SetLangNames({"Portuguese", "Spanish", "English"});
  siLangDispatcher_Main.SetActiveLanguage(1);

  // The module is made while the library loads, where nothing may fail: a
  // settings file that cannot be read is kept as the error of the first own
  // login, which is when the module needs it (a hand-over does not).
  try {
    settings_ = suitedb::LoadSettings();
  } catch (const std::exception& e) {
    settings_error_ = e.what();
  }
  Database1.SetDatabaseName("Data_Base");
  Database1.SetDriverName("ORACLE");
  Database1.SetParams(StoredParams(settings_));
  Database1.BeforeConnect = [this](dbe::Database&) { CheckOwnLoginSettings(); };
  Database1.AfterConnect = [this](dbe::Database& sender) { Database1AfterConnect(sender); };
}

TDataModule_Library::~TDataModule_Library() {
  // Lets go of an adopted handle without closing the host's connection.
  Database1.BeforeConnect = nullptr;
  Database1.AfterConnect = nullptr;
  // The host's localiser as it was before the module loaded its file.
  if (localizer_before_) cxLocalizer = *localizer_before_;
}

void TDataModule_Library::CheckOwnLoginSettings() const {
  if (!settings_error_.empty()) throw std::runtime_error(settings_error_);
  // An own login needs the database; the after-connect statements need the role password.
  if (Database1.Params().Value("SERVER NAME").empty()) suitedb::RequireSetting(settings_, "SERVER NAME");
  suitedb::RequireSetting(settings_, "ROLE PASSWORD");
}

std::string TDataModule_Library::HostExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

void TDataModule_Library::DataModuleCreate() {
  const std::filesystem::path path = std::filesystem::path(HostExecutableFolder()) / "traducaodevexpress.ini";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  localizer_before_ = std::make_unique<lang::Localizer>(cxLocalizer);
  // A file that cannot be loaded leaves the built-in texts, without a message.
  if (!cxLocalizer.LoadFromFile(path.string())) return;
  cxLocalizer.SetLanguageIndex(1);
  cxLocalizer.SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(dbe::Database& sender) {
  auto query = std::make_unique<dbe::Query>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add("SET ROLE ORBEX_USER IDENTIFIED BY " + settings_.role_password);
  query->ExecSQL();
  query->SQL().Clear();
  query->SQL().Add("BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
  query->ExecSQL();
  query->SQL().Clear();
  query->SQL().Add("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;");
  const auto company = dbe::TryStrToFloat(sender.Params().Value("DEFAULT COMPANY"));
  query->ParamByName("empresa").SetAsFloat(company.value_or(1));
  query->ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  auto query = std::make_unique<dbe::Query>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;");
  query->ParamByName("empresa").SetAsFloat(codigo_empresa);
  query->ExecSQL();
}

void TDataModule_Library::AdoptHostConnection(dbe::DatabaseHandle handle) {
  Database1.CloseDataSets();
  Database1.Close();
  Database1.SetHandle(handle);
  const std::string params = RecuperaParametrosSessao();
  Database1.ReleaseHandle();
  Database1.SetParamsText(params);
  Database1.SetHandle(handle);
  const auto language = dbe::TryStrToInt(Database1.Params().Value("LANGUAGE"));
  siLangDispatcher_Main.SetActiveLanguage(language ? static_cast<int>(*language) : 1);
}

std::string RecuperaParametrosSessao() {
  auto query = std::make_unique<dbe::Query>();
  query->SetDatabaseName("data_base");
  query->SQL().Add("select * from orbex.orbex_session where name like '*BDE*%' order by n_value");
  query->Open();
  std::string result;
  for (; !query->Eof(); query->Next()) {
    const std::string name = SubstituiTexto(query->FieldByName("name").AsString(), "*BDE*", "");
    result += name + "=" + query->FieldByName("c_value").AsString() + "\r\n";
  }
  query->Close();
  query->SQL().Clear();
  query->SQL().Add("delete orbex.orbex_session where name like '*BDE*%'");
  query->ExecSQL();
  return result;
}

}  // namespace orbex
