# Writes a C++ source holding the report's statement files, line for line,
# so the module carries them. Called as:
# cmake -DOUT=file.cpp -DBASE=dir -DFILES="a.sql|b.sql" -P embed_statements.cmake
set(body "// Generated from reports/export_sales/statements; edit those files, not this one.\n")
string(APPEND body "#include \"reports/export_sales/Statements.h\"\n\nnamespace orbex {\n\n")
string(APPEND body "std::string_view StatementText(std::string_view name) {\n")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(f IN LISTS FILES)
  file(READ "${BASE}/${f}" content)
  string(FIND "${content}" ")orbex_sql\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${f} holds the embedding delimiter")
  endif()
  get_filename_component(stem "${f}" NAME_WE)
  string(APPEND body "  if (name == \"${stem}\") return R\"orbex_sql(${content})orbex_sql\";\n")
endforeach()
string(APPEND body "  return {};\n}\n\n}  // namespace orbex\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
