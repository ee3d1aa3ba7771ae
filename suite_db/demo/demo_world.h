// What the parts of the demo generator share while they write: the random
// source, the target connection, the period and the master data drawn so far.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/date_time.h"
#include "suite_db/demo/random.h"
#include "suite_db/table_writer.h"

namespace suitedb::demo {

struct Currency {
  std::int64_t code = 0;
  double order_weight = 0;
  std::vector<double> daily;  ///< value per day from World::first_value_day
};

struct Nature {
  double code = 0;
  bool export_out = false;  ///< operation 'S' and type 'EI'
  bool has_account = false;
  std::string tipo;
};

struct Product {
  std::int64_t code = 0;
  bool by_weight = false;  ///< 'P'
};

struct World {
  World(Target& t, std::uint64_t seed) : target(t), random(seed) {}

  Target& target;
  Random random;
  long long invoices = 0;
  std::map<std::string, long long> rows;

  dbe::DateTime first_day;        ///< first invoice date
  int days = 0;                   ///< invoice dates fall in [first_day, first_day + days)
  dbe::DateTime first_value_day;  ///< first day with index values
  int value_days = 0;

  std::vector<std::int64_t> companies;
  std::vector<double> company_weights;
  std::vector<std::int64_t> customers;
  std::vector<Currency> currencies;  ///< those with daily values
  std::vector<Nature> natures;
  std::vector<Product> products;
  std::vector<std::int64_t> banks;

  /// The currency's value on a day (the day must lie in the value period).
  double IndexValue(std::int64_t currency, dbe::DateTime day) const;
  const Currency& CurrencyByCode(std::int64_t code) const;

  /// Counts the rows written to a table.
  void Count(const std::string& table, long long n = 1) { rows[table] += n; }
};

/// A date `days` after `base`.
inline dbe::DateTime AddDays(dbe::DateTime base, int days) {
  return dbe::DateTime(base.Days() + days);
}

// The parts, in the order they run.
void WriteMasterData(World& world);  // companies, users, customers, index values
void WriteSales(World& world);       // orders, invoices, notes, containers, contracts

}  // namespace suitedb::demo
