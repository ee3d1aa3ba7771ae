// The two registries' rules: repeated interface types, equal names and GUIDs,
// item names of unregistered classes, earliest look-up, attribute strings.
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "platform/soap/attribute_string.h"
#include "platform/soap/inv_registry.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_registry.h"

namespace {

using soap::InterfaceType;

// Registering the same InterfaceType object a second time changes nothing: the count stays 1 and
// the first namespace, urn:a, is kept.
TEST(InvokableRegistry, RegisteringATypeAgainIsIgnored) {
  soap::TInvokableClassRegistry reg;
  InterfaceType t("IFoo", "{1}", "ModA");
  reg.RegisterInterface(t, "urn:a", "utf-8", "", "");
  reg.RegisterInterface(t, "urn:other", "UTF-8", "", "");
  ASSERT_EQ(reg.Count(), 1u);
  EXPECT_EQ(reg.Find(t)->name_space, "urn:a");
}

// Two distinct type objects with equal name and GUID make two entries. FindByName returns the
// first one registered, while Find by type object returns the exact one.
TEST(InvokableRegistry, TwoTypesOfEqualNameAndGuidMakeTwoEntriesFirstFoundByName) {
  soap::TInvokableClassRegistry reg;
  InterfaceType first("ISMP", "{G}", "ApisulLogProd"), second("ISMP", "{G}", "ApisulLog");
  reg.RegisterInterface(first, "urn:x", "utf-8", "", "");
  reg.RegisterInterface(second, "urn:x", "utf-8", "", "");
  // The default action is set only on second; %operationName% is replaced when asked, so InsereSMP
  // gives "urn:x/ISMP/InsereSMP".
  reg.RegisterDefaultSOAPAction(second, "urn:x/ISMP/%operationName%");
  ASSERT_EQ(reg.Count(), 2u);
  EXPECT_EQ(reg.FindByName("ISMP")->type, &first);
  EXPECT_EQ(reg.Find(second)->type, &second);
  EXPECT_EQ(reg.Find(second)->SoapActionOf("InsereSMP"), "urn:x/ISMP/InsereSMP");
  EXPECT_EQ(reg.Find(first)->soap_action, "");
}

// Metadata given before its interface is registered is not kept for later; registering the
// interface afterwards still leaves it with no methods and not in document style.
TEST(InvokableRegistry, MetadataOfAnUnregisteredInterfaceIsDropped) {
  soap::TInvokableClassRegistry reg;
  InterfaceType t("IFoo", "{1}", "ModA");
  reg.RegisterMethodInfo(t, "Op", "", "", 5);
  reg.RegisterParamInfo(t, "Op", "p", "", "", 4);
  reg.RegisterInvokeOptions(t, soap::ioDocument);
  EXPECT_EQ(reg.Count(), 0u);
  reg.RegisterInterface(t, "urn:a", "", "", "");
  EXPECT_TRUE(reg.Find(t)->methods.empty());
  EXPECT_FALSE(reg.Find(t)->Document());
}

// Methods are kept in registration order, with B before A, and each keeps the flags and attributes
// it was given.
TEST(InvokableRegistry, MetadataKeepsRegistrationOrder) {
  soap::TInvokableClassRegistry reg;
  InterfaceType t("IFoo", "{1}", "ModA");
  reg.RegisterInterface(t, "urn:a", "", "", "");
  reg.RegisterMethodInfo(t, "B", "", "[ReturnName=\"BResult\"]", 5);
  reg.RegisterMethodInfo(t, "A", "", "", 9);
  reg.RegisterParamInfo(t, "B", "x", "", "[Namespace=\"urn:n\"]", 4);
  auto e = reg.Find(t);
  ASSERT_EQ(e->methods.size(), 2u);
  EXPECT_EQ(e->methods[0].name, "B");
  EXPECT_EQ(e->FindMethod("A")->flags, 9u);
  EXPECT_EQ(e->FindParam("B", "x")->attributes, "[Namespace=\"urn:n\"]");
  // A parameter is found only under its own method; x was registered for B alone.
  EXPECT_EQ(e->FindParam("A", "x"), nullptr);
}

// Three classes share a namespace and an external name. element_ refers to type_, and
// other_module_ differs from type_ only in its module.
class TypeRegistryTest : public ::testing::Test {
 protected:
  soap::ClassInfo type_{"BookingPortage", "urn:t", "BookingPortage2", "ModA", nullptr, false};
  soap::ClassInfo element_{"BookingPortage", "urn:t", "BookingPortage", "ModA", &type_, true};
  soap::ClassInfo other_module_{"BookingPortage", "urn:t", "BookingPortage2", "ModB", nullptr, false};
  soap::TRemotableTypeRegistry reg_;
};

// All three classes answer to urn:t and BookingPortage, and FindType returns type_, the first one
// registered.
TEST_F(TypeRegistryTest, LookUpByNamespaceAndXmlNameReturnsTheEarliest) {
  reg_.RegisterXSClass(type_, "urn:t", "BookingPortage2", "BookingPortage");
  reg_.RegisterXSClass(element_, "urn:t", "BookingPortage", "");
  reg_.RegisterXSClass(other_module_, "urn:t", "BookingPortage2", "BookingPortage");
  EXPECT_EQ(reg_.Count(), 3u);
  EXPECT_EQ(reg_.FindType("urn:t", "BookingPortage"), &type_);
  EXPECT_EQ(reg_.FindType("urn:t", "BookingPortage2"), nullptr);  // the internal name is not the XML name
  EXPECT_EQ(reg_.FindType("urn:other", "BookingPortage"), nullptr);
}

// The second registration of type_ is ignored, so its namespace stays urn:t.
TEST_F(TypeRegistryTest, AClassRegisteredAgainIsIgnored) {
  reg_.RegisterXSClass(type_, "urn:t", "BookingPortage2", "BookingPortage");
  reg_.RegisterXSClass(type_, "urn:x", "X", "");
  EXPECT_EQ(reg_.Count(), 1u);
  EXPECT_EQ(reg_.Find(type_)->name_space, "urn:t");
}

// An item name given for a class not yet registered is dropped; once the class is registered it is
// stored, and only for that class.
TEST_F(TypeRegistryTest, ItemNameOfAnUnregisteredClassIsDropped) {
  reg_.RegisterExternalPropName(type_, "Itens", "[ArrayItemName=\"Item\"]");
  EXPECT_FALSE(reg_.ExternalPropName(type_, "Itens"));
  reg_.RegisterXSClass(type_, "urn:t", "BookingPortage2", "BookingPortage");
  reg_.RegisterExternalPropName(type_, "Itens", "[ArrayItemName=\"Item\"]");
  EXPECT_EQ(*reg_.ExternalPropName(type_, "Itens"), "[ArrayItemName=\"Item\"]");
  EXPECT_FALSE(reg_.ExternalPropName(element_, "Itens"));
}

// Each registry operation holds the registry's lock: registrations from many
// threads at once lose nothing and corrupt nothing.
TEST(Registries, ConcurrentRegistrationsAreAllKept) {
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  std::deque<InterfaceType> interfaces;
  std::deque<soap::ClassInfo> classes;
  // The deques keep each element at one address as more are added, which matters because entries
  // hold pointers to the registered types.
  for (int i = 0; i < 400; ++i) {
    interfaces.emplace_back("I" + std::to_string(i), "{G}", "M");
    classes.emplace_back("C" + std::to_string(i), "urn:t", "C" + std::to_string(i), "M", nullptr, false);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Thread t takes t, t+4, t+8 and so on, so the four threads cover 0 to 399 exactly once
      // between them.
      for (int i = t; i < 400; i += 4) {
        inv.RegisterInterface(interfaces[i], "urn:x", "utf-8", "", "");
        inv.RegisterMethodInfo(interfaces[i], "Op", "", "", 5);
        types.RegisterXSClass(classes[i], "urn:t", classes[i].InternalName(), "");
        types.RegisterExternalPropName(classes[i], "Itens", "[ArrayItemName=\"X\"]");
        (void)types.FindType("urn:t", "C0");
      }
    });
  // Joining all threads before the checks ensures every registration has finished.
  for (auto& th : threads) th.join();
  EXPECT_EQ(inv.Count(), 400u);
  EXPECT_EQ(types.Count(), 400u);
  EXPECT_EQ(types.ExternalPropNames().size(), 400u);
  // Each interface holding exactly one method shows that method info reached the right entry under
  // contention.
  for (const auto& e : inv.Entries()) EXPECT_EQ(e.methods.size(), 1u);
}

