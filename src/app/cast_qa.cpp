/*
 * Checks one cast's data files for the cruise report, and then the ship's track across all casts.
 * CheckCastQuality finds the raw, header and configuration files by name. It reads their headers
 * through the FileSystem, with caps on lines and bytes. It records each problem on a CastQa, where
 * Add keeps errors ahead of warnings, and decides whether the cast is a deck test, which HasError
 * ignores and CheckTrack skips. CheckTrack runs over the checked casts using the position and time
 * each kept. Word, Cell, Detail and CellRgb turn the findings into the report's text and colour.
 */
#include "app/cast_qa.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "header/header_fields.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// A header is read no further than this many lines, whatever the file holds.
constexpr std::size_t kHeaderLinesMost = 5000;
// A configuration file is read no further than this many bytes.
constexpr std::size_t kConfigurationBytesMost = 4 << 20;

// snprintf rounds to the given decimals within a 64-byte buffer, so Fixed(42.26, 1) gives "42.3".
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A value as it stands in a reason: quoted, printable, and short.
std::string Shown(const std::string& value) {
  std::string shown;
  // Only the first 60 bytes are kept, and every byte outside printable ASCII becomes '?'. So a tab
  // shows as "A?B", and a value longer than 60 ends in "..." inside the quotes.
  for (unsigned char c : value.substr(0, 60)) shown += c >= 32 && c < 127 ? char(c) : '?';
  return "\"" + shown + (value.size() > 60 ? "...\"" : "\"");
}

// Returns the first file whose name equals name once both pass through Lower, or nullptr when none
// does.
const CastFile* Find(const std::vector<CastFile>& files, const std::string& name) {
  const std::string wanted = Lower(name);
  for (const auto& file : files)
    if (Lower(file.name) == wanted) return &file;
  return nullptr;
}

// A header file's lines up to "*END*", and then (for a .hex) the scans after it, counted up to
// the deck-test limit; the bytes of the header, line ends counted as two.
struct HeaderFile {
  // False when the file could not be opened or the reader reports a failure; lines may still hold
  // what was read before the failure.
  bool read = false;
  std::vector<std::string> lines;
  // Each line adds its length plus two; the .dat scan count subtracts this from the file size.
  std::uint64_t headerBytes = 0;
  // Only non-empty lines after *END* count, and counting stops at kDeckTestScans, because only
  // "fewer than the limit" matters.
  int scans = 0;
};

HeaderFile ReadHeaderOf(FileSystem& files, const std::string& path, bool countScans) {
  HeaderFile file;
  auto reader = files.OpenForInput(path);
  if (!reader) return file;
  std::string line;
  bool ended = false;
  // Stops at the first line beginning with *END*, which is kept, at kHeaderLinesMost lines, or at
  // the end of the file; a header cut short leaves ended false.
  while (!ended && file.lines.size() < kHeaderLinesMost && reader->ReadLine(line)) {
    file.headerBytes += line.size() + 2;
    ended = line.rfind("*END*", 0) == 0;
    file.lines.push_back(std::move(line));
  }
  // Scans are counted only after a real *END*, so a truncated header is never mistaken for scan
  // lines; otherwise scans stays 0.
  if (ended && countScans)
    while (file.scans < kDeckTestScans && reader->ReadLine(line))
      if (!line.empty()) ++file.scans;
  // A reader failure marks the whole file unread, even though some lines were gathered.
  file.read = !reader->Failed();
  return file;
}

