// Bands (horizontal strips that print at fixed moments of a report) and
// groups (a break field with a header and a footer band).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/component.h"
#include "platform/report/units.h"

namespace rpt {

enum class BandKind { PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

const char* BandKindName(BandKind kind);

/// A band owns its components. Its height is the designed one; a band with a
/// stretching memo grows to hold it when printed.
class Band {
 public:
  Band(BandKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Mm Height() const { return height_; }
  void SetHeight(Mm height) { height_ = height; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  /// Adds a component of type T named `name` and returns it (the band owns it).
  template <class T>
  T* Add(std::string name) {
    auto owned = std::make_unique<T>(std::move(name));
    T* raw = owned.get();
    components_.push_back(std::move(owned));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// The component with that name, or nullptr.
  Component* FindComponent(std::string_view name) const;

  /// Runs before and after the band prints (once per printed instance).
  std::function<void(Band&)> BeforePrint;
  std::function<void(Band&)> AfterPrint;

 private:
  BandKind kind_;
  std::string name_;
  Mm height_;
  bool visible_ = true;
  std::vector<std::unique_ptr<Component>> components_;
};

/// A group breaks when the value of its field changes from one row to the next.
class Group {
 public:
  explicit Group(std::string name);
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& BreakName() const { return break_name_; }
  /// The field whose change starts a new group.
  void SetBreakName(std::string field) { break_name_ = std::move(field); }
  /// Keep together: when the whole group does not fit in what is left of the
  /// page but fits on a fresh page, it starts on the next page.
  bool KeepTogether() const { return keep_together_; }
  void SetKeepTogether(bool on) { keep_together_ = on; }
  /// New page: every group after the first starts on a fresh page.
  bool NewPage() const { return new_page_; }
  void SetNewPage(bool on) { new_page_ = on; }

  Band& HeaderBand() { return header_; }
  Band& FooterBand() { return footer_; }
  const Band& HeaderBand() const { return header_; }
  const Band& FooterBand() const { return footer_; }

 private:
  std::string name_;
  std::string break_name_;
  bool keep_together_ = false;
  bool new_page_ = false;
  Band header_;
  Band footer_;
};

}  // namespace rpt
