// Values printed whole, the engine's rule for every data text that prints a
// number: a value wider than its box shrinks to fit down to a readable
// floor, then takes the free space beside it (on the side away from its
// alignment, up to the next text, within the printable width), and only
// where even that is too little shrinks further. A name is still cut at
// its box.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/report/text_metrics.h"
#include "tests/report/report_fixture.h"

namespace {

using namespace reporttest;
using rpt::Alignment;
using rpt::Mm;

struct Case {
  const char* name;
  const char* neighbour;  // printed left of the value (right-aligned cases) or right of it
  double amount;
  Alignment alignment;
  const char* shown;          // the text that must print, whole
  double min_size, max_size;  // the size it prints at, in points
  bool grows;                 // it takes room beside its box
};

class WholeValueTest : public testing::TestWithParam<Case> {};

TEST_P(WholeValueTest, PrintsWholeWithinTheRoomItHas) {
  const Case& c = GetParam();
  MemoryDatabase db(
      "CREATE TABLE t (neighbour VARCHAR2(80), amount NUMBER(18,2), name VARCHAR2(80));"
      "INSERT INTO t VALUES ('" +
      std::string(c.neighbour) + "', " + std::to_string(c.amount) +
      ", 'Companhia Exportadora de Alimentos do Brasil');");
  auto query = db.NewQuery("select * from t");
  rpt::DBPipeline pipeline("Relatorio");
  pipeline.SetDataSet(query.get());
  rpt::Report report("whole");
  report.SetDataPipeline(&pipeline);
  report.SetMargins(Mm(10.0), Mm(10.0), Mm(10.0), Mm(10.0));
  auto& detail = report.DetailBand();
  detail.SetHeight(Mm(5.0));
  const bool right = c.alignment == Alignment::Right;
  // The value's box: 12 mm, from 40 mm; the neighbour beside it, 25 mm wide.
  const rpt::MmRect box{Mm(40.0), Mm(0.5), Mm(12.0), Mm(4.0)};
  AddDBText(detail, "value", "AMOUNT", box, {8, false, false, c.alignment}, "#,0.00;-#,0.00");
  AddDBText(detail, "beside", "NEIGHBOUR", {right ? Mm(14.0) : Mm(53.0), Mm(0.5), Mm(25.0), Mm(4.0)},
            {8, false, false, right ? Alignment::Left : Alignment::Right});
  AddDBText(detail, "name", "NAME", {Mm(100.0), Mm(0.5), Mm(20.0), Mm(4.0)}, {8});
  CaptureDevice capture;
  report.PrintTo(capture);
  ASSERT_EQ(capture.Pages().size(), 1u);

  std::optional<rpt::TextItem> value, beside, name;
  for (const auto& item : capture.Pages()[0]->items) {
    const auto* t = std::get_if<rpt::TextItem>(&item);
    if (!t) continue;
    if (t->box.top != Mm(10.5)) continue;
    if (t->text == c.shown)
      value = *t;
    else if (t->text == c.neighbour)
      beside = *t;
    else
      name = *t;
  }
  ASSERT_TRUE(value.has_value()) << "the value does not print whole as " << c.shown;
  const double size = value->font.size.Value();
  EXPECT_GE(size, c.min_size);
  EXPECT_LE(size, c.max_size);
  rpt::TextMetrics metrics;
  const Mm left = value->x, right_edge = value->x + metrics.Width(value->font, value->text);
  const Mm box_left = box.left + Mm(10.0), box_right = box.Right() + Mm(10.0);
  // The aligned edge stays; the other grows only when told.
  if (right) {
    EXPECT_EQ(right_edge, box_right);
    EXPECT_EQ(left < box_left, c.grows);
  } else {
    EXPECT_EQ(left, box_left);
    EXPECT_EQ(right_edge > box_right, c.grows);
  }
  // Never over the neighbour's text, never past the printable width.
  if (beside) {
    const Mm b_left = beside->x, b_right = beside->x + metrics.Width(beside->font, beside->text);
    EXPECT_TRUE(right ? left >= b_right : right_edge <= b_left) << "over its neighbour";
  }
  EXPECT_GE(left, Mm(10.0));
  EXPECT_LE(right_edge, Mm(200.0));
  // A name is cut at its box as before.
  ASSERT_TRUE(name.has_value());
  EXPECT_LT(name->text.size(), std::string("Companhia Exportadora de Alimentos do Brasil").size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeValueTest,
    testing::Values(Case{"FitsAtItsSize", "", 1234.5, Alignment::Right, "1.234,50", 8, 8, false},
                    Case{"ShrinksALittle", "", 12345678.9, Alignment::Right, "12.345.678,90", 4, 7.99, false},
                    Case{"NegativeKeepsItsSign", "", -123456789.01, Alignment::Right, "-123.456.789,01", 4,
                         7.99, false},
                    Case{"PastTheFloorGrowsIntoTheFreeSpace", "", -4387982169340.5, Alignment::Right,
                         "-4.387.982.169.340,50", 4, 4, true},
                    Case{"ANeighbourStopsTheGrowthAndTheValueShrinksFurther", "Companhia Exportadora Ltda.",
                         -4387982169340.5, Alignment::Right, "-4.387.982.169.340,50", 0.5, 3.999, true},
                    Case{"LeftAlignedGrowsToTheRight", "", 4387982169340.5, Alignment::Left,
                         "4.387.982.169.340,50", 4, 4, true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
