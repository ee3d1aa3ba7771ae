// Translation components: text tables per language and their application.
#include "platform/lang/translation.h"

#include <algorithm>
#include <cctype>

#include "platform/lang/language_dispatcher.h"

namespace lang {

namespace {
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

Translation::Translation(std::vector<std::string> lang_names) : names_(std::move(lang_names)) {
  if (names_.empty()) names_.push_back("Portuguese");
}

Translation::~Translation() {
  if (dispatcher_) dispatcher_->Unlink(this);
}

void Translation::SetDispatcher(LanguageDispatcher* dispatcher) {
  if (dispatcher_ == dispatcher) return;
  if (dispatcher_) dispatcher_->Unlink(this);
  dispatcher_ = dispatcher;
  if (dispatcher_) {
    dispatcher_->Link(this);
    SetActiveLanguage(dispatcher_->ActiveLanguage());
  }
}

bool Translation::IsExcluded(const std::string& property) const {
  const std::string wanted = Lower(property);
  return std::any_of(excluded_.begin(), excluded_.end(),
                     [&](const std::string& p) { return Lower(p) == wanted; });
}

void Translation::SetActiveLanguage(int language) {
  if (language < 1 || language > NumOfLanguages()) language = 1;
  active_ = language;
  for (const auto& [key, entry] : entries_) ApplyEntry(key, entry);
}

const std::string& Translation::Pick(const std::vector<std::string>& texts) const {
  static const std::string empty;
  if (texts.empty()) return empty;
  const auto index = static_cast<size_t>(active_ - 1);
  if (index < texts.size() && !texts[index].empty()) return texts[index];
  return texts.front();
}

void Translation::ApplyEntry(const std::string& key, const Entry& entry) const {
  const std::string property = key.substr(key.rfind('.') + 1);
  if (IsExcluded(property) || !entry.apply) return;
  entry.apply(Pick(entry.texts));
}

void Translation::Add(const std::string& component, const std::string& property, std::vector<std::string> texts,
                      Apply apply) {
  const std::string key = component + "." + property;
  auto& entry = entries_[key];
  entry = Entry{std::move(texts), std::move(apply)};
  ApplyEntry(key, entry);
}

void Translation::AddString(const std::string& key, std::vector<std::string> texts) {
  strings_[key] = std::move(texts);
}

std::string Translation::Text(const std::string& component, const std::string& property) const {
  const auto it = entries_.find(component + "." + property);
  return it == entries_.end() ? std::string() : Pick(it->second.texts);
}

std::string Translation::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = strings_.find(key);
  if (it == strings_.end()) return fallback;
  const std::string& text = Pick(it->second);
  return text.empty() ? fallback : text;
}

}  // namespace lang
