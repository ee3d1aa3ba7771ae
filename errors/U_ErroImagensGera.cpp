// Build-time program: draws the error dialog's pictures and writes them as a
// C++ source file that defines ImagemFundoErro() and ImagemAvisoErro() over
// the bytes, so that the running module only copies them.
//   orbex_erro_imagens_gera OUT.cpp
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "errors/U_ErroImagensDesenho.h"

namespace {

/// `bytes` as adjacent string literals of three-digit octal escapes (never
/// ambiguous with the character that follows, and quick to compile).
void WriteLiteral(std::ofstream& out, const std::vector<unsigned char>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 32 == 0) out << (i ? "\"\n    \"" : "    \"");
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", bytes[i]);
    out << escape;
  }
  out << "\"";
}

void WriteFunction(std::ofstream& out, const char* name, const std::vector<unsigned char>& bytes) {
  out << "std::vector<unsigned char> " << name << "() {\n"
      << "  static constexpr char kBytes[] =\n";
  WriteLiteral(out, bytes);
  out << ";\n"
      << "  static_assert(sizeof kBytes == " << bytes.size() + 1 << ");\n"
      << "  return {kBytes, kBytes + " << bytes.size() << "};\n"
      << "}\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << "// Written by orbex_erro_imagens_gera (errors/U_ErroImagensGera.cpp) when the\n"
        << "// project is built: the error dialog's pictures as drawn by\n"
        << "// errors/U_ErroImagensDesenho.cpp. Do not edit.\n"
        << "#include \"errors/U_ErroImagens.h\"\n\n"
        << "namespace orbex {\n\n";
    WriteFunction(out, "ImagemFundoErro", orbex::DesenhaImagemFundoErro());
    WriteFunction(out, "ImagemAvisoErro", orbex::DesenhaImagemAvisoErro());
    out << "}  // namespace orbex\n";
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  // Replaced whole, so that a failed run never leaves half a source file.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
