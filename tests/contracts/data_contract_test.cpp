// Behaviour of the data-contract classes of the registered contracts: empty
// objects, "specified" flags and stored tests, ownership and the order of
// release, setters that hand the previous member back, class names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/contract_modules.h"

namespace {

namespace sc = services::contracts;
using soap::TRemotable;

// Looks the internal name up in the module and returns it as a class. It throws std::runtime_error
// when the name is absent or names a non-class type, so a misspelt name fails the test instead of
// dereferencing null.
const soap::ClassInfo& Class(const soap::ContractModule& m, const char* internal_name) {
  const soap::TypeInfo* t = m.FindByInternalName(internal_name);
  if (!t || !t->AsClass()) throw std::runtime_error(std::string("no class ") + internal_name);
  return *t->AsClass();
}

// Builds an empty object of the named class. The caller owns it through the returned pointer.
std::unique_ptr<TRemotable> New(const soap::ContractModule& m, const char* name) {
  return std::make_unique<TRemotable>(Class(m, name));
}

// Precondition: the name must be an array type of the module. Unlike Class, the lookup result here
// is dereferenced and cast without a check.
std::unique_ptr<soap::RemotableArray> NewArray(const soap::ContractModule& m, const char* name) {
  return std::make_unique<soap::RemotableArray>(static_cast<const soap::ArrayTypeInfo&>(*m.FindByInternalName(name)));
}

// A trailing number marks a repeated XML name. "BookingPortage2" is the type's class and
// "BookingPortage" the global element's class derived from it. Both have the XML name
// BookingPortage, and ElementClassOf leads from the type back to its element.
TEST(DataContract, ClassNamesFollowTheXmlNamesWithNumbersForRepeats) {
  const auto& m = sc::WSCargas::Contract();
  const soap::ClassInfo& type = Class(m, "BookingPortage2");
  const soap::ClassInfo& element = Class(m, "BookingPortage");
  EXPECT_EQ(type.XmlName(), "BookingPortage");
  EXPECT_EQ(element.XmlName(), "BookingPortage");
  EXPECT_EQ(element.Base(), &type);
  EXPECT_TRUE(element.IsGlobalElement());
  EXPECT_EQ(m.ElementClassOf(type), &element);
  // The same XML name in three namespaces of one module: three pairs of classes.
  std::vector<std::string> nota;
  // Only the count is checked. Joining internal name and namespace gives one entry per matching
  // type, whatever its kind.
  for (const soap::TypeInfo* t : m.Types())
    if (t->XmlName() == "NotaFiscal") nota.push_back(t->InternalName() + "@" + t->Namespace());
  EXPECT_EQ(nota.size(), 3u);
}

// The same type name looked up in two modules gives two distinct TypeInfo objects. They have equal
// XML names and namespaces, but each reports the module that built it.
TEST(DataContract, FreightModulesHaveTheirOwnClassesOfSharedTypes) {
  const soap::TypeInfo* a = sc::WSCargas::Contract().FindType("Pessoa");
  const soap::TypeInfo* b = sc::WSNFe::Contract().FindType("Pessoa");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->XmlName(), b->XmlName());
  EXPECT_EQ(a->Namespace(), b->Namespace());
  EXPECT_EQ(a->Module(), "WSCargas");
  EXPECT_EQ(b->Module(), "WSNFe");
}

// Each element of a fresh Carga2 is null and unspecified. The element name is streamed so a
// failure names the offending element.
TEST(DataContract, NewObjectIsEmpty) {
  auto carga = New(sc::WSCargas::Contract(), "Carga2");
  for (const soap::ElementInfo* e : carga->Class().Elements()) {
    EXPECT_TRUE(carga->At(*e).IsNull()) << e->name;
    EXPECT_FALSE(carga->SpecifiedAt(*e)) << e->name;
  }
}

