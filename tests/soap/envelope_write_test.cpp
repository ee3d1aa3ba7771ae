// Request envelopes against expected XML: document/literal with qualified,
// unqualified, unbounded, nil and derived parts, and RPC/encoded.
#include <gtest/gtest.h>

#include "platform/soap/envelope.h"
#include "platform/soap/soap_error.h"
#include "tests/soap/test_contract.h"

namespace {

using soap::Datum;
using soap::TRemotable;
using soaptest::TestArray;
using soaptest::TestClass;

// The opening every written envelope shares. It stops before the closing '>' so that RPC tests can
// append the encoding attributes.
const std::string kHead =
    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Wraps an object in a Datum whose other members stay empty; Val does the same for a plain value.
Datum Obj(std::unique_ptr<TRemotable> o) {
  Datum d;
  d.object = std::move(o);
  return d;
}

Datum Val(soap::Value v) {
  Datum d;
  d.value = std::move(v);
  return d;
}

// An Item2 whose Valor is parsed from decimal text; the expected XML shows the text kept as given,
// with "1.50" written as 1.50.
std::unique_ptr<TRemotable> Item(const char* valor) {
  auto item = std::make_unique<TRemotable>(TestClass("Item2"));
  item->Set("Valor", soap::TXSDecimal::Parse(valor));
  return item;
}

class WriteRequest : public ::testing::Test {
 protected:
  soaptest::Registries r_;
};

// With no arguments, the plain int token is written as 0, while the nillable item, tags and box
// are each written as xsi:nil.
TEST_F(WriteRequest, EmptyDocumentRequestSendsNilForNillablePartsAndZeroForPlainOnes) {
  std::string xml = soap::WriteRequest(r_.Op("IDoc", "Put"), {});
  EXPECT_EQ(xml, kHead + "><SOAP-ENV:Body><n1:Put xmlns:n1=\"urn:test:svc\" xmlns:q1=\"urn:test:types\""
                         "><token>0</token><q1:item xsi:nil=\"true\"/>"
                         "<q1:tags xsi:nil=\"true\"/><q1:box xsi:nil=\"true\"/></n1:Put></SOAP-ENV:Body>"
                         "</SOAP-ENV:Envelope>\n");
}

TEST_F(WriteRequest, DocumentPartsQualifiedUnqualifiedUnboundedAndItemNames) {
  auto box = std::make_unique<TRemotable>(TestClass("Box2"));
  box->Set("Code", std::string("ctx"));
  // Because fields is unbounded, each of its items is written as its own unqualified <fields>
  // element rather than nested in one wrapper.
  auto fields = std::make_unique<soap::RemotableArray>(TestArray("Array_Of_Item"));
  fields->Add(Item("1.50"));
  fields->Add(Item("2"));
  box->SetArray("fields", std::move(fields));
  box->SetEnum("Tipo", "Verde");
  box->Set("Any", std::int64_t{7});
  // The Doc string is written as raw markup, so <d/> appears directly inside box.
  box->Set("Doc", std::string("<d/>"));  // required
  auto tags = std::make_unique<soap::RemotableArray>(TestArray("ArrayOfint"));
  tags->Add(std::int64_t{3});
  tags->Add(std::int64_t{4});
  // Arguments go in the operation's part order: token, item, tags, box.
  std::vector<Datum> args;
  args.push_back(Val(std::int64_t{5}));
  args.push_back(Obj(Item("10.00")));
  Datum t;
  t.array = std::move(tags);
  args.push_back(std::move(t));
  args.push_back(Obj(std::move(box)));
  std::string xml = soap::WriteRequest(r_.Op("IDoc", "Put"), args);
  EXPECT_EQ(xml, kHead + "><SOAP-ENV:Body><n1:Put xmlns:n1=\"urn:test:svc\" xmlns:q1=\"urn:test:types\""
                         "><token>5</token>"
                         "<q1:item><q1:Valor>10.00</q1:Valor></q1:item>"
                         "<q1:tags><q1:int>3</q1:int><q1:int>4</q1:int></q1:tags>"
                         "<q1:box><Code>ctx</Code>"
                         "<fields><q1:Valor>1.50</q1:Valor></fields><fields><q1:Valor>2</q1:Valor></fields>"
                         "<q1:Tipo>Verde</q1:Tipo><q1:Any xsi:type=\"xsd:int\">7</q1:Any><d/></q1:box>"
                         "</n1:Put></SOAP-ENV:Body></SOAP-ENV:Envelope>\n");
}

TEST_F(WriteRequest, RpcEncodedRequestTypesEveryPartAndLeavesOutOutputs) {
  auto item = Item("3.25");
  item->Set("Quando", soap::TXSDateTime(2024, 1, 31, 8, 0, 0));
  std::vector<Datum> args;
  args.push_back(Obj(std::move(item)));
  // The given Z is kept on when, while Quando, built without a zone, is written without one.
  args.push_back(Val(soap::TXSDateTime::Parse("2024-02-01T00:00:00Z")));
  std::string xml = soap::WriteRequest(r_.Op("IRpc", "Save"), args);
  // The encoded style adds the SOAP-ENC namespace and encodingStyle to the envelope, gives every
  // part an xsi:type, and declares the object's type prefix NS2 on the item element.
  EXPECT_EQ(xml, kHead + " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                         "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
                         "<NS1:Save xmlns:NS1=\"urn:test:rpc\"><item xmlns:NS2=\"urn:test:types\" "
                         "xsi:type=\"NS2:Item\"><Valor xsi:type=\"xsd:decimal\">3.25</Valor>"
                         "<Quando xsi:type=\"xsd:dateTime\">2024-01-31T08:00:00</Quando></item>"
                         "<when xsi:type=\"xsd:dateTime\">2024-02-01T00:00:00Z</when></NS1:Save>"
                         "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n");
  // Only key and limit are given for Find; the expected text shows state written as nil after
  // them.
  std::vector<Datum> find_args;
  find_args.push_back(Val(std::string("k")));
  find_args.push_back(Val(std::int64_t{2}));
  std::string find = soap::WriteRequest(r_.Op("IRpc", "Find"), find_args);
  EXPECT_NE(find.find("<key xsi:type=\"xsd:string\">k</key><limit xsi:type=\"xsd:int\">2</limit>"
                      "<state xsi:nil=\"true\"/></NS1:Find>"),
            std::string::npos)
      << find;
}

// A Derived2 written as Put's result: the base elements come first, qualified with q2, and then
// the derived ones with q1.
TEST_F(WriteRequest, DerivedObjectWritesBaseElementsFirstInTheBaseNamespace) {
  auto d = std::make_unique<TRemotable>(TestClass("Derived2"));
  d->Set("Extra", std::string("x"));
  d->Set("Id", std::int64_t{9});
  std::string xml = soap::WriteResponse(r_.Op("IDoc", "Put"), Obj(std::move(d)));
  // Id (set) and Nome (never set) of the base, then the required Extra and
  // the nil of the never-set required nillable Flag; Lista is left out.
  EXPECT_NE(xml.find("<q1:PutResult><q2:Id>9</q2:Id><q1:Extra>x</q1:Extra><q1:Flag xsi:nil=\"true\"/>"
                     "</q1:PutResult>"),
            std::string::npos)
      << xml;
}

TEST_F(WriteRequest, AGlobalElementObjectIsWrittenAsItsType) {
  auto d = std::make_unique<TRemotable>(TestClass("Derived2"));
  d->Set("Extra", std::string("x"));
  // Four empty arguments, of which only index 1, the item part, gets a value.
  std::vector<Datum> args(4);
  // An object of the global-element class is written as its type, with no
  // xsi:type; its never-set optional Valor is left out.
  args[1] = Obj(std::make_unique<TRemotable>(TestClass("Item")));
  std::string xml = soap::WriteRequest(r_.Op("IDoc", "Put"), args);
  // The item comes out as an empty element with no xsi:type, because its only optional member was
  // never set.
  EXPECT_NE(xml.find("<q1:item/>"), std::string::npos) << xml;
}

// A text is written as it is or refused: never with characters dropped
// or replaced.
TEST_F(WriteRequest, TextsThatXmlCannotCarryAreRefusedOthersKeptExactly) {
  // Each case's error, when present, must follow "the text of Nome in Put " in the message; the
  // byte position counts from 1.
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // nullptr: written as it is
  } cases[] = {
      {"StartOfHeading", "a\x01" "b", "holds the character U+0001 (byte 2)"},
      {"VerticalTab", "\x0B", "holds the character U+000B (byte 1)"},
      {"Escape", "cor\x1B[31m", "holds the character U+001B (byte 4)"},
      {"NotACharacter", "\xEF\xBF\xBE", "holds the character U+FFFE"},
      {"TruncatedSequence", "ok\xC3", "is not valid UTF-8 (byte 3)"},
      {"LoneContinuationByte", "\x80", "is not valid UTF-8 (byte 1)"},
      {"OverlongSlash", "\xC0\xAF", "is not valid UTF-8 (byte 1)"},
      {"Surrogate", "\xED\xA0\x80", "is not valid UTF-8 (byte 1)"},
      {"BeyondUnicode", "\xF4\x90\x80\x80", "is not valid UTF-8 (byte 1)"},
      {"TabsAndLineBreaks", "a\tb\nc", nullptr},
      {"AccentsAndAnEmoji", "ção \xF0\x9F\x98\x80", nullptr},
      {"Delete", "\x7F", nullptr},
  };
  // Each case gets a fresh Derived2, because the object is moved into the writer.
  for (const Case& c : cases) {
    auto item = std::make_unique<TRemotable>(TestClass("Derived2"));
    item->Set("Nome", c.text);
    std::string xml;
    try {
      xml = soap::WriteResponse(r_.Op("IDoc", "Put"), Obj(std::move(item)));
    } catch (const soap::Error& e) {
      // An error is acceptable only for a row that names one.
      ASSERT_NE(c.error, nullptr) << c.name << ": " << e.what();
      // The message must name the field and the operation, followed by the character and where it
      // is. For example, "a\x01b" reports U+0001 at byte 2.
      EXPECT_NE(std::string(e.what()).find(std::string("the text of Nome in Put ") + c.error), std::string::npos)
          << c.name << ": " << e.what();
      continue;
    }
    ASSERT_EQ(c.error, nullptr) << c.name << " written: " << xml;
    // An accepted text must come back byte for byte, so tabs, line breaks, DEL and a four-byte
    // emoji all pass unchanged.
    soap::Response back = soap::ReadResponse(r_.Op("IDoc", "Put"), xml);
    EXPECT_EQ(std::get<std::string>(back.result.object->Get("Nome")), c.text) << c.name;
  }
  // A document with a control character is refused the same way.
  auto box = std::make_unique<TRemotable>(TestClass("Box2"));
  // U+0002 inside an embedded document is refused even though the document is written as raw
  // markup.
  box->Set("Doc", std::string("<d>\x02</d>"));
  EXPECT_THROW(soap::WriteResponse(r_.Op("IDoc", "Echo"), Obj(std::move(box))), soap::Error);
}

