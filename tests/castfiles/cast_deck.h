#pragma once

#include <cctype>
#include <initializer_list>
#include <string>

#include "castfiles/settings.h"
#include "support/deck_cast.h"
#include "support/ship.h"

namespace tv::test {

// A workstation whose drives C, D, K and Q start empty, with the settings of a cruise: the
// castfiles tests lay out only the folders each needs.
struct CastDeck : ShipConsole {
  CastDeck() : ShipConsole(DateTime{2017, 11, 2, 8, 15, 40}) {}

  Settings settings{"1711",      "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                    "C:\\TEMP\\"};

  // Copies the fixture cast's files (base name 1711001) into a directory below the temp
  // directory ("d/1711SR"), each under newBase + the extension given (".hex", ".HDR", ...).
  void PutCast(const std::string& directory, const std::string& newBase,
               std::initializer_list<std::string> extensions) const {
    for (const auto& extension : extensions) {
      std::string lower;
      for (char c : extension)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      dir.Write(directory + "/" + newBase + extension, DeckCastBytes(lower));
    }
  }

  // A fixture cast file by its name (1711001.hex, ...).
  static std::string FixtureBytes(const std::string& name) {
    return DeckCastBytes(name.substr(name.find('.')));
  }
};

}  // namespace tv::test
