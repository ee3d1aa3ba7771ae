// The demo generator: the same seed gives the same file, and the data has
// every case the report and the error dialog must meet.
#include "suite_db/demo/demo_generator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/suite_db/suite_fixture.h"

namespace testsupport {
namespace {

// Reads the whole file in binary mode into one string, so the tests can compare two generated
// databases byte for byte and search a database for a piece of text.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DemoGeneratorTest : public TempDirTest {
 protected:
  void SetUp() override { InstallSuiteDatabase(); }
  // Puts both paths inside the temporary folder and fixes the count at 60 invoices, so the seed
  // and the settings file name are the only inputs that change between calls. The summary it
  // returns is not used by these tests.
  suitedb::demo::DemoSummary Generate(const std::string& name, std::uint64_t seed,
                                      const std::string& settings) {
    suitedb::demo::DemoOptions o;
    o.out = temp_.File(name);
    o.invoices = 60;
    o.seed = seed;
    o.settings = temp_.File(settings);
    return suitedb::demo::GenerateDemoDatabase(o);
  }
};

TEST_F(DemoGeneratorTest, SameSeedAndSettingsGiveTheSameFile) {
  Generate("a.db", 5, "a.conf");
  // copy_file with its default options throws if b.conf already exists, so this copy is made once,
  // after the first run has written a.conf.
  std::filesystem::copy_file(temp_.File("a.conf"), temp_.File("b.conf"));
  Generate("b.db", 5, "b.conf");
  // Uses the same settings file as the a run but seed 6, so a difference in the bytes of c.db
  // comes from the seed.
  Generate("c.db", 6, "a.conf");
  EXPECT_EQ(Bytes(temp_.File("a.db")), Bytes(temp_.File("b.db")));
  EXPECT_NE(Bytes(temp_.File("a.db")), Bytes(temp_.File("c.db")));
}

TEST_F(DemoGeneratorTest, SettingsFileIsPrivateWithARandomRolePassword) {
  Generate("a.db", 1, "a.conf");
  Generate("b.db", 1, "b.conf");
  // The mask 0777 keeps only the permission bits, and 0600 means only the owner may read and write
  // the settings file.
  struct stat st {};
  ASSERT_EQ(::stat(temp_.File("a.conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const auto a = suitedb::LoadSettings(temp_.File("a.conf"));
  const auto b = suitedb::LoadSettings(temp_.File("b.conf"));
  // Both runs use seed 1 and still get different passwords, so the password does not follow the
  // seed. It is always 29 characters long.
  EXPECT_EQ(a.role_password.size(), 29u);
  EXPECT_NE(a.role_password, b.role_password);
  EXPECT_EQ(a.server_name, temp_.File("a.db"));
  EXPECT_EQ(a.user_name, "ORBEX_DEMO");
  // The password is in no byte of the database.
  EXPECT_EQ(Bytes(temp_.File("a.db")).find(a.role_password), std::string::npos);
}

TEST_F(DemoGeneratorTest, FailedGenerationLeavesNoFile) {
  suitedb::demo::DemoOptions o;
  // The folder is never created, so writing the database must fail and the generator must throw.
  o.out = temp_.Path() / "missing-folder" / "x.db";
  o.invoices = 5;
  o.settings = temp_.File("x.conf");
  EXPECT_ANY_THROW(suitedb::demo::GenerateDemoDatabase(o));
  // Neither the database nor the settings file may survive the failure.
  EXPECT_FALSE(std::filesystem::exists(o.out));
  EXPECT_FALSE(std::filesystem::exists(temp_.File("x.conf")));
}

// Reads the shared generated suite natively. Distinct maps NULL to "<null>", so a NULL value
// counts as a case of its own and can be named in an expected set.
class GeneratedDataTest : public testing::Test {
 protected:
  SuiteSession session_;
  std::set<std::string> Distinct(const std::string& sql) {
    std::set<std::string> out;
    for (const auto& row : session_.NativeRows(sql))
      out.insert(row[0].IsNull() ? "<null>" : row[0].AsString());
    return out;
  }
  // Takes the first column of the first row, so the query must return at least one row. A count(*)
  // query always does.
  long long Count(const std::string& sql) { return session_.NativeRows(sql)[0][0].AsInteger(); }
};

TEST_F(GeneratedDataTest, EveryCaseOfTheReportIsThere) {
  EXPECT_EQ(Count("SELECT count(*) FROM ORBEX_VEN__INVOICE"), GeneratedSuite::kInvoices);
  // Comparing whole sets also proves that no other value appears.
  EXPECT_EQ(Distinct("SELECT TIPO_COMISSAO FROM ORBEX_VEN__ORDEM_VENDA"),
            (std::set<std::string>{"<null>", "G", "P", "R", "S"}));
  EXPECT_EQ(Distinct("SELECT SITUACAO FROM ORBEX_VEN__CONTAINER"), (std::set<std::string>{"A", "C", "D"}));
  EXPECT_EQ(Distinct("SELECT SITUACAO FROM ORBEX_MAT__NOTA_SAIDA"), (std::set<std::string>{"C", "N", "R"}));
  EXPECT_EQ(Distinct("SELECT CAMBIO FROM ORBEX_VEN__CONTAINER"), (std::set<std::string>{"N", "S"}));
  EXPECT_EQ(Distinct("SELECT TIPO_UNIDADE FROM ORBEX_VEN__CONTAINER_PRODUTO"),
            (std::set<std::string>{"P", "U"}));
  EXPECT_EQ(Distinct("SELECT ADIANTAMENTO FROM ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO"),
            (std::set<std::string>{"0", "1"}));
  // Containers with their own SD/RE, freight paid by the company, own rates.
  EXPECT_GT(Count("SELECT count(*) FROM ORBEX_VEN__CONTAINER WHERE NUMERO_SD IS NOT NULL"), 0);
  EXPECT_GT(Count("SELECT count(*) FROM ORBEX_VEN__CONTAINER WHERE FRETE_COMPANHIA > 0"), 0);
  // A container with CAMBIO 'N' must always carry its own exchange rate.
  EXPECT_EQ(
      Count("SELECT count(*) FROM ORBEX_VEN__CONTAINER WHERE CAMBIO = 'N' AND VALOR_TAXA_CAMBIO IS NULL"), 0);
  // Orders without importer and with an importer that no longer exists.
  EXPECT_GT(Count("SELECT count(*) FROM ORBEX_VEN__ORDEM_VENDA WHERE CODIGO_CLIENTE IS NULL"), 0);
  // Orders whose client code points at no client row.
  EXPECT_GT(
      Count("SELECT count(*) FROM ORBEX_VEN__ORDEM_VENDA O WHERE CODIGO_CLIENTE IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM ORBEX_FIN__CLIENTE L WHERE L.CODIGO_CLIENTE = O.CODIGO_CLIENTE)"),
      0);
  // Invoices with no movement and with several.
  EXPECT_GT(Count("SELECT count(*) FROM ORBEX_VEN__INVOICE I WHERE NOT EXISTS (SELECT 1 FROM "
                  "ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO M WHERE M.ID_INVOICE = I.ID_INVOICE)"),
            0);
  // The grouped subquery keeps only invoices with more than one movement.
  EXPECT_GT(Count("SELECT count(*) FROM (SELECT ID_INVOICE FROM ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO "
                  "GROUP BY ID_INVOICE HAVING count(*) > 1)"),
            0);
  // Notes of natures that are not exports, and of the export nature without an account.
  EXPECT_GT(
      Count("SELECT count(*) FROM ORBEX_FIS__TRIBUTACAO_SAIDA T JOIN ORBEX_MAT__NATUREZA_OPERACAO N USING "
            "(CODIGO_NATUREZA_OPERACAO) WHERE N.TIPO_NATUREZA <> 'EI'"),
      0);
}

// Each query counts the rows whose reference finds no target row, and every count must be zero.
TEST_F(GeneratedDataTest, ReferencesHold) {
  // The schema carries no foreign keys, so the generator's own references are checked here.
  const char* orphans[] = {
      "SELECT count(*) FROM ORBEX_VEN__INVOICE I WHERE NOT EXISTS (SELECT 1 FROM ORBEX_VEN__ORDEM_VENDA O "
      "WHERE "
      "O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA)",
      "SELECT count(*) FROM ORBEX_VEN__CONTAINER C WHERE NOT EXISTS (SELECT 1 FROM ORBEX_MAT__NOTA_SAIDA N "
      "WHERE "
      "N.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO)",
      "SELECT count(*) FROM ORBEX_VEN__CONTAINER_PRODUTO P WHERE NOT EXISTS (SELECT 1 FROM "
      "ORBEX_VEN__CONTAINER C "
      "WHERE C.ID_CONTAINER = P.ID_CONTAINER)",
      "SELECT count(*) FROM ORBEX_FIS__TRIBUTACAO_SAIDA T WHERE NOT EXISTS (SELECT 1 FROM "
      "ORBEX_MAT__NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO)",
      "SELECT count(*) FROM ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO M WHERE NOT EXISTS (SELECT 1 FROM "
      "ORBEX_FIN__CONTRATO_CAMBIO C WHERE C.ID_CONTRATO_CAMBIO = M.ID_CONTRATO_CAMBIO)",
      // Every order's currency has a value on every note's issue date.
      "SELECT count(*) FROM ORBEX_MAT__NOTA_SAIDA N JOIN ORBEX_VEN__CONTAINER C USING (SEQUENCIAL_PEDIDO) "
      "JOIN ORBEX_VEN__INVOICE I USING (ID_INVOICE) JOIN ORBEX_VEN__ORDEM_VENDA O USING (ID_ORDEM_VENDA) "
      "WHERE NOT EXISTS (SELECT 1 FROM ORBEX_FIN__INDICE_VALOR V WHERE V.CODIGO_INDICE = O.CODIGO_MOEDA AND "
      "V.DATA_VALOR = N.DATA_EMISSAO)",
  };
  // The failing statement is streamed into the message, so the broken reference is named.
  for (const char* sql : orphans) EXPECT_EQ(Count(sql), 0) << sql;
}

TEST_F(GeneratedDataTest, LogosAreBitmapsExceptOne) {
  const auto rows = session_.NativeRows("SELECT CODIGO_EMPRESA, LOGOTIPO FROM ORBEX_FIS__EMPRESA ORDER BY 1");
  // Needs at least three companies, so that there are logos besides the one company without a
  // logo.
  ASSERT_GE(rows.size(), 3u);
  int without = 0;
  for (const auto& row : rows) {
    if (row[1].IsNull()) {
      ++without;
      continue;
    }
    // A logo that is not NULL must be a byte value.
    const dbe::Bytes& b = *row[1].IfBytes();
    // 54 bytes is the 14-byte bitmap file header plus the 40-byte info header.
    ASSERT_GT(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // Bytes 2 to 4 hold the low three bytes of the little-endian file size. A size of 3126
    // (0x000C36), for example, is stored as 0x36, 0x0C, 0x00. Byte 5 is not read, so the check
    // only covers files under 16 MiB.
    EXPECT_EQ(static_cast<size_t>(b[2] | b[3] << 8 | b[4] << 16), b.size());
  }
  // Exactly one company may have no logo.
  EXPECT_EQ(without, 1);
}

}  // namespace
}  // namespace testsupport