// The words and station numbers by which deck tests are set apart.
std::string DeckTestMark(const std::string& base, const std::string& station,
                         const std::string& cast) {
  // Each word is tried on the base name, the station and the cast before the next word is tried,
  // so "deck" anywhere wins over "test"; the first hit becomes the reason shown.
  for (const char* word : {"deck", "dock", "test"}) {
    if (Lower(base).find(word) != std::string::npos)
      return "the name " + base + " holds \"" + word + "\"";
    if (Lower(station).find(word) != std::string::npos)
      return "the station " + Shown(station) + " holds \"" + word + "\"";
    if (Lower(cast).find(word) != std::string::npos)
      return "the cast " + Shown(cast) + " holds \"" + word + "\"";
  }
  // The station number: the last number of the station ("093.3 995" or "995").
  std::size_t end = station.find_last_of("0123456789");
  // A station with no digits has no station number.
  if (end == std::string::npos) return "";
  std::size_t begin = station.find_last_not_of("0123456789", end);
  begin = begin == std::string::npos ? 0 : begin + 1;
  // In "093.3" the last digits follow a point, so they are a fraction and give no mark.
  if (begin > 0 && station[begin - 1] == '.') return "";  // a fraction, not a station number
  const std::string digits = station.substr(begin, end - begin + 1);
  // More than four digits is taken as no station number, which also keeps stoi within int range.
  if (digits.size() > 4) return "";
  const int number = std::stoi(digits);
  // Only 990 to 999 mark a deck test: "093.3 995" and "995" both give "station number 995", while
  // "1995" gives no mark.
  if (number >= 990 && number <= 999) return "station number " + std::to_string(number);
  return "";
}

// The serial numbers of a configuration file: the <SerialNumber> elements of an .xmlcon, the
// words of a .con. Leading zeros are not compared.
std::string WithoutLeadingZeros(std::string text) {
  // Leading zeros are dropped: "00123" gives "123" and "000" gives "0", so zero still matches
  // zero; an empty text stays empty.
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? (text.empty() ? text : "0") : text.substr(first);
}

// read is false when the file could not be opened or the reader failed.
struct Configuration {
  bool read = false;
  bool xml = true;
  std::string text;
};

Configuration ReadConfiguration(FileSystem& files, const std::string& path) {
  Configuration configuration;
  auto reader = files.OpenForInput(path);
  if (!reader) return configuration;
  std::string line;
  // Reading stops once the text reaches kConfigurationBytesMost, so the last line can carry it
  // past that size; every line is rejoined with "\n".
  while (configuration.text.size() < kConfigurationBytesMost && reader->ReadLine(line))
    configuration.text += line + "\n";
  configuration.read = !reader->Failed();
  return configuration;
}

// Text counts as XML only when, after an optional mark and white space, it starts with "<?xml" and
// later holds a closing tag.
bool LooksLikeXml(const std::string& text) {
  std::size_t at = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;  // a byte-order mark
  at = text.find_first_not_of(" \t\r\n", at);
  return at != std::string::npos && text.compare(at, 5, "<?xml") == 0 &&
         text.find("</", at) != std::string::npos;
}

// Both sides are compared without leading zeros, so "0123" in a header matches an element holding
// 123.
bool HoldsSerialNumber(const std::string& text, bool xml, const std::string& serial) {
  const std::string wanted = WithoutLeadingZeros(serial);
  if (xml) {
    const std::string open = "<SerialNumber>";
    // Each value runs up to the next '<', with blanks and tabs trimmed. The search resumes one
    // past each opening tag, so every element is compared.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const std::size_t begin = at + open.size();
      const std::size_t end = text.find('<', begin);
      if (end == std::string::npos) break;
      std::string value = text.substr(begin, end - begin);
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t") + 1);
      if (WithoutLeadingZeros(value) == wanted) return true;
    }
    return false;
  }
  // A .con: the number as a word of its own.
  for (std::size_t at = text.find(wanted); at != std::string::npos;
       at = text.find(wanted, at + 1)) {
    const auto digitAt = [&text](std::size_t i) {
      return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::size_t before = at;
    while (before > 0 && text[before - 1] == '0') --before;
    if ((before == 0 || !digitAt(before - 1)) && !digitAt(at + wanted.size())) return true;
  }
  return false;
}

