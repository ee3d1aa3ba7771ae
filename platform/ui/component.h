// Components: named objects with an owner that destroys them, a tag, and the
// deferred/explicit destruction the forms rely on.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

/// Base of forms, controls, menus and non-visual components.
class Component {
 public:
  explicit Component(Component* owner = nullptr);
  virtual ~Component();  ///< destroys the owned components, last created first
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Component* Owner() const { return owner_; }
  long Tag() const { return tag_; }
  void SetTag(long tag) { tag_ = tag; }

  const std::vector<Component*>& Components() const { return components_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  /// The owned component with that name, or nullptr.
  Component* FindComponent(const std::string& name) const;

  /// Runs the destruction events (a form's OnDestroy) and deletes the object.
  void Free();

 protected:
  /// Called by Free before the object is deleted, while derived parts still live.
  virtual void BeforeDestruction() {}
  /// Frees the owned components now (forms call it first in their destructor).
  void DestroyComponents();

 private:
  std::string name_;
  Component* owner_ = nullptr;
  long tag_ = 0;
  std::vector<Component*> components_;
};

struct FreeDeleter {
  void operator()(Component* component) const {
    if (component) component->Free();
  }
};
/// A component held by one owner in code, freed with its destruction events.
template <class T>
using Owned = std::unique_ptr<T, FreeDeleter>;

}  // namespace ui
