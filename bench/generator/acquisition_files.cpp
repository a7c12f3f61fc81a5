// The files Seasave writes while a cast is recorded: header, bottle-fire list, navigation and
// instrument configuration.
#include <cstddef>
#include <iterator>
#include <vector>

#include "cast_recipe.h"
#include "line_file.h"

namespace bench {

namespace {

// padded: with the operator's notes that make a long header (the raw file keeps the short one).
std::vector<std::string> HeaderLines(const CastRecipe& cast, bool padded) {
  // Every time in the header is an offset from the cast start held in these facts, so it agrees
  // with the other files written for the same cast.
  const CastFacts f = FactsOf(cast);
  std::vector<std::string> lines = {
      "* Sea-Bird SBE 9 Data File:",
      "* FileName = D:\\1711SR\\" + cast.baseName + ".hex",
      "* Software Version Seasave V 7.26.7.121",
      "* Temperature SN = 5083",
      "* Conductivity SN = 3562",
      "* Number of Bytes Per Scan = 45",
      "* Number of Voltage Words = 4",
      "* Number of Scans Averaged by the Deck Unit = 1",
      "* Append System Time to Every Scan",
      "* System UpLoad Time = " + DeckTime(f, 20),
      Format("* NMEA Latitude = %02d %05.2f N", f.latitudeDegrees, f.latitudeMinutes),
      Format("* NMEA Longitude = %03d %05.2f W", f.longitudeDegrees, f.longitudeMinutes),
      "* NMEA UTC (Time) = " + DeckTime(f, 13),
      "* Store Lat/Lon Data = Append to Every Scan",
      "* SBE 11plus V 5.2",
      "* number of scans to average = 1",
      "* pressure baud rate = 9600",
      "* NMEA baud rate = 4800",
      "* GPIB address = 1",
      "* advance primary conductivity  0.073 seconds",
      "* advance secondary conductivity  0.073 seconds",
      "* autorun on power up is disabled",
      "* S>",
      "** Ship: Sally Ride",
      "** Cruise: 1711SR",
      "** Station: " + f.station,
      "** Cast: " + cast.castNumber,
      "** Operator: JRW",
      "** Cast Type: CTD",
  };
  // A long header: acquisition notes the operator typed, all after the keys.
  for (int i = static_cast<int>(lines.size()) + 2; padded && i < cast.headerLines; ++i) {
    // The count starts at the key lines plus two, for the two closing lines pushed after the loop,
    // so a padded header ends with exactly headerLines lines. For headerLines = 100 there are 29
    // key lines, notes numbered 31 to 99 and 2 closing lines. A headerLines of 31 or less, or
    // padded false, adds no note.
    lines.push_back(Format("** Note %06d: winch payout steady, sea state 3, wire angle 4 deg", i));
  }
  lines.push_back("* System UTC = " + DeckTime(f, 20));
  lines.push_back("*END*");
  return lines;
}

}  // namespace

// Seeds its own sequence from the cruise seed and the cast index, so repeated calls for one cast
// give the same facts and each writer can recompute them instead of passing them along.
CastFacts FactsOf(const CastRecipe& cast) {
  Sequence s(cast.seed * 7919 + static_cast<std::uint64_t>(cast.index));
  CastFacts f;
  // Degrees step up every 20 casts for latitude and every 25 for longitude; the minutes stay
  // within 10 to 50 and 5 to 55.
  f.latitudeDegrees = 32 + cast.index / 20;
  f.latitudeMinutes = 10.0 + 40.0 * s.Unit();
  f.longitudeDegrees = 117 + cast.index / 25;
  f.longitudeMinutes = 5.0 + 50.0 * s.Unit();
  // Index 13 gives "080.0 056.7": the first number rises 3.3 every ten casts, the second 10 for
  // each cast within the ten.
  f.station =
      Format("%05.1f %05.1f", 76.7 + 3.3 * (cast.index / 10), 26.7 + 10.0 * (cast.index % 10));
  // Index 0 starts at minute 480, so day 15 at 08:00; index 8 reaches minute 1960, which gives day
  // 16, hour 8, minute 40.
  const int startMinute = 8 * 60 + cast.index * 185;  // a cast every three hours or so
  f.day = 15 + startMinute / (24 * 60);
  f.hour = (startMinute / 60) % 24;
  f.minute = startMinute % 60;
  return f;
}

std::string DeckTime(const CastFacts& facts, int secondsLater) {
  // Counts seconds from midnight before day 1, then splits off seconds and minutes; the hours left
  // give the day when divided by 24 and the hour modulo 24.
  int total = ((facts.day * 24 + facts.hour) * 60 + facts.minute) * 60 + secondsLater;
  const int second = total % 60;
  total /= 60;
  const int minute = total % 60;
  total /= 60;
  // A long cruise runs past the end of July: the day is counted on into the next months.
  struct Month {
    const char* name;
    int days;
  };
  static const Month kMonths[] = {{"Jul", 31}, {"Aug", 31}, {"Sep", 30},
                                  {"Oct", 31}, {"Nov", 30}, {"Dec", 31}};
  int day = total / 24;
  std::size_t month = 0;
  while (month + 1 < std::size(kMonths) && day > kMonths[month].days) day -= kMonths[month++].days;
  return Format("%s %02d 2019 %02d:%02d:%02d", kMonths[month].name, day, total % 24, minute,
                second);
}

bool WriteHeader(const CastRecipe& cast, const std::string& path) {
  LineFile out(path);
  for (const auto& line : HeaderLines(cast, true)) out.Line(line);
  return out.Close();
}

// The raw file starts with the same header, then one line of hex per scan.
bool WriteRawHex(const CastRecipe& cast, const std::string& path) {
  LineFile out(path);
  std::uint64_t written = 0;
  for (const auto& line : HeaderLines(cast, false)) {
    out.Line(line);
    // Two more bytes for each line's CR LF, so written matches the bytes on disk and the size
    // check below holds.
    written += line.size() + 2;
  }
  // 45 bytes a scan: 11 frequency and voltage words drifting slowly, as a real profile does.
  constexpr int kScanBytes = 45;
  constexpr char kHex[] = "0123456789ABCDEF";
  Sequence s(cast.seed * 104729 + static_cast<std::uint64_t>(cast.index));
  unsigned char scan[kScanBytes];
  for (auto& b : scan) b = static_cast<unsigned char>(s.Next());
  char line[kScanBytes * 2 + 2];
  // The CR LF at the end is set once; each scan overwrites only the 90 hex characters before it,
  // and Bytes writes the buffer without a terminating zero.
  line[kScanBytes * 2] = '\r';
  line[kScanBytes * 2 + 1] = '\n';
  // Whole scans only: the file ends with the last scan that fits.
  while (written + sizeof line <= cast.rawBytes) {
    const std::uint64_t r = s.Next();
    for (int i = 0; i < kScanBytes; ++i) {
      // Low bytes of each word wander, high bytes mostly stay.
      if (i % 3 != 0 || ((r >> (i % 64)) & 0x1F) == 0) {
        // The step is 0 to 7 minus 3, so -3 to +4, and the byte wraps modulo 256 when cast back.
        scan[i] = static_cast<unsigned char>(scan[i] + ((r >> ((i * 5) % 60)) & 0x7) - 3);
      }
      line[2 * i] = kHex[scan[i] >> 4];
      line[2 * i + 1] = kHex[scan[i] & 0xF];
    }
    out.Bytes(line, sizeof line);
    written += sizeof line;
  }
  return out.Close();
}

bool WriteBottleFire(const CastRecipe& cast, const std::string& path) {
  const CastFacts f = FactsOf(cast);
  LineFile out(path);
  out.Line("D:\\1711SR\\" + cast.baseName + ".bl");
  out.Line("RESET " + DeckTime(f, 5));
  // Each bottle's scan moves 3600 past the previous one, so bottle 1 reads 26984 and 27020, bottle
  // 2 30584 and 30620.
  int scan = 23384;
  for (int b = 1; b <= cast.bottles; ++b) {
    // Bottle b fires 1000 + 150 b seconds into the cast, the same offset WriteMarkers and
    // WriteBottleSummary use.
    const int seconds = 1000 + b * 150;
    scan += 24 * 150;
    out.Line(Format("%d, %d, %s, %d, %d", b, b, DeckTime(f, seconds).c_str(), scan, scan + 36));
  }
  return out.Close();
}

bool WriteNavigation(const CastRecipe& cast, const std::string& path) {
  const CastFacts f = FactsOf(cast);
  LineFile out(path);
  out.Line("Date Time, Latitude, Longitude");
  out.Line(DeckTime(f, 1000) + Format(", %02d %07.4f N, %03d %07.4f W", f.latitudeDegrees,
                                      f.latitudeMinutes, f.longitudeDegrees, f.longitudeMinutes));
  return out.Close();
}

// An SBE 911plus configuration with thirteen sensors, the size and shape Seasave writes.
bool WriteConfiguration(const CastRecipe& cast, const std::string& path) {
  static const char* const kSensors[] = {"TemperatureSensor",
                                         "ConductivitySensor",
                                         "PressureSensor",
                                         "TemperatureSensor",
                                         "ConductivitySensor",
                                         "OxygenSensor",
                                         "FluoroWetlabECO_AFL_FL_Sensor",
                                         "TransChelseaSensor",
                                         "AltimeterSensor",
                                         "PAR_BiosphericalLicorChelsea_Sensor",
                                         "SPAR_Sensor",
                                         "NotInUse",
                                         "NotInUse"};
  // Seeded from the cruise seed alone, not the cast index, so every cast of a cruise gets the same
  // serial numbers and coefficients.
  Sequence s(cast.seed * 31 + 7);
  LineFile out(path);
  out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  out.Line("<SBE_InstrumentConfiguration SB_ConfigCTD_FileVersion=\"7.26.7.0\" >");
  out.Line("  <Instrument Type=\"8\" >");
  out.Line("    <Name>SBE 911plus/917plus CTD</Name>");
  out.Line("    <FrequencyChannelsSuppressed>0</FrequencyChannelsSuppressed>");
  out.Line("    <VoltageWordsSuppressed>0</VoltageWordsSuppressed>");
  out.Line("    <ComputerInterface>0</ComputerInterface>");
  out.Line("    <DeckUnitVersion>0</DeckUnitVersion>");
  out.Line("    <ScansToAverage>1</ScansToAverage>");
  out.Line("    <NmeaPositionDataAdded>1</NmeaPositionDataAdded>");
  out.Line("    <NmeaTimeAdded>1</NmeaTimeAdded>");
  out.Line("    <SensorArray Size=\"13\" >");
  int index = 0;
  for (const char* sensor : kSensors) {
    out.Line(Format("      <Sensor index=\"%d\" SensorID=\"%d\" >", index, 3 + index * 4));
    out.Line(Format("        <%s SensorID=\"%d\" >", sensor, 3 + index * 4));
    out.Line(Format("          <SerialNumber>%d</SerialNumber>",
                    1000 + static_cast<int>(s.Next() % 9000)));
    out.Line("          <CalibrationDate>04-Mar-17</CalibrationDate>");
    for (const char* coefficient : {"A", "B", "C", "D", "G", "H", "I", "J"}) {
      out.Line(
          Format("          <%s>%.8e</%s>", coefficient, (s.Unit() - 0.5) * 1e-2, coefficient));
    }
    out.Line("          <Slope>1.00000000</Slope>");
    out.Line("          <Offset>0.0000</Offset>");
    out.Line(Format("        </%s>", sensor));
    out.Line("      </Sensor>");
    ++index;
  }
  out.Line("    </SensorArray>");
  out.Line("  </Instrument>");
  out.Line("</SBE_InstrumentConfiguration>");
  return out.Close();
}

}  // namespace bench
