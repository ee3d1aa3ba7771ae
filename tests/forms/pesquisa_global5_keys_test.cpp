// The single-selection lookup's commands and endings: keys and their
// precedence, clicks, the single style, ROWID columns, database errors,
// the carry-over between uses and lazy fetching.
#include <QApplication>

#include "platform/db/database_error.h"
#include "tests/forms/lookup_fixture.h"

namespace formstest {
namespace {

// Wrapping the query's AfterOpen counts how many times a search opens the query; the previous
// handler is copied into the lambda and still called, so the form's own after-open work keeps
// running.
TEST_F(LookupTest, EnterInTheSearchBoxSearchesOnceAndMovesToTheGridWhenNothingStopped) {
  int opens = 0;
  ui::Control* focus = nullptr;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    auto after_open = f.Query.AfterOpen;
    f.Query.AfterOpen = [&, after_open](dbe::DataSet& d) {
      ++opens;
      after_open(d);
    };
    Search("nada assim");  // no row: neither stop nor confirmation
    // Read right after the search: with no row found, the focus has moved to the grid.
    focus = f.ActiveControl();
    ui::test::PressKey(*f.DBGrid1, ui::vk::Escape);
  });
  // A single open shows that Enter searched exactly once.
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(focus, form->DBGrid1);
}

TEST_F(LookupTest, ASingleRowFoundByEnterIsConfirmedAtOnce) {
  // 'drawback' matches one row, so the search confirms it at once and the dialog returns its code,
  // 7127.
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5&) { Search("drawback"); });
  ASSERT_FALSE(result.IsNull());
  EXPECT_EQ(result.AsFloat(), 7127);
}

TEST_F(LookupTest, EnterInTheGridConfirmsTheCurrentRow) {
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    f.DBGrid1->SetFocus();
    // From the first row, two downs reach the third, whose code in the list 7, 7101, 7102 is 7102.
    ui::test::PressKey(*f.DBGrid1, ui::vk::Down);
    ui::test::PressKey(*f.DBGrid1, ui::vk::Down);
    ui::test::PressKey(*f.DBGrid1, ui::vk::Return);
  });
  ASSERT_FALSE(result.IsNull());
  EXPECT_EQ(result.AsFloat(), 7102);
}

TEST_F(LookupTest, EnterInTheColumnBoxConfirms) {
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    f.ComboBox1->SetFocus();
    // Enter here confirms the current row, which is the first after Open, so the code is 7.
    ui::test::PressKey(*f.ComboBox1, ui::vk::Return);
  });
  ASSERT_FALSE(result.IsNull());
  EXPECT_EQ(result.AsFloat(), 7);
}

TEST_F(LookupTest, DoubleClickOnARowConfirmsIt) {
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5&) { DoubleClickRow(3); });
  ASSERT_FALSE(result.IsNull());
  EXPECT_EQ(result.AsFloat(), 7105);
}

TEST_F(LookupTest, CancelEscAndClosingTheWindowReturnNull) {
  // Cancel, Escape in the grid and a plain Close all end with a null value.
  EXPECT_TRUE(OpenNaturezas([](TF_PesquisaGlobal5& f) { ui::test::ClickMouse(*f.B_Cancela); }).IsNull());
  EXPECT_TRUE(OpenNaturezas([](TF_PesquisaGlobal5& f) { ui::test::PressKey(*f.DBGrid1, ui::vk::Escape); }).IsNull());
  EXPECT_TRUE(OpenNaturezas([](TF_PesquisaGlobal5& f) { f.Close(); }).IsNull());
}

TEST_F(LookupTest, OkOnAnEmptyListReturnsNull) {
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    Search("nada assim");
    ASSERT_TRUE(f.Query.IsEmpty());
    ui::test::ClickMouse(*f.B_OK);
  });
  // The dialog still ends with mrOk, so a caller can tell an OK on an empty list from a cancel by
  // the modal result, even though the value is null in both.
  EXPECT_TRUE(result.IsNull());
  EXPECT_EQ(form->GetModalResult(), ui::mrOk);
}

