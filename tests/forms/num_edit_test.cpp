// The numeric edit box: the key filter as a table of (text, caret,
// selection, key) -> (text, caret, beep) driven by real keys, the parse
// rule, the fixed and painted texts, focus handling and the range check.
#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include <limits>

#include "forms/TNumEdit.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "tests/forms/suite_fixture.h"

namespace formstest {
namespace {

using orbex::TNumEdit;

class NumEditTest : public testing::Test {
 protected:
  void SetUp() override {
    form.reset(ui::Create<ui::Form>(nullptr));
    form->SetClientSize(300, 100);
    // The test never deletes box or other itself; TearDown resets only form, and both pointers are
    // used only while form is alive.
    box = new TNumEdit(form.get(), form.get());
    box->SetBounds(10, 10, 120, 21);
    other = new ui::Edit(form.get(), form.get());
    other->SetBounds(10, 40, 120, 21);
    // The beep handler is static and the lambda captures this, so every refusal beep in the test
    // is counted in beeps; TearDown must clear it before the fixture goes away, or a later beep
    // would write through a dangling pointer.
    TNumEdit::SetBeepHandler([this] { ++beeps; });
    ui::test::ShowAndActivate(*form);
  }
  void TearDown() override {
    TNumEdit::SetBeepHandler(nullptr);
    form.reset();
  }
  /// Focus in the box, then its text and selection as given.
  void Prepare(const std::string& text, int caret, int selected) {
    box->SetFocus();
    // Settle lets the focus change finish first: gaining the focus rewrites the text and selects
    // all of it, which would otherwise overwrite the text, caret and selection set next.
    ui::test::Settle();
    box->SetText(text);
    // SelStart then SelLength: the selection runs from the caret forward, so caret 0 with length 5
    // selects all of '12,00'.
    box->SetSelStart(caret);
    box->SetSelLength(selected);
  }

