// The error dialog as the application's exception handler: translation by the
// database, the technical message and its copy, closing, the lost connection
// and errors raised while the dialog is already up.
#include <stdexcept>

#include "errors/U_ErroImagens.h"
#include "errors/U_ErroImagensDesenho.h"
#include "platform/db/engine.h"
#include "platform/db/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/bitmap.h"
#include "tests/errors/errors_fixture.h"

namespace errorstest {
namespace {

using orbex::F_Erro;

struct Shown {
  bool shown = false;
  std::string memo, technical;
  int result = ui::mrNone;
};

/// Schedules a look at the dialog when it opens, then closes it with OK.
Shown* ExpectDialog(Shown& seen, std::function<void()> inside = {}) {
  ui::test::WhileModal([&seen, inside](ui::Form&) {
    seen.shown = true;
    seen.memo = F_Erro->Memo1->Text();
    seen.technical = F_Erro->sMensagemTecnica;
    if (inside) inside();
    ui::test::ClickMouse(*F_Erro->SpeedButton1);
  });
  return &seen;
}

struct TranslationCase {
  const char* name;
  std::function<void(ErroTest&)> fail;  // raises the error inside a handler
  const char* memo;                     // the suite's message shown
  const char* technical_part;           // what the untranslated message carries
};

class ErroTranslationTest : public ErroTest, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(ErroTranslationTest, ShowsTheSuiteMessageAndKeepsTheTechnicalOne) {
  const TranslationCase& row = GetParam();
  Shown seen;
  ExpectDialog(seen);
  FailInHandler([&] { row.fail(*this); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.memo, row.memo);
  EXPECT_NE(seen.technical.find(row.technical_part), std::string::npos) << seen.technical;
  EXPECT_EQ(F_Erro->GetModalResult(), ui::mrOk);
  EXPECT_FALSE(F_Erro->IsShowing());
  // The ordinary branch never touches the inconsistency package.
  for (const auto& s : statements) EXPECT_EQ(s.find("INCONSISTENCIA"), std::string::npos) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErroTranslationTest,
    ::testing::Values(
        TranslationCase{"UnknownCompany", [](ErroTest& fixture) { fixture.SetEmpresa(9999); }, "Empresa não cadastrada.",
                        "ORA-20001"},
        TranslationCase{"NoteNotFoundForPosting", [](ErroTest& fixture) { fixture.ContabilizaNota(-5); },
                        "Documento não encontrado para contabilização.", "ORA-20020"},
        TranslationCase{"EngineTextOfADuplicateKey",
                        [](ErroTest&) { throw std::runtime_error("UNIQUE constraint failed: EMPRESA.CODIGO"); },
                        "Registro já cadastrado. Verifique os dados informados.", "UNIQUE constraint failed"},
        // The function returns null: an empty message, the technical text kept.
        TranslationCase{"ConversionErrorWithoutCode", [](ErroTest&) { dbe::StrToFloat("12x"); }, "", "12x"},
        // The marker counts in capitals only.
        TranslationCase{"MarkerInSmallLetters",
                        [](ErroTest&) { throw std::runtime_error("ORA-20900: ctb_online - nota 12"); }, "",
                        "ctb_online - nota 12"}),
    [](const auto& row_info) { return std::string(row_info.param.name); });

TEST_F(ErroTest, CopiedTextLineByLine) {
  Shown seen;
  ExpectDialog(seen, [] { F_Erro->Copiarinformaestcnicas1->Click(); });
  FailInHandler([] { throw std::runtime_error("ORA-01403: no data found\nna linha 3"); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(dialogs.clipboard,
            "****** Mensagem Exibida ******\r\n"
            "Nenhum registro encontrado.\r\n"
            "\r\n"
            "****** Mensagem Técnica ******\r\n"
            "ORA-01403: no data found\r\nna linha 3\r\n");
}

TEST_F(ErroTest, CopyOfANullTranslationStillCarriesTheTechnicalMessage) {
  Shown seen;
  ExpectDialog(seen, [] { F_Erro->Copiarinformaestcnicas1->Click(); });
  FailInHandler([] { throw std::runtime_error("Falha sem código"); });
  EXPECT_EQ(seen.memo, "");
  EXPECT_EQ(dialogs.clipboard,
            "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\nFalha sem código\r\n");
}

TEST_F(ErroTest, EnterInTheMessageClosesLikeOk) {
  bool shown = false;
  ui::test::WhileModal([&](ui::Form&) {
    shown = true;
    ui::test::PressKey(*F_Erro->Memo1, ui::vk::Return);
  });
  FailInHandler([] { throw std::runtime_error("ORA-00001: unique constraint"); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(F_Erro->GetModalResult(), ui::mrOk);
  EXPECT_FALSE(F_Erro->IsShowing());
}

TEST_F(ErroTest, LayoutOfTheDialog) {
  EXPECT_EQ(F_Erro->Caption(), "Mensagem");
  EXPECT_EQ(F_Erro->GetBorderStyle(), ui::BorderStyle::None);
  EXPECT_EQ(F_Erro->ClientWidth(), 479);
  EXPECT_EQ(F_Erro->ClientHeight(), 208);
  EXPECT_EQ(F_Erro->Image1->PictureWidth(), 479);
  EXPECT_EQ(F_Erro->Image1->PictureHeight(), 209);
  EXPECT_EQ(F_Erro->Image2->PictureWidth(), 48);
  EXPECT_EQ(F_Erro->Image2->PictureHeight(), 49);
  EXPECT_EQ(F_Erro->SpeedButton1->Caption(), "&OK");
  ASSERT_EQ(F_Erro->PopupMenu1->Items().size(), 2u);
  EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->Caption(), "Copiar informações técnicas");
  EXPECT_EQ(F_Erro->Fechar1->Caption(), "Fechar");
  EXPECT_EQ(ui::ShortCutToText(F_Erro->Fechar1->GetShortCut()), "Enter");
}

// The pictures are drawn when the project is built and kept in the library:
// they must be exactly what the painter draws, byte for byte (so pixel for
// pixel), and what the dialog shows.
TEST_F(ErroTest, PicturesKeptInTheLibraryAreThePainters) {
  struct Picture {
    const char* name;
    std::vector<unsigned char> kept, drawn;
    const ui::Image* shown;
  };
  const Picture pictures[] = {
      {"background", orbex::ImagemFundoErro(), orbex::DesenhaImagemFundoErro(), F_Erro->Image1},
      {"warning sign", orbex::ImagemAvisoErro(), orbex::DesenhaImagemAvisoErro(), F_Erro->Image2},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    ASSERT_GT(p.drawn.size(), 54u);  // more than the bitmap's headers
    EXPECT_TRUE(p.kept == p.drawn) << p.kept.size() << " bytes kept, " << p.drawn.size() << " drawn";
    ui::Bitmap drawn;
    ASSERT_TRUE(drawn.LoadFromBytes(p.drawn));
    EXPECT_EQ(p.shown->PictureWidth(), drawn.Width());
    EXPECT_EQ(p.shown->PictureHeight(), drawn.Height());
  }
}

TEST_F(ErroTest, ScreenshotOfTheDialog) {
  Shown seen;
  ExpectDialog(seen, [] {
    EXPECT_TRUE(ui::test::Screenshot(*F_Erro, OutputDir() + "/F_Erro.png"));
  });
  FailInHandler([](){ throw std::runtime_error("ORA-20010: sem cotação em 01/02/2026"); });
  EXPECT_EQ(seen.memo, "Índice sem valor cadastrado para a data informada.");
}

// Chosen behaviour: when the database cannot translate, the dialog shows the
// message as it came instead of failing or looping.
TEST_F(ErroTest, LostConnectionShowsTheUntranslatedMessage) {
  dbe::Engine::Instance().CloseConnection(handle);
  Shown seen;
  ExpectDialog(seen);
  FailInHandler([] { throw std::runtime_error("ORA-00001: unique constraint violated"); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.memo, "ORA-00001: unique constraint violated");
  EXPECT_EQ(seen.technical, "ORA-00001: unique constraint violated");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ErroTest, ErrorWhileTheDialogIsUpGoesToAPlainBoxWithoutRecursion) {
  Shown seen;
  ExpectDialog(seen, [] {
    // A handler failing while the dialog is up: its own command, for one.
    ui::Dispatch(F_Erro->SpeedButton1, [] { throw std::runtime_error("ORA-01403: segundo erro"); });
    EXPECT_TRUE(F_Erro->Modal());
  });
  FailInHandler([] { throw std::runtime_error("ORA-00001: primeiro erro"); });
  ASSERT_TRUE(seen.shown);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Nenhum registro encontrado.");
  EXPECT_EQ(dialogs.messages[0].type, ui::MsgDlgType::Error);
  // The first error stays what the dialog holds.
  EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-00001: primeiro erro");
  EXPECT_EQ(F_Erro->Memo1->Text(), "Registro já cadastrado. Verifique os dados informados.");
}

TEST_F(ErroTest, SilentAbortShowsNothing) {
  FailInHandler([] { ui::SysAbort(); });
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(statements.empty());
}

}  // namespace
}  // namespace errorstest