// The position on a .nav file's second line: fields 1 and 2.
std::optional<std::pair<double, double>> NavPosition(FileSystem& files, const std::string& path) {
  auto reader = files.OpenForInput(path);
  if (!reader) return std::nullopt;
  std::string line;
  // The first line is skipped; a file with fewer than two lines gives no position.
  if (!reader->ReadLine(line) || !reader->ReadLine(line)) return std::nullopt;
  // Fields are split on commas within the first 4096 characters. fields[0] is ignored, and both
  // coordinates must read or there is no position.
  std::vector<std::string> fields(1);
  for (char c : line.substr(0, 4096)) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (fields.size() < 3) return std::nullopt;
  const CoordinateRead latitude = ReadCoordinate(fields[1], true);
  const CoordinateRead longitude = ReadCoordinate(fields[2], false);
  if (!latitude.degrees || !longitude.degrees) return std::nullopt;
  return std::make_pair(*latitude.degrees, *longitude.degrees);
}

// Seconds since 1970 of a UTC time.
long long EpochSeconds(const DateTime& t) {
  // Days from civil (proleptic Gregorian).
  const int y = t.year - (t.month <= 2 ? 1 : 0);
  // era divides toward minus infinity for negative years, so yoe stays within 0 to 399; months
  // count from March, so the leap day falls last in each year.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Traced for 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 −
  // 719468 gives 0 days.
  const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

void CheckHeaderFields(CastQa& qa, const std::string& hdr, const HeaderFields& fields) {
  // Latitude and longitude are checked alike. A missing line and an unreadable value are separate
  // errors; the second carries ReadCoordinate's problem text.
  const struct {
    const char* key;
    const HeaderValue& value;
    const CoordinateRead& read;
  } positions[] = {{"NMEA Latitude", fields.latitude, fields.latitudeRead},
                   {"NMEA Longitude", fields.longitude, fields.longitudeRead}};
  for (const auto& position : positions) {
    if (!position.value.present) {
      qa.Add(QaLevel::Error, hdr + ": no " + position.key + " line");
    } else if (!position.read.degrees) {
      qa.Add(QaLevel::Error, hdr + ": " + position.key + " = " + Shown(position.value.text) + " " +
                                 position.read.problem);
    }
  }
  // A position is used whole or not at all.
  if (fields.latitudeRead.degrees && fields.longitudeRead.degrees) {
    // Otherwise both stay unset, which makes CheckNavPosition and CheckTrack pass over this cast.
    qa.latitude = fields.latitudeRead.degrees;
    qa.longitude = fields.longitudeRead.degrees;
  }
  qa.time = fields.time;
  std::string why;
  for (const auto& problem : fields.timeProblems) why += "; " + problem;
  // When no time was read, the error names the three keys tried, followed by any problems
  // gathered.
  if (!fields.time) {
    qa.Add(QaLevel::Error, hdr + ": no readable time in NMEA UTC (Time), System UTC or System " +
                               "UpLoad Time" + why);
  } else if (!why.empty()) {
    // why starts with "; ", and its first character becomes ":" here, so problems A and B read
    // "from KEY: A; B".
    qa.Add(QaLevel::Warning,
           hdr + ": the time is read from " + fields.timeKey + why.replace(0, 1, ":"));
  }
  if (!fields.ended) qa.Add(QaLevel::Warning, hdr + " is cut short: no *END* line");
}

// The raw file begins with the header lines of its .hdr: where they differ, one of the two
// belongs to another cast.
void CompareHeaders(CastQa& qa, const std::string& hdr, const HeaderFields& header,
                    const std::string& raw, const HeaderFields& rawHeader) {
  // A raw header with no *END* cannot be compared line by line, so this is the only comparison
  // error given.
  if (!rawHeader.ended) {
    qa.Add(QaLevel::Error, raw + ": its header is cut short (no *END* line), so " + hdr +
                               " cannot be matched with it");
    return;
  }
  const auto& a = header.starLines;
  const auto& b = rawHeader.starLines;
  // Lines are compared in order up to the shorter list. The first differing line is reported; when
  // one list is the start of the other, the first extra line of the longer list is reported.
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t line = 0;
  while (line < common && a[line] == b[line]) ++line;
  // The headers match only when every line matches and the counts agree.
  if (line == common && a.size() == b.size()) return;
  std::string where;
  if (line < common) {
    where = "header line " + std::to_string(line + 1) + " is " + Shown(a[line]) + " in " + hdr +
            " and " + Shown(b[line]) + " in " + raw;
  } else {
    where = (a.size() > b.size() ? hdr : raw) + " has header lines the other lacks, from " +
            Shown((a.size() > b.size() ? a : b)[common]);
  }
  qa.Add(QaLevel::Error,
         hdr + " is not the header of " + raw + " (one of them belongs to another cast): " + where);
}

}  // namespace