TEST_F(LookupTest, F3SearchesEvenWithTheSearchButtonDisabled) {
  bool enabled_before = true, enabled_after_typing = false;
  Lines statement;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    enabled_before = f.B_Localiza->Enabled();
    ui::test::PressKey(*f.DBGrid1, ui::vk::F3);  // from the grid, through the form's menu
    statement = Statement();
    ui::test::Type(*f.Word_Search, "x");
    enabled_after_typing = f.B_Localiza->Enabled();
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  // The search button starts disabled and is only enabled by typing, yet F3 searches anyway; with
  // the box empty, the WHERE line holds an empty LIKE pattern.
  EXPECT_FALSE(enabled_before);
  EXPECT_TRUE(enabled_after_typing);
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE '%%' ",
                                "/* Clausula ORDER BY */"}));
}

TEST_F(LookupTest, SingleStyleHidesTheSearchF3DoesNothingTitlesSortAndEnterConfirms) {
  Lines after_f3, after_sort;
  bool panel = true, pesquisar = true;
  ui::Control* focus = nullptr;
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    // Read inside the dialog: the single style hides the search panel and disables the search menu
    // item while it is shown.
    panel = f.Panel1->Visible();
    pesquisar = f.Pesquisar1->Enabled();
    focus = f.ActiveControl();
    ui::test::PressKey(*f.DBGrid1, ui::vk::F3);
    after_f3 = Statement();
    ClickTitle(1);
    after_sort = Statement();
    ui::test::PressKey(*f.DBGrid1, ui::vk::Return);
  }, orbex::pgSingle);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(pesquisar);
  // Tag is 0 here, against 1 in the word-search style.
  EXPECT_EQ(form->Tag(), 0);
  EXPECT_EQ(focus, form->DBGrid1);
  // F3 leaves the statement with no WHERE line, while a title click still adds the ORDER BY line.
  EXPECT_EQ(after_f3, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
  EXPECT_EQ(after_sort, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
  ASSERT_FALSE(result.IsNull());
  EXPECT_EQ(result.AsFloat(), 7);  // "Exportação direta ..." comes first by name
}

TEST_F(LookupTest, ARowidColumnIsHiddenAndNotOfferedButStillCounts) {
  // The ROWID column comes first in the select list.
  const std::string sql =
      "select n.rowid, n.codigo_natureza_operacao, n.nome as \"Descrição\" from orbex_mat.natureza_operacao n "
      "where n.tipo_natureza = 'OU'";
  Lines titles, columns;
  std::string selected;
  bool rowid_hidden = false, others_shown = false;
  const dbe::Value result = OpenWith(sql, 2, 3, 3, orbex::pgWordSearch, "", [&](TF_PesquisaGlobal5& f) {
    titles = GridTitles();
    columns = f.ComboBox1->Items();
    selected = f.ComboBox1->Text();
    rowid_hidden = f.DBGrid1->View()->isColumnHidden(0);
    others_shown = !f.DBGrid1->View()->isColumnHidden(1) && !f.DBGrid1->View()->isColumnHidden(2);
    Search("feira");
  });
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  // The hidden ROWID column keeps its title in the grid, but the column box offers only the other
  // two columns.
  EXPECT_EQ(titles, (Lines{"ROWID", "CODIGO_NATUREZA_OPERACAO", "Descrição"}));
  // Read after the dialog closed: the column box still shows the column chosen inside it.
  EXPECT_EQ(ui::test::ShownText(*form->ComboBox1), "Descrição");
  EXPECT_TRUE(rowid_hidden);
  EXPECT_TRUE(others_shown);
  EXPECT_EQ(columns, (Lines{"CODIGO_NATUREZA_OPERACAO", "Descrição"}));
  EXPECT_EQ(selected, "Descrição");
  ASSERT_FALSE(result.IsNull());
  EXPECT_DOUBLE_EQ(result.AsFloat(), 7949.02);
}

TEST_F(LookupTest, ARowidNamedInAnyCaseIsHiddenAndADefaultFieldOnItLosesTheSelection) {
  // The alias RowId, in mixed case, is still treated as a ROWID column.
  const std::string sql = "select 'x' as \"RowId\", nome from orbex_mat.natureza_operacao";
  std::string selected = "?";
  bool hidden = false;
  OpenWith(sql, 2, 1, 3, orbex::pgWordSearch, "", [&](TF_PesquisaGlobal5& f) {
    selected = f.ComboBox1->Text();
    hidden = f.DBGrid1->View()->isColumnHidden(0);
    EXPECT_EQ(f.ComboBox1->Items(), (Lines{"NOME"}));
    // The column box has no selected item, so its text is empty.
    EXPECT_EQ(f.ComboBox1->ItemIndex(), -1);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  EXPECT_EQ(selected, "");
  EXPECT_TRUE(hidden);
}

TEST_F(LookupTest, ADatabaseErrorInASearchGoesToTheHandlerAndTheNextSearchReplacesTheFailedLines) {
  Lines failed, replaced;
  bool open_after_error = false;
  // The date column holds sysdate; comparing it in exact mode with text the database cannot
  // convert makes the search fail.
  const dbe::Value result = OpenWith("select nome, sysdate as data from orbex_mat.natureza_operacao", 1, 2, 4,
                                     orbex::pgWordSearch, "", [&](TF_PesquisaGlobal5& f) {
    ui::test::ClickMouse(*f.RadioIdentico);
    Search("não é data");  // a date column compared with text the database cannot convert
    failed = Statement();
    // The failure must leave the dialog showing, with no modal result.
    open_after_error = f.GetModalResult() == ui::mrNone && f.IsShowing();
    // The hourglass is back at depth 0 even though the open failed.
    EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
    f.ComboBox1->SetItemIndex(0);
    f.ComboBox2->SetItemIndex(2);
    f.Word_Search->SelectAll();
    ui::test::Type(*f.Word_Search, "drawback");
    // The second search uses the first column, the contains operator and the retyped text; its
    // WHERE line replaces the failed one instead of being added after it.
    ui::test::PressKey(*f.Word_Search, ui::vk::Return);
    replaced = Statement();
  });
  // Exactly one database error reached the fixture's collector: the one from the failed search.
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_TRUE(open_after_error);
  const std::string sql = "select nome, sysdate as data from orbex_mat.natureza_operacao";
  EXPECT_EQ(failed, Wrapped({"/* Clausula WHERE */", "WHERE \"DATA\" = 'não é data' ", "/* Clausula ORDER BY */"}, sql));
  EXPECT_EQ(replaced, Wrapped({"/* Clausula WHERE */", "WHERE \"NOME\" LIKE '%drawback%' ", "/* Clausula ORDER BY */"}, sql));
  ASSERT_FALSE(result.IsNull());
  // Only one row matches, so Enter confirms it and the dialog returns its name from the first
  // column.
  EXPECT_EQ(result.AsString(), "Venda de produção sob drawback - exportação");
}

TEST_F(LookupTest, ASearchWithoutAColumnFailsAndOkThenReturnsNull) {
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    // With no column selected the search cannot be built: one error is reported, the query stays
    // closed, and OK then returns null.
    f.ComboBox1->SetItemIndex(-1);
    Search("venda");
    EXPECT_FALSE(f.Query.Active());
    ui::test::ClickMouse(*f.B_OK);
  });
  EXPECT_EQ(errors.messages.size(), 1u);
  EXPECT_TRUE(result.IsNull());
  // The hourglass is restored after this failure too.
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

TEST_F(LookupTest, AnOrderFieldOfBlanksIsRejectedBeforeTheDialogShows) {
  // No modal action is scheduled: a dialog shown here would fail the test.
  EXPECT_THROW(form->Open(kNaturezas, 1, 2, 3, orbex::pgWordSearch, "   "), dbe::DatabaseError);
  EXPECT_EQ(Statement().back(), "ORDER BY \"\"");
  EXPECT_FALSE(form->Query.Active());
  // Called from a handler, as the filter forms do, the error reaches the application's handler.
  ui::Dispatch(nullptr, [&] { form->Open(kNaturezas, 1, 2, 3, orbex::pgWordSearch, " "); });
  EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(LookupTest, AColumnNameWithADoubleQuoteIsQuotedSafelyInSearchAndSort) {
  // Oracle refuses such names; a native SQLite database reports them.
  dbe::Database native;
  native.SetDatabaseName("Nativa");
  native.SetDriverName("SQLITE");
  native.SetParamsText("DATABASE=:memory:");
  native.Open();
  form->Query.SetDatabaseName("Nativa");
  const std::string sql =
      "select 'amostra ' || x as \"Nome \"\"x\"\"\", x as CODIGO from (select 1 as x union all select 2)";
  Lines after_search, after_sort, names;
  OpenWith(sql, 2, 1, 3, orbex::pgWordSearch, "", [&](TF_PesquisaGlobal5& f) {
    Search("amostra");
    after_search = Statement();
    ClickTitle(0);
    after_sort = Statement();
    // Both rows come back, ordered by the name column.
    names = ColumnTexts(0);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  // The native database object lives only until the end of the test, so the query is pointed back
  // at the usual database first.
  form->Query.SetDatabaseName("Data_Base");
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  EXPECT_EQ(after_search, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"Nome \"\"x\"\"\") LIKE '%AMOSTRA%' ",
                                   "/* Clausula ORDER BY */"}, sql));
  EXPECT_EQ(after_sort, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"Nome \"\"x\"\"\") LIKE '%AMOSTRA%' ",
                                 "/* Clausula ORDER BY */", "ORDER BY \"Nome \"\"x\"\"\""}, sql));
  EXPECT_EQ(names, (Lines{"amostra 1", "amostra 2"}));
}

TEST_F(LookupTest, AQuoteInTheValueFindsTheRowHoldingIt) {
  const std::string sql =
      "select 1 as \"Código\", 'Comercial D''Ávila' as \"Descrição\" from dual union all "
      "select 2, 'Comercial D Ávila' from dual union all select 3, 'Outra' from dual";
  const dbe::Value result = OpenWith(sql, 1, 2, 3, orbex::pgWordSearch, "", [&](TF_PesquisaGlobal5& f) {
    ui::test::ClickMouse(*f.RadioIdentico);
    // Leading and trailing blanks are dropped and the quote is doubled in the statement, so only
    // the row with D'Ávila matches, not the one with a blank; that single row is confirmed and 1
    // is returned.
    Search("  D'Ávila ");
  });
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  ASSERT_FALSE(result.IsNull());
  EXPECT_EQ(result.AsFloat(), 1);
}

TEST_F(LookupTest, SearchTextCaseModeAndButtonStateCarryOverToTheNextUse) {
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    // The first use sets lower-case mode, types a search text and leaves with Escape without
    // searching.
    ui::test::ClickMouse(*f.RadioMinuscula);
    ui::test::Type(*f.Word_Search, "nada assim");
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  std::string text, selected_text;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    text = f.Word_Search->Text();
    selected_text = f.Word_Search->SelText();
    EXPECT_TRUE(f.RadioMinuscula->Checked());
    // The search button stays enabled because the carried-over text is not empty.
    EXPECT_TRUE(f.B_Localiza->Enabled());
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  EXPECT_EQ(text, "nada assim");
  EXPECT_EQ(selected_text, "nada assim");  // shown with all its text selected
}

TEST_F(LookupTest, TheGridFetchesLazilyAndATwoRowSearchStopsReadingEarly) {
  // 13^5 rows: the cross product of the natures with themselves.
  const std::string sql =
      "select a.nome, b.nome as nome_b from orbex_mat.natureza_operacao a, orbex_mat.natureza_operacao b, "
      "orbex_mat.natureza_operacao c, orbex_mat.natureza_operacao d, orbex_mat.natureza_operacao e";
  long long fetched_at_open = 0, fetched_after_search = 0;
  bool all_at_open = true, all_after_search = true;
  OpenWith(sql, 1, 1, 3, orbex::pgWordSearch, "", [&](TF_PesquisaGlobal5& f) {
    // The counts are read inside the dialog, while the query is still open.
    fetched_at_open = f.Query.FetchedCount();
    all_at_open = f.Query.AllFetched();
    Search("venda");
    fetched_after_search = f.Query.FetchedCount();
    all_after_search = f.Query.AllFetched();
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  EXPECT_FALSE(all_at_open);
  // At most 1000 rows are read on open and after the search, and neither reaches the end of the
  // result.
  EXPECT_LE(fetched_at_open, 1000);
  EXPECT_FALSE(all_after_search);
  EXPECT_LE(fetched_after_search, 1000);
}

}  // namespace
}  // namespace formstest
