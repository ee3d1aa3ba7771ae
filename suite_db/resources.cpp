// Look-ups in the embedded schema and data files.
#include "suite_db/resources.h"

#include <stdexcept>

namespace suitedb {

std::string_view Resource(std::string_view path) {
  for (const ResourceFile& f : ResourceFiles()) {
    if (path == f.path) return f.content;
  }
  throw std::out_of_range("suite database resource '" + std::string(path) + "' does not exist");
}

std::vector<std::string> ResourcesUnder(std::string_view folder, std::string_view suffix) {
  std::vector<std::string> out;
  for (const ResourceFile& f : ResourceFiles()) {
    const std::string_view p = f.path;
    if (p.substr(0, folder.size()) == folder && p.size() >= suffix.size() &&
        p.substr(p.size() - suffix.size()) == suffix) {
      out.emplace_back(p);
    }
  }
  return out;
}

}  // namespace suitedb
