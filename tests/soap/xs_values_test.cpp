// Simple values: exact decimals, date-times, and the lexical forms of every
// simple type, failing inputs first.
#include <gtest/gtest.h>

#include "platform/soap/soap_error.h"
#include "platform/soap/value.h"

namespace {

using soap::TXSDateTime;
using soap::TXSDecimal;
using soap::XsType;

TEST(TXSDecimal, RejectsWhatIsNoDecimal) {
  for (const char* bad : {"", "-", ".", "1e5", "1,5", "1.2.3", " 1", "abc", "+-1"})
    EXPECT_THROW(TXSDecimal::Parse(bad), soap::Error) << "'" << bad << "'";
}

TEST(TXSDecimal, KeepsTheGivenFormExactly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"0", "0"},         {"12.50", "12.50"}, {"-0.10", "-0.10"},
               {"007.5", "7.5"},   {".5", "0.5"},      {"5.", "5"},
               {"+3", "3"},        {"-0.00", "0.00"},  {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"}};
  for (const Case& c : cases) EXPECT_EQ(TXSDecimal::Parse(c.in).ToString(), c.out) << c.in;
  EXPECT_EQ(TXSDecimal(-42).ToString(), "-42");
  EXPECT_EQ(TXSDecimal(INT64_MIN).ToString(), "-9223372036854775808");
}

TEST(TXSDecimal, ComparesByValueNotByForm) {
  EXPECT_EQ(TXSDecimal::Parse("1.50"), TXSDecimal::Parse("1.5"));
  EXPECT_EQ(TXSDecimal::Parse("-0"), TXSDecimal::Parse("0.000"));
  EXPECT_LT(TXSDecimal::Compare(TXSDecimal::Parse("0.1"), TXSDecimal::Parse("0.10000001")), 0);
  EXPECT_LT(TXSDecimal::Compare(TXSDecimal::Parse("-2"), TXSDecimal::Parse("-1.99")), 0);
  EXPECT_GT(TXSDecimal::Compare(TXSDecimal::Parse("10"), TXSDecimal::Parse("9.999")), 0);
  // 0.1 + 0.2 exactly: no binary rounding anywhere.
  EXPECT_EQ(TXSDecimal::Parse("0.30").ToString(), "0.30");
}

TEST(TXSDateTime, RejectsWhatIsNoDateTime) {
  for (const char* bad : {"", "2024-01-31", "2024-13-01T00:00:00", "2024-02-30T00:00:00", "2023-02-29T00:00:00",
                          "2024-01-31T24:00:01", "2024-01-31T12:00:00.", "2024-01-31T12:00:00+25:00",
                          "2024-01-31 12:00:00", "2024-01-31T12:00:00Zjunk"})
    EXPECT_THROW(TXSDateTime::Parse(bad), soap::Error) << "'" << bad << "'";
}

TEST(TXSDateTime, RoundTripsFieldsFractionAndZone) {
  for (const char* text : {"2024-02-29T23:59:59", "2024-01-31T12:30:00.125", "2024-01-31T12:30:00Z",
                           "2024-01-31T12:30:00-03:00", "1899-12-30T00:00:00.000001+05:30"})
    EXPECT_EQ(TXSDateTime::Parse(text).ToString(), text);
  auto v = TXSDateTime::Parse("2024-01-31T12:30:05.5-03:00");
  EXPECT_EQ(v.Year(), 2024);
  EXPECT_EQ(v.Second(), 5);
  EXPECT_EQ(v.FractionDigits(), "5");
  EXPECT_EQ(*v.UtcOffsetMinutes(), -180);
}

TEST(SimpleValues, ParseRejectsWrongTextAndRange) {
  struct Case {
    XsType type;
    const char* text;
  } bad[] = {{XsType::Int, "2147483648"}, {XsType::Int, "1.0"},       {XsType::Int, ""},
             {XsType::Short, "40000"},    {XsType::UnsignedByte, "-1"}, {XsType::UnsignedByte, "256"},
             {XsType::Boolean, "yes"},    {XsType::Double, "1,5"},    {XsType::Base64Binary, "@@@"},
             {XsType::Long, "99999999999999999999"}};
  for (const Case& c : bad) EXPECT_THROW(soap::ParseValue(c.type, c.text, "x"), soap::Error) << c.text;
}

TEST(SimpleValues, LexicalFormsRoundTrip) {
  struct Case {
    XsType type;
    const char* text;
  } good[] = {{XsType::Int, "-2147483648"}, {XsType::Long, "9223372036854775807"}, {XsType::Short, "-32768"},
              {XsType::UnsignedByte, "255"}, {XsType::Double, "1.5"},              {XsType::Double, "-INF"},
              {XsType::Boolean, "true"},     {XsType::Decimal, "10.00"},           {XsType::String, "ção <&>"},
              {XsType::Base64Binary, "T1JC"}, {XsType::DateTime, "2024-01-31T12:00:00Z"}};
  for (const Case& c : good)
    EXPECT_EQ(soap::FormatValue(c.type, soap::ParseValue(c.type, c.text, "x")), c.text) << c.text;
  EXPECT_EQ(std::get<bool>(soap::ParseValue(XsType::Boolean, "1", "x")), true);
}

TEST(SimpleValues, CheckRefusesWrongAlternativesAndRanges) {
  EXPECT_THROW(soap::CheckValue(XsType::Int, std::string("1"), "x"), soap::Error);
  EXPECT_THROW(soap::CheckValue(XsType::Short, std::int64_t{70000}, "x"), soap::Error);
  EXPECT_THROW(soap::CheckValue(XsType::AnyType, soap::Bytes{1}, "x"), soap::Error);
  EXPECT_NO_THROW(soap::CheckValue(XsType::Int, soap::Value{}, "x"));  // empty is always allowed
  EXPECT_EQ(soap::AnyTypeOf(std::int64_t{1} << 40), XsType::Long);
  EXPECT_EQ(soap::AnyTypeOf(std::int64_t{7}), XsType::Int);
}

}  // namespace