  ui::Owned<ui::Form> form;
  TNumEdit* box = nullptr;
  ui::Edit* other = nullptr;
  int beeps = 0;
};

// One row of the key table: the box's decimals, its text, caret and selection length before the
// key, and the text, caret and number of refusal beeps expected after it.
struct KeyCase {
  const char* name;
  int decimals;
  const char* text;
  int caret;
  int selected;
  const char* key;  // typed text, or "BACK", "CTRL+V"
  const char* expected_text;
  int expected_caret;
  int expected_beeps;
};

class NumEditKeyTest : public NumEditTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeyTest, FiltersTheKey) {
  const KeyCase& c = GetParam();
  box->SetDecimals(c.decimals);
  // The clipboard always holds '7', so every CTRL+V row pastes that one digit; for example,
  // '12,34' with the caret at 3 becomes '12,73'.
  QApplication::clipboard()->setText("7");
  Prepare(c.text, c.caret, c.selected);
  // Keys are told apart by their text: the two names are pressed as keys, and anything else is
  // typed as characters.
  const std::string key = c.key;
  if (key == "BACK") {
    ui::test::PressKey(*box, ui::vk::Back);
  } else if (key == "CTRL+V") {
    ui::test::PressKey(*box, 'V', ui::ShiftState::Ctrl());
  } else {
    ui::test::Type(*box, key);
  }
  // The caret is read as SelStart after the key; a refused key must leave the text and caret
  // unchanged and raise beeps to 1.
  EXPECT_EQ(box->Text(), c.expected_text);
  EXPECT_EQ(box->SelStart(), c.expected_caret);
  EXPECT_EQ(beeps, c.expected_beeps);
}

// The dot is turned into the comma, and a digit or separator with no room beeps. The minus toggles
// the sign while the caret keeps its place among the digits, so '12' with the caret at 2 becomes
// '-12' with the caret at 3. With full decimals, a digit typed inside pushes out the last one:
// '12,34' at 3 plus 9 gives '12,93'. A separator typed among digits keeps only as many digits
// after it as the decimals allow: '12345' at 2 gives '12,34'.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumEditKeyTest,
    testing::Values(
        KeyCase{"DigitTyped", 2, "12", 2, 0, "3", "123", 3, 0},
        KeyCase{"CommaIsTheSeparator", 2, "12", 2, 0, ",", "12,", 3, 0},
        KeyCase{"DotBecomesTheSeparator", 2, "12", 2, 0, ".", "12,", 3, 0},
        KeyCase{"CommaRefusedWithoutDecimals", 0, "12", 2, 0, ",", "12", 2, 1},
        KeyCase{"DotRefusedWithoutDecimals", 0, "12", 2, 0, ".", "12", 2, 1},
        KeyCase{"LetterRefused", 2, "12", 2, 0, "a", "12", 2, 1},
        KeyCase{"BlankRefused", 2, "12", 1, 0, " ", "12", 1, 1},
        KeyCase{"MinusOnZeroChangesNothing", 2, "0", 1, 0, "-", "0", 1, 0},
        KeyCase{"MinusMakesNegativeKeepingTheCaret", 2, "12", 2, 0, "-", "-12", 3, 0},
        KeyCase{"MinusAgainMakesPositive", 2, "-12", 3, 0, "-", "12", 2, 0},
        KeyCase{"MinusInTheMiddle", 2, "1234", 2, 0, "-", "-1234", 3, 0},
        KeyCase{"MinusWithAllSelectedReplacesTheText", 2, "12,00", 0, 5, "-", "-", 1, 0},
        KeyCase{"MinusWithPartSelectedChangesTheSign", 2, "12,00", 0, 2, "-", "-12,00", 1, 0},
        KeyCase{"NegativeWithCaretFirstRefusesDigits", 2, "-12", 0, 0, "5", "-12", 0, 1},
        KeyCase{"NegativeWithCaretFirstRefusesBackspace", 2, "-12", 0, 0, "BACK", "-12", 0, 1},
        KeyCase{"NegativeWithCaretFirstTakesMinus", 2, "-12", 0, 0, "-", "12", 0, 0},
        KeyCase{"FullDecimalsRefuseADigitAtTheEnd", 2, "12,34", 5, 0, "5", "12,34", 5, 1},
        KeyCase{"FullDecimalsMakeRoomInside", 2, "12,34", 3, 0, "9", "12,93", 4, 0},
        KeyCase{"BackspaceBehindTheSeparatorDeletesIt", 2, "12,34", 3, 0, "BACK", "1234", 2, 0},
        KeyCase{"BackspaceAtTheEndWithFullDecimals", 2, "12,34", 5, 0, "BACK", "12,3", 4, 0},
        KeyCase{"DigitInTheWholePartWithFullDecimals", 2, "12,34", 1, 0, "9", "192,34", 2, 0},
        KeyCase{"DigitReplacingASelectedDecimal", 2, "12,34", 3, 1, "9", "12,94", 4, 0},
        KeyCase{"SeparatorCutsTheDigitsAfterTheCaret", 2, "12345", 2, 0, ",", "12,34", 3, 0},
        KeyCase{"SeparatorFewDigitsAfterTheCaret", 2, "12345", 3, 0, ",", "123,45", 4, 0},
        KeyCase{"SecondSeparatorMovesTheCaretBehindTheFirst", 2, "12,34", 0, 0, ".", "12,34", 3, 0},
        KeyCase{"SeparatorWithAllSelectedReplacesTheText", 2, "12,34", 0, 5, ",", ",", 1, 0},
        KeyCase{"PasteWithFullDecimalsAtTheEndRefused", 2, "12,34", 5, 0, "CTRL+V", "12,34", 5, 1},
        KeyCase{"PasteInsideFullDecimalsMakesRoom", 2, "12,34", 3, 0, "CTRL+V", "12,73", 4, 0},
        KeyCase{"PasteInTheWholePart", 2, "12,34", 0, 0, "CTRL+V", "712,34", 1, 0},
        KeyCase{"WholeNumbersTakeDigitsAndSign", 0, "5", 1, 0, "-", "-5", 2, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NumEditTest, TheParseRuleReadsDigitsAndTheFirstSeparator) {
  // Only digits and the first separator count. Dots, blanks, letters and later separators are
  // skipped, so '1,2,3' reads 1.23. A minus makes the value negative only before the digits, so
  // '12-' reads 12. Text with no digits reads 0.
  const std::vector<std::pair<std::string, double>> cases{
      {"1.234,56", 1234.56}, {",5", 0.5},   {"", 0},        {"-12", -12}, {"12-", 12},
      {"abc", 0},            {"1,2,3", 1.23}, {"- 7,5", -7.5}, {"-", 0},    {"1 234", 1234}};
  for (const auto& [text, value] : cases) {
    box->SetText(text);
    EXPECT_DOUBLE_EQ(box->Value(), value) << "text '" << text << "'";
  }
}

TEST_F(NumEditTest, WritingTheValueGivesFixedTextAndDecimalsRewriteIt) {
  // SetValue writes the value with exactly the set number of decimals and the comma as separator.
  box->SetValue(1234.5);
  EXPECT_EQ(box->Text(), "1234,50");
  box->SetDecimals(0);
  // Lowering the decimals rewrites the text and rounds 1234.5 to 1235; raising them again only
  // pads 1235 with zeros, so the lost half is not restored.
  EXPECT_EQ(box->Text(), "1235");
  box->SetDecimals(3);
  EXPECT_EQ(box->Text(), "1235,000");
  box->SetValue(-0.25);
  EXPECT_EQ(box->Text(), "-0,250");
  box->SetFocus();
  box->SetValue(3);
  EXPECT_EQ(box->SelText(), "3,000");  // focused: all selected
}

TEST_F(NumEditTest, PaintsWithThousandsSeparatorsOnlyWithoutTheFocus) {
  box->SetValue(1234.5);
  other->SetFocus();
  ui::test::Settle();
  // Without the focus, the painted text groups thousands with dots while Text keeps the plain
  // form; -1234567.891 is painted with two decimals as '-1.234.567,89'.
  EXPECT_EQ(ui::test::ShownText(*box), "1.234,50");
  box->SetShowSeparator(false);
  EXPECT_EQ(ui::test::ShownText(*box), "1234,50");
  box->SetShowSeparator(true);
  box->SetValue(-1234567.891);
  EXPECT_EQ(ui::test::ShownText(*box), "-1.234.567,89");
  box->SetFocus();
  ui::test::Settle();
  // With the focus, the plain text is shown again, aligned to the right.
  EXPECT_EQ(ui::test::ShownText(*box), "-1234567,89");
  EXPECT_EQ(box->Alignment(), ui::Alignment::Right);
}

TEST_F(NumEditTest, GainingTheFocusRewritesTheTextRunsOnEnterAndSelectsAll) {
  std::string text_on_enter;
  box->OnEnter = [&](ui::Component*) { text_on_enter = box->Text(); };
  other->SetFocus();
  box->SetText("1.234,5");
  // Tab moves the focus from the plain box into the numeric one, as a user would.
  ui::test::PressKey(*other, ui::vk::Tab);
  ui::test::Settle();
  EXPECT_EQ(form->ActiveControl(), box);
  // OnEnter already sees '1234,50': the typed '1.234,5' is parsed to 1234.5 and rewritten with two
  // decimals before the handler runs.
  EXPECT_EQ(text_on_enter, "1234,50");
  EXPECT_EQ(box->SelText(), "1234,50");
}

// One leaving check: the bounds set on the box, the value written while it has the focus, and
// whether moving the focus away is allowed.
struct RangeCase {
  const char* name;
  double min, max, value;
  bool allowed;
};

class NumEditRangeTest : public NumEditTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(NumEditRangeTest, LeavingChecksTheRange) {
  const RangeCase& c = GetParam();
  box->SetDecimals(0);
  box->SetMinValue(c.min);
  box->SetMaxValue(c.max);
  int out_of_range = 0, exits = 0;
  box->OnOutOfRange = [&](ui::Component*) { ++out_of_range; };
  box->OnExit = [&](ui::Component*) { ++exits; };
  box->SetFocus();
  // The value is written while the box has the focus, so the check runs when the focus moves to
  // other.
  box->SetValue(c.value);
  other->SetFocus();
  ui::test::Settle();
  // A refused exit calls OnOutOfRange once, skips OnExit and keeps the focus with all text
  // selected; an allowed one calls OnExit once.
  EXPECT_EQ(out_of_range, c.allowed ? 0 : 1);
  EXPECT_EQ(exits, c.allowed ? 1 : 0);
  // The cast gives both branches of the conditional the same pointer type, since other and box are
  // of different classes.
  EXPECT_EQ(form->ActiveControl(), c.allowed ? static_cast<ui::Control*>(other) : box);
  if (!c.allowed) {
    EXPECT_EQ(box->SelText(), box->Text());
  }
  // With an OnOutOfRange handler set, a refused exit does not beep.
  EXPECT_EQ(beeps, 0);
}

// Min and max both 0 mean no range, so -5 passes; with only the min set to 1, the max of 0 still
// applies, so 5 is above it and refused.
INSTANTIATE_TEST_SUITE_P(Ranges, NumEditRangeTest,
                         testing::Values(RangeCase{"BelowMin", 1, 10, 0, false}, RangeCase{"AboveMax", 1, 10, 11, false},
                                         RangeCase{"AtMin", 1, 10, 1, true}, RangeCase{"AtMax", 1, 10, 10, true},
                                         RangeCase{"NoRange", 0, 0, -5, true},
                                         RangeCase{"OnlyMinSetAppliesBoth", 1, 0, 5, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NumEditTest, OutOfRangeWithoutAHandlerBeepsAndKeepsTheFocus) {
  box->SetMinValue(1);
  box->SetMaxValue(10);
  box->SetFocus();
  box->SetValue(0);
  // Tab is pressed in the box itself, so the refusal must also stop a focus move driven by a key.
  ui::test::PressKey(*box, ui::vk::Tab);
  ui::test::Settle();
  // Without an OnOutOfRange handler, the refusal is reported by one beep instead.
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(form->ActiveControl(), box);
  // The underlying Qt widget is checked as well as the form's active control, so the focus did not
  // move at the toolkit level either.
  EXPECT_TRUE(box->Widget()->hasFocus());
}

TEST_F(NumEditTest, TheBoxesOwnKeyHandlerRunsFirstAndMayChangeTheKey) {
  // The handler gets the key by reference and the filter then judges the changed key, so an 'x'
  // replaced by '5' is accepted without a beep.
  box->OnKeyPress = [](ui::Component*, char16_t& key) {
    if (key == u'x') key = u'5';
  };
  Prepare("1", 1, 0);
  ui::test::Type(*box, "x");
  EXPECT_EQ(box->Text(), "15");
  EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, TypingStopsWhenTheTextFillsTheBox) {
  box->SetDecimals(0);
  // A 40-pixel box fills after a few digits; the checks below only require more than one digit and
  // fewer than thirty.
  box->SetWidth(40);
  Prepare("", 0, 0);
  for (int i = 0; i < 30; ++i) ui::test::Type(*box, "8");
  const std::string full = box->Text();
  EXPECT_GT(full.size(), 1u);
  EXPECT_LT(full.size(), 30u);
  EXPECT_EQ(beeps, 0);  // a full box drops the key without the refusal beep
  // Room made by deleting one digit takes one more; a wide box takes all.
  ui::test::PressKey(*box, ui::vk::Back);
  ui::test::Type(*box, "8");
  // One backspace followed by one digit gives back the same text, which shows the box was exactly
  // full.
  EXPECT_EQ(box->Text(), full);
  box->SetWidth(400);
  Prepare("", 0, 0);
  for (int i = 0; i < 30; ++i) ui::test::Type(*box, "8");
  // At 400 pixels all thirty digits fit, so the earlier limit came from the width alone.
  EXPECT_EQ(box->Text(), std::string(30, '8'));
}

// Bad input never raises: reading, painting and the focus handling all read
// the value. A paste, as typing, stops where the box is full.
TEST_F(NumEditTest, PastedAndOddTextsReadAsTheParseRuleSaysWithoutFailing) {
  // Any exception reaching the application's handler is recorded, so a failure in parsing or
  // painting shows up as a message here instead of ending the test.
  std::vector<std::string> errors;
  ui::Application::Instance().OnException = [&](ui::Component*, const std::exception& e) {
    errors.push_back(e.what());
  };
  const std::string digits400(400, '9');
  struct Case {
    const char* name;
    std::string pasted;  // by Ctrl+V into an emptied box; empty: text set as given
    std::string text;
    double value;
  };
  // 400 nines read as the largest double rather than infinity, and 400 zeros before a 1 read as 0;
  // letters, other scripts and blanks around 12,5 are skipped.
  const Case cases[] = {
      {"Empty", "", "", 0},
      {"LoneMinus", "", "-", 0},
      {"MinusAndSeparator", "", "-,", 0},
      {"FourHundredDigitsSet", "", digits400, std::numeric_limits<double>::max()},
      {"FourHundredDigitsNegative", "", "-" + digits400, -std::numeric_limits<double>::max()},
      {"TinyFraction", "", "0," + std::string(400, '0') + "1", 0},
      {"LettersAndScripts", "", "上海 12,5 שלום 🐟", 12.5},
  };
  for (const Case& c : cases) {
    box->SetText(c.text);
    EXPECT_EQ(box->Value(), c.value) << c.name;
    // Leaving repaints through the value and entering rewrites the text from it; the value must
    // come through both unchanged.
    other->SetFocus();
    ui::test::Settle();
    const std::string painted = ui::test::ShownText(*box);  // paints through the value
    EXPECT_FALSE(painted.empty()) << c.name;
    box->SetFocus();  // rewrites the text from the value
    ui::test::Settle();
    EXPECT_EQ(box->Value(), c.value) << c.name;
  }

  // Pasted 400 digits: the digits that fit the box go in, as typed ones would.
  box->SetDecimals(0);
  Prepare("", 0, 0);
  QApplication::clipboard()->setText(QString::fromStdString(digits400));
  ui::test::PressKey(*box, 'V', ui::ShiftState::Ctrl());
  const std::string pasted = box->Text();
  // The paste stops where the box is full, so the text is a run of nines shorter than 40
  // characters.
  EXPECT_GT(pasted.size(), 3u);
  EXPECT_LT(pasted.size(), 40u);
  EXPECT_EQ(pasted, std::string(pasted.size(), '9'));
  // Fewer than 40 nines fit a double, so std::stod gives the same value the box reports.
  EXPECT_EQ(box->Value(), std::stod(pasted));
  other->SetFocus();
  ui::test::Settle();
  EXPECT_FALSE(ui::test::ShownText(*box).empty());
  // The handler is cleared before the check because it captures the local errors vector.
  ui::Application::Instance().OnException = nullptr;
  // The streamed message is only built when the check fails, so front() is reached only when
  // errors is not empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NumEditTest, AMouseClickIntoTheBoxSelectsAllItsText) {
  // 1234.5 with two decimals gives '1234,50'; the click must select all of it, just as entering by
  // Tab does.
  box->SetValue(1234.5);
  other->SetFocus();
  ui::test::Settle();
  ui::test::ClickMouse(*box);
  ui::test::Settle();
  EXPECT_EQ(form->ActiveControl(), box);
  EXPECT_EQ(box->SelText(), "1234,50");
}

}  // namespace
}  // namespace formstest

