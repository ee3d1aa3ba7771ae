// The base forms: the root form's layout, the simple form's Sair command
// and Enter navigation, and the consultation form's Localizar and its
// title-click sort by the database over the lookup markers.
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/C_Consult_Form5.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/test_kit.h"
#include "tests/forms/suite_fixture.h"

namespace formstest {
namespace {

using Lines = std::vector<std::string>;

TEST(GlobalForm, HasThePlaceholderCaptionTheSizeAndTheWhiteStrip) {
  ui::Owned<orbex::TF_Global_Form5> form(ui::Create<orbex::TF_Global_Form5>(nullptr));
  EXPECT_EQ(form->Caption(), "<Inserir um Título>");
  EXPECT_EQ(form->ClientWidth(), 398);
  EXPECT_EQ(form->ClientHeight(), 210);
  EXPECT_EQ(form->GetBorderStyle(), ui::BorderStyle::Single);
  EXPECT_EQ(form->Panel_ToolBar->Height(), 37);
  EXPECT_EQ(form->Panel_ToolBar->GetColor(), ui::clWhite);
  EXPECT_EQ(form->ToolBar1->Height(), 30);
  EXPECT_EQ(form->FindComponent("Panel_Separator_1"), form->Panel_Separator_1);
}

class SingleFormTest : public testing::Test {
 protected:
  void SetUp() override {
    form.reset(ui::Create<orbex::TF_Single_Form5>(nullptr));
    form->SetClientSize(400, 300);
    first = new ui::Edit(form.get(), form.get());
    first->SetBounds(8, 50, 100, 21);
    memo = new ui::Memo(form.get(), form.get());
    memo->SetBounds(8, 80, 100, 60);
    last = new ui::Edit(form.get(), form.get());
    last->SetBounds(8, 150, 100, 21);
  }
  ui::Owned<orbex::TF_Single_Form5> form;
  ui::Edit* first = nullptr;
  ui::Memo* memo = nullptr;
  ui::Edit* last = nullptr;
};

TEST_F(SingleFormTest, EnterInAnEditMovesOnAndTypesNothingWhileAMemoKeepsItsEnter) {
  std::vector<char16_t> seen_by_edit;
  first->OnKeyPress = [&](ui::Component*, char16_t& key) { seen_by_edit.push_back(key); };
  ui::test::ShowAndActivate(*form);
  first->SetFocus();
  ui::test::Type(*first, "ab");
  ui::test::PressKey(*first, ui::vk::Return);
  EXPECT_EQ(first->Text(), "ab");
  EXPECT_EQ(seen_by_edit, (std::vector<char16_t>{u'a', u'b'}));
  EXPECT_EQ(form->ActiveControl(), memo);
  ui::test::Type(*memo, "x");
  ui::test::PressKey(*memo, ui::vk::Return);
  ui::test::Type(*memo, "y");
  EXPECT_EQ(memo->Lines(), (Lines{"x", "y"}));
  EXPECT_EQ(form->ActiveControl(), memo);
}

TEST_F(SingleFormTest, EscClicksSairWhichClosesTheForm) {
  int clicks = 0;
  auto sair = form->B_Sair->OnClick;
  form->B_Sair->OnClick = [&, sair](ui::Component* s) {
    ++clicks;
    sair(s);
  };
  ui::test::WhileModal([&](ui::Form&) {
    Activate(*form);
    first->SetFocus();
    ui::test::PressKey(*first, ui::vk::Escape);
  });
  EXPECT_EQ(form->ShowModal(), ui::mrCancel);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(form->B_Sair->Hint(), "Fechar a tela");
}

class ConsultFormTest : public testing::Test {
 protected:
  void SetUp() override {
    SuiteDatabase();
    form.reset(ui::Create<orbex::TF_Consult_Form5>(nullptr));
    form->SetClientSize(500, 320);
    query = std::make_unique<dbe::Query>();
    query->SetDatabaseName("Data_Base");
    source = new ui::DataSource(form.get(), query.get());
    grid = new ui::DBGrid(form.get(), form.get());
    grid->SetAlign(ui::Align::Client);
    grid->SetDataSource(source);
    grid->OnTitleClick = [this](ui::Component* s, ui::GridColumn& c) { form->CliqueTitulo(s, c); };
  }
  void TearDown() override {
    form.reset();
    query.reset();
  }
  void ClickTitle(int column) {
    QHeaderView* header = grid->View()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ui::test::Settle();
  }
  Lines Column(int column) {
    Lines texts;
    for (int r = 0; r < grid->RowCount(); ++r) texts.push_back(grid->CellText(r, column));
    return texts;
  }

  ui::Owned<orbex::TF_Consult_Form5> form;
  std::unique_ptr<dbe::Query> query;
  ui::DataSource* source = nullptr;
  ui::DBGrid* grid = nullptr;
  ExceptionLog errors;
};

TEST_F(ConsultFormTest, CliqueTituloAddsTheMarkersOnceThenReplacesOnlyTheOrderLine) {
  const Lines statement{"select trunc(codigo_natureza_operacao) as codigo, nome", "from orbex_mat.natureza_operacao",
                        "where operacao = 'S'"};
  query->SQL().Assign(statement);
  query->Open();
  ui::test::ShowAndActivate(*form);
  ClickTitle(1);
  Lines after_first = statement;
  after_first.insert(after_first.end(), {"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""});
  EXPECT_EQ(query->SQL().Lines(), after_first);
  const Lines names = Column(1);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  ClickTitle(0);
  after_first.back() = "ORDER BY \"CODIGO\"";
  EXPECT_EQ(query->SQL().Lines(), after_first);
  EXPECT_EQ(Column(0).front(), "7");
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

TEST_F(ConsultFormTest, AStatementEndingInItsOwnOrderByFailsToTheHandlerWithTheCursorRestored) {
  query->SQL().Assign({"select nome from orbex_mat.natureza_operacao", "order by nome"});
  query->Open();
  ui::test::ShowAndActivate(*form);
  ClickTitle(0);
  EXPECT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

TEST_F(ConsultFormTest, LocalizarTakesTheFocusAwaySoTheExitHandlerRuns) {
  auto* edit = new ui::Edit(form.get(), form.get());
  edit->SetBounds(8, 50, 100, 21);
  int exits = 0;
  edit->OnExit = [&](ui::Component*) { ++exits; };
  ui::test::ShowAndActivate(*form);
  edit->SetFocus();
  form->B_Localiza->Click();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_FALSE(form->b_grafico->Visible());
  EXPECT_EQ(form->b_detalhe->Hint(), "Exibir detalhes do item selecionado");
  EXPECT_EQ(form->B_Sair->Hint(), "Fechar a janela");
}

TEST_F(ConsultFormTest, EnterInADataGridMovesToTheNextColumnAndWraps) {
  query->SQL().Assign({"select codigo_natureza_operacao, nome, operacao from orbex_mat.natureza_operacao"});
  query->Open();
  ui::test::ShowAndActivate(*form);
  grid->SetFocus();
  std::vector<int> columns;
  for (int i = 0; i < 3; ++i) {
    ui::test::PressKey(*grid, ui::vk::Return);
    columns.push_back(grid->SelectedIndex());
  }
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 0}));
}

}  // namespace
}  // namespace formstest
