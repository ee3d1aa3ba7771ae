// The report's statements, kept as text files line for line (empty and
// blank-only lines included) and carried by the module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbex {

/// The whole text of a statement file ("Q_Empresa", "Q_Relatorio"); empty when unknown.
std::string_view StatementText(std::string_view name);
/// Its lines, each line of the file one line of the statement.
std::vector<std::string> StatementLines(std::string_view name);

}  // namespace orbex
