// Reading responses: round trips in both styles, then bad input of every
// kind, each rejected with an error that says what is wrong.
#include <gtest/gtest.h>

#include "platform/soap/envelope.h"
#include "platform/soap/sample.h"
#include "platform/soap/soap_error.h"
#include "tests/soap/test_contract.h"

namespace {

using soap::Datum;
using soap::TRemotable;
using soaptest::TestArray;
using soaptest::TestClass;

// Each test gets a fresh soaptest::Registries in r_, and Op turns an interface name and an
// operation name into the operation context used both to write and to read, so what one test
// registers or reads cannot leak into another.
class ReadResponse : public ::testing::Test {
 protected:
  // Looks up the operation through r_.Op and hands it, the XML and the limits to
  // soap::ReadResponse. It returns that result unchanged and lets every exception through, so
  // callers catch soap::Error or soap::Fault themselves. Default-constructed ReadLimits are used
  // unless a test passes tighter ones.
  soap::Response Read(const char* intf, const char* op, const std::string& xml, soap::ReadLimits limits = {}) {
    return soap::ReadResponse(r_.Op(intf, op), xml, limits);
  }
  soaptest::Registries r_;
};

// A document-style round trip: the response written for IDoc.Put is read back and compared as a
// tree by soap::Equal. The XML is streamed into the failure message, so a mismatch shows exactly
// what was sent.
TEST_F(ReadResponse, DocumentRoundTripGivesEqualObjects) {
  Datum result;
  result.object = std::make_unique<TRemotable>(TestClass("Derived2"));
  soap::FillSample(*result.object, 3);
  // Nome mixes non-ASCII letters with & and <, so the round trip also proves that escaping and
  // UTF-8 survive both directions.
  result.object->Set("Nome", std::string("ção & <tag>"));
  std::string xml = soap::WriteResponse(r_.Op("IDoc", "Put"), result);
  soap::Response back = Read("IDoc", "Put", xml);
  ASSERT_NE(back.result.object, nullptr);
  EXPECT_TRUE(soap::Equal(*result.object, *back.result.object)) << xml;
  // Lista must come back holding exactly one element; Equal alone would also pass if both sides
  // had lost it.
  EXPECT_EQ(back.result.object->Array("Lista")->Size(), 1u);
}

// An RPC round trip where the return value is an array rather than an object, and output
// parameters travel beside it.
TEST_F(ReadResponse, RpcRoundTripWithResultArrayAndOutputs) {
  Datum result;
  result.array = std::make_unique<soap::RemotableArray>(TestArray("ArrayOfItem"));
  auto item = std::make_unique<TRemotable>(TestClass("Item2"));
  item->Set("Valor", soap::TXSDecimal::Parse("-0.015"));
  result.array->Add(std::move(item));
  // An empty unique_ptr adds a null slot; the Equal check below shows that the slot survives the
  // trip as a null rather than being dropped.
  result.array->Add(std::unique_ptr<TRemotable>());
  // There are four output slots but only indices 2 and 3 get values; slots 0 and 1 go out empty
  // and are not checked on the way back.
  std::vector<Datum> outs(4);
  outs[2].value = std::string("estado");
  outs[3].value = std::int64_t{2};
  std::string xml = soap::WriteResponse(r_.Op("IRpc", "Find"), result, outs);
  soap::Response back = Read("IRpc", "Find", xml);
  ASSERT_NE(back.result.array, nullptr);
  EXPECT_TRUE(soap::Equal(*result.array, *back.result.array)) << xml;
  EXPECT_EQ(std::get<std::string>(back.outs[2].value), "estado");
  EXPECT_EQ(std::get<std::int64_t>(back.outs[3].value), 2);
}

// Hand-written XML, so that nil, an unprefixed element in the derived namespace and a t:-qualified
// base element can be tested exactly as sent.
TEST_F(ReadResponse, NilLeavesANullableElementUnset) {
  std::string xml =
      "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/' "
      "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><s:Body>"
      "<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived' xmlns:t='urn:test:types'>"
      "<t:Id>4</t:Id><t:Nome i:nil='true'/><Extra>e</Extra><Flag i:nil='true'/></PutResult>"
      "</PutResponse></s:Body></s:Envelope>";
  soap::Response back = Read("IDoc", "Put", xml);
  TRemotable& d = *back.result.object;
  // Nome arrived with i:nil='true', so it reads as not specified, while Id, which carried 4, is
  // specified.
  EXPECT_FALSE(d.Specified("Nome"));
  EXPECT_TRUE(d.Specified("Id"));
  // Flag was also sent as nil; reading it gives a value that soap::IsEmpty accepts rather than an
  // error.
  EXPECT_TRUE(soap::IsEmpty(d.Get("Flag")));
  EXPECT_EQ(std::get<std::string>(d.Get("Extra")), "e");
}

TEST_F(ReadResponse, UnboundedUnqualifiedItemsVariantsAndStreamsRoundTrip) {
  Datum result;
  result.object = std::make_unique<TRemotable>(TestClass("Box2"));
  TRemotable& box = *result.object;
  soap::FillSample(box, 2);
  // The second fields entry is an Item2 with nothing set; the expected fragment shows it written
  // as an empty <fields/>.
  box.Array("fields")->Add(std::unique_ptr<TRemotable>(std::make_unique<TRemotable>(TestClass("Item2"))));
  std::string xml = soap::WriteResponse(r_.Op("IDoc", "Echo"), result);
  // The expected text shows that unbounded, unqualified fields repeat as bare <fields> elements,
  // that the variant Any carries its own xsi:type, and that Dados goes out as element text.
  EXPECT_NE(xml.find("<Code>Code</Code><fields><q1:Valor>123.45</q1:Valor><q1:Quando>2024-01-31T12:30:00</q1:Quando>"
                     "</fields><fields/><q1:Tipo>Verde</q1:Tipo><q1:Any xsi:type=\"xsd:int\">7</q1:Any>"
                     "<q1:Dados>T1JC</q1:Dados>"),
            std::string::npos)
      << xml;
  soap::Response back = Read("IDoc", "Echo", xml);
  ASSERT_NE(back.result.object, nullptr);
  // Both fields elements, the empty one included, come back as an array of two.
  EXPECT_EQ(back.result.object->Array("fields")->Size(), 2u);
  // The embedded document comes back as equal XML, not the same text; it is
  // checked on its own below.
  back.result.object->Set("Doc", box.Get("Doc"));
  EXPECT_TRUE(soap::Equal(box, *back.result.object)) << xml;
}

// A derived object placed in a property declared with a base type must keep its real class across
// the trip.
TEST_F(ReadResponse, ADerivedObjectTravelsWithItsTypeAndComesBackAsIt) {
  Datum result;
  result.object = std::make_unique<TRemotable>(TestClass("Box2"));
  auto derived = std::make_unique<TRemotable>(TestClass("Derived2"));
  derived->Set("Id", std::int64_t{1});
  derived->Set("Extra", std::string("mais"));
  result.object->SetObject("Poly", std::move(derived));
  result.object->Set("Doc", std::string("<d/>"));  // required
  std::string xml = soap::WriteResponse(r_.Op("IDoc", "Echo"), result);
  // Poly carries xsi:type naming Derived in urn:test:derived, through a prefix NS2 declared on the
  // element itself.
  EXPECT_NE(xml.find("<q1:Poly xmlns:NS2=\"urn:test:derived\" xsi:type=\"NS2:Derived\"><q1:Id>1</q1:Id>"),
            std::string::npos)
      << xml;
  soap::Response back = Read("IDoc", "Echo", xml);
  TRemotable* poly = back.result.object->Object("Poly");
  ASSERT_NE(poly, nullptr);
  // The class objects are compared by address, so the reader must pick Derived2 from xsi:type
  // rather than Poly's declared type.
  EXPECT_EQ(&poly->Class(), &TestClass("Derived2"));
  EXPECT_TRUE(soap::Equal(*result.object, *back.result.object));
}

TEST_F(ReadResponse, AnEmbeddedDocumentTravelsAsItsOwnElement) {
  Datum result;
  result.object = std::make_unique<TRemotable>(TestClass("Box2"));
  // Doc holds a whole schema document as a string, with its own prefix, attribute and child.
  result.object->Set("Doc", std::string("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"s1\">"
                                        "<xs:element name=\"T\"/></xs:schema>"));
  std::string xml = soap::WriteResponse(r_.Op("IDoc", "Echo"), result);
  // A reference: the document's own element stands where the element would.
  EXPECT_NE(xml.find("<xsd:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"s1\"><xs:element name=\"T\"/>"
                     "</xsd:schema>"),
            std::string::npos)
      << xml;
  soap::Response back = Read("IDoc", "Echo", xml);
  // The document is checked by fragments, because it comes back as equal XML but not necessarily
  // the same text.
  std::string doc = std::get<std::string>(back.result.object->Get("Doc"));
  EXPECT_NE(doc.find("schema"), std::string::npos) << doc;
  EXPECT_NE(doc.find("id=\"s1\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("name=\"T\""), std::string::npos) << doc;
}

// A SOAP Fault in the body must be raised as soap::Fault, carrying its code and string.
TEST_F(ReadResponse, AFaultBecomesAFaultException) {
  std::string xml =
      "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><s:Fault>"
      "<faultcode>s:Client</faultcode><faultstring>token inválido</faultstring><detail><x/></detail>"
      "</s:Fault></s:Body></s:Envelope>";
  try {
    Read("IDoc", "Put", xml);
    // This is reached only if Read returns normally, which counts as a failure.
    FAIL();
  } catch (const soap::Fault& f) {
    // The code keeps the prefixed text exactly as sent, s:Client, without resolving the prefix.
    EXPECT_EQ(f.Code(), "s:Client");
    EXPECT_EQ(f.Text(), "token inválido");
  }
}

// One rejected-response row: name becomes the generated test name, op picks the operation and with
// it the interface, and error must appear somewhere in the error message.
struct BadCase {
  const char* name;
  const char* op;
  std::string body;  // the content of the SOAP Body, or a whole document when it starts with '<?' or '<!'
  const char* error;
};

// The envelope opening shared by the table rows, declaring the s, i and xsd prefixes that the
// bodies use; kEnd closes it.
const char* const kEnv = "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/' "
                         "xmlns:i='http://www.w3.org/2001/XMLSchema-instance' "
                         "xmlns:xsd='http://www.w3.org/2001/XMLSchema'><s:Body>";
const char* const kEnd = "</s:Body></s:Envelope>";

// Wraps content in PutResponse and PutResult, where the default namespace is urn:test:derived and
// t maps to urn:test:types. So a bare <Id> lands in the derived namespace, while <t:Id> is in the
// types namespace.
std::string Put(const std::string& result_content) {
  return "<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived' xmlns:t='urn:test:types'>" +
         result_content + "</PutResult></PutResponse>";
}

// Builds depth nested empty x elements; for example, Nested(2) gives "<x><x></x></x>".
std::string Nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<x>";
  for (int i = 0; i < depth; ++i) s += "</x>";
  return s;
}