// IsStored is the test for whether an element is written. For an optional element it follows the
// specified flag, which any Set raises, even with an empty text or zero. A required element counts
// as stored while its flag is still false.
TEST(DataContract, StoredTestOfOptionalRequiredAndNeverSetElements) {
  auto carga = New(sc::WSCargas::Contract(), "Carga2");
  EXPECT_FALSE(carga->IsStored("NumeroCarga"));  // optional, never set
  carga->Set("NumeroCarga", std::string());     // optional, set to an empty text
  EXPECT_TRUE(carga->Specified("NumeroCarga"));
  EXPECT_TRUE(carga->IsStored("NumeroCarga"));
  carga->Set("Protocolo", std::int64_t{0});  // zero still sets the flag
  EXPECT_TRUE(carga->IsStored("Protocolo"));

  auto portage = New(sc::WSCargas::Contract(), "BookingPortageFreight2");
  EXPECT_TRUE(portage->IsStored("BookingNumber"));  // required: always written
  EXPECT_FALSE(portage->Specified("BookingNumber"));
}

// Each refused Set throws soap::Error. The cases are a text into an integer element, 1 << 40
// (1099511627776, beyond int range), an unknown element name, and an object of another class. The
// last check shows that a refused Set leaves the flag down.
TEST(DataContract, WrongValuesAreRefused) {
  auto carga = New(sc::WSCargas::Contract(), "Carga2");
  EXPECT_THROW(carga->Set("Protocolo", std::string("1")), soap::Error);
  EXPECT_THROW(carga->Set("Protocolo", std::int64_t{1} << 40), soap::Error);  // beyond int
  EXPECT_THROW(carga->Set("NoSuchElement", std::string()), soap::Error);
  EXPECT_THROW(carga->SetObject("Transportador", New(sc::WSCargas::Contract(), "Motorista2")), soap::Error);
  EXPECT_FALSE(carga->Specified("Protocolo"));
}

// Enumerations are stored as int64 ordinals, and GetEnum maps the ordinal back to its name. Unset,
// the ordinal is 0, so GetEnum returns the first name. "A_Pagar" stores 1, while a near-miss name
// and ordinal 3 (past the three values) are refused.
TEST(DataContract, EnumerationsHoldTheOrdinalAndTravelAsNames) {
  auto pedido = New(sc::WSCargas::Contract(), "Pedido2");
  EXPECT_EQ(pedido->GetEnum("TipoPagamento"), "Pago");  // never set: the first value
  pedido->SetEnum("TipoPagamento", "A_Pagar");
  EXPECT_EQ(std::get<std::int64_t>(pedido->Get("TipoPagamento")), 1);
  EXPECT_EQ(pedido->GetEnum("TipoPagamento"), "A_Pagar");
  EXPECT_THROW(pedido->SetEnum("TipoPagamento", "APagar"), soap::Error);
  EXPECT_THROW(pedido->Set("TipoPagamento", std::int64_t{3}), soap::Error);  // three values only
}

// Points at the running ReleaseOrder fixture's log while its hook is installed, and is null
// otherwise, so Record then does nothing.
std::vector<std::string>* g_log = nullptr;
// The destroy hook: appends the XML name of each object as it is released. Arrays themselves are
// not logged, only the objects they hold.
void Record(const TRemotable& obj) {
  if (g_log) g_log->push_back(obj.Class().XmlName());
}

// SetUp installs the hook and TearDown removes it before clearing g_log. That order means no
// release between the two calls writes into a log that is going away.
class ReleaseOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    soap::SetDestroyHook(&Record);
  }
  void TearDown() override {
    soap::SetDestroyHook(nullptr);
    g_log = nullptr;
  }
  std::vector<std::string> log;
};

