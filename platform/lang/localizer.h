// The localiser: texts of the form toolkit's own controls (date edit buttons,
// grid captions, dialog buttons) replaced from a localisation file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lang {

/// Loads a file with one section per language ("[Portuguese]", then
/// "key=text" lines) and, while active, answers the chosen language's texts.
class Localizer {
 public:
  /// The instance the form toolkit consults.
  static Localizer& Global();

  /// Loads `path`. A file that is missing, empty, unreadable or malformed
  /// loads nothing (returns false) and leaves the localiser as it was.
  bool LoadFromFile(const std::string& path);
  /// As LoadFromFile, from the file's bytes.
  bool LoadFromText(std::string_view bytes);
  void Clear();

  /// Section names in file order.
  std::vector<std::string> Languages() const;
  /// Selects the language at `position` (from 0) over the languages of the
  /// file; when the file defines only one, that one is taken. False when
  /// there is no language at that position (the selection stays).
  bool SetLanguageIndex(int position);
  int LanguageIndex() const { return index_; }

  void SetActive(bool active) { active_ = active; }
  bool Active() const { return active_; }

  /// The selected language's text for `key`, only while active.
  std::optional<std::string> Lookup(const std::string& key) const;
  /// Lookup, or `builtin` when there is no translated text.
  std::string Translate(const std::string& key, const std::string& builtin) const;

 private:
  struct Language {
    std::string name;
    std::map<std::string, std::string> texts;
  };
  std::vector<Language> languages_;
  int index_ = -1;
  bool active_ = false;
};

}  // namespace lang
