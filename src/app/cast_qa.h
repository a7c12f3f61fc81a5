#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace tv {

// How much a quality finding weighs: an error is what the data archive would reject the cast
// for; a warning is worth a look.
enum class QaLevel { Warning, Error };

struct QaFinding {
  QaLevel level = QaLevel::Warning;
  std::string reason;  // plain words naming the file and the value
  bool operator==(const QaFinding&) const = default;
};

// What the quality check found for one cast, and what the map and the CSV need of its header.
struct CastQa {
  bool checked = false;                       // false: the check was stopped before this cast
  bool deckTest = false;                      // set apart: out of the track and of the errors
  std::string deckTestWhy;                    // "station 999", "the name holds "test"", "562 scans"
  std::string station;                        // "** Station:" as written
  std::optional<double> latitude, longitude;  // signed decimal degrees, from the header
  std::optional<DateTime> time;               // UTC, from the header
  std::vector<QaFinding> findings;            // errors first, then warnings, each in check order

  // An error that counts: a deck test's errors do not.
  bool HasError() const;
  bool HasWarning() const;
  // "OK", "error", "warning", "deck test", or "-" when not checked.
  std::string Word() const;
  // The cell's text: the word, and the first finding ("error: 1711001.hdr: no NMEA Latitude").
  std::string Cell() const;
  // Every finding, a line each, "error: ..." or "warning: ...".
  std::string Detail() const;
  // The background of the QA cell, 0xRRGGBB, in the tones of the backup cells: its word says
  // the same, so the table reads in black and white too.
  unsigned CellRgb() const;
  void Add(QaLevel level, std::string reason);
};

// A file of the cast in the data directory, as the check found it.
struct CastFile {
  std::string name;                   // as named there: 1711001.hex
  std::optional<std::uint64_t> size;  // nothing when it could not be read
};

// Fewer scans than this in the raw file mark a deck test.
inline constexpr int kDeckTestScans = 1000;
// A ship makes no more than this between two casts.
inline constexpr double kTrackKnotsMost = 20;
// The header's and the .nav's positions agree within this.
inline constexpr double kNavMilesMost = 10;

// The checks of one cast's own files in the data directory: the files there, the header's
// position and time, the .hdr against the raw file's header, the serial numbers against the
// configuration file, the .nav position. Bad bytes of any kind are findings.
CastQa CheckCastQuality(FileSystem& files, const std::string& dataDir, const std::string& base,
                        const std::vector<CastFile>& castFiles);

// The track rule over the casts in cast order: a warning on the later of two casts (deck tests
// left out) when the ship would need over 20 knots between them, or the time goes backwards.
void CheckTrack(const std::vector<std::string>& bases, const std::vector<CastQa*>& casts);

// Great-circle distance in nautical miles.
double NauticalMiles(double latitude1, double longitude1, double latitude2, double longitude2);

// "2017-10-20T17:29:12Z"
std::string IsoUtc(const DateTime& time);

}  // namespace tv