// A date-time has no zero value: unset, it is sent as the encoded style's
// null, which reads back, not as an empty element, which does not.
TEST_F(WriteRequest, AnUnsetEncodedDateTimeIsNil) {
  // Save with no arguments at all: its when part is unset.
  std::string xml = soap::WriteRequest(r_.Op("IRpc", "Save"), {});
  EXPECT_NE(xml.find("<when xsi:nil=\"true\"/>"), std::string::npos) << xml;
}

TEST_F(WriteRequest, WrongArgumentsAreRefused) {
  // An operation name the interface does not have is refused.
  EXPECT_THROW(soap::WriteRequest(r_.Op("IDoc", "NoSuchOperation"), {}), soap::Error);
  // Five arguments for Put, which takes four parts.
  std::vector<Datum> too_many(5);
  EXPECT_THROW(soap::WriteRequest(r_.Op("IDoc", "Put"), too_many), soap::Error);
  soap::TInvokableClassRegistry empty;
  // A context built from an empty invokable registry, where IDoc was never registered, so writing
  // must fail.
  soap::OperationContext unregistered{empty, r_.types, *soaptest::TestContract().FindInterface("IDoc"), "Put"};
  EXPECT_THROW(soap::WriteRequest(unregistered, {}), soap::Error);
}

}  // namespace
