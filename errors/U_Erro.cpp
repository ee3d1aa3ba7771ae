// The error dialog's layout, the translation of messages by the database and
// the accounting branch of the exception handler.
#include "errors/U_Erro.h"

#include <memory>

#include "errors/U_ErroImagens.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace orbex {

TF_Erro* F_Erro = nullptr;

namespace {

std::unique_ptr<dbe::Query> TemporaryQuery() {
  auto query = std::make_unique<dbe::Query>();
  query->SetDatabaseName("Data_Base");
  return query;
}

/// Runs one statement on a query of its own, destroyed on every path.
void Executa(const std::string& statement) {
  auto query = TemporaryQuery();
  query->SQL().Add(statement);
  query->ExecSQL();
}

const char* const kZera =
    "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
    "ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

/// Line breaks as the clipboard's plain text carries them (CR LF).
std::string ComQuebrasDeLinha(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

TF_Erro::TF_Erro(ui::Component* owner) : ui::Form(owner) {
  SetName("F_Erro");
  SetCaption("Mensagem");
  SetBorderStyle(ui::BorderStyle::None);
  SetClientSize(479, 208);
  SetColor(ui::clWhite);
  SetPosition(ui::Position::ScreenCenter);
  SetFont(ui::Font{});

  Image1 = new ui::Image(this, this);
  Image1->SetName("Image1");
  Image1->SetBounds(0, 0, 479, 208);
  Image1->SetTransparent(true);
  Image1->LoadFromBytes(ImagemFundoErro());

  Image2 = new ui::Image(this, this);
  Image2->SetName("Image2");
  Image2->SetBounds(164, 14, 53, 57);
  Image2->SetTransparent(true);
  Image2->LoadFromBytes(ImagemAvisoErro());

  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Copiarinformaestcnicas1 = PopupMenu1->Add("Copiarinformaestcnicas1", "Copiar informações técnicas");
  Fechar1 = PopupMenu1->Add("Fechar1", "Fechar", "Enter");

  Memo1 = new ui::Memo(this, this);
  Memo1->SetName("Memo1");
  Memo1->SetBounds(159, 71, 305, 90);
  Memo1->SetReadOnly(true);
  Memo1->SetBorder(false);
  Memo1->SetFontColor(ui::clNavy);
  Memo1->SetPopupMenu(PopupMenu1);

  SpeedButton1 = new ui::SpeedButton(this, this);
  SpeedButton1->SetName("SpeedButton1");
  SpeedButton1->SetBounds(270, 169, 100, 25);
  SpeedButton1->SetCaption("&OK");
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetHandCursor(true);
  ui::Font button_font;
  button_font.bold = true;
  button_font.color = ui::clNavy;
  SpeedButton1->SetFont(button_font);

  SpeedButton1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
  Fechar1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
  Copiarinformaestcnicas1->OnClick = [this](ui::Component* s) { Copiarinformaestcnicas1Click(s); };
}

void TF_Erro::Translate(ui::Component*, const std::exception& e) {
  const std::string message = e.what();
  // The marker counts only in capitals; a second posting failure raised
  // while the list is being built is shown like any other error.
  if (message.find("CTB_ONLINE") != std::string::npos && !listing_) {
    ListaInconsistencias();
    return;
  }
  if (Modal()) {
    // An error raised while the dialog is up (by its own commands, or by an
    // event handled in its modal loop): a second modal run of the same form
    // cannot nest, so this one goes to a plain error box and leaves the
    // message on screen and its technical text as they are.
    ui::ShowErrorBox(MensagemUsuario(message));
    return;
  }
  sMensagemTecnica = message;
  Memo1->SetText(MensagemUsuario(message));
  ShowModal();
}

std::string TF_Erro::MensagemUsuario(const std::string& message) {
  try {
    auto query = TemporaryQuery();
    query->SQL().Add("select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual");
    query->ParamByName("1").SetAsString(message);
    query->Open();
    return query->IsEmpty() ? std::string() : query->FieldByName("mensagem").AsString();
  } catch (const std::exception&) {
    // The database cannot translate (the connection is lost, for one): the
    // user sees the message as it came rather than nothing, and the handler
    // does not fail into itself.
    return message;
  }
}

void TF_Erro::ListaInconsistencias() {
  listing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{listing_};

  Executa("BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  struct Clear {
    // Runs also when showing the list fails: the form goes and the table is
    // cleared. A failure here is not caught (the error reaches the handler's caller).
    ~Clear() noexcept(false) {
      if (F_ProcessarContabilizacaoInconsistencia) {
        F_ProcessarContabilizacaoInconsistencia->Release();
        F_ProcessarContabilizacaoInconsistencia = nullptr;
      }
      if (std::uncaught_exceptions() > 0) {
        // Already unwinding: a second failure would end the program, so the
        // clearing error gives way to the first one.
        try {
          Executa(kZera);
        } catch (const std::exception&) {
        }
        return;
      }
      Executa(kZera);
    }
  } clear;

  F_ProcessarContabilizacaoInconsistencia = ui::Create<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
  dbe::Query& query = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
  query.Close();
  query.Open();
  if (!query.IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
}

void TF_Erro::SpeedButton1Click(ui::Component*) { SetModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component*) {
  const std::string lines[] = {"****** Mensagem Exibida ******", Memo1->Text(), "",
                               "****** Mensagem Técnica ******", sMensagemTecnica};
  std::string text;
  for (const std::string& line : lines) text += ComQuebrasDeLinha(line) + "\r\n";
  ui::Clipboard().SetAsText(text);
}

}  // namespace orbex
