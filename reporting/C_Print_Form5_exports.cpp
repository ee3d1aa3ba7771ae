// The report base form's export operations: a query to a spreadsheet and a
// report to a PDF file. Declared for the export destination dialog; their
// bodies are not written yet and say so when called.
#include <stdexcept>

#include "reporting/C_Print_Form5.h"

namespace orbex {

namespace {
[[noreturn]] void NotYet(const char* operation) {
  throw std::logic_error(std::string(operation) + ": export not available in this build");
}
}  // namespace

void TF_Print_Form5::exportar_relatorio(dbe::Query*, rpt::Report*, int) { NotYet("exportar_relatorio"); }
void TF_Print_Form5::exportar_excel(dbe::Query*, const std::string&, int) { NotYet("exportar_excel"); }
void TF_Print_Form5::exportar_excel2(dbe::Query*, const std::string&) { NotYet("exportar_excel2"); }
void TF_Print_Form5::exportar_pdf(rpt::Report*, const std::string&) { NotYet("exportar_pdf"); }

}  // namespace orbex