// A deck test never has an error, whatever its findings; HasWarning makes no such exception.
bool CastQa::HasError() const {
  if (deckTest) return false;
  return std::any_of(findings.begin(), findings.end(),
                     [](const QaFinding& f) { return f.level == QaLevel::Error; });
}

bool CastQa::HasWarning() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const QaFinding& f) { return f.level == QaLevel::Warning; });
}

// The precedence is unchecked, then deck test, then error, then warning, then OK.
std::string CastQa::Word() const {
  if (!checked) return "-";
  if (deckTest) return "deck test";
  if (HasError()) return "error";
  if (HasWarning()) return "warning";
  return "OK";
}

// The cell shows the first finding, which Add keeps as the first error when there is one. A deck
// test shows its reason instead, and one with no findings shows just "deck test".
std::string CastQa::Cell() const {
  if (!checked || findings.empty()) return Word();
  if (deckTest) return "deck test (" + deckTestWhy + ")";
  return Word() + ": " + findings.front().reason;
}

std::string CastQa::Detail() const {
  std::string text;
  // The deck-test line comes first, then one line per finding in Add's order.
  if (deckTest) text = "deck test: " + deckTestWhy + "; left out of the track and the errors\n";
  for (const auto& finding : findings)
    text += std::string(finding.level == QaLevel::Error ? "error: " : "warning: ") +
            finding.reason + "\n";
  return text;
}

// Uses the same precedence as Word; a deck test takes the unchecked colour.
unsigned CastQa::CellRgb() const {
  if (!checked || deckTest) return 0xdcdcdc;
  if (HasError()) return 0xf29090;
  if (HasWarning()) return 0xfff0a0;
  return 0xc6efc6;
}

void CastQa::Add(QaLevel level, std::string reason) {
  QaFinding finding{level, std::move(reason)};
  // Errors first, each level in the order found.
  auto at = findings.end();
  // An error goes before the first warning, after earlier errors; a warning goes at the end. With
  // [E1, W1], adding E2 gives [E1, E2, W1].
  if (level == QaLevel::Error)
    at = std::find_if(findings.begin(), findings.end(),
                      [](const QaFinding& f) { return f.level == QaLevel::Warning; });
  findings.insert(at, std::move(finding));
}

namespace {

// The configuration file readable, XML where it should be, and holding the serial numbers the
// raw file's header names (none to look for when rawName is empty).
void CheckConfiguration(CastQa& qa, FileSystem& files, const std::string& dataDir,
                        const CastFile& configuration, bool xml, const std::string& rawName,
                        const HeaderFields& rawHeader) {
  // A read failure, or an .xmlcon that is not XML, ends the check. Serial numbers are looked for
  // only in a readable file of the right form, and only when the raw header was read.
  const Configuration read = ReadConfiguration(files, dataDir + configuration.name);
  if (!read.read) {
    qa.Add(QaLevel::Error, "Cant read " + dataDir + configuration.name);
  } else if (xml && !LooksLikeXml(read.text)) {
    // The quoted start is cut at the first line end or at 20 characters, whichever comes first.
    qa.Add(QaLevel::Error,
           configuration.name + " is not XML (it begins " +
               Shown(read.text.substr(0, std::min<std::size_t>(20, read.text.find('\n')))) + ")");
  } else if (!rawName.empty()) {
    for (const auto& [key, value] :
         {std::make_pair("Temperature SN", &rawHeader.temperatureSn),
          std::make_pair("Conductivity SN", &rawHeader.conductivitySn)}) {
      // A serial the raw header lacks, or leaves empty, is not looked for; one that is not found
      // is only a warning.
      if (!value->present || value->text.empty()) continue;
      if (!HoldsSerialNumber(read.text, xml, value->text))
        qa.Add(QaLevel::Warning, rawName + ": " + key + " = " + Shown(value->text) + " is not in " +
                                     configuration.name);
    }
  }
}

// The header's position against the .nav file's, when the header gave one.
void CheckNavPosition(CastQa& qa, FileSystem& files, const std::string& dataDir,
                      const std::string& navName, const std::string& hdrName,
                      const HeaderFields& header) {
  // Without both coordinates from the header, there is nothing to compare.
  if (!qa.latitude || !qa.longitude) return;
  const auto position = NavPosition(files, dataDir + navName);
  if (!position) {
    qa.Add(QaLevel::Warning, navName + ": no readable position on its second line");
    return;
  }
  const double miles =
      NauticalMiles(*qa.latitude, *qa.longitude, position->first, position->second);
  // Beyond kNavMilesMost the warning shows both positions as the files wrote them, with the
  // distance to one decimal.
  if (miles > kNavMilesMost)
    qa.Add(QaLevel::Warning, hdrName + " (" + header.latitude.text + ", " + header.longitude.text +
                                 ") and " + navName + " are " + Fixed(miles, 1) +
                                 " nautical miles apart");
}

}  // namespace

