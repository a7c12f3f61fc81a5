#pragma once

#include <string>

namespace tv {

struct Ship {
  std::string vesselName;
  std::string code;
};

// The vessel named in an upper-cased "SHIP:" line: the first search word of the table found
// anywhere in the line decides (JORDAN, HORIZON, REVELLE, SPROUL, SHIMADA, OCEANUS, RIDE,
// LASKER); a line that names none of them gives OCEANUS, OC.
Ship ShipFromLine(const std::string& upperLine);

}  // namespace tv
