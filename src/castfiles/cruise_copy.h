#pragma once

#include <array>
#include <map>
#include <string>

#include "castfiles/settings.h"
#include "castfiles/target_result.h"
#include "platform/host.h"

namespace tv {

// The cast's files copied into CruiseDataPath + "CTD\" after a backup, in this order (those that
// exist), and into CruiseDataPath + "MRK\". The designed lists end at ".mrk" and ".hex"; the
// raw ".dat", the ".con" configuration and the ".btl" bottle summary follow them, so that no
// file of a cast is left out of the cruise directory's plain copies.
inline constexpr std::array<const char*, 10> kCtdCopyExtensions{
    ".hex", ".nav", ".bl", ".xmlcon", ".hdr", ".prn", ".mrk", ".dat", ".con", ".btl"};
inline constexpr std::array<const char*, 9> kMrkCopyExtensions{
    ".mrk", ".bl", ".hdr", ".nav", ".xmlcon", ".hex", ".dat", ".con", ".btl"};

// What became of the cast's cruise copies and its print file.
struct CruiseCopy {
  TargetResult copies;     // "Cruise MRK\ copies": CruiseDataPath + "MRK\"
  TargetResult printFile;  // "Print file": DataDir + cast + ".prn"
  // Size and CRC-32 of each source copied, taken in the copy's own read (source path as given).
  std::map<std::string, FileDigest> sourceDigests;
};

// Copies the cast's files of kMrkCopyExtensions (those that exist) into CruiseDataPath + "MRK\" and
// writes the plain print file DataDir + cast + ".prn" from the ".hdr", ".bl" and ".nav" files. An
// existing print file is replaced only when the operator agrees; on No nothing is copied. Every
// problem is reported to the operator and named in the result:
// - CruiseDataPath is not there (network drive not connected: no directory, or only empty
//   folders below it): nothing is copied there, the print file is still written;
// - a copy fails (no "MRK\" directory, disk full): named, and the other copies are still made;
// - the print file cannot be written, or the ".hdr" or ".bl" file cannot be read.
// The print file is written beside its name and takes it only when complete, so it is whole or
// not there (an earlier one then stays as it was). A cast without a ".nav" file gets a print
// file without navigation lines, silently. The zip directory is taken because callers pass it;
// it is not used.
CruiseCopy CopyCastToCruiseDir(const Settings& settings, Host& host,
                               const std::string& zipDirectory,
                               const std::string& cruiseDesignation, const std::string& castNumber);

// The two halves of the cruise copy on their own, for a later try of a target that failed:
// the cast's files copied into mrkDir, and the print file written anew. Neither asks anything;
// problems are reported and named in the result as above.
TargetResult CopyCastIntoMrk(Host& host, const std::string& dataDir, const std::string& mrkDir,
                             const std::string& baseName);
TargetResult WriteCastPrintFile(Host& host, const std::string& dataDir,
                                const std::string& baseName);

// Whether the cruise data path is there: a directory under which at least one file exists. The
// empty mount point of a network drive that is not mounted, even with leftover empty folders,
// is not.
bool CruisePathPresent(const FileSystem& files, const std::string& cruiseDataPath);

}  // namespace tv
