#pragma once

#include <array>
#include <map>
#include <string>

#include "castfiles/settings.h"
#include "castfiles/target_result.h"
#include "platform/host.h"

namespace tv {

// The cast's files copied into CruiseDataPath + "CTD\" after a backup, in this order (those that
// exist), and into CruiseDataPath + "MRK\" (the designed list: the raw ".dat" and the ".con"
// are not copied). Every file of the cast is in its three verified archives.
inline constexpr std::array<const char*, 7> kCtdCopyExtensions{".hex", ".nav", ".bl", ".xmlcon",
                                                               ".hdr", ".prn", ".mrk"};
inline constexpr std::array<const char*, 6> kMrkCopyExtensions{".mrk", ".bl",     ".hdr",
                                                               ".nav", ".xmlcon", ".hex"};

// What became of the cast's cruise copies and its print file.
struct CruiseCopy {
  TargetResult copies;     // "Cruise MRK\ copies": CruiseDataPath + "MRK\"
  TargetResult printFile;  // "Print file": DataDir + cast + ".prn"
  // Size and CRC-32 of each source copied, taken in the copy's own read (source path as given).
  std::map<std::string, FileDigest> sourceDigests;
};

// Copies the cast's files of kMrkCopyExtensions (those that exist) into CruiseDataPath + "MRK\" and
// writes the plain print file DataDir + cast + ".prn" from the ".hdr", ".bl" and ".nav" files. An
// existing print file is replaced only when the operator agrees; on No it is kept and nothing is
// copied, which is a warning in the result (the operator's word), not a failure. A file the cast
// does not have is an input it lacks, not a failure: the copies name it as a warning, and the
// print file is written with what the inputs give, as far as its designed steps go (the header
// lines then "Cant Find " + the ".bl" path; no ".nav": the lines before it), a warning too.
// Every failure is reported to the operator and named in the result:
// - CruiseDataPath is not there (network drive not connected: no directory, or only empty
//   folders below it): nothing is copied there, the print file is still written;
// - a copy fails (no "MRK\" directory, disk full): named, and the other copies are still made;
// - the print file cannot be written, or a ".hdr", ".bl" or ".nav" file that is there cannot be
//   read.
// The print file is written beside its name and takes it only once written, so a failure leaves
// no half print file (an earlier one then stays as it was).
CruiseCopy CopyCastToCruiseDir(const Settings& settings, Host& host,
                               const std::string& cruiseDesignation, const std::string& castNumber);

// The two halves of the cruise copy on their own, for a later try of a target that failed:
// the cast's files copied into mrkDir, and the print file written anew. Neither asks anything;
// problems are reported and named in the result as above.
TargetResult CopyCastIntoMrk(Host& host, const std::string& dataDir, const std::string& mrkDir,
                             const std::string& baseName);
TargetResult WriteCastPrintFile(Host& host, const std::string& dataDir,
                                const std::string& baseName);
// "5 files copied", and "; the cast has no .mrk, .hex" when the cast lacks files of a list.
std::string CopiedText(int copied, const std::string& lacking);

// Whether the cruise data path is there: a directory under which at least one file exists. The
// empty mount point of a network drive that is not mounted, even with leftover empty folders,
// is not.
bool CruisePathPresent(const FileSystem& files, const std::string& cruiseDataPath);

}  // namespace tv
