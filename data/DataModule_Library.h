// The module's shared data module: the one database component every query
// runs on, the language dispatcher, the toolkit's localiser, the connection
// set-up statements and the hand-over of the host's connection.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/lang/language_dispatcher.h"
#include "platform/lang/localizer.h"
#include "platform/ui/component.h"
#include "suite_db/settings.h"

namespace orbex {

class TDataModule_Library : public ui::Component {
 public:
  /// Builds the components with their stored settings; the installation's
  /// settings supply server name, user name, password and role password.
  explicit TDataModule_Library(ui::Component* owner = nullptr);
  ~TDataModule_Library() override;

  // Components
  lang::LanguageDispatcher siLangDispatcher_Main;
  dbe::Database Database1;
  lang::Localizer& cxLocalizer;

  // Handlers
  /// Creation handler: loads "traducaodevexpress.ini" from the host's folder, if there is one.
  void DataModuleCreate();
  /// Runs on every login of Database1's own: role, language settings, current company.
  void Database1AfterConnect(dbe::Database& sender);

  /// Makes `codigo_empresa` the current company of the database session.
  void SetEmpresa(double codigo_empresa);

  /// The hand-over run by DBSync: adopt the host's handle, take over the
  /// parameters it left in the session table, set the language.
  void AdoptHostConnection(dbe::DatabaseHandle handle);

  /// Folder where the localisation file is looked for (the host's executable's).
  static std::string HostExecutableFolder();

 private:
  /// Before an own login: the settings error kept from creation, or the
  /// missing server name or role password, named by its key.
  void CheckOwnLoginSettings() const;

  suitedb::Settings settings_;  ///< the installation's: role password, server, user
  std::string settings_error_;  ///< why the settings file could not be read, if it could not
  std::unique_ptr<lang::Localizer> localizer_before_;  ///< given back on destruction
};

/// The shared instance, created at load and released by LibExit.
extern TDataModule_Library* DataModule_Library;

/// Reads the parameters the host left in the session table ("*BDE*" rows),
/// deletes those rows and returns them as parameter-list text (CR LF lines).
std::string RecuperaParametrosSessao();

}  // namespace orbex
