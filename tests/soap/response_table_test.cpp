// What the reader gives for a table of response envelopes: faults, header
// entries, the lexical forms of every simple type at their edges, the
// strictness of literal messages, and the qualified reply of a document
// service registered without metadata. Each row is an envelope and either
// the indented text the reader's result prints as, the fault, or the error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/soap/envelope.h"
#include "platform/soap/response_text.h"
#include "platform/soap/soap_error.h"
#include "tests/soap/test_contract.h"

namespace {

struct Row {
  const char* name;
  const char* intf;
  const char* op;
  std::string envelope;
  // "error: TEXT" (refused, the message holds TEXT), "fault: ..." (the fault
  // as printed holds it), or a part of the result as printed.
  std::string gives;
};

const char* const kOpen =
    "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/' "
    "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'>";

std::string Env(const std::string& body, const std::string& header = "") {
  return kOpen + (header.empty() ? "" : "<s:Header>" + header + "</s:Header>") + "<s:Body>" + body +
         "</s:Body></s:Envelope>";
}

// A Measure response whose result holds `members` (all optional).
std::string Measure(const std::string& members) {
  return Env("<MeasureResponse xmlns='urn:test:svc'><MeasureResult xmlns='urn:test:types'>" + members +
             "</MeasureResult></MeasureResponse>");
}

// The result of Put: a Derived with its two required elements and `more`.
std::string PutBody(const std::string& more = "") {
  return "<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived' xmlns:t='urn:test:types'>" + more +
         "<Extra>e</Extra><Flag>true</Flag></PutResult></PutResponse>";
}

std::string Fault(const std::string& content) { return Env("<s:Fault>" + content + "</s:Fault>"); }

const char* const kCode = "<faultcode>s:Client</faultcode>";

const Row kRows[] = {
    // Faults of SOAP 1.1.
    {"FaultDetailWithAnElement", "IDoc", "Put",
     Fault("<faultcode>s:Server</faultcode><faultstring>Erro interno</faultstring><detail><e>1</e></detail>"),
     "fault: s:Server\nmessage: \"Erro interno\"\ndetail: <e>1</e>\n"},
    {"FaultDetailWithText", "IDoc", "Put", Fault(std::string(kCode) + "<faultstring>x</faultstring><detail>1</detail>"),
     "detail: 1\n"},
    {"FaultActorText", "IDoc", "Put",
     Fault(std::string(kCode) + "<faultstring>x</faultstring><faultactor> http://svc/ator </faultactor>"),
     "actor: \"http://svc/ator\"\n"},
    {"FaultStringWithEscapedMarkup", "IDoc", "Put",
     Fault(std::string(kCode) + "<faultstring>&lt;b&gt;Token&lt;/b&gt; inválido</faultstring>"),
     "message: \"<b>Token</b> inválido\"\n"},
    {"FaultStringWithCData", "IDoc", "Put",
     Fault(std::string(kCode) + "<faultstring><![CDATA[<erro cod=\"7\"/>]]>\n</faultstring>"),
     "message: \"<erro cod=\\\"7\\\"/>\\n\"\n"},
    {"FaultDetailInItsOwnNamespace", "IDoc", "Put",
     Fault(std::string(kCode) +
           "<faultstring>x</faultstring><detail><n:Erro xmlns:n='urn:err'><n:Cod>7</n:Cod></n:Erro></detail>"),
     "detail: <n:Erro xmlns:n=\"urn:err\"><n:Cod>7</n:Cod></n:Erro>\n"},
    {"FaultWithAQualifiedExtraElement", "IDoc", "Put",
     Fault(std::string(kCode) + "<faultstring>x</faultstring><x:Extra xmlns:x='urn:x'>t<x:y/></x:Extra>"),
     "fault: s:Client\nmessage: \"x\"\n"},
    {"FaultOfAnRpcOperation", "IRpc", "Save", Fault(std::string(kCode) + "<faultstring>x</faultstring>"),
     "fault: s:Client\n"},
    {"FaultWithoutString", "IDoc", "Put", Fault(kCode), "error: the SOAP Fault carries no faultstring"},
    {"FaultWithAnUnknownElement", "IDoc", "Put", Fault(std::string(kCode) + "<faultstring>x</faultstring><oops/>"),
     "error: unknown element oops in the SOAP Fault"},
    {"FaultRepeatedString", "IDoc", "Put",
     Fault(std::string(kCode) + "<faultstring>x</faultstring><faultstring>y</faultstring>"),
     "error: element faultstring repeated in the SOAP Fault"},
    {"SecondFault", "IDoc", "Put",
     Env("<s:Fault>" + std::string(kCode) + "<faultstring>x</faultstring></s:Fault><s:Fault/>"),
     "error: unexpected element Fault after the SOAP Fault"},
    // Header entries belong to others: passed over whatever they hold.
    {"HeaderEntryWithText", "IDoc", "Put",
     Env(PutBody(), "<h:Sessao xmlns:h='urn:h'>abc<h:x>1</h:x> fim</h:Sessao><h:Vazio xmlns:h='urn:h'/>"),
     "PutResult: Derived\n  Extra: \"e\"\n  Flag: true\n"},
    {"HeaderWithLooseText", "IDoc", "Put", Env(PutBody(), "solto<h:x xmlns:h='urn:h'/>"),
     "error: unexpected text 'solto'"},
    // Strictness of the message's frame.
    {"RpcWrapperInAnotherNamespace", "IRpc", "Save",
     Env("<n:SaveResponse xmlns:n='urn:other'><return>true</return></n:SaveResponse>"),
     "error: expected the element SaveResponse in namespace 'urn:test:rpc', found SaveResponse in 'urn:other'"},
    {"RpcWrapperInItsNamespace", "IRpc", "Save",
     Env("<n:SaveResponse xmlns:n='urn:test:rpc'><return>1</return></n:SaveResponse>"), "return: true\n"},
    {"ElementAfterTheResponse", "IDoc", "Put", Env(PutBody() + "<Outro/>"),
     "error: unexpected element Outro after PutResponse"},
    {"FaultAfterTheResponse", "IDoc", "Put", Env(PutBody() + "<s:Fault/>"),
     "error: unexpected element Fault after PutResponse"},
    {"ElementAfterTheBody", "IDoc", "Put",
     std::string(kOpen) + "<s:Body>" + PutBody() + "</s:Body><x:Mais xmlns:x='urn:x'/></s:Envelope>",
     "error: unexpected element Mais after the SOAP Body"},
    {"TextAfterTheResponse", "IDoc", "Put", Env(PutBody() + "sobra"), "error: unexpected text 'sobra'"},
    {"CommentsAroundAreFine", "IDoc", "Put", "<!-- antes -->" + Env("<!-- c -->" + PutBody()) + "<!-- depois -->",
     "Extra: \"e\""},
    // Strictness of literal members.
    {"NilOnANotNillableObject", "IDoc", "Measure", Measure("<Item i:nil='true'/>"), "error: Item may not be nil"},
    {"NilOnANotNillableStream", "IDoc", "Measure", Measure("<Bin i:nil='true'/>"), "error: Bin may not be nil"},
    {"NilWithContent", "IDoc", "Put", Env(PutBody("<t:Nome i:nil='true'>x</t:Nome>")),
     "error: the nil element Nome has content"},
    {"NilNotABoolean", "IDoc", "Put", Env(PutBody("<t:Nome i:nil='sim'/>")), "error: 'sim' is not a valid xsi:nil"},
    {"NilFalseIsAValue", "IDoc", "Put", Env(PutBody("<t:Nome i:nil=' false '>n</t:Nome>")), "Nome: \"n\""},
    {"MissingRequiredMember", "IDoc", "Put",
     Env("<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived'><Extra>e</Extra></PutResult>"
         "</PutResponse>"),
     "error: element Flag missing in Derived"},
    {"RequiredNillableMemberSentNil", "IDoc", "Put",
     Env("<PutResponse xmlns='urn:test:svc'><PutResult xmlns='urn:test:derived'><Extra>e</Extra>"
         "<Flag i:nil='1'/></PutResult></PutResponse>"),
     "  Flag: nil\n"},
    {"EncodedMembersMayBeMissingOrNil", "IRpc", "Find",
     Env("<n:FindResponse xmlns:n='urn:test:rpc'><return><item><Quando>2024-01-31T12:00:00</Quando></item>"
         "<item i:nil='true'/></return><count i:nil='true'/></n:FindResponse>"),
     "return: ArrayOfItem [2]\n  item: Item\n    Quando: 2024-01-31T12:00:00\n  item: nil\nstate: nil\ncount: nil\n"},
    // A document service registered without metadata answers in its namespace.
    {"WrappedServiceQualifiedResult", "IWrapped", "Lookup",
     Env("<LookupResponse xmlns='urn:test:wrapped'><LookupResult>achado</LookupResult></LookupResponse>"),
     "LookupResult: \"achado\"\n"},
    {"WrappedServiceUnqualifiedResult", "IWrapped", "Lookup",
     Env("<w:LookupResponse xmlns:w='urn:test:wrapped'><LookupResult>achado</LookupResult></w:LookupResponse>"),
     "error: element LookupResult in namespace '', expected 'urn:test:wrapped'"},
    {"WrappedServiceMissingResult", "IWrapped", "Lookup", Env("<LookupResponse xmlns='urn:test:wrapped'/>"),
     "error: the response carries no LookupResult"},
    // int, long, short, unsignedByte: whitespace collapsed, a sign, leading zeros.
    {"IntWithBlanks", "IDoc", "Measure", Measure("<I> 200 </I>"), "  I: 200\n"},
    {"IntWithLineBreaksAndTabs", "IDoc", "Measure", Measure("<I>\n\t42\r\n</I>"), "  I: 42\n"},
    {"IntWithPlus", "IDoc", "Measure", Measure("<I>+7</I>"), "  I: 7\n"},
    {"IntWithLeadingZeros", "IDoc", "Measure", Measure("<I>-0007</I>"), "  I: -7\n"},
    {"IntMinusZero", "IDoc", "Measure", Measure("<I>-0</I>"), "  I: 0\n"},
    {"IntLargest", "IDoc", "Measure", Measure("<I>2147483647</I>"), "  I: 2147483647\n"},
    {"IntTooLarge", "IDoc", "Measure", Measure("<I>2147483648</I>"), "error: '2147483648' is not a valid int for I"},
    {"IntTwoSigns", "IDoc", "Measure", Measure("<I>+-1</I>"), "error: '+-1' is not a valid int for I"},
    {"IntInnerBlank", "IDoc", "Measure", Measure("<I>1 000</I>"), "error: '1 000' is not a valid int for I"},
    {"IntEmpty", "IDoc", "Measure", Measure("<I> </I>"), "error: ' ' is not a valid int for I"},
    {"IntDecimalPoint", "IDoc", "Measure", Measure("<I>1.0</I>"), "error: '1.0' is not a valid int for I"},
    {"LongSmallest", "IDoc", "Measure", Measure("<L>-9223372036854775808</L>"), "  L: -9223372036854775808\n"},
    {"LongTooLarge", "IDoc", "Measure", Measure("<L>9223372036854775808</L>"), "error: is not a valid long for L"},
    {"ShortTooLarge", "IDoc", "Measure", Measure("<S>32768</S>"), "error: '32768' is not a valid short for S"},
    {"UnsignedBytePlus", "IDoc", "Measure", Measure("<B>+255</B>"), "  B: 255\n"},
    {"UnsignedByteMinusZero", "IDoc", "Measure", Measure("<B>-0</B>"), "  B: 0\n"},
    {"UnsignedByteNegative", "IDoc", "Measure", Measure("<B>-1</B>"), "error: '-1' is not a valid unsignedByte"},
    // boolean
    {"BooleanWithLineBreak", "IDoc", "Measure", Measure("<F>true\n</F>"), "  F: true\n"},
    {"BooleanZeroWithBlanks", "IDoc", "Measure", Measure("<F> 0 </F>"), "  F: false\n"},
    {"BooleanCapitals", "IDoc", "Measure", Measure("<F>TRUE</F>"), "error: 'TRUE' is not a valid boolean for F"},
    // double: signs, exponents, the three special values as the schema spells them.
    {"DoublePlus", "IDoc", "Measure", Measure("<D>+1.5</D>"), "  D: 1.5\n"},
    {"DoubleExponent", "IDoc", "Measure", Measure("<D>1E3</D>"), "  D: 1000\n"},
    {"DoubleNegativeExponent", "IDoc", "Measure", Measure("<D>-1.5e-3</D>"), "  D: -0.0015\n"},
    {"DoubleSignedExponent", "IDoc", "Measure", Measure("<D>2e+2</D>"), "  D: 200\n"},
    {"DoubleOnlyFraction", "IDoc", "Measure", Measure("<D>.5</D>"), "  D: 0.5\n"},
    {"DoubleTrailingPoint", "IDoc", "Measure", Measure("<D> 5. </D>"), "  D: 5\n"},
    {"DoubleInf", "IDoc", "Measure", Measure("<D> INF </D>"), "  D: INF\n"},
    {"DoubleMinusInf", "IDoc", "Measure", Measure("<D>-INF</D>"), "  D: -INF\n"},
    {"DoubleNaN", "IDoc", "Measure", Measure("<D>NaN</D>"), "  D: NaN\n"},
    {"DoubleBeyondTheLargest", "IDoc", "Measure", Measure("<D>-1e400</D>"), "  D: -INF\n"},
    {"DoubleBelowTheSmallest", "IDoc", "Measure", Measure("<D>1e-400</D>"), "  D: 0\n"},
    {"DoubleLowerCaseInf", "IDoc", "Measure", Measure("<D>inf</D>"), "error: 'inf' is not a valid double for D"},
    {"DoubleLowerCaseNan", "IDoc", "Measure", Measure("<D>nan</D>"), "error: 'nan' is not a valid double for D"},
    {"DoublePlusInf", "IDoc", "Measure", Measure("<D>+INF</D>"), "error: '+INF' is not a valid double for D"},
    {"DoubleInfinityWord", "IDoc", "Measure", Measure("<D>Infinity</D>"), "error: is not a valid double"},
    {"DoubleExponentWithoutDigits", "IDoc", "Measure", Measure("<D>1e</D>"), "error: '1e' is not a valid double"},
    {"DoubleHex", "IDoc", "Measure", Measure("<D>0x10</D>"), "error: '0x10' is not a valid double"},
    {"DoubleComma", "IDoc", "Measure", Measure("<D>1,5</D>"), "error: '1,5' is not a valid double"},
    // decimal
    {"DecimalWithBlanks", "IDoc", "Measure", Measure("<M> 12.50 </M>"), "  M: 12.50\n"},
    {"DecimalPlusFraction", "IDoc", "Measure", Measure("<M>+.5</M>"), "  M: 0.5\n"},
    {"DecimalExponent", "IDoc", "Measure", Measure("<M>1e2</M>"), "error: '1e2' is not a valid decimal for M"},
    // dateTime: zones at their limits, fractions, 24:00:00, years.
    {"DateTimeZonePlus14", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00+14:00</T>"),
     "  T: 2024-01-31T12:00:00+14:00\n"},
    {"DateTimeZoneMinus14", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00-14:00</T>"),
     "  T: 2024-01-31T12:00:00-14:00\n"},
    {"DateTimeZonePast14", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00+14:01</T>"),
     "error: '2024-01-31T12:00:00+14:01' is not a valid dateTime for T"},
    {"DateTimeZoneMinutes60", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00-03:60</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeUtc", "IDoc", "Measure", Measure("<T>\n 2024-01-31T12:00:00Z \n</T>"), "  T: 2024-01-31T12:00:00Z\n"},
    {"DateTimeBlankBeforeZone", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00 Z</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeNineFractionDigits", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00.123456789-03:00</T>"),
     "  T: 2024-01-31T12:00:00.123456789-03:00\n"},
    {"DateTimeFractionWithoutDigits", "IDoc", "Measure", Measure("<T>2024-01-31T12:00:00.Z</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeEndOfDay", "IDoc", "Measure", Measure("<T>2024-02-29T24:00:00</T>"), "  T: 2024-03-01T00:00:00\n"},
    {"DateTimeEndOfYear", "IDoc", "Measure", Measure("<T>2024-12-31T24:00:00.000Z</T>"),
     "  T: 2025-01-01T00:00:00Z\n"},
    {"DateTimeAfterEndOfDay", "IDoc", "Measure", Measure("<T>2024-01-31T24:00:00.5</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeLeapSecond", "IDoc", "Measure", Measure("<T>2024-06-30T23:59:60Z</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeNotALeapYear", "IDoc", "Measure", Measure("<T>2100-02-29T00:00:00</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeFiveDigitYear", "IDoc", "Measure", Measure("<T>12024-01-01T00:00:00</T>"),
     "  T: 12024-01-01T00:00:00\n"},
    {"DateTimeBeforeTheEra", "IDoc", "Measure", Measure("<T>-0001-02-29T00:00:00</T>"),
     "  T: -0001-02-29T00:00:00\n"},
    {"DateTimeYearZero", "IDoc", "Measure", Measure("<T>0000-01-01T00:00:00</T>"),
     "error: is not a valid dateTime for T"},
    {"DateTimeYearLeadingZero", "IDoc", "Measure", Measure("<T>02024-01-01T00:00:00</T>"),
     "error: is not a valid dateTime for T"},
    // base64Binary, string and enumeration.
    {"Base64WithBlanks", "IDoc", "Measure", Measure("<Bin> T1J D\nQQ== </Bin>"), "  Bin: T1JDQQ== (4 bytes)\n"},
    {"Base64WithoutPadding", "IDoc", "Measure", Measure("<Bin>T1JDQQ</Bin>"),
     "error: 'T1JDQQ' is not a valid base64Binary for Bin"},
    {"Base64StrayBits", "IDoc", "Measure", Measure("<Bin>T1JDQR==</Bin>"), "error: is not a valid base64Binary"},
    {"Base64PaddingInside", "IDoc", "Measure", Measure("<Bin>T1=D</Bin>"), "error: is not a valid base64Binary"},
    {"StringKeepsItsWhitespace", "IDoc", "Measure", Measure("<Txt> a  b \n</Txt>"), "  Txt: \" a  b \\n\"\n"},
    {"StringControlCharacterEscaped", "IDoc", "Measure", Measure("<Txt>\xC2\x9B" "2J</Txt>"), "  Txt: \"\\u009B2J\"\n"},
    {"VariantNamedIntWithBlanks", "IRpc", "Find",
     Env("<n:FindResponse xmlns:n='urn:test:rpc' xmlns:x='http://www.w3.org/2001/XMLSchema'>"
         "<return/><state i:type=' x:int '> 5 </state></n:FindResponse>"),
     "state: 5\n"},
    {"VariantWithoutTypeIsText", "IRpc", "Find",
     Env("<n:FindResponse xmlns:n='urn:test:rpc'><return/><state> x </state></n:FindResponse>"),
     "state: \" x \"\n"},
    {"VariantOfBytes", "IRpc", "Find",
     Env("<n:FindResponse xmlns:n='urn:test:rpc' xmlns:x='http://www.w3.org/2001/XMLSchema'>"
         "<return/><state i:type='x:base64Binary'>AA==</state></n:FindResponse>"),
     "error: unsupported type x:base64Binary of state"},
    {"EnumerationExact", "IDoc", "Measure", Measure("<E>Verde</E>"), "  E: Verde\n"},
    {"EnumerationWithBlank", "IDoc", "Measure", Measure("<E> Verde</E>"), "error: ' Verde' is not a value of Cor for E"},
    // Errors name the line, and quote little of a huge value.
    {"ErrorNamesItsLine", "IDoc", "Measure",
     std::string(kOpen) + "\n<s:Body>\n<MeasureResponse xmlns='urn:test:svc'>\n<MeasureResult xmlns='urn:test:types'>\n"
                          "<I>x</I></MeasureResult></MeasureResponse></s:Body></s:Envelope>",
     "error: bad response to Measure at line 5: 'x' is not a valid int for I"},
    {"HugeValueGivesAShortMessage", "IDoc", "Measure", Measure("<I>" + std::string(100000, '9') + "</I>"),
     "error: at line 1: '9999999999999999999999999999999999999999'... (100000 bytes) is not a valid int for I"},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// With ORBEX_SOAP_SEED_DIR set, every envelope of the table is kept there as
// a seed of the envelope reader's fuzz target (fuzz/soap).
void KeepAsSeed(const Row& row) {
  const char* dir = std::getenv("ORBEX_SOAP_SEED_DIR");
  if (!dir || !*dir) return;
  std::ofstream out(std::string(dir) + "/table_" + row.name + ".xml", std::ios::binary);
  out << row.intf << "@TestModule " << row.op << "\n" << row.envelope;
}

class ResponseTable : public ::testing::TestWithParam<Row> {
 protected:
  soaptest::Registries r_;
};

TEST_P(ResponseTable, ReaderGivesWhatTheRowSays) {
  const Row& row = GetParam();
  KeepAsSeed(row);
  soap::OperationContext ctx = r_.Op(row.intf, row.op);
  std::string got;
  try {
    got = soap::ResponseText(ctx, soap::ReadResponse(ctx, row.envelope));
  } catch (const soap::Fault& f) {
    got = soap::FaultText(f);
  } catch (const soap::Error& e) {
    got = std::string("error: ") + e.what();
    EXPECT_LT(got.size(), 300u) << "a long message";
    EXPECT_NE(got.find("bad response to " + std::string(row.op) + " at line "), std::string::npos) << got;
  }
  const std::string& want = row.gives;
  if (want.rfind("error: ", 0) == 0) {
    ASSERT_EQ(got.rfind("error: ", 0), 0u) << "not refused:\n" << got;
    EXPECT_NE(got.find(want.substr(7)), std::string::npos) << got;
  } else {
    EXPECT_NE(got.find(want), std::string::npos) << got;
  }
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Envelopes, ResponseTable, ::testing::ValuesIn(kRows), RowName);

}  // namespace
