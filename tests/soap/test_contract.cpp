// The test contract's text.
#include "tests/soap/test_contract.h"

#include <stdexcept>

namespace soaptest {

// clang-format off
const char* const kTestContract = R"contract(
namespace T = urn:test:types
namespace D = urn:test:derived
elements all

in T
type Base: Id:int, Nome:string?
type Item: Valor:decimal, Quando:dateTime?
type Box: Code:string@0x0009, fields:Array_Of_Item/fields@0x000F, Tipo:Cor?, Any:anyType?, Dados:StreamBlob?, Doc:xml@0x0080, Poly:Base?
enum Cor: Azul, Verde
array ArrayOfItem
array ArrayOfint of int
array Array_Of_Item of Item unregistered
array StreamBlob of unsignedByte
type Values: I:int, L:long, S:short, B:unsignedByte, D:double, F:boolean, T:dateTime, M:decimal, Bin:StreamBlob, Txt:string, E:Cor, Item:Item

in D
type Derived extends Base(T): Extra:string!, Lista:[Item]?, Flag:boolean!?

interface IDoc guid={00000000-0000-0000-0000-000000000001} ns=urn:test:svc encoding=utf-8 action=urn:test:svc/%operationName% style=document metadata=explicit
op Put(token:int, item:Item?, tags:[int]?, box:Box?) -> Derived
op Ping() -> nothing
op Echo(box:Box?) -> Box
op Measure() -> Values
method Put flags=0x0005 returns=[ReturnName="PutResult"]
param Put item flags=0x0004 attr=[Namespace="urn:test:types"]
param Put tags flags=0x0004 attr=[Namespace="urn:test:types", ArrayItemName="int"]
param Put box flags=0x0004 attr=[Namespace="urn:test:types"]
param Put PutResult flags=0x0004 attr=[Namespace="urn:test:derived"]
method Echo flags=0x0005 returns=[ReturnName="EchoResult"]
param Echo box flags=0x0004 attr=[Namespace="urn:test:types"]
param Echo EchoResult flags=0x0004 attr=[Namespace="urn:test:types"]
method Measure flags=0x0005 returns=[ReturnName="MeasureResult"]
param Measure MeasureResult flags=0x0004 attr=[Namespace="urn:test:types"]

interface IRpc guid={00000000-0000-0000-0000-000000000002} ns=urn:test:rpc encoding=utf-8 action=urn:test:rpc#%operationName% style=rpc metadata=none
op Find(key:string, limit:int, var state:anyType, out count:int) -> ArrayOfItem
op Save(item:Item, when:dateTime) -> boolean

interface IWrapped guid={00000000-0000-0000-0000-000000000003} ns=urn:test:wrapped encoding=utf-8 action=urn:test:wrapped/%operationName% style=document metadata=none
op Lookup(key:string, limit:int) -> string
)contract";
// clang-format on

const soap::ContractModule& TestContract() {
  static const auto module = [] {
    auto m = std::make_unique<soap::ContractModule>("TestModule");
    m->Parse(kTestContract);
    m->Build();
    return m;
  }();
  return *module;
}

const soap::ClassInfo& TestClass(const char* internal_name) {
  const soap::TypeInfo* t = TestContract().FindByInternalName(internal_name);
  if (!t || !t->AsClass()) throw std::runtime_error(internal_name);
  return *t->AsClass();
}

const soap::ArrayTypeInfo& TestArray(const char* internal_name) {
  const soap::TypeInfo* t = TestContract().FindByInternalName(internal_name);
  if (!t || t->Kind() != soap::TypeKind::Array) throw std::runtime_error(internal_name);
  return static_cast<const soap::ArrayTypeInfo&>(*t);
}

}  // namespace soaptest
