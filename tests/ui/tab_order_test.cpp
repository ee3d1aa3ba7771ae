// The keyboard round a form: Tab and Shift+Tab go round the windowed
// controls in their designed order, a closed cycle (labels and speed buttons
// take no place in it); a radio group and the radio buttons of one parent
// are one stop whose items the arrow keys choose; a grid keeps Tab between
// its cells; the context menu of an edit box offers only what the box takes,
// and Qt's own texts (menus, calendar) are Portuguese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/panels.h"
#include "platform/ui/test_kit.h"

namespace {

// The filter form's pattern: captions between the boxes, a tool strip
// first, tab orders that put the second date before the first.
class RoundForm : public ui::Form {
 public:
  explicit RoundForm(ui::Component* owner) : ui::Form(owner) {
    SetClientSize(400, 260);
    SetKeyPreview(true);
    auto* strip = new ui::Panel(this, this);
    strip->SetName("strip");
    strip->SetBounds(0, 0, 400, 30);
    auto* command = new ui::SpeedButton(this, strip);
    command->SetBounds(0, 0, 60, 26);
    auto label = [this](int top) {
      auto* l = new ui::Label(this, this);
      l->SetBounds(5, top, 40, 13);
      l->SetCaption("Rótulo");
    };
    label(40);
    company = Make<ui::ComboBox>("company", 40, 1);
    label(70);
    code = Make<ui::Edit>("code", 70, 2);
    label(100);
    first = Make<ui::DateEdit>("first", 100, 4);
    second = Make<ui::DateEdit>("second", 100, 3);
    second->SetLeft(200);
    label(130);
    option = Make<ui::RadioGroup>("option", 130, 5);
    option->SetShowBorder(false);
    option->SetColumns(2);
    option->SetItems({"SD/RE", "DUE"});
    option->SetItemIndex(1);
    option->SetHeight(30);
    check = Make<ui::CheckBox>("check", 170, 6);
    check->SetCaption("Opção");
    OnKeyPress = [this](ui::Component*, char16_t& key) { ui::NavigateOnEnter(*this, key); };
  }
  template <class T>
  T* Make(const char* name, int top, int order) {
    auto* c = new T(this, this);
    c->SetName(name);
    c->SetBounds(50, top, 120, 21);
    c->SetTabOrder(order);
    return c;
  }
  ui::ComboBox* company;
  ui::Edit* code;
  ui::DateEdit* first;
  ui::DateEdit* second;
  ui::RadioGroup* option;
  ui::CheckBox* check;
};

class TabOrderTest : public testing::Test {
 protected:
  void SetUp() override {
    form.reset(ui::Create<RoundForm>(nullptr));
    ui::test::ShowAndActivate(*form);
  }
  /// The controls the focus visits, one key press each.
  std::vector<std::string> Walk(std::uint16_t key, ui::ShiftState shift, int presses) {
    std::vector<std::string> visited;
    for (int i = 0; i < presses; ++i) {
      ui::test::PressKeyInFocus(*form, key, shift);
      ui::test::Settle();
      ui::Control* active = form->ActiveControl();
      visited.push_back(active ? active->Name() : "(none)");
      // The window system's focus is where the form says it is.
      EXPECT_TRUE(active && active->FocusWidget()->hasFocus()) << visited.back();
    }
    return visited;
  }
  ui::Owned<RoundForm> form;
  ui::test::ScriptedDialogs dialogs;
};

const std::vector<std::string> kRound = {"code", "second", "first", "option", "check", "company"};

TEST_F(TabOrderTest, TabGoesRoundTheDesignedOrderAndComesBack) {
  EXPECT_EQ(form->ActiveControl(), form->company);
  std::vector<std::string> twice = kRound;
  twice.insert(twice.end(), kRound.begin(), kRound.end());
  EXPECT_EQ(Walk(ui::vk::Tab, {}, 12), twice);
}

TEST_F(TabOrderTest, ShiftTabGoesTheSameRoundBackwards) {
  const std::vector<std::string> back = {"check", "option", "first", "second", "code", "company",
                                         "check", "option", "first", "second", "code", "company"};
  EXPECT_EQ(Walk(ui::vk::Tab, ui::ShiftState{true, false, false}, 12), back);
}

TEST_F(TabOrderTest, EnterGoesTheTabRoundAndTypesNothing) {
  EXPECT_EQ(Walk(ui::vk::Return, {}, 6), kRound);
  EXPECT_EQ(form->code->Text(), "");
}

// The radio group is one stop: Tab leaves it from whichever item is chosen;
// the arrows choose the items (wrapping round), each as a click.
TEST_F(TabOrderTest, RadioGroupIsOneStopAndTheArrowsChooseItsItems) {
  int clicks = 0;
  form->option->OnClick = [&](ui::Component*) { ++clicks; };
  form->option->SetFocus();
  struct Row {
    std::uint16_t key;
    int item;
  };
  for (const Row& r : {Row{ui::vk::Right, 0}, Row{ui::vk::Left, 1}, Row{ui::vk::Down, 0}, Row{ui::vk::Up, 1},
                       Row{ui::vk::Left, 0}}) {
    ui::test::PressKeyInFocus(*form, r.key);
    EXPECT_EQ(form->option->ItemIndex(), r.item) << r.key;
    EXPECT_EQ(form->ActiveControl(), form->option);
  }
  EXPECT_EQ(clicks, 5);
  EXPECT_EQ(Walk(ui::vk::Tab, {}, 1), std::vector<std::string>{"check"});
  EXPECT_EQ(Walk(ui::vk::Tab, ui::ShiftState{true, false, false}, 1), std::vector<std::string>{"option"});
}

// Radio buttons of one parent: only the chosen one is a stop; the arrows
// move and choose among them.
TEST_F(TabOrderTest, RadioButtonsOfOneParentAreOneStop) {
  auto* panel = new ui::Panel(form.get(), form.get());
  panel->SetBounds(200, 170, 190, 30);
  std::vector<ui::RadioButton*> radios;
  for (const char* name : {"upper", "lower", "same"}) {
    auto* r = new ui::RadioButton(form.get(), panel);
    r->SetName(name);
    r->SetCaption(name);
    r->SetBounds(static_cast<int>(radios.size()) * 60, 5, 58, 17);
    radios.push_back(r);
  }
  radios[0]->SetChecked(true);
  EXPECT_EQ(Walk(ui::vk::Tab, {}, 7),
            (std::vector<std::string>{"code", "second", "first", "option", "check", "upper", "company"}));
  radios[0]->SetFocus();
  ui::test::PressKeyInFocus(*form, ui::vk::Right);
  EXPECT_TRUE(radios[1]->Checked());
  EXPECT_EQ(form->ActiveControl(), radios[1]);
  ui::test::PressKeyInFocus(*form, ui::vk::Left);
  ui::test::PressKeyInFocus(*form, ui::vk::Left);
  EXPECT_TRUE(radios[2]->Checked());
  EXPECT_EQ(Walk(ui::vk::Tab, {}, 1), std::vector<std::string>{"company"});
  EXPECT_EQ(Walk(ui::vk::Tab, ui::ShiftState{true, false, false}, 1), std::vector<std::string>{"same"});
}

// A box that refuses Ctrl+V and Ctrl+A as keys offers neither Paste nor
// Select All on its context menu; the menu speaks Portuguese.
TEST_F(TabOrderTest, ContextMenuOffersWhatTheBoxTakesInPortuguese) {
  form->code->OnKeyPress = [](ui::Component*, char16_t& key) {
    if (!((key >= u'0' && key <= u'9') || key == u'\b')) key = 0;
  };
  form->code->SetText("123");
  auto menu_of = [&](ui::Edit* box) {
    std::vector<std::string> texts;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts.push_back(a->text().remove(QLatin1Char('&')).toStdString());
      menu->close();
    });
    QWidget* w = box->Widget();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &event);
    for (int i = 0; i < 20 && texts.empty(); ++i) ui::test::Settle();
    return texts;
  };
  const auto digits_only = menu_of(form->code);
  ASSERT_FALSE(digits_only.empty());
  for (const auto& text : digits_only) {
    EXPECT_EQ(text.find("Colar"), std::string::npos) << text;
    EXPECT_EQ(text.find("Selecionar"), std::string::npos) << text;
    EXPECT_EQ(text.find("Paste"), std::string::npos) << text;
  }
  EXPECT_EQ(form->code->Text(), "123");  // asking changed nothing
  auto* free_box = new ui::Edit(form.get(), form.get());
  free_box->SetBounds(200, 70, 100, 21);
  const auto all = menu_of(free_box);
  auto has = [&](const char* part) {
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  std::string listed;
  for (const auto& t : all) listed += t + "; ";
  EXPECT_TRUE(has("Colar")) << "Qt's Portuguese texts not loaded: " << listed;
  EXPECT_TRUE(has("Selecionar tudo"));
}

TEST_F(TabOrderTest, CalendarNamesTheMonthsInPortuguese) {
  form->first->SetDate(dbe::DateTime::FromParts(2025, 3, 10));
  form->first->DropDown();
  auto* calendar = form->first->Popup()->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->locale().monthName(3).toStdString(), "março");
  EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat).toStdString(), "seg.");
  form->first->Popup()->close();
}

}  // namespace
