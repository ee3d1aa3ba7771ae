// Sample values for any registered type: objects filled element by element,
// arrays of one item, so that an operation's envelope can be looked at.
#pragma once

#include "platform/soap/remotable.h"

namespace soap {

/// A sample datum of type `t`; objects nest `depth` levels (then stay empty).
Datum SampleDatum(const TypeInfo& t, int depth, const std::string& name = "texto");
/// Writes a sample value into every element of `obj`.
void FillSample(TRemotable& obj, int depth);

}  // namespace soap
