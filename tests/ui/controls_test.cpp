// Controls: drop-down lists, check boxes, radio groups, date edit, labels,
// tool bars; message dialogs with the suite's texts.
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/lang/language_dispatcher.h"
#include "platform/lang/localizer.h"
#include "platform/lang/translation.h"
#include "tests/support/temp_dir.h"

#include "platform/db/date_time.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edits.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/panels.h"
#include "platform/ui/test_kit.h"

namespace {

class ControlsTest : public testing::Test {
 protected:
  void SetUp() override { form.reset(ui::Create<ui::Form>(nullptr)); }
  ui::Owned<ui::Form> form;
  ui::test::ScriptedDialogs dialogs;
};

TEST_F(ControlsTest, ComboSelectionByProgramRunsNoHandlerAndDeletingKeepsTheChosenEntry) {
  auto* combo = new ui::ComboBox(form.get(), form.get());
  int changes = 0;
  combo->OnChange = [&](ui::Component*) { ++changes; };
  combo->SetItems({"ROWID", "Código", "Descrição"});
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(2);
  combo->DeleteItem(0);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Descrição");
  combo->SetItemIndex(0);
  combo->DeleteItem(0);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, TypedComboTextThatMatchesNoEntryHasNoIndex) {
  auto* combo = new ui::ComboBox(form.get(), form.get());
  combo->SetStyle(ui::ComboStyle::DropDown);
  combo->SetItems({"Excel", "PDF"});
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->SetText("Word");
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetText("PDF");
  EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(ControlsTest, CheckBoxRunsItsHandlerForTheUserOnly) {
  auto* check = new ui::CheckBox(form.get(), form.get());
  check->SetCaption("Imprimir Numero Contrato Cambio");
  check->SetBounds(10, 10, 271, 17);
  int clicks = 0;
  check->OnClick = [&](ui::Component*) { ++clicks; };
  check->SetChecked(true);
  EXPECT_EQ(clicks, 0);
  ui::test::ShowAndActivate(*form);
  ui::test::ClickMouse(*check);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(check->Checked());
}

TEST_F(ControlsTest, RadioGroupHoldsOneIndexOrNone) {
  auto* group = new ui::RadioGroup(form.get(), form.get());
  group->SetBounds(10, 10, 218, 43);
  group->SetColumns(2);
  group->SetShowBorder(false);
  group->SetItems({"SD/RE", "DUE"});
  EXPECT_EQ(group->ItemIndex(), -1);
  group->SetItemIndex(1);
  EXPECT_EQ(group->ItemIndex(), 1);
  group->SetItemIndex(-1);
  EXPECT_EQ(group->ItemIndex(), -1);
  group->SetItemIndex(0);
  EXPECT_EQ(group->ItemIndex(), 0);
}

TEST_F(ControlsTest, DateEditHoldsANullDateAndReadsTypedDates) {
  auto* date = new ui::DateEdit(form.get(), form.get());
  auto* other = new ui::Edit(form.get(), form.get());
  other->SetTop(40);
  EXPECT_TRUE(date->IsNull());
  EXPECT_EQ(date->Text(), "");
  ui::test::ShowAndActivate(*form);
  date->SetFocus();
  date->FocusWidget()->setProperty("cursorPosition", 0);
  ui::test::Type(*date, "29022024");
  ASSERT_TRUE(date->Date().has_value());
  EXPECT_EQ(date->Date()->Days(), dbe::DateTime::FromParts(2024, 2, 29).Days());
  date->Clear();
  EXPECT_TRUE(date->IsNull());
  date->SetDate(dbe::DateTime::FromParts(2023, 12, 31, 15, 30));
  EXPECT_EQ(date->Text(), "31/12/2023");
}

TEST_F(ControlsTest, CalendarButtonsClearOrTakeTodayWithTheLocalizersTexts) {
  auto* date = new ui::DateEdit(form.get(), form.get());
  date->SetDate(dbe::DateTime::FromParts(2024, 1, 15));
  ui::test::ShowAndActivate(*form);
  auto buttons = [&] {
    std::vector<QPushButton*> list;
    for (QPushButton* b : date->Popup()->findChildren<QPushButton*>()) list.push_back(b);
    return list;
  };
  date->DropDown();
  ASSERT_NE(date->Popup(), nullptr);
  ASSERT_EQ(buttons().size(), 2u);
  EXPECT_EQ(buttons()[0]->text().toStdString(), "Hoje");
  EXPECT_EQ(buttons()[1]->text().toStdString(), "Limpar");
  buttons()[1]->click();
  EXPECT_TRUE(date->IsNull());
  auto& localizer = lang::Localizer::Global();
  ASSERT_TRUE(localizer.LoadFromText("[English]\ncxSDatePopupToday=Today\n"));
  localizer.SetActive(true);
  ui::test::Settle();
  date->DropDown();
  EXPECT_EQ(buttons()[0]->text().toStdString(), "Today");
  EXPECT_EQ(buttons()[1]->text().toStdString(), "Limpar");
  buttons()[0]->click();
  localizer.Clear();
  ASSERT_TRUE(date->Date().has_value());
  EXPECT_EQ(date->Date()->Days(), dbe::DateTime::Now().DatePart().Days());
}

// A date that does not exist, or half a date, is refused when the box is
// left: a message in the suite's language says so, the box keeps the focus
// and what was typed (it used to be wiped without a word).
TEST_F(ControlsTest, ImpossibleOrIncompleteDateIsRefusedWithAMessageAndKept) {
  auto* date = new ui::DateEdit(form.get(), form.get());
  auto* other = new ui::Edit(form.get(), form.get());
  other->SetTop(40);
  ui::test::ShowAndActivate(*form);
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"31022025", "31/02/2025"}, Case{"1203", "12/03/____"}}) {
    dialogs.messages.clear();
    date->SetDate(dbe::DateTime::FromParts(2024, 1, 15));
    date->SetFocus();
    date->FocusWidget()->setProperty("text", QString());
    date->FocusWidget()->setProperty("cursorPosition", 0);
    ui::test::Type(*date, c.typed);
    other->SetFocus();
    ui::test::Settle();
    EXPECT_EQ(form->ActiveControl(), date) << c.typed;
    EXPECT_TRUE(date->FocusWidget()->hasFocus()) << c.typed;
    EXPECT_EQ(static_cast<QLineEdit*>(date->FocusWidget())->displayText().toStdString(), c.shown);
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.messages[0].text, ui::DateEdit::InvalidDateMessage(c.shown));
    EXPECT_NE(dialogs.messages[0].text.find("Data inválida"), std::string::npos);
  }
  // Mended, the box lets the focus go.
  date->FocusWidget()->setProperty("text", QString());
  date->FocusWidget()->setProperty("cursorPosition", 0);
  ui::test::Type(*date, "28022025");
  other->SetFocus();
  EXPECT_EQ(form->ActiveControl(), other);
  EXPECT_EQ(date->Text(), "28/02/2025");
}

