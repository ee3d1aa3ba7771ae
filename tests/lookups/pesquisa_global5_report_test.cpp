// The multi-selection lookup over the products: the statement and columns
// after Open, how each use ends (as a table), the "Ativos"/"Inativos" boxes,
// statements that only mention ATIVO, changing column counts, and failures.
#include "platform/ui/application.h"
#include "tests/lookups/report_fixture.h"

namespace lookupstest {
namespace {

TEST_F(ReportLookupTest, OpenBindsTheColumnsByPositionAndRunsTheFirstSearchWithActiveRowsOnly) {
  Lines statement, columns, codes;
  std::string column, op;
  std::vector<int> visible;
  std::vector<std::string> bound;
  bool pnl_ativo = false, pnl_multipla = false, boxes = false;
  // Use returns the list the dialog yields; Escape leaves it null.
  const auto list = Use(Multipla(), [&] {
    statement = Statement();
    columns = form->ComboBox1->Items();
    column = form->ComboBox1->Text();
    op = form->ComboBox2->Text();
    visible = VisibleColumns();
    // The first four grid columns and the flag column are bound to the statement's fields by
    // position.
    for (int c = 0; c < 4; ++c) bound.push_back(form->cxGrid1DBTableView1->Column(c).FieldName());
    bound.push_back(form->grdAtivo->FieldName());
    pnl_ativo = form->pnlAtivo->Visible();
    pnl_multipla = form->pnlMultiplasSelecao->Visible();
    // Both boxes are shown, with only Ativos ticked.
    boxes = form->chkAtivos->Visible() && form->chkInativos->Visible() && form->chkAtivos->Checked() &&
            !form->chkInativos->Checked();
    codes = ColumnTexts(1);
    EXPECT_EQ(form->ActiveControl(), form->Word_Search);
    EXPECT_EQ(form->Caption(), "Pesquisa ");
    ui::test::PressKey(*form->Word_Search, ui::vk::Escape);
  });
  EXPECT_EQ(list, nullptr);
  // The empty word makes LIKE '%%' match every name, and the flag line keeps only active rows.
  EXPECT_EQ(statement, Searched(kMultipla, "WHERE Upper(\"NOME\") LIKE '%%' ", " AND ATIVO = 1 "));
  // SEL and the flag are not offered; DefaultField 2 and DefaultOperator 3 count from 1.
  EXPECT_EQ(columns, (Lines{"CODIGO", "NOME"}));
  EXPECT_EQ(column, "NOME");
  EXPECT_EQ(op, "Contendo");
  // Column 3, the flag, stays hidden.
  EXPECT_EQ(visible, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(bound, (std::vector<std::string>{"SEL", "CODIGO", "NOME", "ATIVO", "ATIVO"}));
  EXPECT_TRUE(pnl_ativo && pnl_multipla && boxes);
  // Codes 3 and 5 are inactive, so the first search leaves them out.
  EXPECT_EQ(codes, (Lines{"1", "2", "4", "6"}));
  // After the use, the parameters are back at their defaults and the query is closed.
  EXPECT_TRUE(AtDefaults(form->parametrosPesquisa));
  EXPECT_FALSE(form->Query.Active());
  EXPECT_TRUE(errors.messages.empty());
}

// How a use ends: the parameters, what the user does, and the list returned.
struct EndingCase {
  const char* name;
  bool multipla;
  std::string sql;
  // Counts fields from zero with SEL at position zero, so 1 is CODIGO and 2 is NOME.
  int result_field;
  std::function<void(TF_PesquisaGlobal5Report&)> action;
  Lines expected;  // {"<no list>"} for none
};

class ReportEndingTest : public ReportLookupTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(ReportEndingTest, ReturnsTheListTheUseCallsFor) {
  const EndingCase& c = GetParam();
  TParametrosPesquisa p = c.multipla ? Multipla(c.sql) : Simples(c.sql);
  p.ResultField = c.result_field;
  const auto list = Use(p, [&] { c.action(*form); });
  EXPECT_EQ(ListOf(list), c.expected);
  EXPECT_TRUE(AtDefaults(form->parametrosPesquisa));
  // The message after << is evaluated only when the expectation fails, so front() is read only
  // from a non-empty log.
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

void Press(ui::Control& control, std::uint16_t key) {
  ui::test::PressKey(control, key);
  // Settle lets the key's handlers finish before the next step.
  ui::test::Settle();
}
void Search(TF_PesquisaGlobal5Report& f, const std::string& text) {
  ui::test::Type(*f.Word_Search, text);
  Press(*f.Word_Search, ui::vk::Return);
}
void Confirm(TF_PesquisaGlobal5Report& f) {
  // A one-row search can close the dialog by itself, so OK is clicked only while the dialog is
  // still open.
  if (f.GetModalResult() == ui::mrNone) f.B_OK->Click();
}
void TickRows(TF_PesquisaGlobal5Report& f, std::initializer_list<int> display_rows) {
  // The grid's own check-box editing.
  QAbstractItemModel* model = f.cxGrid1DBTableView1->View()->model();
  for (int r : display_rows) model->setData(model->index(r, 0), Qt::Checked, Qt::CheckStateRole);
  ui::test::Settle();
}

// In the last row the statement yields one row, so the first search confirms the dialog with no
// user action, and the NULL OBS becomes "".
INSTANTIATE_TEST_SUITE_P(
    Endings, ReportEndingTest,
    testing::Values(
        EndingCase{"CancelGivesNoList",
                   true,
                   kMultipla,
                   1,
                   [](auto& f) { Press(*f.Word_Search, ui::vk::Escape); },
                   {"<no list>"}},
        EndingCase{
            "ClosingTheWindowGivesNoList", false, kSimples, 1, [](auto& f) { f.Close(); }, {"<no list>"}},
        EndingCase{
            "OkWithNothingTickedGivesAnEmptyList", true, kMultipla, 1, [](auto& f) { f.B_OK->Click(); }, {}},
        EndingCase{"OkOnAnEmptyResultGivesAnEmptyList",
                   true,
                   kMultipla,
                   1,
                   [](auto& f) {
                     Search(f, "nada");
                     // "nada" matches no name, and an empty result leaves the dialog open.
                     EXPECT_TRUE(f.Query.IsEmpty());
                     EXPECT_EQ(f.GetModalResult(), ui::mrNone);
                     Confirm(f);
                   },
                   {}},
        EndingCase{"OneRowReturnsEveryFieldSelFirstUnticked",
                   true,
                   kMultipla,
                   2,
                   [](auto& f) { Search(f, "arroz"); },
                   {"0", "1", "Arroz", "1"}},
        EndingCase{"TickedRowsGiveTheirResultField",
                   true,
                   kMultipla,
                   2,
                   [](auto& f) {
                     // With the active filter, display rows 3 and 1 hold codes 6 and 2; the list
                     // comes back in row order, Feijao then Trigo, whatever order they were ticked
                     // in.
                     TickRows(f, {3, 1});
                     // Return in the grid confirms the ticked rows.
                     Press(*f.cxGrid1DBTableView1, ui::vk::Return);
                   },
                   {"Feijao", "Trigo"}},
        EndingCase{"ResultFieldCountsFromZeroWithSelFirst",
                   true,
                   kMultipla,
                   1,
                   [](auto& f) {
                     // Display rows 0 and 2 hold codes 1 and 4, and result field 1 gives their
                     // CODIGO.
                     TickRows(f, {0, 2});
                     Confirm(f);
                   },
                   {"1", "4"}},
        EndingCase{"SingleSelectionReturnsEveryFieldOfTheCurrentRow",
                   false,
                   kSimples,
                   1,
                   [](auto& f) {
                     // With the active filter, display row 2 is Milho, code 4; single selection
                     // returns every field of that row.
                     f.cxGrid1DBTableView1->SetFocusedDisplayRow(2);
                     ui::test::Settle();
                     Confirm(f);
                   },
                   {"4", "Milho", "1"}},
        EndingCase{"SingleSelectionOnAnEmptyResultGivesEmptyTexts",
                   false,
                   kSimples,
                   1,
                   [](auto& f) {
                     // Confirming an empty result gives one empty text per field, three here.
                     Search(f, "nada");
                     Confirm(f);
                   },
                   {"", "", ""}},
        EndingCase{"NullFieldsBecomeEmptyTexts",
                   false,
                   "SELECT CODIGO, NOME, NULL AS OBS FROM PRODUTO WHERE CODIGO = 1",
                   1,
                   [](auto& f) { EXPECT_EQ(f.GetModalResult(), ui::mrOk); },  // the first search confirmed it
                   {"1", "Arroz", ""}}),
    [](const auto& row) { return std::string(row.param.name); });

// The filter boxes: which are ticked, the last line of the statement (or the
// message), and the rows.
struct BoxesCase {
  const char* name;
  bool ativos, inativos;
  const char* flag_line;  // nullptr: the message, and no search
  Lines codes;
};

class ReportBoxesTest : public ReportLookupTest, public testing::WithParamInterface<BoxesCase> {};

TEST_P(ReportBoxesTest, TheBoxesChooseTheFlagLine) {
  const BoxesCase& c = GetParam();
  Lines before, statement, codes, ticked_after;
  const auto list = Use(Multipla(), [&] {
    before = Statement();
    // All four shown rows are ticked, so the test can see whether the box's search clears the
    // ticks.
    form->b_SelecionarTodos->Click();
    ASSERT_EQ(Ticked().size(), 4u);
    // A real click on a box starts the search: the click brings "Inativos" to the case's state.
    form->chkAtivos->SetChecked(c.ativos);
    // chkInativos is set opposite to the case's state, so the single click below brings it to
    // c.inativos.
    form->chkInativos->SetChecked(!c.inativos);
    ui::test::ClickMouse(*form->chkInativos);
    ASSERT_EQ(form->chkInativos->Checked(), c.inativos);
    statement = Statement();
    codes = ColumnTexts(1);
    ticked_after = Ticked();
    Press(*form->Word_Search, ui::vk::Escape);
  });
  EXPECT_EQ(list, nullptr);
  if (c.flag_line) {
    EXPECT_EQ(statement, Searched(kMultipla, "WHERE Upper(\"NOME\") LIKE '%%' ", c.flag_line));
    EXPECT_TRUE(ticked_after.empty());  // a search from a box clears every tick
    EXPECT_TRUE(dialogs.messages.empty());
  } else {
    // With neither box ticked, the search is refused: the statement is unchanged and the rows stay
    // those of the first search.
    EXPECT_EQ(statement, before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(dialogs.messages[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
  }
  EXPECT_EQ(codes, c.codes);
}

// Both boxes ticked give an empty flag line rather than no line at all; Neither shows the message
// instead of searching.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ReportBoxesTest,
    testing::Values(BoxesCase{"AtivosAlone", true, false, " AND ATIVO = 1 ", {"1", "2", "4", "6"}},
                    BoxesCase{"InativosAlone", false, true, " AND ATIVO = 0 ", {"3", "5"}},
                    BoxesCase{"Both", true, true, "", {"1", "2", "3", "4", "5", "6"}},
                    BoxesCase{"Neither", false, false, nullptr, {"1", "2", "4", "6"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReportLookupTest, HiddenBoxesStillFilterAndTheNextUseStartsWithAtivosOnly) {
  Lines first, second;
  TParametrosPesquisa p = Multipla();
  p.EscondeCheckAtivoInativo = true;
  Use(p, [&] {
    // The panel stays visible while the Ativos box is hidden.
    EXPECT_TRUE(form->pnlAtivo->Visible());
    EXPECT_FALSE(form->chkAtivos->Visible());
    // Boxes set in code start no search; the B_Localiza click, run through AsHandler, does, and
    // the hidden boxes still select the inactive rows 3 and 5.
    form->chkAtivos->SetChecked(false);
    form->chkInativos->SetChecked(true);
    AsHandler([&] { form->B_Localiza->Click(); });
    first = ColumnTexts(1);
    form->B_Cancela->Click();
  });
  // The next use starts again with Ativos only and with the boxes shown, because the parameters
  // went back to their defaults.
  Use(Multipla(), [&] {
    second = ColumnTexts(1);
    EXPECT_TRUE(form->chkAtivos->Visible());
    form->B_Cancela->Click();
  });
  EXPECT_EQ(first, (Lines{"3", "5"}));
  EXPECT_EQ(second, (Lines{"1", "2", "4", "6"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ReportLookupTest, AStatementWithoutTheFlagHasNoBoxesAndNoFlagLine) {
  Lines statement;
  const std::string sql = "SELECT 0 AS SEL, CODIGO, NOME FROM PRODUTO";
  Use(Multipla(sql), [&] {
    // ATIVO appears nowhere in the statement, so the panel is hidden.
    EXPECT_FALSE(form->pnlAtivo->Visible());
    statement = Statement();
    form->B_Cancela->Click();
  });
  // The statement ends at the WHERE line, with no flag line.
  EXPECT_EQ(statement, (Lines{"SELECT T.*  FROM (", sql, ") T ", "/* Clausula WHERE */",
                              "WHERE Upper(\"NOME\") LIKE '%%' ", "/* Clausula ORDER BY */"}));
}

// ATIVO inside another word still switches the active filter on with the
// column name ATIVO: the search then fails in the database, is shown by the
// application's handler, and the dialog stays open.
struct MentionCase {
  const char* name;
  std::string sql;
};

class ReportMentionTest : public ReportLookupTest, public testing::WithParamInterface<MentionCase> {};

TEST_P(ReportMentionTest, SwitchesTheFilterOnAndItsSearchFailsInTheDatabase) {
  const MentionCase& c = GetParam();
  size_t first_errors = 0;
  Lines statement;
  const auto list = Use(Multipla(c.sql), [&] {
    EXPECT_TRUE(form->pnlAtivo->Visible());
    // The count is taken before the user's search, so this one failure comes from Open's first
    // search.
    first_errors = errors.messages.size();
    statement = Statement();
    Search(*form, "a");  // a user's search fails the same way
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    form->B_Cancela->Click();
  });
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(first_errors, 1u);  // the first search, while the dialog was shown
  // Open's search and the user's search each fail once.
  EXPECT_EQ(errors.messages.size(), 2u);
  // The flag line names ATIVO although no column has that name.
  EXPECT_EQ(statement.back(), " AND ATIVO = 1 ");
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Mentions, ReportMentionTest,
    testing::Values(
        MentionCase{"Inativo", "SELECT 0 AS SEL, CODIGO, NOME FROM PRODUTO WHERE NOME <> 'INATIVO'"},
        MentionCase{"DataAtivo", "SELECT 0 AS SEL, CODIGO, NOME, 1 AS DATA_ATIVO FROM PRODUTO"},
        MentionCase{"LowerCaseCondition", "select 0 as sel, codigo, nome from produto where 'ativo' <> ''"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReportLookupTest, TheNamedFlagColumnIsHiddenAndNotOffered) {
  Lines columns, statement;
  TParametrosPesquisa p = Simples("SELECT CODIGO, NOME, ATIVO AS SITUACAO FROM PRODUTO");
  p.nomeCampoAtivo = "SITUACAO";
  p.DefaultField = 1;
  // DefaultField 1 selects CODIGO, and DefaultOperator 4 gives the equality seen in statement[4].
  p.DefaultOperator = 4;
  Use(p, [&] {
    columns = form->ComboBox1->Items();
    statement = Statement();
    EXPECT_EQ(form->grdAtivo->FieldName(), "SITUACAO");
    // Single selection hides column 0 and the SITUACAO flag column.
    EXPECT_EQ(VisibleColumns(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(form->pnlMultiplasSelecao->Visible());
    form->B_Cancela->Click();
  });
  EXPECT_EQ(columns, (Lines{"CODIGO", "NOME"}));
  EXPECT_EQ(statement[4], "WHERE Upper(\"CODIGO\") = '' ");
  // The flag line uses the named column instead of ATIVO.
  EXPECT_EQ(statement.back(), " AND SITUACAO = 1 ");
}

TEST_F(ReportLookupTest, TheColumnsFollowEachUsesStatement) {
  const std::string wide =
      "SELECT 0 AS SEL, CODIGO, NOME, CODIGO * 2 AS DOBRO, CODIGO * 3 AS TRIPLO, 'x' AS OBS, ATIVO FROM "
      "PRODUTO";
  std::vector<int> narrow_columns, wide_columns, again_columns;
  Lines wide_offered;
  Use(Multipla(), [&] {
    narrow_columns = VisibleColumns();
    form->B_Cancela->Click();
  });
  Use(Multipla(wide), [&] {
    wide_columns = VisibleColumns();
    wide_offered = form->ComboBox1->Items();
    form->B_Cancela->Click();
  });
  Use(Simples("SELECT NOME FROM PRODUTO"), [&] {
    again_columns = VisibleColumns();
    form->B_Cancela->Click();
  });
  EXPECT_EQ(narrow_columns, (std::vector<int>{0, 1, 2}));
  // Seven fields including SEL and ATIVO: SEL plus five data columns are shown, and the five data
  // fields are offered.
  EXPECT_EQ(wide_columns, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(wide_offered, (Lines{"CODIGO", "NOME", "DOBRO", "TRIPLO", "OBS"}));
  // The simple one-field statement shows only column 1.
  EXPECT_EQ(again_columns, (std::vector<int>{1}));
}

// Fields the grid cannot hold, or a statement the database refuses: the use
// fails inside Open, the caller gets no list and no error, the parameters
// are back at their defaults.
struct FailureCase {
  const char* name;
  bool multipla;
  int fields;  // 0: a statement the database refuses
};

class ReportFailureTest : public ReportLookupTest, public testing::WithParamInterface<FailureCase> {};

// For example, FieldsStatement(true, 3) gives "SELECT 0 AS SEL, CODIGO AS C1, CODIGO AS C2 FROM
// PRODUTO"; without multipla, field 0 is "CODIGO AS C0".
std::string FieldsStatement(bool multipla, int fields) {
  std::string sql = "SELECT ";
  for (int i = 0; i < fields; ++i) {
    if (i) sql += ", ";
    // The condition is i == 0 && multipla, because ?: binds more loosely than &&.
    sql += i == 0 && multipla ? "0 AS SEL" : "CODIGO AS C" + std::to_string(i);
  }
  return sql + " FROM PRODUTO";
}

TEST_P(ReportFailureTest, NothingReachesTheCaller) {
  const FailureCase& c = GetParam();
  const std::string sql = c.fields ? FieldsStatement(c.multipla, c.fields) : "SELECT * FROM NAO_EXISTE";
  TParametrosPesquisa p = c.multipla ? Multipla(sql) : Simples(sql);
  std::unique_ptr<dbe::StringList> list;
  // The parameters are set directly and Open is called without Use, because the dialog never shows
  // and no action is queued.
  form->parametrosPesquisa = p;
  // The failure stays inside Open: nothing is thrown and nothing reaches the handler.
  EXPECT_NO_THROW(list = form->Open());
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(AtDefaults(form->parametrosPesquisa));
  EXPECT_FALSE(form->Query.Active());
  EXPECT_TRUE(errors.messages.empty());
}

// Twelve fields with SEL and eleven without are more than the grid holds; zero fields means the
// statement reads a table that does not exist.
INSTANTIATE_TEST_SUITE_P(Failures, ReportFailureTest,
                         testing::Values(FailureCase{"TwelveFieldsWithMultipleSelection", true, 12},
                                         FailureCase{"ElevenFieldsWithout", false, 11},
                                         FailureCase{"StatementRefused", false, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// The largest statements the grid holds still open.
TEST_F(ReportLookupTest, ElevenFieldsWithMultipleSelectionAndTenWithoutStillOpen) {
  for (bool multipla : {true, false}) {
    // One field fewer than each failing count.
    const int fields = multipla ? 11 : 10;
    std::vector<int> shown;
    const auto list = Use(
        multipla ? Multipla(FieldsStatement(true, fields)) : Simples(FieldsStatement(false, fields)), [&] {
          shown = VisibleColumns();
          // OK is clicked with nothing ticked.
          form->B_OK->Click();
        });
    ASSERT_NE(list, nullptr) << multipla;
    // SEL and nine data columns; without SEL the nine data columns (the tenth
    // field lands in the never-visible flag column).
    EXPECT_EQ(shown.size(), multipla ? 10u : 9u) << multipla;
    // Multiple selection with nothing ticked returns an empty list; single selection returns all
    // ten fields of the current row.
    EXPECT_EQ(list->Count(), multipla ? 0 : fields) << multipla;
  }
}

}  // namespace
}  // namespace lookupstest
