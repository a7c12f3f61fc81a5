#pragma once

#include <cstdint>
#include <string>

namespace bench {

// What one synthetic cruise looks like, as the generator's arguments give it: its casts are
// written from CastRecipe, each derived from this and the cast's index.
struct CruiseRecipe {
  std::string root;  // host directory that receives the drives
  int casts = 1;
  int firstCast = 1;
  std::uint64_t seed = 1;
  double rawMegabytes = 50;
  int bottles = 24;
  int headerLines = 0;
  bool markers = true;         // write .mrk files
  bool bottleSummary = false;  // write .btl files
  bool automatic = true;       // line 8 of the settings: AUTO or MANUAL
};

// The drive map of the cruise: "C=<root>/c;D=<root>/d;K=<root>/k;Q=<root>/q".
std::string DriveMapOf(const std::string& root);

// Writes the drives, the settings file and the cast files; C:\tidevault\7za.exe is left out,
// so that the program runs the real 7za from the PATH. Every directory the program checks
// holds a readme.txt, so it counts as present. False, with a message on standard error, when
// anything cannot be written.
bool WriteCruise(const CruiseRecipe& cruise);

}  // namespace bench
