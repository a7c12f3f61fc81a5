/*
 * Checks that BuildArchiveNames derives the local, flash and cruise zip paths and the CTD
 * directory from the settings and the base name. A flash or cruise target whose zip path would
 * equal the local zip path is left empty.
 */
#include "castfiles/archiver.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(BuildArchiveNames, LeavesOutTargetsThatAreTheLocalZipPath) {
  struct Case {
    std::string flash, cruise, local;
    std::string localZip, flashZip, cruiseZip, ctdDir;
  };
  // The second case shows the flash directory equal to the local one, so FlashZipName is empty.
  // The third shows the cruise CTD directory equal to the local one, so CruiseZipName is empty
  // while CtdDir is still filled.
  const Case cases[] = {
      {"K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", "C:\\TEMP\\1711001.zip",
       "K:\\1711SR\\1711001.zip", "Q:\\CODES\\2017\\1711\\CTD\\1711001.zip",
       "Q:\\CODES\\2017\\1711\\CTD\\"},
      {"C:\\TEMP\\", "C:\\", "C:\\TEMP\\", "C:\\TEMP\\1711001.zip", "", "C:\\CTD\\1711001.zip",
       "C:\\CTD\\"},
      {"C:\\TEMP\\", "C:\\TEMP\\", "C:\\TEMP\\CTD\\", "C:\\TEMP\\CTD\\1711001.zip",
       "C:\\TEMP\\1711001.zip", "", "C:\\TEMP\\CTD\\"},
      // The comparisons are exact: names that differ only in case are two targets.
      {"K:\\1711SR\\", "q:\\", "k:\\1711sr\\", "k:\\1711sr\\1711001.zip", "K:\\1711SR\\1711001.zip",
       "q:\\CTD\\1711001.zip", "q:\\CTD\\"},
  };
  for (const auto& c : cases) {
    // The fields run designation, data directory, cast number, flash, cruise and local directory,
    // as in CastDeck's settings.
    Settings settings{"1711", "D:\\1711SR\\", "001", c.flash, c.cruise, c.local};
    ArchiveNames names = BuildArchiveNames(settings, "1711001");
    EXPECT_EQ(names.LocalZipName, c.localZip);
    EXPECT_EQ(names.FlashZipName, c.flashZip);
    EXPECT_EQ(names.CruiseZipName, c.cruiseZip);
    EXPECT_EQ(names.CtdDir, c.ctdDir);
  }
}

}  // namespace
}  // namespace tv
