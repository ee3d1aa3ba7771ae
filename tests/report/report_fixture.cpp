// Shared pieces of the report engine tests.
#include "tests/report/report_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_program.h"

namespace reporttest {

// Opens an in-memory SQLite database under the name "Data_Base", the name that NewQuery's queries
// use to reach it. The tables live only as long as this object. The script runs after Open, so its
// tables and rows exist before any query is built.
MemoryDatabase::MemoryDatabase(const std::string& script) {
  db_.SetDatabaseName("Data_Base");
  db_.SetDriverName("SQLITE");
  db_.SetParams({"DATABASE=:memory:"});
  db_.Open();
  db_.GetConnection().ExecuteScript(script);
}

MemoryDatabase::~MemoryDatabase() {
  db_.Close();
}

// The query is only bound to "Data_Base" by name and given its SQL; it is not opened here. The
// MemoryDatabase must outlive it.
std::unique_ptr<dbe::Query> MemoryDatabase::NewQuery(const std::string& sql) {
  auto q = std::make_unique<dbe::Query>();
  q->SetDatabaseName("Data_Base");
  q->SQL().SetText(sql);
  return q;
}

namespace {
// Sets the bounds from the box and hands back the same pointer, so a freshly added component can
// be placed and configured in one expression.
template <class T>
T* Place(T* c, rpt::MmRect box) {
  c->SetBounds(box.left, box.top, box.width, box.height);
  return c;
}
// Writes through the reference from GetFont, converting the style's size with rpt::Points, and
// sets the alignment.
void Style(rpt::TextComponent* c, TextStyle style) {
  c->GetFont().size = rpt::Points(style.size);
  c->GetFont().bold = style.bold;
  c->GetFont().italic = style.italic;
  c->SetAlignment(style.alignment);
}
}  // namespace

// fixed_size goes straight to SetFixedSize. The layout tests rely on false letting the printed box
// follow the text.
rpt::Label* AddLabel(rpt::Band& band, const std::string& name, const std::string& caption, rpt::MmRect box,
                     TextStyle style, bool fixed_size) {
  auto* l = Place(band.Add<rpt::Label>(name), box);
  Style(l, style);
  l->SetCaption(caption);
  l->SetFixedSize(fixed_size);
  return l;
}

rpt::DBText* AddDBText(rpt::Band& band, const std::string& name, const std::string& field, rpt::MmRect box,
                       TextStyle style, const std::string& format) {
  auto* t = Place(band.Add<rpt::DBText>(name), box);
  Style(t, style);
  t->SetDataField(field);
  t->SetDisplayFormat(format);
  return t;
}

rpt::DBMemo* AddDBMemo(rpt::Band& band, const std::string& name, const std::string& field, rpt::MmRect box,
                       TextStyle style) {
  auto* m = Place(band.Add<rpt::DBMemo>(name), box);
  Style(m, style);
  m->SetDataField(field);
  return m;
}

// With band_width true, SetParentWidth is set on the line.
rpt::Line* AddLine(rpt::Band& band, const std::string& name, rpt::MmRect box, bool band_width) {
  auto* l = Place(band.Add<rpt::Line>(name), box);
  l->SetParentWidth(band_width);
  return l;
}

// Concatenates each page's dump in the order the pages arrived. It returns an empty string when no
// page was received.
std::string CaptureDevice::Dump() const {
  std::string out;
  for (const auto& p : pages_) out += rpt::DumpPage(*p);
  return out;
}

// Only the exact value "1" rewrites the golden file; any other value compares. On rewrite the
// function returns without comparing, so that run passes. Both streams are binary, so line endings
// are not translated. ASSERT_TRUE leaves only this function, and the calling test goes on.
void ExpectGolden(const std::string& name, const std::string& actual) {
  const auto path = testsupport::SourceDir() / "tests/report/golden" / (name + ".txt");
  if (const char* update = std::getenv("ORBEX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path << " (run with ORBEX_UPDATE_GOLDEN=1 to create it)";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "layout differs from " << path;
}

// create_directories also succeeds when the folder already exists, so every test can call this.
std::string RenderFolder() {
  const auto folder = testsupport::BinaryDir() / "tests/report/rendered";
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Uses EXPECT rather than ASSERT, so the output is still returned after a non-zero exit.
std::string RunProgram(const std::string& command) {
  const testsupport::ProgramRun run = testsupport::RunProgram(command);
  EXPECT_EQ(run.status, 0) << command;
  return run.output;
}

}  // namespace reporttest
