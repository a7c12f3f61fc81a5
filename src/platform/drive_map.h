#pragma once

#include <map>
#include <string>

namespace tv {

// Where each drive letter of the operator's paths lives on this host.
// Parsed from "C=/srv/ship/c;D=/data/ctd"; an unmapped letter X maps to /mnt/x.
class DriveMap {
 public:
  DriveMap() = default;
  static DriveMap Parse(const std::string& mapping);
  // From the TIDEVAULT_DRIVES environment variable (empty map when unset).
  static DriveMap FromEnvironment();

  void Set(char letter, const std::string& hostDirectory);
  std::string Root(char letter) const;
  // Whether the letter was given a directory (Root() falls back to /mnt/x for the others).
  bool Has(char letter) const;

 private:
  std::map<char, std::string> roots_;  // upper-case letter -> host directory
};

}  // namespace tv
