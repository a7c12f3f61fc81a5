// The files that describe the bottles: the marker table Seasave writes at each bottle fire, and
// the bottle summary that processing writes afterwards.
#include <cmath>
#include <vector>

#include "cast_recipe.h"
#include "line_file.h"

namespace bench {

namespace {

// One bottle's water, shallower and warmer for higher bottle numbers (bottle 1 is the deepest).
struct Water {
  // Primary (0) and secondary (1) readings come in pairs, the secondary a fixed small offset above
  // the primary; volts holds the seven voltage channels.
  double depth, pressure, t0, t1, c0, c1, s0, s1, sigma0, sigma1, oxygen, fluorescence;
  double volts[7];
};

Water WaterAt(const CastRecipe& cast, int bottle, Sequence& s) {
  Water w;
  // Bottle 1 gives fraction 0 and the last bottle 1; std::max keeps a one-bottle cast from
  // dividing by zero, giving it fraction 0.
  const double fraction = static_cast<double>(bottle - 1) / std::max(1, cast.bottles - 1);
  // Depth falls with the square of the remaining fraction: with 24 bottles, bottle 1 lies near
  // 1002 m, bottle 12 near 274 m and bottle 24 near 2 m, each plus up to 1 m of noise.
  w.depth = 1000.0 * std::pow(1.0 - fraction, 2.0) + 2.0 + s.Unit();
  w.pressure = w.depth * 1.0092;
  w.t0 = 4.0 + 14.0 * fraction + 0.1 * s.Unit();
  w.t1 = w.t0 + 0.0008;
  w.c0 = 3.2 + 1.1 * fraction;
  w.c1 = w.c0 + 0.0001;
  w.s0 = 34.5 - 1.0 * fraction + 0.01 * s.Unit();
  w.s1 = w.s0 + 0.0008;
  w.sigma0 = 27.4 - 3.0 * fraction;
  w.sigma1 = w.sigma0 + 0.0007;
  w.oxygen = 1.5 + 4.0 * fraction;
  w.fluorescence = 0.02 + 0.4 * fraction * s.Unit();
  // Each call draws eleven values from s in a fixed order, so the caller's position in the
  // sequence decides each bottle's noise.
  for (int v = 0; v < 7; ++v) w.volts[v] = 4.5 * s.Unit();
  return w;
}

// Puts text so that it ends at the 1-based column end, padding with blanks.
void EndAt(std::string& line, int end, const std::string& text) {
  // EndAt(data, 21, "-117.5000") on a 7-character line adds 5 blanks and puts the 9 characters at
  // columns 13 to 21; a line already reaching start gets the text appended without padding.
  const std::size_t start = static_cast<std::size_t>(end) - text.size();
  if (line.size() < start) line.append(start - line.size(), ' ');
  line += text;
}

}  // namespace

bool WriteMarkers(const CastRecipe& cast, const std::string& path) {
  const CastFacts f = FactsOf(cast);
  // Same seed formula as WriteBottleSummary, so both files begin their water draws from the same
  // point.
  Sequence s(cast.seed * 613 + static_cast<std::uint64_t>(cast.index));
  LineFile out(path);
  out.Line("* Sea-Bird SBE 11plus marks for " + cast.baseName + ".hex");
  // The names as Seasave writes them; the density columns hold the byte 0xE9 (e acute).
  out.Line(
      " latitude     longitude      depSM        prDM     t090C       sal00    sigma-\xe9"
      "00      t190C       sal11    sigma-\xe9"
      "11  sbeox0ML/L          v0          v1          v2          v3          v4          v5"
      "          v6        flSP");
  // Decimal degrees, with longitude negative because the header gives it as west.
  const double latitude = f.latitudeDegrees + f.latitudeMinutes / 60.0;
  const double longitude = -(f.longitudeDegrees + f.longitudeMinutes / 60.0);
  for (int b = 1; b <= cast.bottles; ++b) {
    const Water w = WaterAt(cast, b, s);
    const int seconds = 1000 + b * 150;
    // The scan number is 24 times the seconds since cast start, the figure the bottle summary
    // prints in its Scan column.
    out.Line(Format("* mark number %2d, scan %7d, time is %s", b, 24 * seconds,
                    DeckTime(f, seconds).c_str()));
    std::string data;
    EndAt(data, 7, Format("%.4f", latitude));
    EndAt(data, 21, Format("%.4f", longitude));
    EndAt(data, 32, Format("%.3f", w.depth));
    EndAt(data, 44, Format("%.3f", w.pressure));
    EndAt(data, 56, Format("%.4f", w.t0));
    EndAt(data, 67, Format("%.4f", w.s0));
    EndAt(data, 79, Format("%.4f", w.sigma0));
    EndAt(data, 92, Format("%.4f", w.t1));
    EndAt(data, 103, Format("%.4f", w.s1));
    EndAt(data, 115, Format("%.4f", w.sigma1));
    EndAt(data, 126, Format("%.3f", w.oxygen));
    // The seven voltage columns end 12 columns apart, at 138 through 210.
    for (int v = 0; v < 7; ++v) EndAt(data, 138 + 12 * v, Format("%.4f", w.volts[v]));
    EndAt(data, 223, Format("%.4f", w.fluorescence));
    out.Line(data);
  }
  return out.Close();
}

bool WriteBottleSummary(const CastRecipe& cast, const std::string& path) {
  const CastFacts f = FactsOf(cast);
  Sequence s(cast.seed * 613 + static_cast<std::uint64_t>(cast.index));
  LineFile out(path);
  // The acquisition header travels with the processed file.
  out.Line("* Sea-Bird SBE 9 Data File:");
  out.Line("* FileName = D:\\1711SR\\" + cast.baseName + ".hex");
  out.Line("* Software Version Seasave V 7.26.7.121");
  out.Line("* System UpLoad Time = " + DeckTime(f, 20));
  out.Line(Format("* NMEA Latitude = %02d %05.2f N", f.latitudeDegrees, f.latitudeMinutes));
  out.Line(Format("* NMEA Longitude = %03d %05.2f W", f.longitudeDegrees, f.longitudeMinutes));
  out.Line("* NMEA UTC (Time) = " + DeckTime(f, 13));
  out.Line("* Store Lat/Lon Data = Append to Every Scan");
  out.Line("** Ship: Sally Ride");
  out.Line("** Cruise: 1711SR");
  out.Line("** Station: " + f.station);
  out.Line("** Cast: " + cast.castNumber);
  out.Line("** Operator: JRW");
  out.Line("** Cast Type: CTD");
  out.Line("* System UTC = " + DeckTime(f, 20));
  out.Line("# nquan = 20");
  // Declares 72 values per bottle, so 1728 for 24 bottles.
  out.Line("# nvalues = " + std::to_string(cast.bottles * 24 * 3));
  out.Line("# units = specified");
  for (const char* name :
       {"prDM: Pressure, Digiquartz [db]", "t090C: Temperature [ITS-90, deg C]",
        "t190C: Temperature, 2 [ITS-90, deg C]", "c0S/m: Conductivity [S/m]",
        "c1S/m: Conductivity, 2 [S/m]", "sbeox0ML/L: Oxygen, SBE 43 [ml/l]",
        "flECO-AFL: Fluorescence, WET Labs ECO-AFL/FL [mg/m^3]", "par: PAR/Irradiance",
        "depSM: Depth [salt water, m]", "sal00: Salinity, Practical [PSU]",
        "sal11: Salinity, Practical, 2 [PSU]",
        "sigma-\xe9"
        "00: Density [sigma-theta, kg/m^3]"}) {
    out.Line(std::string("# name = ") + name);
  }
  out.Line("# datcnv_in = D:\\1711SR\\" + cast.baseName + ".hex D:\\1711SR\\" + cast.baseName +
           ".xmlcon");
  out.Line("# bottlesum_in = D:\\1711SR\\" + cast.baseName + ".ros");
  out.Line("# file_type = ascii");

  static const char* const kColumns[] = {"DepSM",
                                         "PrDM",
                                         "T090C",
                                         "T190C",
                                         "C0S/m",
                                         "C1S/m",
                                         "Sal00",
                                         "Sal11",
                                         "Sigma-\xe9"
                                         "00",
                                         "Sigma-\xe9"
                                         "11",
                                         "Sbeox0ML/L",
                                         "FlECO-AFL",
                                         "Par",
                                         "Scan"};
  // Every column is 11 characters wide; the 11-character prefixes here and in the rows keep the
  // values under their names.
  std::string names = "    Bottle " + Format("%11s", "Date");
  for (const char* column : kColumns) names += Format("%11s", column);
  out.Line(names);
  out.Line("  Position " + Format("%11s", "Time"));

  // The first 11 characters of the deck time are month, day and year; the clock time goes on the
  // sdev row instead.
  const std::string date = DeckTime(f, 0).substr(0, 11);
  for (int b = 1; b <= cast.bottles; ++b) {
    const Water w = WaterAt(cast, b, s);
    const int seconds = 1000 + b * 150;
    std::string mean = Format("%7d    ", b) + date;
    // Values follow kColumns: depth, pressure, both temperatures, both conductivities, both
    // salinities, both densities, oxygen and fluorescence, then par and scan.
    for (double value : {w.depth, w.pressure}) mean += Format("%11.3f", value);
    for (double value : {w.t0, w.t1}) mean += Format("%11.4f", value);
    for (double value : {w.c0, w.c1}) mean += Format("%11.6f", value);
    for (double value : {w.s0, w.s1, w.sigma0, w.sigma1, w.oxygen, w.fluorescence}) {
      mean += Format("%11.4f", value);
    }
    // Par is the first voltage times 100, in exponent form.
    mean += Format("%11.4e", w.volts[0] * 100) + Format("%11d", 24 * seconds) + " (avg)";
    out.Line(mean);
    // Characters from index 12 on are the hh:mm:ss of the fire time.
    std::string spread = "           " + Format("%11s", DeckTime(f, seconds).substr(12).c_str());
    // Fourteen spreads, one for each kColumns entry, each in [0, 0.01); these draws follow the
    // bottle's water draws and so shift the sequence for the next bottle.
    for (int i = 0; i < 14; ++i) spread += Format("%11.4f", 0.01 * s.Unit());
    out.Line(spread + " (sdev)");
  }
  return out.Close();
}

}  // namespace bench
