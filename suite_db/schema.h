// Creating the suite database: the Oracle-dialect DDL of suite_db/schema run
// through the front end, the reference data of suite_db/data/reference, and
// the role passwords.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "suite_db/table_writer.h"
#include "suite_db/tsv_file.h"

namespace suitedb {

/// The statements of a script, split at the semicolons that end them
/// (semicolons inside quotes and comments do not count); blank ones dropped.
std::vector<std::string> SplitStatements(std::string_view script);

/// Runs every statement of one embedded schema file ("schema/80_indexes.sql").
void RunSchemaFile(Target& target, std::string_view path);

/// The tables (every schema file before the indexes).
void CreateTables(Target& target);
/// The indexes and views (after the data is in, which loads faster).
void CreateIndexesAndViews(Target& target);

/// The table an embedded data file fills: "data/x/orbex_fin.indice.tsv" gives "ORBEX_FIN.INDICE".
std::string TableOfDataFile(std::string_view path);
/// Inserts every row of an embedded data file into its table; fields bound as text (NULL when empty).
void LoadDataFile(Target& target, std::string_view path);
/// Every file of data/reference: messages, natures of operation, currencies, banks, products.
void LoadReferenceData(Target& target);

/// Stores the hash of a role's password (replacing an earlier one). `salt`
/// is any text; the demo generator derives it from its seed so that its
/// output stays the same for the same seed and settings.
void SetRolePassword(Target& target, const std::string& role, const std::string& password,
                     const std::string& salt);

}  // namespace suitedb