// A click into an empty box (or past what is typed) leaves the caret on the
// first blank place, so that the date typed fills the box from its start;
// the box looks editable (white), whatever the form's colour.
TEST_F(ControlsTest, ClickIntoAnEmptyDateBoxTypesFromItsStart) {
  form->SetColor(ui::clBtnFace);
  auto* other = new ui::Edit(form.get(), form.get());
  auto* date = new ui::DateEdit(form.get(), form.get());
  date->SetBounds(10, 40, 140, 21);
  ui::test::ShowAndActivate(*form);
  other->SetFocus();
  auto* line = static_cast<QLineEdit*>(date->FocusWidget());
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
  EXPECT_EQ(line->cursorPosition(), 0);
  ui::test::Type(*date, "31/12/2026");
  EXPECT_EQ(date->Text(), "31/12/2026");
  // Past the typed part: the caret goes back to the first blank place.
  line->setText(QString());
  line->setCursorPosition(0);
  ui::test::Type(*date, "3112");
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 8, line->height() / 2));
  EXPECT_EQ(line->cursorPosition(), 6);
  EXPECT_EQ(line->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(ControlsTest, ClickThatBringsTheFocusInSelectsAllWhenAsked) {
  auto* first = new ui::Edit(form.get(), form.get());
  auto* box = new ui::Edit(form.get(), form.get());
  box->SetTop(40);
  box->SetText("1234");
  box->SetSelectAllOnClick(true);
  ui::test::ShowAndActivate(*form);
  first->SetFocus();
  ui::test::ClickMouse(*box);
  EXPECT_EQ(form->ActiveControl(), box);
  EXPECT_EQ(box->SelText(), "1234");
  ui::test::ClickMouse(*box);  // already focused: an ordinary click
  EXPECT_EQ(box->SelText(), "");
}

TEST_F(ControlsTest, RightAlignedAutoSizeLabelKeepsItsRightEdge) {
  auto* label = new ui::Label(form.get(), form.get());
  label->SetAlignment(ui::Alignment::Right);
  label->SetBounds(101, 76, 41, 13);
  label->SetCaption("Natureza de Operação");
  EXPECT_EQ(label->Left() + label->Width(), 142);
  EXPECT_GT(label->Width(), 41);
  const int plain = label->Width();
  label->SetFont(ui::Font{"MS Sans Serif", 12, true});
  EXPECT_GT(label->Width(), plain);
  EXPECT_EQ(label->Left() + label->Width(), 142);
}

// A form sets bounds, caption, alignment and auto size in whatever order its
// description lists them; the label ends up the same in every order.
TEST_F(ControlsTest, LabelGeometryDoesNotDependOnTheOrderOfItsSettings) {
  enum Step { Bounds, Caption, Alignment, AutoSizeOff };
  struct Case {
    const char* name;
    ui::Alignment alignment;
    bool auto_size;
    std::vector<Step> order;
  };
  const std::string caption = "Venda de produção do estabelecimento - exportação";
  const Case cases[] = {
      {"RightAlignedAfterTheCaption", ui::Alignment::Right, true, {Bounds, Caption, Alignment}},
      {"RightAlignedBeforeTheCaption", ui::Alignment::Right, true, {Alignment, Bounds, Caption}},
      {"FixedAfterTheCaption", ui::Alignment::Left, false, {Bounds, Caption, AutoSizeOff}},
      {"FixedBeforeTheCaption", ui::Alignment::Left, false, {AutoSizeOff, Bounds, Caption}},
      {"LeftAutoSize", ui::Alignment::Left, true, {Caption, Bounds}},
  };
  for (const Case& c : cases) {
    auto* label = new ui::Label(form.get(), form.get());
    for (Step step : c.order) {
      if (step == Bounds) label->SetBounds(40, 10, 100, 13);
      if (step == Caption) label->SetCaption(caption);
      if (step == Alignment) label->SetAlignment(c.alignment);
      if (step == AutoSizeOff) label->SetAutoSize(false);
    }
    if (!c.auto_size) {
      EXPECT_EQ(label->Left(), 40) << c.name;
      EXPECT_EQ(label->Width(), 100) << c.name;
    } else if (c.alignment == ui::Alignment::Right) {
      EXPECT_EQ(label->Left() + label->Width(), 140) << c.name;
      EXPECT_GT(label->Width(), 100) << c.name;
    } else {
      EXPECT_EQ(label->Left(), 40) << c.name;
      EXPECT_GT(label->Width(), 100) << c.name;
    }
    // A later caption keeps the same anchored edge.
    label->SetCaption("a");
    if (c.auto_size && c.alignment == ui::Alignment::Right) {
      EXPECT_EQ(label->Left() + label->Width(), 140) << c.name;
    }
    if (!c.auto_size) {
      EXPECT_EQ(label->Width(), 100) << c.name;
    }
    label->Free();
  }
}

// The items share the area under a caption-high strip, with or without a
// border; without one, the group takes the mouse only where its items are.
TEST_F(ControlsTest, RadioGroupItemsFillTheAreaBelowTheCaptionStrip) {
  form->SetClientSize(400, 200);
  auto* under = new ui::Edit(form.get(), form.get());
  under->SetBounds(10, 0, 140, 21);
  auto* group = new ui::RadioGroup(form.get(), form.get());
  group->SetBounds(10, 10, 218, 43);
  group->SetShowBorder(false);
  group->SetColumns(2);
  group->SetItems({"SD/RE", "DUE"});
  ui::test::ShowAndActivate(*form);
  const auto items = group->Widget()->findChildren<QWidget*>();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->y(), items[1]->y());
  EXPECT_LT(items[0]->x(), items[1]->x());
  EXPECT_GT(items[0]->y(), 10);                        // below the caption strip
  EXPECT_LE(items[0]->geometry().bottom(), 43 - 1);    // inside the group
  // The edit's lower part lies under the group's empty strip: it gets the click.
  QWidget* hit = form->Widget()->childAt(QPoint(20, 16));
  EXPECT_EQ(ui::Control::FromWidget(hit), under);
  for (const std::string& problem : ui::test::GeometryProblems(*form)) ADD_FAILURE() << problem;

  auto* framed = new ui::RadioGroup(form.get(), form.get());
  framed->SetBounds(10, 100, 287, 57);
  framed->SetCaption("Período Relativo a Data");
  framed->SetItems({"BL", "Faturamento da Nota de Exportação"});
  ui::test::Settle();
  const auto rows = framed->Widget()->findChildren<QRadioButton*>();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_GT(rows[1]->y(), rows[0]->y());
  EXPECT_GE(rows[0]->y(), framed->Widget()->fontMetrics().height());
  EXPECT_LE(rows[1]->geometry().bottom(), 57 - 1);
}

