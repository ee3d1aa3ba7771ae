// Contract texts: element marks and flags, names, extension, tags, and the
// errors of a text that does not read or does not resolve.
#include <gtest/gtest.h>

#include "platform/soap/contract_module.h"
#include "platform/soap/soap_error.h"
#include "tests/soap/test_contract.h"

namespace {

using soaptest::TestClass;

// Element marks written after the type set the flags; Parse reads the text and Build resolves it
// before FindType is used.
TEST(ContractText, MarksGiveTheFlags) {
  const char* text = R"(
namespace N = urn:n
in N
type T: a:int, b:int?, c:int!, d:int!?, e:string@0x0009, f:[int]@0x000F
array ArrayOfint of int
)";
  soap::ContractModule m("M");
  m.Parse(text);
  m.Build();
  const soap::ClassInfo* t = m.FindType("T")->AsClass();
  struct Case {
    const char* element;
    std::uint32_t flags;
  } cases[] = {{"a", 0x0001}, {"b", 0x0005}, {"c", 0x0000}, {"d", 0x0004}, {"e", 0x0009}, {"f", 0x000F}};
  for (const Case& c : cases) EXPECT_EQ(t->FindElement(c.element)->flags, c.flags) << c.element;
}

// Parse alone raises each of these errors, naming the module and the line, counted from 1.
TEST(ContractText, ErrorsNameTheModuleLineAndCause) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"unknown keyword", "namespace N = urn:n\nin N\nstruct X: a:int", "M:3: unknown declaration 'struct'"},
      {"unknown namespace", "in Nowhere", "M:1: unknown namespace key Nowhere"},
      {"no namespace", "type X: a:int", "M:1: no namespace given"},
      {"element without type", "namespace N = urn:n\nin N\ntype X: a", "M:3: element without type"},
      {"bad flags", "namespace N = urn:n\nin N\ntype X: a:int@0xZZ", "M:3: bad flags"},
      {"op outside interface", "op Foo() -> int", "M:1: op outside an interface"},
      {"missing setting", "namespace N = ${nowhere}", "M:1: no setting named nowhere"},
  };
  for (const Case& c : cases) {
    soap::ContractModule m("M");
    try {
      m.Parse(c.text);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const soap::Error& e) {
      // The message is matched as a substring, so the error may carry more text.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// Build reports every failure in one error instead of stopping at the first: Y is unknown, Missing
// is unknown inside an array, and X is ambiguous because both A and B declare it.
TEST(ContractText, UnresolvedReferencesAreAllReported) {
  soap::ContractModule m("M");
  m.Parse("namespace A = urn:a\nnamespace B = urn:b\nin A\ntype X: y:Y, z:[Missing]\nin B\ntype X: q:int\n"
          "interface I guid={1} ns=urn:i style=document\nop Go(x:X) -> nothing\n");
  try {
    m.Build();
    FAIL() << "no error";
  } catch (const soap::Error& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("unknown type Y"), std::string::npos) << msg;
    EXPECT_NE(msg.find("unknown type Missing"), std::string::npos) << msg;
    EXPECT_NE(msg.find("ambiguous type X"), std::string::npos) << msg;
  }
}

TEST(ContractText, TagsSelectDeclarations) {
  const char* text = "namespace N = urn:n\nin N\ntype A {C,N}: x:int\ntype B {N}: x:int\ntype C: x:int\n";
  // The second argument is the module's tag: a tagged declaration is kept only by modules whose
  // tag it lists, while untagged ones are kept by all.
  soap::ContractModule c("MC", "C"), n("MN", "N");
  c.Parse(text);
  n.Parse(text);
  c.Build();
  n.Build();
  EXPECT_EQ(c.Types().size(), 2u);  // A and the untagged C
  // N keeps A, B and the untagged C.
  EXPECT_EQ(n.Types().size(), 3u);
  EXPECT_EQ(c.FindType("B"), nullptr);
}

// Another module's declarations are skipped as they are read: a fault in
// one tagged N stops the N module only, with its line.
TEST(ContractText, AnotherModulesDeclarationIsNotReadFurtherThanItsTags) {
  const char* text = "namespace N = urn:n\nin N\ntype A {C}: x:int\ntype B {N}: x:int, broken\n";
  soap::ContractModule c("MC", "C"), n("MN", "N");
  c.Parse(text);
  c.Build();
  // C keeps only A; the broken text of B is never read past its tags.
  EXPECT_EQ(c.Types().size(), 1u);
  try {
    n.Parse(text);
    FAIL() << "no error";
  } catch (const soap::Error& e) {
    EXPECT_NE(std::string(e.what()).find("MN:4: element without type: broken"), std::string::npos) << e.what();
  }
}

TEST(ContractText, DerivedElementsFollowTheBase) {
  const soap::ClassInfo& derived = TestClass("Derived2");
  std::vector<std::string> names;
  for (const soap::ElementInfo* e : derived.Elements()) names.push_back(e->name);
  // The base's elements come first, then the derived class's own; an element's owner tells which
  // namespace declared it.
  EXPECT_EQ(names, (std::vector<std::string>{"Id", "Nome", "Extra", "Lista", "Flag"}));
  EXPECT_EQ(derived.FindElement("Id")->owner->Namespace(), "urn:test:types");
  EXPECT_EQ(derived.FindElement("Extra")->owner->Namespace(), "urn:test:derived");
}

TEST(ContractText, RegistrationOrderPutsTheElementClassAfterItsTypeAndItemNamesAfterTheClass) {
  soaptest::Registries r;
  auto entries = r.types.Entries();
  std::vector<std::string> order;
  for (const auto& e : entries) order.push_back(e.internal_name);
  auto pos = [&](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  // Each class registered under a 2 name comes before the class of the plain name.
  EXPECT_LT(pos("Base2"), pos("Base"));
  EXPECT_LT(pos("Derived2"), pos("Derived"));
  // pos returns the size when a name is not found, so Array_Of_Item was never registered.
  EXPECT_EQ(pos("Array_Of_Item"), static_cast<long>(order.size()));  // unregistered
  EXPECT_EQ(*r.types.ExternalPropName(TestClass("Derived2"), "Lista"), "[ArrayItemName=\"Item\"]");
  EXPECT_EQ(*r.types.ExternalPropName(TestClass("Box2"), "fields"), "[ArrayItemName=\"fields\"]");
  EXPECT_EQ(r.types.Find(TestClass("Base2"))->external_name, "Base");
  // Base2 carries the external name Base, while Base itself has an empty external name.
  EXPECT_EQ(r.types.Find(TestClass("Base"))->external_name, "");
}

TEST(ContractText, ReversedOrderRegistersTheSameEntries) {
  soap::TRemotableTypeRegistry a, b;
  soaptest::TestContract().RegisterTypes(a, soap::RegistrationOrder::Declared);
  soaptest::TestContract().RegisterTypes(b, soap::RegistrationOrder::Reversed);
  ASSERT_EQ(a.Count(), b.Count());
  // Both orders register the same number of entries but begin with different types.
  EXPECT_NE(a.Entries().front().type, b.Entries().front().type);
}

}  // namespace
