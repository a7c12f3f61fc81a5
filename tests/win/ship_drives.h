#pragma once

#include <string>
#include <vector>

#include "support/cast_layout.h"
#include "support/ship_drives.h"
#include "support/temp_dir.h"

namespace tv::win::test {

// The ship's drives as every kind of test lays them out (support/ship_drives.h), and the archiver
// in C:\tidevault\.
void LayOutDrives(const tv::test::TempDir& temp);

// The settings file and a cast as the deck unit leaves it, as for every other kind of test.
using tv::test::GeneratedDeckCast;
using tv::test::PutCast;
using tv::test::WriteShipSettings;

// The archives in a directory (relative to temp) whose names start with the cast's base name:
// the commands name them without an extension, and 7-Zip adds its own.
std::vector<std::string> ArchivesOf(const tv::test::TempDir& temp, const std::string& directory,
                                    const std::string& base);

// 7-Zip's own integrity test of an archive, by the archiver the drives hold.
bool ArchiveTestsGood(const tv::test::TempDir& temp, const std::string& relative);

}  // namespace tv::win::test