// A failure inside a Qt virtual (here the painting of an edit's display
// text) reaches the application's handler once; the program goes on.
TEST_F(ControlsTest, AFailureWhilePaintingGoesToTheApplicationsHandler) {
  std::vector<std::string> errors;
  ui::Application::Instance().OnException = [&](ui::Component*, const std::exception& e) {
    errors.push_back(e.what());
  };
  auto* edit = new ui::Edit(form.get(), form.get());
  edit->SetBounds(10, 10, 100, 21);
  auto* other = new ui::Edit(form.get(), form.get());
  other->SetBounds(10, 40, 100, 21);
  ui::test::ShowAndActivate(*form);
  other->SetFocus();
  edit->SetUnfocusedDisplay([]() -> std::string { throw std::out_of_range("display failed"); });
  edit->Widget()->repaint();
  ui::test::Settle();
  ui::Application::Instance().OnException = nullptr;
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "display failed");
  edit->SetUnfocusedDisplay(nullptr);
}

TEST_F(ControlsTest, ToolBarPacksVisibleButtonsFromTheLeft) {
  auto* bar = new ui::ToolBar(form.get(), form.get());
  bar->SetBounds(0, 0, 400, 30);
  std::vector<ui::SpeedButton*> buttons;
  for (int i = 0; i < 5; ++i) {
    auto* b = new ui::SpeedButton(form.get(), bar);
    b->SetBounds(i * 65, 0, 65, 26);
    buttons.push_back(b);
  }
  buttons[2]->SetVisible(false);
  buttons[3]->SetVisible(false);
  EXPECT_EQ(buttons[4]->Left(), 130);
  buttons[3]->SetVisible(true);
  EXPECT_EQ(buttons[3]->Left(), 130);
  EXPECT_EQ(buttons[4]->Left(), 195);
}

