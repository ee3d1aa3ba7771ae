// A translation component: a form's table of texts per language, applied to
// the form's properties whenever the linked dispatcher switches language.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lang {

class LanguageDispatcher;

/// One form's translations. Each entry names a component and a property,
/// holds one text per language and knows how to apply it.
class Translation {
 public:
  using Apply = std::function<void(const std::string& text)>;

  explicit Translation(std::vector<std::string> lang_names = {"Portuguese", "Spanish", "English"});
  ~Translation();  ///< unlinks from the dispatcher
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;

  const std::vector<std::string>& LangNames() const { return names_; }
  int NumOfLanguages() const { return static_cast<int>(names_.size()); }

  /// Links to `dispatcher` (nullptr unlinks) and takes on its active language.
  void SetDispatcher(LanguageDispatcher* dispatcher);
  LanguageDispatcher* Dispatcher() const { return dispatcher_; }

  int ActiveLanguage() const { return active_; }
  /// Applies the texts of `language` (1-based; outside the range: language 1).
  void SetActiveLanguage(int language);

  /// Properties never translated (data bindings, SQL, file names), compared without case.
  void SetExcludedProperties(std::vector<std::string> properties) { excluded_ = std::move(properties); }
  const std::vector<std::string>& ExcludedProperties() const { return excluded_; }
  bool IsExcluded(const std::string& property) const;

  /// Adds the texts of `component`.`property` (one per language, in language
  /// order; a missing or empty text keeps the first language's). `apply` puts
  /// a text into the property; it runs now with the active language's text.
  void Add(const std::string& component, const std::string& property, std::vector<std::string> texts,
           Apply apply);
  /// A string of the component's own table (message texts), without a property.
  void AddString(const std::string& key, std::vector<std::string> texts);

  /// The text of an entry in the active language; empty when there is none.
  std::string Text(const std::string& component, const std::string& property) const;
  /// A string of the table in the active language; `fallback` when there is none.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;

 private:
  struct Entry {
    std::vector<std::string> texts;
    Apply apply;
  };
  const std::string& Pick(const std::vector<std::string>& texts) const;
  void ApplyEntry(const std::string& key, const Entry& entry) const;

  std::vector<std::string> names_;
  int active_ = 1;
  LanguageDispatcher* dispatcher_ = nullptr;
  std::vector<std::string> excluded_;
  std::map<std::string, Entry> entries_;  // "Component.Property"
  std::map<std::string, std::vector<std::string>> strings_;
};

}  // namespace lang
