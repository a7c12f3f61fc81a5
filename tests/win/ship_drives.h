#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tv::win::test {

// The ship's drives as the settings below expect them: the data directory on D:, the flash
// drive on K:, the local zip directory on C:, the cruise directory on Q:, and the archiver in
// C:\tidevault\. Empty directories hold a readme.txt, as the operators are told to keep them.
void LayOutDrives(const tv::test::TempDir& temp);

void WriteSettings(const tv::test::TempDir& temp, const std::string& castNumber,
                   const std::string& mode);

// One cast as the deck unit leaves it in the data directory: raw data, header, bottle-fire
// list, configuration, navigation and marker file. castEntry is the header's cast entry.
void WriteCast(const tv::test::TempDir& temp, const std::string& cast,
               const std::string& castEntry = "");

// The archives in a directory (relative to temp) whose names start with the cast's base name:
// the commands name them without an extension, and 7-Zip adds its own.
std::vector<std::string> ArchivesOf(const tv::test::TempDir& temp, const std::string& directory,
                                    const std::string& base);

// 7-Zip's own integrity test of an archive, by the archiver the drives hold.
bool ArchiveTestsGood(const tv::test::TempDir& temp, const std::string& relative);

}  // namespace tv::win::test
