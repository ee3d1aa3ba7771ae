// Keys: key preview, Enter navigation in tab order, popup-menu shortcuts
// (the focused control's menu first, then the form's), handlers that change
// or take a key.
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/test_kit.h"

namespace {

// A lookup-like form: a search box with its own menu (Enter: Localizar), a
// list box, and the form's menu (Enter: OK, Esc: Cancela, F3: Localizar).
class KeysForm : public ui::Form {
 public:
  explicit KeysForm(ui::Component* owner) : ui::Form(owner) {
    SetClientSize(400, 200);
    Word_Search = new ui::Edit(this, this);
    Word_Search->SetBounds(10, 10, 100, 21);
    Panel1 = new ui::Panel(this, this);
    Panel1->SetBounds(10, 40, 300, 60);
    edtA = new ui::Edit(this, Panel1);
    edtA->SetBounds(5, 5, 80, 21);
    edtB = new ui::Edit(this, Panel1);
    edtB->SetBounds(100, 5, 80, 21);
    Memo1 = new ui::Memo(this, this);
    Memo1->SetBounds(10, 110, 200, 60);

    PopupMenu1 = new ui::PopupMenu(this);
    Pesquisar1 = PopupMenu1->Add("Pesquisar1", "&Localizar", "F3");
    PopupMenu1->Add("N1", "-");
    OK1 = PopupMenu1->Add("OK1", "OK", "Enter");
    Cancela1 = PopupMenu1->Add("Cancela1", "Cancela", "Esc");
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this);
    Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", "Enter");
    Word_Search->SetPopupMenu(PopupMenu2);

    Pesquisar1->OnClick = [this](ui::Component*) { log.push_back("F3 search"); };
    OK1->OnClick = [this](ui::Component*) { log.push_back("ok"); };
    Cancela1->OnClick = [this](ui::Component*) { log.push_back("cancel"); };
    Localizar1->OnClick = [this](ui::Component*) { log.push_back("search box search"); };
    for (ui::Edit* e : {Word_Search, edtA, edtB}) {
      e->OnKeyDown = [this](ui::Component*, std::uint16_t& key, ui::ShiftState) {
        log.push_back("control keydown " + std::to_string(key));
      };
    }
  }
  ui::Edit* Word_Search;
  ui::Panel* Panel1;
  ui::Edit* edtA;
  ui::Edit* edtB;
  ui::Memo* Memo1;
  ui::PopupMenu* PopupMenu1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem *Pesquisar1, *OK1, *Cancela1, *Localizar1;
  std::vector<std::string> log;
};

class KeysTest : public testing::Test {
 protected:
  void SetUp() override {
    form.reset(ui::Create<KeysForm>(nullptr));
    ui::test::ShowAndActivate(*form);
  }
  ui::Owned<KeysForm> form;
  ui::test::ScriptedDialogs dialogs;
};

struct ShortcutCase {
  const char* name;
  int focused;  // 0 Word_Search, 1 edtA
  std::uint16_t key;
  std::vector<std::string> expected;
};

class ShortcutTest : public KeysTest, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, FocusedControlsMenuWinsAndATakenKeyGoesNoFurther) {
  ui::Edit* target = GetParam().focused == 0 ? form->Word_Search : form->edtA;
  target->SetFocus();
  ui::test::PressKey(*target, GetParam().key);
  EXPECT_EQ(form->log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    testing::Values(ShortcutCase{"EnterInSearchBoxRunsItsOwnMenu", 0, ui::vk::Return, {"search box search"}},
                    ShortcutCase{"EnterElsewhereRunsTheFormsMenu", 1, ui::vk::Return, {"ok"}},
                    ShortcutCase{"EscInSearchBoxFallsToTheFormsMenu", 0, ui::vk::Escape, {"cancel"}},
                    ShortcutCase{"F3FromAnyControl", 1, ui::vk::F3, {"F3 search"}},
                    ShortcutCase{"KeyWithoutShortcutReachesTheControl", 1, ui::vk::F2, {"control keydown 113"}}),
    [](const testing::TestParamInfo<ShortcutCase>& row) { return std::string(row.param.name); });

TEST_F(KeysTest, FormsMenuStillAnswersWhenNoControlIsActive) {
  form->edtA->SetFocus();
  form->SetActiveControl(nullptr);
  ui::test::PressKey(*form, ui::vk::Escape);
  EXPECT_EQ(form->log, (std::vector<std::string>{"cancel"}));
}

TEST_F(KeysTest, DisabledMenuItemLeavesItsKeyToTheControl) {
  form->Pesquisar1->SetEnabled(false);
  form->edtA->SetFocus();
  ui::test::PressKey(*form->edtA, ui::vk::F3);
  EXPECT_EQ(form->log, (std::vector<std::string>{"control keydown 114"}));
}

TEST_F(KeysTest, KeyPreviewSeesEnterBeforeTheEditAndCanSwallowIt) {
  form->OK1->SetVisible(false);  // no shortcut for Enter in this test
  form->SetKeyPreview(true);
  bool swallow = true;
  form->OnKeyPress = [&](ui::Component*, char16_t& key) {
    form->log.push_back("form " + std::to_string(int(key)));
    if (swallow && key == u'\r') key = 0;
  };
  form->edtA->OnKeyPress = [&](ui::Component*, char16_t& key) { form->log.push_back("edit " + std::to_string(int(key))); };
  form->edtA->SetFocus();
  ui::test::PressKey(*form->edtA, ui::vk::Return);
  EXPECT_EQ(form->log, (std::vector<std::string>{"control keydown 13", "form 13"}));
  form->log.clear();
  swallow = false;
  ui::test::PressKey(*form->edtA, ui::vk::Return);
  EXPECT_EQ(form->log, (std::vector<std::string>{"control keydown 13", "form 13", "edit 13"}));
}

TEST_F(KeysTest, WithoutKeyPreviewTheFormSeesNoKeys) {
  form->OnKeyPress = [&](ui::Component*, char16_t&) { form->log.push_back("form"); };
  form->edtA->SetFocus();
  ui::test::Type(*form->edtA, "x");
  EXPECT_EQ(form->edtA->Text(), "x");
  EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "form"), 0);
}

