#pragma once

#include <string>

#include "castfiles/settings.h"
#include "support/cast_layout.h"
#include "support/ship.h"

namespace tv::test {

// A workstation whose drives C, D, K and Q start empty, with the settings of a cruise: the
// castfiles tests lay out only the folders each needs, and their casts from DeckFixtures().
struct CastDeck : ShipConsole {
  CastDeck() : ShipConsole(DateTime{2017, 11, 2, 8, 15, 40}) {}

  Settings settings{"1711",      "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                    "C:\\TEMP\\"};

  // A fixture cast file by its name (1711001.hex, ...).
  static std::string FixtureBytes(const std::string& name) {
    const std::size_t dot = name.find('.');
    return DeckFixtures()(name.substr(0, dot), name.substr(dot));
  }
};

}  // namespace tv::test
