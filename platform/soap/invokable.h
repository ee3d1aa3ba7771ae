// The declaration of a service interface as its module declares it: name,
// GUID, declaring module and operations with typed parameters. The object's
// address is the interface type's identity in the interface registry.
#pragma once

#include <string>
#include <vector>

#include "platform/soap/type_info.h"

namespace soap {

enum class ParamDirection { In, Var, Out };

struct ParamDecl {
  std::string name;
  const TypeInfo* type = nullptr;
  ParamDirection direction = ParamDirection::In;
  bool nillable = false;  // declared nullable (written "?" in a contract)
};

struct MethodDecl {
  std::string name;
  std::vector<ParamDecl> params;
  const TypeInfo* result = nullptr;  // nullptr: returns nothing
};

class InterfaceType {
 public:
  InterfaceType(std::string name, std::string guid, std::string module)
      : name_(std::move(name)), guid_(std::move(guid)), module_(std::move(module)) {}
  InterfaceType(const InterfaceType&) = delete;
  InterfaceType& operator=(const InterfaceType&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Guid() const { return guid_; }
  const std::string& Module() const { return module_; }
  const std::vector<MethodDecl>& Methods() const { return methods_; }
  const MethodDecl* FindMethod(const std::string& name) const {
    for (const auto& m : methods_)
      if (m.name == name) return &m;
    return nullptr;
  }
  void AddMethod(MethodDecl m) { methods_.push_back(std::move(m)); }

 private:
  std::string name_, guid_, module_;
  std::vector<MethodDecl> methods_;
};

}  // namespace soap
