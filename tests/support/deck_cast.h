#pragma once

#include <string>

#include "support/temp_dir.h"

namespace tv::test {

// The bytes of one cast's file as the deck unit leaves it, by extension (".hex", ".hdr", ".bl",
// ".xmlcon", ".nav", ".mrk", in lower case). Each comes from the one fixture that holds it: the
// Sea-Bird files from fixtures/seabird, the navigation and marker files written for the tests
// from fixtures/castfiles.
inline std::string DeckCastBytes(const std::string& extension) {
  const std::string fixtures = std::string(TIDEVAULT_FIXTURES) + "/";
  std::string name = "castfiles/1711001" + extension;
  if (extension == ".hex") name = "seabird/RA1_v27_17.hex";
  if (extension == ".hdr") name = "seabird/FK171005_CTD005_20171018.hdr";
  if (extension == ".bl") name = "seabird/FK171005_CTD005_20171018.bl";
  if (extension == ".xmlcon") name = "seabird/FK171005_CTD005_20171018.XMLCON";
  return ReadFileBytes(fixtures + name);
}

}  // namespace tv::test
