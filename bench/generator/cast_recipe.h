#pragma once

#include <cstdint>
#include <string>

namespace bench {

// What one synthetic cast looks like; everything else is derived from it and the seed, so the
// same arguments always write the same bytes.
struct CastRecipe {
  std::string baseName;    // 1711001
  std::string castNumber;  // 001
  int index = 0;           // 0 for the cruise's first cast
  std::uint64_t seed = 1;
  std::uint64_t rawBytes = 0;  // size of the .hex file, header included
  int bottles = 24;
  int headerLines = 0;  // 0: a normal header; more: padded with comment lines to this count
};

// A small deterministic generator (SplitMix64), the same on every host.
class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  std::uint64_t state_;
};

// The cast's place and time, shared by every file of the cast so that they agree.
struct CastFacts {
  int latitudeDegrees;
  double latitudeMinutes;  // north
  int longitudeDegrees;
  double longitudeMinutes;  // west
  std::string station;      // "093.3 026.7"
  int day;                  // day of July 2019, counted on past its end
  int hour;
  int minute;
};

CastFacts FactsOf(const CastRecipe& cast);

// "Jul 15 2019 12:34:56", minutesLater after the start of the cast.
std::string DeckTime(const CastFacts& facts, int secondsLater);

// Each writes one file of the cast at the given host path; false when it cannot be written.
bool WriteRawHex(const CastRecipe& cast, const std::string& path);
bool WriteHeader(const CastRecipe& cast, const std::string& path);
bool WriteBottleFire(const CastRecipe& cast, const std::string& path);
bool WriteNavigation(const CastRecipe& cast, const std::string& path);
bool WriteConfiguration(const CastRecipe& cast, const std::string& path);
bool WriteMarkers(const CastRecipe& cast, const std::string& path);
bool WriteBottleSummary(const CastRecipe& cast, const std::string& path);

}  // namespace bench
