/*
 * Supplies CastBytes sources for the tests and writes a cast's files with PutCast. SampleCast
 * reads the bundled sample cruise, DeckFixtures maps extensions to fixture files, and
 * GeneratedDeckCast builds header, navigation and marker text itself, borrowing DeckFixtures for
 * raw data. PutCast asks a source for each extension in lower case and writes the file under the
 * spelling it was given.
 */
#include "support/cast_layout.h"

#include <cctype>

namespace tv::test {

std::string SampleCruiseFile(const std::string& name) {
  // The sample cruise is found relative to the fixtures directory.
  return std::string(TIDEVAULT_FIXTURES) + "/../../sample-cruise/1711SR/" + name;
}

CastBytes SampleCast(const std::string& sampleBase) {
  // The base name is ignored; the bytes always come from sampleBase plus the extension.
  return [sampleBase](const std::string&, const std::string& extension) {
    return ReadFileBytes(SampleCruiseFile(sampleBase + extension));
  };
}

CastBytes DeckFixtures() {
  return [](const std::string&, const std::string& extension) {
    // Files default to castfiles/1711001 plus the extension, and the instrument files are
    // redirected to fixtures under fixed names.
    std::string name = "castfiles/1711001" + extension;
    if (extension == ".hex") name = "seabird/RA1_v27_17.hex";
    if (extension == ".hdr") name = "seabird/FK171005_CTD005_20171018.hdr";
    if (extension == ".bl") name = "seabird/FK171005_CTD005_20171018.bl";
    if (extension == ".xmlcon") name = "seabird/FK171005_CTD005_20171018.XMLCON";
    return ReadFileBytes(std::string(TIDEVAULT_FIXTURES) + "/" + name);
  };
}

CastBytes GeneratedDeckCast(const std::string& castEntry) {
  return [castEntry](const std::string& base, const std::string& extension) -> std::string {
    if (extension == ".xmlcon") return ReadFileBytes(TIDEVAULT_FIXTURES "/seabird/g01.xmlcon");
    if (extension == ".hdr") {
      // An empty castEntry uses the base name after its four cruise digits: "1711003" gives "003".
      return CrLf({"* Sea-Bird SBE 9 Data File:", "* FileName = D:\\1711SR\\" + base + ".hex",
                   "* System UpLoad Time = Oct 20 2017 17:29:57", "* NMEA Latitude = 21 18.50 N",
                   "* NMEA Longitude = 157 51.80 W", "* NMEA UTC (Time) = Oct 20 2017 17:29:12",
                   "** Ship: Sally Ride", "** Cruise: SR1711", "** Station: 093.3 026.7",
                   "** Cast: " + (castEntry.empty() ? base.substr(4) : castEntry),
                   "** Operator: Abby", "** Cast Type: ROS", "*END*"});
    }
    if (extension == ".nav")
      return CrLf({"UTC,Latitude,Longitude", "17:29:12,21 18.5000 N,157 51.8000 W"});
    if (extension == ".mrk") {
      return CrLf({"* Sea-Bird SBE 9 marker file",
                   "  latitude  longitude     prDM    t090C   sal00",
                   "mark number  1, time is Oct 20 2017 17:46:12",
                   "  21.3083  -157.8633  502.125   8.1234 34.4567",
                   "mark number  2, time is Oct 20 2017 17:49:40",
                   "  21.3084  -157.8634   10.250  25.9876 34.9012"});
    }
    if (extension == ".hex" || extension == ".bl") return DeckFixtures()(base, extension);
    // Extensions the source does not have yield an empty file.
    return "";
  };
}

void PutCast(const TempDir& temp, const std::string& folder, const std::string& base,
             const CastBytes& source, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    // Only the lookup is lower-cased; the written name keeps the extension's own spelling.
    std::string lower;
    for (char c : extension)
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    temp.Write(folder + "/" + base + extension, source(base, lower));
  }
}

}  // namespace tv::test
