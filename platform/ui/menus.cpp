// Popup menus and shortcut texts.
#include "platform/ui/menus.h"

#include <algorithm>
#include <cctype>

#include <QMenu>

#include "platform/ui/application.h"

namespace ui {

namespace {

struct KeyName {
  const char* name;
  std::uint16_t key;
};
constexpr KeyName kKeyNames[] = {
    {"Esc", vk::Escape}, {"Enter", vk::Return}, {"BkSp", vk::Back}, {"Tab", vk::Tab},
    {"Space", vk::Space}, {"PgUp", vk::Prior}, {"PgDn", vk::Next}, {"End", vk::End},
    {"Home", vk::Home}, {"Left", vk::Left}, {"Up", vk::Up}, {"Right", vk::Right},
    {"Down", vk::Down}, {"Ins", vk::Insert}, {"Del", vk::Delete},
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

ShortCut TextToShortCut(const std::string& text) {
  ShortCut result;
  std::string rest = text;
  for (;;) {
    const std::string low = Lower(rest);
    if (low.rfind("ctrl+", 0) == 0) result.shift.ctrl = true, rest = rest.substr(5);
    else if (low.rfind("shift+", 0) == 0) result.shift.shift = true, rest = rest.substr(6);
    else if (low.rfind("alt+", 0) == 0) result.shift.alt = true, rest = rest.substr(4);
    else break;
  }
  const std::string low = Lower(rest);
  for (const auto& k : kKeyNames)
    if (Lower(k.name) == low) return result.key = k.key, result;
  if (low == "escape") return result.key = vk::Escape, result;
  if (low == "return") return result.key = vk::Return, result;
  if (low.size() >= 2 && low[0] == 'f' && std::all_of(low.begin() + 1, low.end(), ::isdigit)) {
    const int n = std::stoi(low.substr(1));
    if (n >= 1 && n <= 24) return result.key = static_cast<std::uint16_t>(vk::F1 + n - 1), result;
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
    return result.key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(rest[0]))), result;
  return ShortCut{};
}

std::string ShortCutToText(const ShortCut& s) {
  if (s.Empty()) return {};
  std::string text;
  if (s.shift.shift) text += "Shift+";
  if (s.shift.ctrl) text += "Ctrl+";
  if (s.shift.alt) text += "Alt+";
  for (const auto& k : kKeyNames)
    if (k.key == s.key) return text + k.name;
  if (s.key >= vk::F1 && s.key <= vk::F1 + 23) return text + "F" + std::to_string(s.key - vk::F1 + 1);
  return text + static_cast<char>(s.key);
}

void MenuItem::Click() {
  if (OnClick) OnClick(this);
}

MenuItem* PopupMenu::Add(const std::string& name, const std::string& caption, const std::string& shortcut) {
  auto* item = new MenuItem(Owner() ? Owner() : this);
  item->SetName(name);
  item->SetCaption(caption);
  if (!shortcut.empty()) item->SetShortCut(shortcut);
  items_.push_back(item);
  return item;
}

bool PopupMenu::IsShortCut(const ShortCut& shortcut) {
  for (MenuItem* item : items_) {
    if (item->IsSeparator() || item->GetShortCut().Empty() || !(item->GetShortCut() == shortcut)) continue;
    if (!item->Enabled() || !item->Visible()) return false;
    Dispatch(item, [item] { item->Click(); });
    return true;
  }
  return false;
}

void PopupMenu::Popup(const QPoint& screen_pos) {
  QMenu menu;
  for (MenuItem* item : items_) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QString label = QString::fromStdString(item->Caption());
    const std::string keys = ShortCutToText(item->GetShortCut());
    if (!keys.empty()) label += "\t" + QString::fromStdString(keys);
    QAction* action = menu.addAction(label);
    action->setEnabled(item->Enabled());
    QObject::connect(action, &QAction::triggered, [item] { Dispatch(item, [item] { item->Click(); }); });
  }
  menu.exec(screen_pos);
}

}  // namespace ui
