// The schema and reference-data files of the suite database, carried inside
// the library (generated from suite_db/schema and suite_db/data at build time).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace suitedb {

struct ResourceFile {
  const char* path;  ///< relative to suite_db/, e.g. "schema/10_orbex.sql"
  const char* content;
};

/// Every embedded file, sorted by path.
std::span<const ResourceFile> ResourceFiles();

/// The content of one file; throws std::out_of_range naming it when unknown.
std::string_view Resource(std::string_view path);

/// The paths under `folder` ("schema/"), sorted, whose name ends in `suffix`.
std::vector<std::string> ResourcesUnder(std::string_view folder, std::string_view suffix = "");

}  // namespace suitedb