TEST(AttributeString, ParsesAndWritesPairsInOrder) {
  auto attrs = soap::ParseAttributes("[Namespace=\"urn:a b\", ArrayItemName=\"Item\"]");
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0], std::make_pair(std::string("Namespace"), std::string("urn:a b")));
  // Formatting reproduces the input exactly: pairs in their original order, separated by ", ".
  EXPECT_EQ(soap::FormatAttributes(attrs), "[Namespace=\"urn:a b\", ArrayItemName=\"Item\"]");
  EXPECT_EQ(soap::AttributeValue("[ReturnName=\"return\"]", "ReturnName"), "return");
  // An empty attribute string yields an empty value rather than an error.
  EXPECT_EQ(soap::AttributeValue("", "ReturnName"), "");
  EXPECT_EQ(soap::FormatAttributes({}), "");
}

TEST(AttributeString, RejectsMalformedText) {
  // The four cases are: missing brackets, an unquoted value, a missing closing bracket, and two
  // pairs with no comma between them.
  for (const char* bad : {"Namespace=\"x\"", "[Namespace=x]", "[Namespace=\"x\"", "[Namespace=\"x\" Foo=\"y\"]"})
    EXPECT_THROW(soap::ParseAttributes(bad), soap::Error) << bad;
}

}  // namespace
