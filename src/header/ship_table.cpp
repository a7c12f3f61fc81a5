#include "header/ship_table.h"

#include <array>

#include "text/text_ops.h"

namespace tv {

namespace {

struct ShipEntry {
  const char* searchWord;
  const char* vesselName;
  const char* code;
};

// Searched in this order: a line that holds two of the words takes the earlier one.
constexpr std::array<ShipEntry, 8> kShips{{
    {"JORDAN", "DAVID STARR JORDAN", "JD"},
    {"HORIZON", "BOLD HORIZON", "BH"},
    {"REVELLE", "ROGER REVELLE", "RR"},
    {"SPROUL", "SPROUL", "SP"},
    {"SHIMADA", "SHIMADA", "SH"},
    {"OCEANUS", "OCEANUS", "OC"},
    {"RIDE", "SALLY RIDE", "SR"},
    {"LASKER", "LASKER", "RL"},
}};

}  // namespace

Ship ShipFromLine(const std::string& upperLine) {
  for (const auto& ship : kShips) {
    if (Contains(upperLine, ship.searchWord)) return {ship.vesselName, ship.code};
  }
  return {"OCEANUS", "OC"};
}

}  // namespace tv
