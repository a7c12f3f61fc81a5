/*
 * Maps drive letters to host directories, parsed from a semicolon list of "L=dir" entries. Lookups
 * upper-case the letter and fall back to /mnt/ plus the lower-case letter.
 */
#include "platform/drive_map.h"

#include <cctype>
#include <cstdlib>

namespace tv {

namespace {

char UpperLetter(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

DriveMap DriveMap::Parse(const std::string& mapping) {
  DriveMap map;
  size_t at = 0;
  while (at <= mapping.size()) {
    size_t end = mapping.find(';', at);
    if (end == std::string::npos) end = mapping.size();
    std::string entry = mapping.substr(at, end - at);
    size_t equals = entry.find('=');
    // Only entries with one letter, "=" second and a non-empty directory count, so "CD=/x" or "C="
    // are ignored without notice.
    if (equals == 1 && std::isalpha(static_cast<unsigned char>(entry[0])) && entry.size() > 2) {
      map.Set(entry[0], entry.substr(2));
    }
    at = end + 1;
  }
  return map;
}

DriveMap DriveMap::FromEnvironment() {
  const char* mapping = std::getenv("TIDEVAULT_DRIVES");
  return mapping ? Parse(mapping) : DriveMap();
}

void DriveMap::Set(char letter, const std::string& hostDirectory) {
  std::string dir = hostDirectory;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  roots_[UpperLetter(letter)] = dir;
}

std::string DriveMap::Root(char letter) const {
  auto found = roots_.find(UpperLetter(letter));
  if (found != roots_.end()) return found->second;
  // An unmapped 'D' gives "/mnt/d".
  return std::string("/mnt/") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

bool DriveMap::Has(char letter) const {
  return roots_.count(UpperLetter(letter)) > 0;
}

}  // namespace tv
