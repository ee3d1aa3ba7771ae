// The language dispatcher: one active language (1 "Portuguese", 2 "Spanish",
// 3 "English") that every linked translation component follows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lang {

class Translation;

/// Holds the active language and switches the translation components linked to it.
class LanguageDispatcher {
 public:
  /// Three languages, "Portuguese" active.
  LanguageDispatcher();
  ~LanguageDispatcher();  ///< unlinks the components still linked
  LanguageDispatcher(const LanguageDispatcher&) = delete;
  LanguageDispatcher& operator=(const LanguageDispatcher&) = delete;

  int NumOfLanguages() const { return static_cast<int>(names_.size()); }
  /// Names of the languages 1..NumOfLanguages.
  const std::vector<std::string>& LangNames() const { return names_; }
  void SetLangNames(std::vector<std::string> names);

  /// 1-based number of the active language.
  int ActiveLanguage() const { return active_; }
  /// Switches every linked component. A number outside 1..NumOfLanguages
  /// selects language 1: the host may hand over anything, and the module
  /// must come up in its own language rather than fail.
  void SetActiveLanguage(int language);
  /// Name of the active language.
  const std::string& Language() const { return names_.at(static_cast<size_t>(active_ - 1)); }
  /// Selects a language by name (without case); false when there is none.
  bool SetLanguage(const std::string& name);

  /// Runs after every change of the active language.
  std::function<void(LanguageDispatcher&)> OnChangeLanguage;

  // Used by Translation.
  void Link(Translation* component);
  void Unlink(Translation* component);
  const std::vector<Translation*>& Linked() const { return linked_; }

 private:
  std::vector<std::string> names_;
  int active_ = 1;
  std::vector<Translation*> linked_;
};

}  // namespace lang
