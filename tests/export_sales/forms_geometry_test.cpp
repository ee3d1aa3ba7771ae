// Every form of the module as the user sees it: each one shown (modal ones
// through their own entry points) and checked by the test kit's geometry
// check: controls inside their parents, no sibling over another unless the
// design puts it there, every label's text within the label.
#include <QHeaderView>
#include <QTableView>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/C_Consult_Form5.h"
#include "forms/C_Global_Form5.h"
#include "forms/C_Single_Form5.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "module/SharedInstances.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/U_Preview.h"
#include "reporting/U_RelatorioExportar.h"
#include "tests/export_sales/export_sales_fixture.h"
#include "tests/support/temp_dir.h"

namespace exportsales {
namespace {

/// What the forms' designs place one on the other: the family's command strip
/// (a 30-high tool bar under a 5-high strip in a 37-high panel whose bottom
/// line is 3 high), the multi-selection lookup's right margin panel under
/// the empty end of its tool bar, the error dialog's controls on its picture.
const std::vector<ui::test::DesignedOverlap> kDesigned = {
    {"Bevel_Panel", "ToolBar1"}, {"ToolBar2", "Panel2"},     {"Image1", "Image2"},
    {"Image1", "Memo1"},         {"Image1", "SpeedButton1"},
};

std::vector<std::string> GeometryProblems(ui::Form& form) { return ui::test::GeometryProblems(form, kDesigned); }

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += "\n  " + p;
  return out;
}

/// Checks `form` inside the next modal loop that `open` starts, then cancels it.
std::vector<std::string> CheckWhileModal(const std::function<void()>& open) {
  std::vector<std::string> problems{"the form never opened"};
  ui::test::WhileModal([&](ui::Form& form) {
    problems = GeometryProblems(form);
    form.SetModalResult(ui::mrCancel);
  });
  open();
  return problems;
}

/// Shows a form on demand, checks it, and frees it.
template <class T>
std::vector<std::string> CheckShown(const std::function<void(T&)>& prepare = {}) {
  ui::Owned<T> form(ui::Create<T>(nullptr));
  if (prepare) prepare(*form);
  ui::test::ShowAndActivate(*form);
  auto problems = GeometryProblems(*form);
  form->Hide();
  return problems;
}

class FormsGeometryTest : public ExportSalesTest {
 protected:
  void SetUp() override {
    ExportSalesTest::SetUp();
    // Nothing here may fail; a failure shows in the test, not in a dialog.
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      errors.push_back(e.what());
    };
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    ui::Application::Instance().OnException = nullptr;
    ExportSalesTest::TearDown();
  }
  ui::test::ScriptedDialogs dialogs;
  std::vector<std::string> errors;
};

// The three faults users met: the print-option items over the date boxes,
// the nature description cut to the width of "< Todas >", right-aligned
// captions grown to the right into their boxes.
TEST_F(FormsGeometryTest, FilterFormWithTheLongestNatureDescription) {
  auto* box = Form().edtNaturezaOperacao;
  box->SetText("7101");
  box->SetFocus();
  Form().SetActiveControl(nullptr);
  ASSERT_EQ(Form().lblNaturezaOperacao->Caption(), "Venda de produção do estabelecimento - exportação");
  EXPECT_EQ(ui::test::ShownText(*Form().lblNaturezaOperacao), Form().lblNaturezaOperacao->Caption());
  EXPECT_EQ(Form().lblNaturezaOperacao->Width(), 326);
  // Right-aligned captions end where the form placed them, 4 pixels before their boxes.
  for (ui::Label* label : {Form().Label2, Form().Label6, Form().Label1})
    EXPECT_EQ(label->Left() + label->Width(), 142) << label->Name();
  const auto problems = GeometryProblems(Form());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // For people to look at.
  ui::test::Screenshot(Form(), (testsupport::BinaryDir() / "filter_form.png").string());
}

// A click on the lower half of the first date box reaches the date box, not
// the print option lying over it; the options stand in line with their caption.
TEST_F(FormsGeometryTest, PrintOptionItemsStandBesideTheirCaptionAndLeaveTheDateBoxesClickable) {
  const int selected = Form().rgImpressao->ItemIndex();
  ui::Control* date = Form().VuvadeDateTimeEdit1;
  QWidget* window = Form().Widget();
  const QPoint lower_half = date->Widget()->mapTo(window, QPoint(20, date->Height() - 4));
  QWidget* hit = window->childAt(lower_half);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(ui::Control::FromWidget(hit), date);
  EXPECT_EQ(Form().rgImpressao->ItemIndex(), selected);

  // The items' middle is within the caption's line.
  for (QObject* child : Form().rgImpressao->Widget()->children()) {
    auto* item = qobject_cast<QWidget*>(child);
    if (!item) continue;
    const int middle = Form().rgImpressao->Top() + item->geometry().center().y();
    EXPECT_GE(middle, Form().Label3->Top()) << item->metaObject()->className();
    EXPECT_LE(middle, Form().Label3->Top() + Form().Label3->Height());
    EXPECT_GE(Form().rgImpressao->Top() + item->y(), date->Top() + date->Height());
  }
}