// Every bad response, each paired with the part of the error text it must produce; Put rows use
// the Put helper, while Save and Find rows write the RPC wrapper by hand.
const BadCase kBad[] = {
    {"Malformed", "Put", "<PutResponse xmlns='urn:test:svc'>", "malformed XML"},
    {"NotAnEnvelope", "Put", "<?xml version='1.0'?><Envelope/>", "expected the SOAP Envelope"},
    {"ExternalEntity", "Put",
     "<?xml version='1.0'?><!DOCTYPE s:Envelope [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
     "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>&x;</s:Body></s:Envelope>",
     "document type declarations are not accepted"},
    {"EntityExpansion", "Put",
     "<?xml version='1.0'?><!DOCTYPE lol [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
     "<lol>&b;</lol>",
     "document type declarations are not accepted"},
    {"UndeclaredEntity", "Put", Put("<t:Nome>&secret;</t:Nome>"), "malformed XML"},
    {"WrongWrapper", "Put", "<GetResponse xmlns='urn:test:svc'/>", "expected the element PutResponse"},
    {"WrapperInAnotherNamespace", "Put", "<PutResponse xmlns='urn:other'/>", "expected the element PutResponse"},
    {"UnknownPart", "Put", "<PutResponse xmlns='urn:test:svc'><Other/></PutResponse>", "unknown element Other"},
    {"UnknownElement", "Put", Put("<Extra>x</Extra><Sobra>1</Sobra>"), "unknown element Sobra in Derived"},
    {"WrongNamespace", "Put", Put("<Id>1</Id>"), "element Id in namespace 'urn:test:derived', expected 'urn:test:types'"},
    {"WrongInt", "Put", Put("<t:Id>abc</t:Id>"), "'abc' is not a valid int for Id"},
    {"IntOutOfRange", "Put", Put("<t:Id>99999999999</t:Id>"), "is not a valid int for Id"},
    {"WrongBoolean", "Put", Put("<Flag>sim</Flag>"), "'sim' is not a valid boolean for Flag"},
    {"WrongDecimal", "Put", Put("<Lista><t:Item><t:Valor>1,5</t:Valor></t:Item></Lista>"), "not a valid decimal for Valor"},
    {"WrongItemName", "Put", Put("<Lista><t:Coisa/></Lista>"), "unknown element Coisa in Lista"},
    {"NilNotAllowed", "Put", Put("<Extra i:nil='true'/>"), "Extra may not be nil"},
    {"Repeated", "Put", Put("<Extra>a</Extra><Extra>b</Extra>"), "element Extra repeated"},
    {"ElementInsideText", "Put", Put("<Extra>a<b/></Extra>"), "unexpected element b in Extra"},
    {"StrayText", "Put", Put("loose text"), "unexpected text 'loose text'"},
    {"TooDeepInTheHeader", "Put",
     "<?xml version='1.0'?><s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Header>" + Nested(80) +
         "</s:Header><s:Body/></s:Envelope>",
     "nested deeper than 64"},
    {"MissingResult", "Save", "<n:SaveResponse xmlns:n='urn:test:rpc'/>", "carries no return"},
    {"WrongAnyType", "Find",
     "<n:FindResponse xmlns:n='urn:test:rpc'><state i:type='n:Thing'>1</state></n:FindResponse>",
     "unsupported type n:Thing of state"},
    {"AnyTypeValueWrong", "Find",
     "<n:FindResponse xmlns:n='urn:test:rpc'><state i:type='xsd:int'>x</state></n:FindResponse>",
     "'x' is not a valid int for state"},
    {"TypeNotDerived", "Put",
     "<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived' xmlns:t='urn:test:types' "
     "i:type='t:Item'/></PutResponse>",
     "the type Item of PutResult is not a registered Derived"},
    {"TypeWithUndeclaredPrefix", "Put",
     "<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived' i:type='zz:Derived'/></PutResponse>",
     "undeclared prefix in the type zz:Derived"},
    {"Truncated", "Put", Put("<Extra>a</Extra>").substr(0, 60), "malformed XML"},
};

