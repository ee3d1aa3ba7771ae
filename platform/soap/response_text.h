// A read response or fault as indented text, for people: one line per
// value, objects and arrays with their members indented beneath them.
#pragma once

#include <string>

#include "platform/soap/envelope.h"
#include "platform/soap/soap_error.h"

namespace soap {

/// The result, then the in-out and output parameters, of a response read
/// for `ctx`'s operation. Texts are quoted, with control characters escaped
/// so that nothing a service sends can act on a terminal.
std::string ResponseText(const OperationContext& ctx, const Response& response);

/// The code, message, actor and detail of a fault, one a line.
std::string FaultText(const Fault& fault);

}  // namespace soap
