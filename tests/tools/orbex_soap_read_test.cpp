// orbex-soap as its user runs it: command lines of options only, and
// "read" on files and standard input, each with its exit status and what
// it prints.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const kInsereSmp =
    "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
    "<InsereSMPResponse xmlns='http://tempuri.org/'>"
    "<InsereSMPResult xmlns='http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno' "
    "xmlns:b='http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno'>"
    "<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><b:MensagensAviso/>"
    "<b:MensagensSucesso><b:RetornoMensagem><b:Codigo>0</b:Codigo><b:Mensagem>SMP inserida</b:Mensagem>"
    "</b:RetornoMensagem></b:MensagensSucesso><AnoSMP>2024</AnoSMP><IdSMP> 77 </IdSMP>"
    "<NumeroSMP>15</NumeroSMP></InsereSMPResult></InsereSMPResponse></s:Body></s:Envelope>";

const char* const kFault =
    "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><s:Fault>"
    "<faultcode>s:Client</faultcode><faultstring>Token inválido</faultstring>"
    "<faultactor>http://tempuri.org/ISMP</faultactor><detail><e>1</e></detail>"
    "</s:Fault></s:Body></s:Envelope>";

// The routing service answers in its own namespace (no metadata registered).
const char* const kRotas =
    "<soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/'><soap:Body>"
    "<getRotasResponse xmlns='http://tempuri.org/'><getRotasResult>&lt;rotas/&gt;</getRotasResult>"
    "</getRotasResponse></soap:Body></soap:Envelope>";

struct Case {
  const char* name;
  std::vector<std::string> args;  // "FILE:x" is the path of the file holding x
  std::string input;              // standard input
  int status;
  std::string out;  // part of standard output
  std::string err;  // part of standard error
};

const std::string kUsage = "usage: orbex-soap interfaces";

const Case kCases[] = {
    {"NoArguments", {}, "", 2, "", kUsage},
    {"SampleOptionAlone", {"--sample"}, "", 2, "", kUsage},
    {"ModuleOptionAlone", {"--module", "ApisulLog"}, "", 2, "", kUsage},
    {"AllOptionsAlone", {"--response", "--sample", "--module", "ApisulLog"}, "", 2, "", kUsage},
    {"ModuleWithoutItsValue", {"interfaces", "--module"}, "", 2, "", kUsage},
    {"UnknownOption", {"interfaces", "--all"}, "", 2, "", kUsage},
    {"ReadWithoutFile", {"read", "ISMP", "InsereSMP"}, "", 2, "", kUsage},
    {"ReadAResponse",
     {"read", "ISMP", "InsereSMP", "FILE:insere", "--module", "ApisulLog"},
     "",
     0,
     "InsereSMPResult: RetornoInsereSMP\n  MensagensErro: ArrayOfRetornoMensagem [0]\n  TransacaoOk: true\n"
     "  MensagensAviso: ArrayOfRetornoMensagem [0]\n  MensagensSucesso: ArrayOfRetornoMensagem [1]\n"
     "    RetornoMensagem: RetornoMensagem\n      Codigo: 0\n      Mensagem: \"SMP inserida\"\n"
     "  AnoSMP: 2024\n  IdSMP: 77\n  NumeroSMP: 15\n",
     ""},
    {"ReadStandardInput", {"read", "ISMP", "InsereSMP", "-"}, kInsereSmp, 0, "  IdSMP: 77\n", ""},
    {"ReadAFault",
     {"read", "ISMP", "InsereSMP", "FILE:fault"},
     "",
     3,
     "fault: s:Client\nmessage: \"Token inválido\"\nactor: \"http://tempuri.org/ISMP\"\ndetail: <e>1</e>\n",
     ""},
    {"ReadAQualifiedReplyOfAServiceWithoutMetadata",
     {"read", "VisiLog_Rotas_PRO_WSSoap", "getRotas", "FILE:rotas"},
     "",
     0,
     "getRotasResult: \"<rotas/>\"\n",
     ""},
    {"ReadMalformed", {"read", "ISMP", "InsereSMP", "-"}, "<s:Envelope", 1, "",
     "orbex-soap: bad response to InsereSMP at line 1: malformed XML"},
    {"ReadAnotherOperationsResponse", {"read", "ISMP", "BuscaSMP", "FILE:insere"}, "", 1, "",
     "orbex-soap: bad response to BuscaSMP at line 1: expected the element BuscaSMPResponse"},
    {"ReadEmptyInput", {"read", "ISMP", "InsereSMP", "-"}, "", 1, "", "bad response to InsereSMP at line 1"},
    {"ReadMissingFile", {"read", "ISMP", "InsereSMP", "FILE:"}, "", 1, "", "orbex-soap: cannot open"},
    {"ReadUnknownOperation", {"read", "ISMP", "Nada", "-"}, "", 1, "", "orbex-soap: ISMP has no operation Nada"},
    {"ReadUnknownInterface", {"read", "INada", "Nada", "-"}, "", 1, "", "orbex-soap: no interface INada"},
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class OrbexSoap : public testsupport::TempDirTest, public testing::WithParamInterface<Case> {};

TEST_P(OrbexSoap, CommandLineGivesItsStatusAndOutput) {
  const Case& c = GetParam();
  const std::map<std::string, std::string> files = {{"insere", kInsereSmp}, {"fault", kFault}, {"rotas", kRotas}};
  std::string cmd = Quote((testsupport::BinaryDir() / "bin" / "orbex-soap").string());
  for (const std::string& a : c.args) {
    if (a.rfind("FILE:", 0) != 0) {
      cmd += " " + Quote(a);
      continue;
    }
    std::string path = temp_.File(a.substr(5).empty() ? "missing.xml" : a.substr(5) + ".xml");
    if (auto f = files.find(a.substr(5)); f != files.end()) std::ofstream(path, std::ios::binary) << f->second;
    cmd += " " + Quote(path);
  }
  const std::string in = temp_.File("stdin.txt"), err = temp_.File("stderr.txt");
  std::ofstream(in, std::ios::binary) << c.input;
  const testsupport::ProgramRun run = testsupport::RunProgram(cmd + " <" + Quote(in) + " 2>" + Quote(err));
  ASSERT_NE(run.status, -1) << "did not run or was killed by a signal: " << cmd;
  EXPECT_EQ(run.status, c.status) << ReadFile(err);
  EXPECT_NE(run.output.find(c.out), std::string::npos) << run.output;
  EXPECT_NE(ReadFile(err).find(c.err), std::string::npos) << ReadFile(err);
}

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(CommandLines, OrbexSoap, testing::ValuesIn(kCases), CaseName);

}  // namespace
