// Bands and groups of a report definition.
#include "platform/report/band.h"

namespace rpt {

const char* BandKindName(BandKind kind) {
  switch (kind) {
    case BandKind::PageHeader:
      return "header";
    case BandKind::GroupHeader:
      return "group-header";
    case BandKind::Detail:
      return "detail";
    case BandKind::GroupFooter:
      return "group-footer";
    case BandKind::Summary:
      return "summary";
    case BandKind::PageFooter:
      return "footer";
  }
  return "?";
}

Component* Band::FindComponent(std::string_view name) const {
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

Group::Group(std::string name)
    : name_(std::move(name)),
      header_(BandKind::GroupHeader, name_ + ".header"),
      footer_(BandKind::GroupFooter, name_ + ".footer") {}

}  // namespace rpt