TEST_F(KeysTest, KeyPressHandlerChangesOrCancelsTheCharacter) {
  form->edtA->OnKeyPress = [](ui::Component*, char16_t& key) {
    if (key == u'.') key = u',';                  // changed
    else if (key < u'0' || key > u'9') {
      if (key != u',' && key != 8) key = 0;      // cancelled
    }
  };
  form->edtA->SetFocus();
  ui::test::Type(*form->edtA, "12a.5x");
  EXPECT_EQ(form->edtA->Text(), "12,5");
  ui::test::PressKey(*form->edtA, ui::vk::Back);
  EXPECT_EQ(form->edtA->Text(), "12,");
}

// A box whose own key hook fails, as an overriding control's might.
class FailingEdit : public ui::Edit {
 public:
  using ui::Edit::Edit;
  void KeyPress(char16_t& key) override {
    if (key == u'!') throw std::runtime_error("refused");
    ui::Edit::KeyPress(key);
  }
  void DoExit() override { throw std::runtime_error("exit failed"); }
};

TEST_F(KeysTest, FailingKeyAndFocusHooksReachTheExceptionHookAndTheApplicationGoesOn) {
  std::vector<std::string> hooked;
  ui::Application::Instance().OnException = [&](ui::Component*, const std::exception& e) { hooked.push_back(e.what()); };
  auto* box = new FailingEdit(form.get(), form.get());
  box->SetBounds(250, 10, 80, 21);
  box->SetFocus();
  ui::test::Type(*box, "a!b");
  EXPECT_EQ(box->Text(), "ab");
  ui::test::PressKey(*box, ui::vk::Tab);  // the window system moves the focus; the exit fails
  EXPECT_NE(form->ActiveControl(), box);
  // Focus tracking goes on working after the failure.
  form->edtB->SetFocus();
  EXPECT_EQ(form->ActiveControl(), form->edtB);
  box->SetFocus();
  form->edtA->SetFocus();
  EXPECT_EQ(form->ActiveControl(), form->edtA);
  ui::Application::Instance().OnException = nullptr;
  EXPECT_EQ(hooked, (std::vector<std::string>{"refused", "exit failed", "exit failed"}));
}

TEST_F(KeysTest, AccentedTextIsTyped) {
  form->edtA->SetFocus();
  ui::test::Type(*form->edtA, "ação");
  EXPECT_EQ(form->edtA->Text(), "ação");
}

// The base forms' Enter navigation.
class EnterTest : public KeysTest {
 protected:
  void SetUp() override {
    KeysTest::SetUp();
    form->OK1->SetVisible(false);
    form->Localizar1->SetVisible(false);
    form->SetKeyPreview(true);
    form->OnKeyPress = [this](ui::Component*, char16_t& key) { ui::NavigateOnEnter(*form, key); };
  }
};

TEST_F(EnterTest, EnterMovesToTheNextControlInTabOrderAndTypesNothing) {
  form->Word_Search->SetFocus();
  ui::test::PressKey(*form->Word_Search, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->edtA);
  ui::test::PressKey(*form->edtA, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->edtB);
  EXPECT_EQ(form->edtA->Text(), "");
  EXPECT_TRUE(form->edtB->Widget()->hasFocus());
}

TEST_F(EnterTest, TabOrderDecidesNotPosition) {
  form->edtB->SetTabOrder(0);  // edtB before edtA inside the panel
  form->Word_Search->SetFocus();
  ui::test::PressKey(*form->Word_Search, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->edtB);
  ui::test::PressKey(*form->edtB, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->edtA);
}

TEST_F(EnterTest, DisabledAndHiddenControlsAreSkippedAndTheLastWrapsToTheFirst) {
  form->edtA->SetEnabled(false);
  form->edtB->SetVisible(false);
  form->Word_Search->SetFocus();
  ui::test::PressKey(*form->Word_Search, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->Memo1);
  form->Memo1->SetVisible(false);
  form->Word_Search->SetFocus();
  ui::test::PressKey(*form->Word_Search, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->Word_Search);
}

TEST_F(EnterTest, EnterInAMemoStartsANewLine) {
  form->Memo1->SetFocus();
  ui::test::Type(*form->Memo1, "a");
  ui::test::PressKey(*form->Memo1, ui::vk::Return);
  ui::test::Type(*form->Memo1, "b");
  EXPECT_EQ(form->Memo1->Lines(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(form->ActiveControl(), form->Memo1);
}

}  // namespace
