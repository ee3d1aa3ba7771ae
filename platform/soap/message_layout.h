// How the parts of one operation's messages are named and flagged: the
// wrapper elements, each parameter's element and the result element, as the
// registrations (or the run time's defaults) give them.
#pragma once

#include <string>
#include <vector>

#include "platform/soap/envelope.h"

namespace soap {

/// One element of a message part or of an object.
struct PartLayout {
  std::string name;
  std::string ns;  // empty: unqualified
  std::uint32_t flags = 0;
  const TypeInfo* type = nullptr;
  std::string item_name;  // array items; empty: the item type's XML name
};

struct MessageLayout {
  InterfaceEntry entry;
  const MethodDecl* method = nullptr;
  bool document = false;
  std::string wrapper_ns;
  std::vector<PartLayout> params;  // one per declared parameter
  bool has_result = false;
  PartLayout result;
};

/// Throws soap::Error when the interface is not registered or has no such operation.
MessageLayout LayoutOf(const OperationContext& ctx);

/// The layout of an element of an object, in the message's style.
PartLayout ElementLayout(const ElementInfo& e, bool document, const TRemotableTypeRegistry& types);

/// The item element name of an array part.
std::string ItemNameOf(const PartLayout& part);

}  // namespace soap
