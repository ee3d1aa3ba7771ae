// Runs tests/xls/read_xlsx.py and parses its lines.
#include "tests/xls/read_back.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace xlstest {

namespace {

// Runs the Python reader script over a workbook and turns its tab-separated lines into a ReadBook.
// SplitTabs splits one line on tabs and undoes backslash escapes (\t, \n, \r, any other character
// taken literally), so text cells holding tabs or newlines survive a line-based format.
// ReadWorkbook picks the target from each line's first field and field count: S sheet, W width, C
// cell, N count, L last-row value. Any other line, or a nonzero reader exit status, throws
// std::runtime_error carrying the reader's output.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      parts.push_back(part);
      part.clear();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char n = line[++i];
      part += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

ReadBook ReadWorkbook(const std::string& path, bool summary) {
  const auto script = testsupport::SourceDir() / "tests/xls/read_xlsx.py";
  // The paths are the tests' own temporary files; quoting keeps spaces whole.
  const std::string command =
      "/usr/bin/python3 '" + script.string() + "' '" + path + "'" + (summary ? " --summary" : "") + " 2>&1";
  ReadBook book;
  const testsupport::ProgramRun run = testsupport::RunProgram(command);
  book.output = run.output;
  if (run.status != 0) throw std::runtime_error("openpyxl could not read " + path + ":\n" + book.output);

  std::istringstream lines(book.output);
  std::string line;
  while (std::getline(lines, line)) {
    const auto f = SplitTabs(line);
    if (f[0] == "S" && f.size() == 2)
      book.sheets.push_back(f[1]);
    else if (f[0] == "W" && f.size() == 4)
      book.widths[f[1]][f[2]] = std::stod(f[3]);
    else if (f[0] == "C" && f.size() == 7)
      book.cells[f[1]][f[2]] = {f[3], f[4] == "1", f[5], f[6]};
    else if (f[0] == "N" && f.size() == 4)
      book.counts[f[1]][f[2]] = std::stol(f[3]);
    else if (f[0] == "L" && f.size() == 4)
      book.last_row[f[1]][f[2]] = f[3];
    else
      throw std::runtime_error("unexpected reader line: " + line);
  }
  return book;
}

}  // namespace xlstest