// The same fixture, parameterised by one row of kBad.
class BadResponse : public ReadResponse, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadResponse, IsRejectedWithAClearError) {
  const BadCase& c = GetParam();
  // A row whose body starts with "<?" is used as the whole document; every other row is wrapped in
  // kEnv and kEnd. For example, the WrongWrapper body becomes kEnv + "<GetResponse
  // xmlns='urn:test:svc'/>" + kEnd.
  std::string xml = c.body.rfind("<?", 0) == 0 ? c.body : std::string(kEnv) + c.body + kEnd;
  // Put belongs to IDoc, and any other op in the table (Save or Find) belongs to IRpc.
  const char* intf = std::string(c.op) == "Put" ? "IDoc" : "IRpc";
  try {
    Read(intf, c.op, xml);
    FAIL() << "accepted: " << xml;
  } catch (const soap::Fault&) {
    FAIL() << "a fault instead of an error";
  } catch (const soap::Error& e) {
    // The match is on a substring, so the message may carry more context. IntOutOfRange, for
    // example, names only "is not a valid int for Id" and not the quoted value.
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
}

// Each row's name becomes its test's name, so names in kBad must be unique and usable as test
// names.
std::string CaseName(const ::testing::TestParamInfo<BadCase>& info_row) { return info_row.param.name; }
INSTANTIATE_TEST_SUITE_P(Table, BadResponse, ::testing::ValuesIn(kBad), CaseName);

TEST_F(ReadResponse, SizeAndDepthLimitsAreSettings) {
  // Writing an empty Datum gives a small but complete envelope to read under different limits.
  std::string xml = soap::WriteResponse(r_.Op("IDoc", "Put"), Datum{});
  soap::ReadLimits tight;
  // Any written envelope is longer than 10 bytes, so the size limit alone must reject it.
  tight.max_bytes = 10;
  EXPECT_THROW(Read("IDoc", "Put", xml, tight), soap::Error);
  // The limits are reset first, so only the depth limit is tight in the next check.
  tight = {};
  // Envelope, Body and the response wrapper already nest deeper than two levels.
  tight.max_depth = 2;
  EXPECT_THROW(Read("IDoc", "Put", xml, tight), soap::Error);
  // The default limits accept the same XML, so both throws above come from the limits alone.
  EXPECT_NO_THROW(Read("IDoc", "Put", xml));
}

}  // namespace
