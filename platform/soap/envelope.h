// SOAP 1.1 envelopes of registered operations: the request a client sends
// and the response it reads back, written from and read into data-contract
// objects following the registrations (document/literal or RPC/encoded).
#pragma once

#include <string>
#include <vector>

#include "platform/soap/inv_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"

namespace soap {

extern const char* const kSoapEnvelopeNamespace;
extern const char* const kSoapEncodingNamespace;
extern const char* const kXsiNamespace;

/// Where an operation's messages take their names and flags from.
struct OperationContext {
  const TInvokableClassRegistry& interfaces;
  const TRemotableTypeRegistry& types;
  const InterfaceType& intf;
  std::string operation;
};

struct WriteOptions {
  bool indent = false;  // one element a line, for people
};

/// Writes the request envelope. `args` follow the operation's parameters in
/// order (output parameters are skipped; missing ones count as empty).
/// Throws soap::Error for an unregistered interface or unknown operation.
std::string WriteRequest(const OperationContext& ctx, const std::vector<Datum>& args,
                         const WriteOptions& options = {});

/// The response as the service would write it (for tests and round trips).
/// `outs` follow the parameters; only in-out and output ones are written.
std::string WriteResponse(const OperationContext& ctx, const Datum& result, const std::vector<Datum>& outs = {},
                          const WriteOptions& options = {});

struct Response {
  Datum result;
  std::vector<Datum> outs;  // one per parameter; filled for in-out and output ones
};

struct ReadLimits {
  int max_depth = 64;              // element nesting of the whole envelope
  size_t max_bytes = 64u << 20;    // size of the envelope text
};

/// Reads a response envelope. A fault becomes soap::Fault; malformed XML, a
/// document type declaration, unknown elements, wrong values or nesting
/// beyond the limit become soap::Error naming what and where.
Response ReadResponse(const OperationContext& ctx, const std::string& xml, const ReadLimits& limits = {});

}  // namespace soap
