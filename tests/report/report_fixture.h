// Shared pieces of the report engine tests: an in-memory SQLite database,
// small builders for components, golden-file comparison and page capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/device.h"
#include "platform/report/report.h"
#include "tests/support/temp_dir.h"

namespace reporttest {

using namespace rpt::literals;

/// A database "Data_Base" in memory, with a script run at the start.
class MemoryDatabase {
 public:
  explicit MemoryDatabase(const std::string& script);
  ~MemoryDatabase();
  std::unique_ptr<dbe::Query> NewQuery(const std::string& sql);

 private:
  dbe::Database db_;
};

struct TextStyle {
  double size = 8;
  bool bold = false;
  bool italic = false;
  rpt::Alignment alignment = rpt::Alignment::Left;
};

rpt::Label* AddLabel(rpt::Band& band, const std::string& name, const std::string& caption, rpt::MmRect box,
                     TextStyle style, bool fixed_size);
rpt::DBText* AddDBText(rpt::Band& band, const std::string& name, const std::string& field, rpt::MmRect box,
                       TextStyle style, const std::string& format = "");
rpt::DBMemo* AddDBMemo(rpt::Band& band, const std::string& name, const std::string& field, rpt::MmRect box,
                       TextStyle style);
rpt::Line* AddLine(rpt::Band& band, const std::string& name, rpt::MmRect box, bool band_width);

/// A device that keeps every page it receives (the display lists under test).
class CaptureDevice : public rpt::Device {
 public:
  void StartJob(const rpt::JobInfo& job) override {
    job_ = job, ++starts_;
    pages_.clear();
  }
  void ReceivePage(std::shared_ptr<const rpt::Page> page) override { pages_.push_back(std::move(page)); }
  void EndJob() override { ++ends_; }
  void CancelJob() override { ++cancels_; }
  const std::vector<std::shared_ptr<const rpt::Page>>& Pages() const { return pages_; }
  std::string Dump() const;
  rpt::JobInfo job_;
  int starts_ = 0, ends_ = 0, cancels_ = 0;

 private:
  std::vector<std::shared_ptr<const rpt::Page>> pages_;
};

/// Compares `actual` with tests/report/golden/<name>.txt. With
/// ORBEX_UPDATE_GOLDEN=1 in the environment the file is rewritten instead.
void ExpectGolden(const std::string& name, const std::string& actual);

/// The folder where tests leave PNG renderings for people to look at.
std::string RenderFolder();

/// Runs a program and returns its standard output; fails the test on a non-zero exit.
std::string RunProgram(const std::string& command);

}  // namespace reporttest