// The period group's items stand inside its frame, below the frame's line
// ("BL" used to stand on it).
TEST_F(FormsGeometryTest, PeriodGroupItemsStandInsideItsFrame) {
  QWidget* group = Form().RadioGroup1->Widget();
  const QRect inside = group->contentsRect();
  int items = 0;
  for (QObject* child : group->children()) {
    auto* item = qobject_cast<QWidget*>(child);
    if (!item || !item->isVisible()) continue;
    ++items;
    EXPECT_GE(item->y(), inside.top()) << "an item on the frame's top line";
    EXPECT_LE(item->geometry().bottom(), inside.bottom());
  }
  EXPECT_EQ(items, 2);
}

TEST_F(FormsGeometryTest, Lookups) {
  const std::string sql = "select codigo_empresa, razao_social from orbex_fis.empresa";
  auto* lookup5 = orbex::F_PesquisaGlobal5;
  auto problems = CheckWhileModal([&] { lookup5->Open(sql, 1, 2, 3, orbex::pgWordSearch, ""); });
  EXPECT_TRUE(problems.empty()) << "F_PesquisaGlobal5" << Joined(problems);

  problems = CheckWhileModal([&] { orbex::F_PesquisaGlobal2->Open(sql, 1, 2, 1, orbex::pgWordSearch); });
  EXPECT_TRUE(problems.empty()) << "F_PesquisaGlobal2" << Joined(problems);

  auto* first = orbex::F_PesquisaGlobal;
  first->Query.SQL().SetText(sql + " where upper(razao_social) like :WordSearch");
  first->ResultField = 1;
  first->WordSearch = true;
  problems = CheckWhileModal([&] { first->Open(); });
  EXPECT_TRUE(problems.empty()) << "F_PesquisaGlobal" << Joined(problems);

  auto* multi = orbex::F_PesquisaGlobal5Report;
  multi->parametrosPesquisa.Sql = sql;
  multi->parametrosPesquisa.ResultField = 1;
  multi->parametrosPesquisa.utilizaMultiplasSelecao = true;
  problems = CheckWhileModal([&] { multi->Open(); });
  EXPECT_TRUE(problems.empty()) << "F_PesquisaGlobal5Report" << Joined(problems);
}

TEST_F(FormsGeometryTest, BaseForms) {
  auto problems = CheckShown<orbex::TF_Global_Form5>();
  EXPECT_TRUE(problems.empty()) << "TF_Global_Form5" << Joined(problems);
  problems = CheckShown<orbex::TF_Single_Form5>();
  EXPECT_TRUE(problems.empty()) << "TF_Single_Form5" << Joined(problems);
  problems = CheckShown<orbex::TF_Consult_Form5>();
  EXPECT_TRUE(problems.empty()) << "TF_Consult_Form5" << Joined(problems);
  problems = CheckShown<orbex::TF_Print_Form5>();
  EXPECT_TRUE(problems.empty()) << "TF_Print_Form5" << Joined(problems);
}

TEST_F(FormsGeometryTest, PreviewExportDialogAndErrorDialog) {
  ui::Owned<orbex::TF_Preview> preview(ui::Create<orbex::TF_Preview>(nullptr));
  auto problems = CheckWhileModal([&] { preview->Execute(&Form().ppReport1); });
  EXPECT_TRUE(problems.empty()) << "F_Preview" << Joined(problems);

  problems = CheckShown<orbex::TF_RelatorioExportar>([&](orbex::TF_RelatorioExportar& dialog) {
    dialog.Q_Registro = &Form().Q_Empresa;
    dialog.ppRelatorio = &Form().ppReport1;
  });
  EXPECT_TRUE(problems.empty()) << "F_RelatorioExportar" << Joined(problems);

  problems = CheckWhileModal([&] { orbex::F_Erro->Translate(nullptr, std::runtime_error("Falha de teste")); });
  EXPECT_TRUE(problems.empty()) << "F_Erro" << Joined(problems);
}

// The description column takes what the other columns leave, also after
// the window is made wider.
TEST_F(FormsGeometryTest, InconsistencyListAndItsDescriptionColumn) {
  ui::Owned<orbex::TF_ProcessarContabilizacaoInconsistencia> list(
      ui::Create<orbex::TF_ProcessarContabilizacaoInconsistencia>(nullptr));
  // Its creation reads the session's current company, which this session
  // was not given; that failure goes to the handler (tested with the list).
  errors.clear();
  ui::test::ShowAndActivate(*list);
  auto problems = GeometryProblems(*list);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  QTableView* view = list->cxGrid1DBTableView1->View();
  for (int width : {885, 1180}) {
    list->SetClientWidth(width);
    ui::test::Settle();
    int others = 0;
    for (int i = 0; i + 1 < view->model()->columnCount(); ++i) others += view->columnWidth(i);
    EXPECT_EQ(others + view->columnWidth(5), view->viewport()->width()) << "client width " << width;
  }
  list->Hide();
}

}  // namespace
}  // namespace exportsales