CastQa CheckCastQuality(FileSystem& files, const std::string& dataDir, const std::string& base,
                        const std::vector<CastFile>& castFiles) {
  CastQa qa;
  qa.checked = true;
  // The .hex is preferred as the raw file when both exist, as the .xmlcon is over the .con. Each
  // missing piece is an error, but the check goes on with what there is.
  const CastFile* hex = Find(castFiles, base + ".hex");
  const CastFile* dat = Find(castFiles, base + ".dat");
  const CastFile* raw = hex ? hex : dat;
  const CastFile* hdr = Find(castFiles, base + ".hdr");
  const CastFile* xmlcon = Find(castFiles, base + ".xmlcon");
  const CastFile* con = Find(castFiles, base + ".con");
  const CastFile* configuration = xmlcon ? xmlcon : con;
  if (!raw) qa.Add(QaLevel::Error, "no raw data file (" + base + ".hex or .dat) in " + dataDir);
  if (!hdr) qa.Add(QaLevel::Error, "no header file " + base + ".hdr in " + dataDir);
  if (!configuration)
    qa.Add(QaLevel::Error,
           "no instrument configuration (" + base + ".xmlcon or .con) in " + dataDir);

  HeaderFields header, rawHeader;
  bool headerRead = false, rawRead = false;
  // scans starts at the limit, so a raw file whose scans cannot be counted never marks a deck test
  // by its scan count.
  int scans = kDeckTestScans;
  if (hdr) {
    const HeaderFile file = ReadHeaderOf(files, dataDir + hdr->name, false);
    if (!file.read) {
      qa.Add(QaLevel::Error, "Cant read " + dataDir + hdr->name);
    } else {
      header = ReadHeaderFields(file.lines);
      headerRead = true;
      CheckHeaderFields(qa, hdr->name, header);
    }
  }
  if (raw) {
    // Scans after the header are counted, as text lines, only for a .hex.
    const HeaderFile file = ReadHeaderOf(files, dataDir + raw->name, raw == hex);
    if (!file.read) {
      qa.Add(QaLevel::Error, "Cant read " + dataDir + raw->name);
    } else {
      rawHeader = ReadHeaderFields(file.lines);
      rawRead = true;
      // For a .dat, scans is the file size minus headerBytes, divided by bytes per scan and capped
      // at the limit. For example, 1,000 bytes after the header at 24 bytes per scan gives 41.
      if (raw == hex && rawHeader.ended) scans = file.scans;
      // A .dat holds its scans in binary after the header, each of the bytes it names.
      if (raw == dat && rawHeader.ended && rawHeader.bytesPerScan && *rawHeader.bytesPerScan > 0 &&
          raw->size && *raw->size >= file.headerBytes)
        scans = static_cast<int>(std::min<std::uint64_t>(
            (*raw->size - file.headerBytes) / *rawHeader.bytesPerScan, kDeckTestScans));
    }
  }
  // This runs only when both headers were read, which also means hdr and raw are non-null.
  if (headerRead && rawRead) CompareHeaders(qa, hdr->name, header, raw->name, rawHeader);

  qa.station = header.station.text;
  // The header fields stay empty when the .hdr was not read, so then only the base name can mark a
  // deck test.
  std::string mark = DeckTestMark(base, header.station.text, header.cast.text);
  // The scan count is used only when no word or station mark was found and the raw file was read;
  // 3 scans gives "<raw name> holds 3 scans".
  if (mark.empty() && rawRead && scans < kDeckTestScans)
    mark = raw->name + " holds " + std::to_string(scans) + (scans == 1 ? " scan" : " scans");
  qa.deckTest = !mark.empty();
  qa.deckTestWhy = mark;

  // The configuration is checked for deck tests too. rawName is empty when the raw header was not
  // read, which skips the serial checks.
  if (configuration)
    CheckConfiguration(qa, files, dataDir, *configuration, configuration == xmlcon,
                       rawRead ? raw->name : "", rawHeader);
  // The .nav is compared only when there is a .hdr, because its position comes from the header.
  if (const CastFile* nav = Find(castFiles, base + ".nav"); nav && hdr)
    CheckNavPosition(qa, files, dataDir, nav->name, hdr->name, header);
  return qa;
}

