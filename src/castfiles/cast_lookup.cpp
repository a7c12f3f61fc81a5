/*
 * Finds a cast's files in the data directory under each name they may carry: proper, with the
 * designation's ends swapped, with a b suffix, or in the archive and settings subdirectories. Each
 * query stands alone, and an empty name means it found nothing.
 */
#include "castfiles/cast_lookup.h"

#include "text/text_ops.h"

namespace tv {

std::string BaseName(const Settings& settings) {
  return settings.CruiseDesignation + settings.CastNumber;
}

std::string ReversedDesignation(const std::string& designation) {
  return Right(designation, 2) + Left(designation, 2);
}

CastLookup LookUpCastFiles(const Settings& settings, const FileSystem& files) {
  const std::string& dir = settings.DataDir;
  const std::string base = BaseName(settings);
  // Only the designation is swapped; the cast number keeps its place: 1711 and 001 give 1117001.
  const std::string reversedBase =
      ReversedDesignation(settings.CruiseDesignation) + settings.CastNumber;

  CastLookup found;
  found.hex = files.FindFile(dir + base + ".hex");
  found.dat = files.FindFile(dir + base + ".dat");
  found.reversedHex = files.FindFile(dir + reversedBase + ".hex");
  found.reversedDat = files.FindFile(dir + reversedBase + ".dat");
  found.variantHex = files.FindFile(dir + base + "b.hex");
  found.archiveHex = files.FindFile(dir + "archive\\" + base + ".hex");
  found.settingsHex = files.FindFile(dir + "settings\\" + base + ".hex");
  return found;
}

}  // namespace tv