// Three entries are expected: the outer object, then one per non-nil item across both arrays. The
// nil item logs nothing. The owner is logged before the members its release frees.
TEST_F(ReleaseOrder, ArraysFirstThenObjectsThenTheBasePart) {
  const auto& m = sc::ApisulLogProd::Contract();
  // RetornoInsereSMP extends RetornoMensagemModelo extends RetornoModelo.
  auto ret = New(m, "RetornoInsereSMP2");
  auto avisos = NewArray(m, "ArrayOfRetornoMensagem");
  auto a1 = New(m, "RetornoMensagem2");
  a1->Set("Codigo", std::int64_t{1});
  avisos->Add(std::move(a1));
  avisos->Add(std::unique_ptr<TRemotable>());  // a nil item
  ret->SetArray("MensagensAviso", std::move(avisos));
  auto erros = NewArray(m, "ArrayOfRetornoMensagem");
  erros->Add(New(m, "RetornoMensagem2"));
  ret->SetArray("MensagensErro", std::move(erros));
  ret.reset();
  // The derived class's own arrays die before the base's.
  EXPECT_EQ(log, (std::vector<std::string>{"RetornoInsereSMP", "RetornoMensagem", "RetornoMensagem"}));
}

// Each of the 50 levels hangs a two-item list under the previous child: one child that nests
// further and one leaf. Resetting the root logs 1 + 50 × 2 = 101 objects, so the whole chain goes
// with one reset.
TEST_F(ReleaseOrder, SelfNestingDocumentsReleaseTheirWholeSubtree) {
  const auto& m = sc::ApisulLog::Contract();
  auto root = New(m, "SMPPontoDocumentoSMPModeloIntegracao2");
  root->Set("Documento", std::string("root"));
  TRemotable* parent = root.get();
  for (int depth = 0; depth < 50; ++depth) {
    auto list = NewArray(m, "ArrayOfSMPPontoDocumentoSMPModeloIntegracao");
    auto child = New(m, "SMPPontoDocumentoSMPModeloIntegracao2");
    TRemotable* next = child.get();
    list->Add(std::move(child));
    list->Add(New(m, "SMPPontoDocumentoSMPModeloIntegracao2"));  // a sibling leaf
    parent->SetArray("ListDocumentoSMP", std::move(list));
    parent = next;
  }
  root.reset();
  EXPECT_EQ(log.size(), 1u + 50 * 2);
}

// With no members set, only the object itself is logged.
TEST_F(ReleaseOrder, EmptyMembersReleaseNothing) {
  auto smp = New(sc::ApisulLogProd::Contract(), "SMPModeloIntegracao2");
  smp.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"SMPModeloIntegracao"}));
}

// Objects follow element order, not the order of the SetObject calls. Veiculo was set first yet is
// logged after TipoCargaEmbarcador, and the Motoristas array's item comes before both.
TEST_F(ReleaseOrder, ObjectMembersInElementOrderAfterArrays) {
  const auto& m = sc::WSCargas::Contract();
  auto carga = New(m, "Carga2");
  carga->SetObject("Veiculo", New(m, "Veiculo2"));
  carga->SetObject("TipoCarga", New(m, "TipoCargaEmbarcador2"));
  auto motoristas = NewArray(m, "ArrayOfMotorista");
  motoristas->Add(New(m, "Motorista2"));
  carga->SetArray("Motoristas", std::move(motoristas));
  carga.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"Carga", "Motorista", "TipoCargaEmbarcador", "Veiculo"}));
}

// SetObject returns the member it displaces: null the first time, the earlier Veiculo2 the second.
// Nothing is released until the caller resets that pointer, which logs exactly one entry.
TEST_F(ReleaseOrder, SetterHandsThePreviousMemberBackUnfreed) {
  const auto& m = sc::WSCargas::Contract();
  auto carga = New(m, "Carga2");
  EXPECT_EQ(carga->SetObject("Veiculo", New(m, "Veiculo2")), nullptr);
  auto previous = carga->SetObject("Veiculo", New(m, "Veiculo2"));
  ASSERT_NE(previous, nullptr);
  EXPECT_TRUE(log.empty());  // the setter freed nothing
  previous.reset();
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