// casts[i] belongs to bases[i]; entries beyond the shorter list are ignored.
void CheckTrack(const std::vector<std::string>& bases, const std::vector<CastQa*>& casts) {
  // bases.size() stands for "no usable cast yet", so the first usable cast is only remembered, not
  // compared.
  std::size_t before = bases.size();  // the last cast of the track so far
  for (std::size_t i = 0; i < casts.size() && i < bases.size(); ++i) {
    CastQa& cast = *casts[i];
    // Unchecked casts, deck tests and casts with no position or time are skipped without breaking
    // the chain; the next usable cast is compared with the last usable one.
    if (!cast.checked || cast.deckTest || !cast.latitude || !cast.time) continue;
    if (before < bases.size()) {
      const CastQa& last = *casts[before];
      const long long seconds = EpochSeconds(*cast.time) - EpochSeconds(*last.time);
      const double miles =
          NauticalMiles(*last.latitude, *last.longitude, *cast.latitude, *cast.longitude);
      const std::string between = bases[before] + " (" + IsoUtc(*last.time) + ") to " + bases[i] +
                                  " (" + IsoUtc(*cast.time) + ")";
      // When the time goes backwards, the speed of that pair is not checked.
      if (seconds < 0) {
        cast.Add(QaLevel::Warning, "the time goes backwards from " + between);
      } else if (miles > kTrackKnotsMost * seconds / 3600.0) {
        const std::string speed =
            seconds == 0 ? "no time at all" : Fixed(miles / (seconds / 3600.0), 1) + " knots";
        cast.Add(QaLevel::Warning, "the track from " + between + " needs " + speed + " (" +
                                       Fixed(miles, 1) + " nautical miles), over " +
                                       Fixed(kTrackKnotsMost, 0) + " knots");
      }
    }
    // The current cast becomes the reference even when it warned, so the next cast is compared
    // with it.
    before = i;
  }
}

// Haversine distance on a sphere of the mean earth radius. min(1.0, …) keeps asin defined when
// rounding pushes the root past 1. One degree of latitude gives about 60.04 nautical miles.
double NauticalMiles(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kRadians = 3.14159265358979323846 / 180;
  constexpr double kEarthMiles = 3440.065;  // mean radius in nautical miles
  const double dLat = (latitude2 - latitude1) * kRadians;
  const double dLon = (longitude2 - longitude1) * kRadians;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) *
                       std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthMiles * std::asin(std::min(1.0, std::sqrt(a)));
}

// Writes YYYY-MM-DDThh:mm:ssZ with each field zero-padded; the fields are not range-checked, and
// only the 32-byte buffer bounds the text.
std::string IsoUtc(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace tv
