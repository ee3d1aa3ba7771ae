// Components: ownership and destruction.
#include "platform/ui/component.h"

#include <algorithm>

namespace ui {

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

Component* Component::FindComponent(const std::string& name) const {
  for (Component* c : components_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Component::Free() {
  BeforeDestruction();
  delete this;
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    last->Free();  // its destructor removes it from the list
  }
}

}  // namespace ui
