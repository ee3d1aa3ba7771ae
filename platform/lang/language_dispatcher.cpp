// The language dispatcher: switching and the list of linked components.
#include "platform/lang/language_dispatcher.h"

#include <algorithm>
#include <cctype>

#include "platform/lang/translation.h"

namespace lang {

namespace {
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

LanguageDispatcher::LanguageDispatcher() : names_{"Portuguese", "Spanish", "English"} {}

LanguageDispatcher::~LanguageDispatcher() {
  // Copy: SetDispatcher(nullptr) unlinks from the list we walk.
  const auto linked = linked_;
  for (Translation* component : linked) component->SetDispatcher(nullptr);
}

void LanguageDispatcher::SetLangNames(std::vector<std::string> names) {
  if (names.empty()) names.push_back("Portuguese");
  names_ = std::move(names);
  if (active_ > NumOfLanguages()) SetActiveLanguage(1);
}

void LanguageDispatcher::SetActiveLanguage(int language) {
  if (language < 1 || language > NumOfLanguages()) language = 1;
  active_ = language;
  const auto linked = linked_;  // a component may unlink itself while switching
  for (Translation* component : linked) component->SetActiveLanguage(active_);
  if (OnChangeLanguage) OnChangeLanguage(*this);
}

bool LanguageDispatcher::SetLanguage(const std::string& name) {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (SameText(names_[i], name)) {
      SetActiveLanguage(static_cast<int>(i) + 1);
      return true;
    }
  }
  return false;
}

void LanguageDispatcher::Link(Translation* component) {
  if (std::find(linked_.begin(), linked_.end(), component) == linked_.end()) linked_.push_back(component);
}

void LanguageDispatcher::Unlink(Translation* component) {
  linked_.erase(std::remove(linked_.begin(), linked_.end(), component), linked_.end());
}

}  // namespace lang