struct BoxCase {
  const char* name;
  unsigned flags;
  std::vector<ui::MsgDlgBtn> buttons;
  ui::MsgDlgType type;
};

class MessageBoxTest : public ControlsTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, FlagsGiveButtonsAndIcon) {
  dialogs.AnswerNextMessage(ui::IDNO);
  EXPECT_EQ(ui::MessageBox("Texto", "Atenção", GetParam().flags), ui::IDNO);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].buttons, GetParam().buttons);
  EXPECT_EQ(dialogs.messages[0].type, GetParam().type);
  EXPECT_EQ(dialogs.messages[0].caption, "Atenção");
  EXPECT_TRUE(dialogs.messages[0].system_box);
}

using B = ui::MsgDlgBtn;
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxTest,
    testing::Values(BoxCase{"OkWarning", ui::MB_OK | ui::MB_ICONWARNING, {B::OK}, ui::MsgDlgType::Warning},
                    BoxCase{"YesNoQuestion", ui::MB_YESNO | ui::MB_ICONQUESTION, {B::Yes, B::No},
                            ui::MsgDlgType::Confirmation},
                    BoxCase{"OkCancelError", ui::MB_OKCANCEL | ui::MB_ICONERROR, {B::OK, B::Cancel},
                            ui::MsgDlgType::Error},
                    BoxCase{"YesNoCancelInformation", ui::MB_YESNOCANCEL | ui::MB_ICONINFORMATION,
                            {B::Yes, B::No, B::Cancel}, ui::MsgDlgType::Information}),
    [](const testing::TestParamInfo<BoxCase>& row) { return std::string(row.param.name); });

