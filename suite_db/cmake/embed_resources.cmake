# Writes a C++ source that holds the given text files (schema and reference
# data) so the library carries them and needs no installed data folder.
# Called as: cmake -DOUT=file.cpp -DBASE=dir -DFILES="a|b" -P embed_resources.cmake
set(body "// Generated from suite_db/schema and suite_db/data; edit those files, not this one.\n")
string(APPEND body "#include \"suite_db/resources.h\"\n\nnamespace suitedb {\nnamespace {\n")
string(APPEND body "const ResourceFile kFiles[] = {\n")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(f IN LISTS FILES)
  file(READ "${BASE}/${f}" content)
  string(FIND "${content}" ")orbex_res\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${f} holds the embedding delimiter")
  endif()
  string(APPEND body "  {\"${f}\", R\"orbex_res(${content})orbex_res\"},\n")
endforeach()
string(APPEND body "};\n}  // namespace\n\n")
string(APPEND body "std::span<const ResourceFile> ResourceFiles() { return kFiles; }\n\n}  // namespace suitedb\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
