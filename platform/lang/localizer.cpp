// The localiser: loading, language choice and look-up.
#include "platform/lang/localizer.h"

#include <fstream>
#include <sstream>

#include "platform/lang/ini_text.h"

namespace lang {

Localizer& Localizer::Global() {
  static Localizer instance;
  return instance;
}

bool Localizer::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  return LoadFromText(bytes.str());
}



bool Localizer::LoadFromText(std::string_view bytes) {
  const auto sections = ParseIni(ToUtf8(bytes));
  if (!sections) return false;
  std::vector<Language> languages;
  for (const auto& section : *sections) {
    Language language{section.name, {}};
    // A key given twice keeps its first text, as INI readers do.
    for (const auto& [key, text] : section.entries) language.texts.emplace(key, text);
    languages.push_back(std::move(language));
  }
  languages_ = std::move(languages);
  index_ = languages_.size() == 1 ? 0 : -1;
  return true;
}

void Localizer::Clear() {
  languages_.clear();
  index_ = -1;
  active_ = false;
}

std::vector<std::string> Localizer::Languages() const {
  std::vector<std::string> names;
  for (const auto& language : languages_) names.push_back(language.name);
  return names;
}

bool Localizer::SetLanguageIndex(int position) {
  if (languages_.size() == 1) {
    index_ = 0;
    return true;
  }
  if (position < 0 || position >= static_cast<int>(languages_.size())) return false;
  index_ = position;
  return true;
}

std::optional<std::string> Localizer::Lookup(const std::string& key) const {
  if (!active_ || index_ < 0 || index_ >= static_cast<int>(languages_.size())) return std::nullopt;
  const auto& texts = languages_[static_cast<size_t>(index_)].texts;
  const auto it = texts.find(key);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

std::string Localizer::Translate(const std::string& key, const std::string& builtin) const {
  auto text = Lookup(key);
  return text ? *text : builtin;
}

}  // namespace lang