TEST_F(ControlsTest, UnansweredMessageGetsItsFirstButton) {
  EXPECT_EQ(ui::MessageDlg("Confirma?", ui::MsgDlgType::Confirmation, {B::Yes, B::No}), ui::mrYes);
  EXPECT_EQ(ui::MessageDlg("Ok", ui::MsgDlgType::Information, {}), ui::mrOk);
}

TEST_F(ControlsTest, DialogTextsArePortugueseUnlessTheLocalizerHasOthers) {
  EXPECT_EQ(ui::DialogTitle(ui::MsgDlgType::Warning), "Aviso");
  EXPECT_EQ(ui::DialogTitle(ui::MsgDlgType::Information), "Informação");
  EXPECT_EQ(ui::ButtonCaption(B::Yes), "&Sim");
  EXPECT_EQ(ui::ButtonCaption(B::No), "&Não");
  auto& localizer = lang::Localizer::Global();
  ASSERT_TRUE(localizer.LoadFromText("[Spanish]\nSMsgDlgWarning=Advertencia\nSMsgDlgYes=&S\xC3\xAD\n"));
  localizer.SetLanguageIndex(0);
  localizer.SetActive(true);
  EXPECT_EQ(ui::DialogTitle(ui::MsgDlgType::Warning), "Advertencia");
  EXPECT_EQ(ui::ButtonCaption(B::Yes), "&Sí");
  EXPECT_EQ(ui::ButtonCaption(B::No), "&Não");
  localizer.Clear();
  EXPECT_EQ(ui::DialogTitle(ui::MsgDlgType::Warning), "Aviso");
}

TEST_F(ControlsTest, ClipboardSaveDialogAndSpreadsheetGoThroughTheService) {
  ui::Clipboard().SetAsText("****** Mensagem Exibida ******\r\n");
  EXPECT_EQ(dialogs.clipboard, "****** Mensagem Exibida ******\r\n");
  ui::SaveDialog save(nullptr);
  save.Options.default_ext = "xlsx";
  dialogs.AnswerNextSave("/tmp/Vendas.xlsx");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "/tmp/Vendas.xlsx");
  EXPECT_FALSE(save.Execute());  // cancelled
  EXPECT_EQ(dialogs.saves.at(0).default_ext, "xlsx");
  EXPECT_TRUE(ui::Dialogs().OpenInSpreadsheet("/tmp/Vendas.xlsx"));
  EXPECT_EQ(dialogs.opened_in_spreadsheet, (std::vector<std::string>{"/tmp/Vendas.xlsx"}));
}

TEST_F(ControlsTest, GlyphsBottomLeftColourIsTransparent) {
  testsupport::TempDir dir;
  QImage image(11, 12, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  image.setPixelColor(5, 5, QColor(0, 0, 128));
  const std::string path = dir.File("glyph.png");
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
  auto* button = new ui::SpeedButton(form.get(), form.get());
  ASSERT_TRUE(button->LoadGlyph(path));
  const QImage shown = static_cast<QToolButton*>(button->Widget())->icon().pixmap(11, 12).toImage();
  EXPECT_EQ(qAlpha(shown.pixel(0, 11)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(5, 5)), 255);
  EXPECT_FALSE(button->LoadGlyph(dir.File("missing.png")));
}

TEST_F(ControlsTest, TranslationComponentMovesCaptionsWithTheDispatcher) {
  lang::LanguageDispatcher dispatcher;
  auto* button = new ui::SpeedButton(form.get(), form.get());
  button->SetCaption("&Visualiza");
  lang::Translation translation;
  translation.SetExcludedProperties({"SQL", "FieldName"});
  translation.Add("F_Print_Form5", "Caption", {"Relatorio", "Reporte", "Report"},
                  [&](const std::string& t) { form->SetCaption(t); });
  translation.Add("B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"},
                  [&](const std::string& t) { button->SetCaption(t); });
  translation.Add("B_Visualiza", "Hint", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"},
                  [&](const std::string& t) { button->SetHint(t); });
  translation.SetDispatcher(&dispatcher);
  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ(button->Caption(), "&Ver");
  EXPECT_EQ(form->Caption(), "Reporte");
  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ(button->Hint(), "View the report on video");
  EXPECT_EQ(form->Widget()->windowTitle().toStdString(), "Report");
}

}  // namespace
