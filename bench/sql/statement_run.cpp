#include "bench/sql/statement_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/db/database.h"
#include "platform/db/parameter_list.h"

namespace benchsql {

std::filesystem::path SourceDir() {
  const char* dir = std::getenv("ORBEX_SOURCE_DIR");
  return dir ? dir : ORBEX_SOURCE_DIR_DEFAULT;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Bind(dbe::Statement& st, const std::vector<std::pair<std::string, dbe::Value>>& params) {
  st.Reset();
  st.ClearBindings();
  for (int i = 1; i <= st.ParameterCount(); ++i) {
    const std::string name = st.ParameterName(i);
    for (const auto& [n, v] : params)
      if (dbe::SameName(n, name)) st.Bind(i, v);
  }
}

long long Run(dbe::Statement& st, const std::vector<std::pair<std::string, dbe::Value>>& params) {
  Bind(st, params);
  long long rows = 0;
  double checksum = 0;
  while (st.Step()) {
    ++rows;
    for (int c = 0; c < st.ColumnCount(); ++c) {
      dbe::Value v = st.ColumnValue(c);
      if (v.IsNumber()) checksum += v.AsFloat();
    }
  }
  st.Reset();
  if (checksum == -1) std::puts("");  // keeps the reads from being optimised away
  return rows;
}

void ExecuteOnServer(const std::string& url, const std::string& script) {
  dbe::Database admin;
  admin.SetDatabaseName("BenchServerAdmin");
  admin.SetDriverName("POSTGRESQL");
  admin.SetParamsText("SERVER NAME=" + url);
  admin.Open();
  admin.GetConnection().ExecuteScript(script);
  admin.Close();
}

}  // namespace benchsql
