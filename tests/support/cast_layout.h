#pragma once

// A cast's files laid out in a folder below a temp directory, as every kind of test lays them
// out: a base name plus the extensions asked for, with the bytes of a named source.

#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tv::test {

// The bytes of one of a cast's files, by the base name it is put under and its extension in
// lower case ("" for a file the source does not have).
using CastBytes = std::function<std::string(const std::string& base, const std::string& extension)>;

// A file of the bundled sample cruise, by its name (1711001.hex, ...).
std::string SampleCruiseFile(const std::string& name);

// A cast of the bundled sample cruise: 1711001 (with a marker file), 1711002 (with a bottle
// summary and no marker file) or 1117003.
CastBytes SampleCast(const std::string& sampleBase = "1711001");
// The fixture files of one deck-unit cast: the instrument files from fixtures/seabird, the
// navigation and marker files written for the tests from fixtures/castfiles.
CastBytes DeckFixtures();
// A cast of cruise 1711 as the deck unit leaves it, written for the tests: the fixtures' raw
// data and bottle-fire list, a configuration, and a header, navigation and marker file of its
// own. The header names the cast's .hex and has castEntry as its cast entry (when empty, the
// cast number: the base name after the cruise's four digits).
CastBytes GeneratedDeckCast(const std::string& castEntry = "");

// The six files the deck unit leaves for a cast.
inline const std::vector<std::string> kWholeCast = {".hex", ".hdr",    ".bl",
                                                    ".nav", ".xmlcon", ".mrk"};

// Writes folder/base + extension below temp for each extension, under the name as it is spelled
// (".HDR" too), with the bytes the source has for the extension in lower case.
void PutCast(const TempDir& temp, const std::string& folder, const std::string& base,
             const CastBytes& source = SampleCast(),
             const std::vector<std::string>& extensions = kWholeCast);

}  // namespace tv::test
