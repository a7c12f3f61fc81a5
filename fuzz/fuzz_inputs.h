#pragma once

// One fuzz input through the real procedure, shared by the libFuzzer targets and the test that
// replays the inputs kept in fuzz/regressions/. The marker-table and bottle-summary readers take
// the input's bytes in memory; the other readers, and one run of the whole sample log, get it as
// a file in a ship's drives below a temp directory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/pending_list.h"
#include "app/run_state.h"
#include "app/settings_file.h"
#include "castfiles/archive_contents.h"
#include "castfiles/cast_manifest.h"
#include "fuzz/fuzz_support.h"
#include "header/header_fields.h"
#include "header/header_lines.h"
#include "header/header_reader.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "samplelog/bottle_log.h"
#include "samplelog/bottle_summary.h"
#include "samplelog/event_row.h"
#include "samplelog/marker_table.h"
#include "samplelog/sample_log_builder.h"
#include "support/temp_dir.h"
#include "text/day_time_stamp.h"
#include "text/numbers.h"
#include "text/text_ops.h"

namespace tv::fuzz {

// A small header that passes the header reader's checks, for the readers that need one.
inline const char kGoodHeader[] =
    "* Sea-Bird SBE 9 Data File:\r\n"
    "* NMEA Latitude = 32 50.12 N\r\n"
    "* NMEA Longitude = 117 15.34 W\r\n"
    "* NMEA UTC (Time) = Nov 14 2017  10:40:22\r\n"
    "** Ship: Roger Revelle\r\n"
    "** Cruise: 1711\r\n"
    "** Station: 093.3 026.7\r\n"
    "** Cast: 001\r\n"
    "** Operator: JW\r\n";

inline Settings FuzzSettings() {
  return {"1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\", "C:\\TEMP\\"};
}

// Drives C, D and Q of a ship below one temp directory, made once per process: the fuzzers run
// many inputs and each input rewrites only its own file.
class FuzzShip {
 public:
  FuzzShip() {
    for (const char* folder : {"c/tidevault", "d/1711SR", "q/CODES/LOGS", "q/CODES/MRK"})
      dir.Write(std::string(folder) + "/readme.txt", "keeps the directory\r\n");
    state.settings = FuzzSettings();
  }

  void Put(const std::string& relative, const std::string& bytes) { dir.Write(relative, bytes); }
  void Remove(const std::string& relative) { std::remove((dir / relative).c_str()); }

  test::TempDir dir;
  FileSystem files{dir.Drives()};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2017, 11, 14, 10, 40, 22}};
  SilentDialogs dialogs;
  Host host{files, launcher, clock, dialogs};
  RunState state;
};

inline FuzzShip& Ship() {
  static FuzzShip ship;
  ship.dialogs.shown = 0;
  return ship;
}

// The settings file as start-up reads it, written back by the settings writer and read again.
inline void RunSettings(const std::string& bytes) {
  FuzzShip& ship = Ship();
  ship.Put("c/tidevault/tidevault.cfg", bytes);
  Settings settings;
  BackupWindow window;
  const SettingsLoad loaded = LoadSettingsFile(kSettingsReadPath, ship.files, settings, window);
  // An empty or UTF-16 file is refused and changes nothing; every other file loads.
  if (loaded == SettingsLoad::Damaged) {
    if (window.Text1 != BackupWindow{}.Text1 || !settings.DataDir.empty()) __builtin_trap();
    return;
  }
  if (loaded != SettingsLoad::Loaded) __builtin_trap();
  for (const std::string* directory : {&settings.DataDir, &settings.FlashDrivePath,
                                       &settings.CruiseDataPath, &settings.LocalZipPath}) {
    if (directory->empty() || directory->back() != '\\') __builtin_trap();
  }
  SaveSettings(kSettingsWritePath, ship.files, ship.dialogs, settings, window);
  Settings again;
  BackupWindow windowAgain;
  LoadSettings(kSettingsReadPath, ship.files, again, windowAgain);
}

// A header file's bytes, read into lines as start-up does, through the header reader.
inline void RunHeaderReader(const std::string& bytes) {
  FuzzShip& ship = Ship();
  ship.Put("d/1711SR/1711001.hdr", bytes);
  std::vector<std::string> lines;
  if (!ReadHeaderLines(ship.files, "D:\\1711SR\\1711001.hdr", lines)) __builtin_trap();
  SampleRow header{};
  SilentDialogs dialogs;
  (void)ReadHeaderFile(dialogs, lines, static_cast<int>(lines.size()) - 1, header);
}

// A header's bytes through the quality check's field reader, in memory: whatever the bytes, a
// position read is in range and a time read is in the years a cast may carry.
inline void RunHeaderFields(const std::string& bytes) {
  const HeaderFields fields = ReadHeaderFields(HeaderLinesOf(bytes));
  for (const CoordinateRead* read : {&fields.latitudeRead, &fields.longitudeRead}) {
    const double most = read == &fields.latitudeRead ? 90 : 180;
    if (read->degrees && !(*read->degrees >= -most && *read->degrees <= most)) __builtin_trap();
    if (read->degrees && !read->problem.empty()) __builtin_trap();
  }
  if (fields.time && (fields.time->year < kFirstCastYear || fields.time->year > kLastCastYear))
    __builtin_trap();
  if (fields.time.has_value() == fields.timeKey.empty()) __builtin_trap();
}

// What the in-memory readers need of a host: a clock and the person. No drive is mapped.
struct MemoryDesk {
  FileSystem files{DriveMap{}};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2017, 11, 14, 10, 40, 22}};
  SilentDialogs dialogs;
  Host host{files, launcher, clock, dialogs};
};

inline MemoryDesk& Desk() {
  static MemoryDesk desk;
  desk.dialogs.shown = 0;
  return desk;
}

// However damaged a file, the operator is not made to click through a flood of message boxes.
inline void ExpectFewMessages(const SilentDialogs& dialogs) {
  if (dialogs.shown > 100) __builtin_trap();
}

// The sample log's state after a good header. Sample tables live on the heap here: clang 14
// crashes compiling one built on the stack of these inline functions.
inline std::unique_ptr<SampleLogState> StateAfterGoodHeader() {
  auto state = std::make_unique<SampleLogState>();
  std::vector<std::string> lines =
      Lines(reinterpret_cast<const uint8_t*>(kGoodHeader), sizeof kGoodHeader - 1, 151);
  SilentDialogs dialogs;
  (void)ReadHeaderFile(dialogs, lines, static_cast<int>(lines.size()) - 1, state->sampleTable[0]);
  return state;
}

// A marker file's bytes into the sample table, whose first row a good header has filled.
inline void RunMarkerTable(const std::string& bytes) {
  static const std::unique_ptr<SampleLogState> afterHeader = StateAfterGoodHeader();
  MemoryDesk& desk = Desk();
  auto state = std::make_unique<SampleLogState>(*afterHeader);
  (void)ReadMarkerTable(desk.host, FuzzSettings().CruiseDesignation, bytes, state->sampleTable);
  ExpectFewMessages(desk.dialogs);
}

// Numbers are written as digits, whatever their size (unless the file itself says inf).
inline void ExpectNoInfinity(const std::string& bytes, const std::string& log) {
  if (log.find("inf.inf") != std::string::npos && Lower(bytes).find("inf") == std::string::npos)
    __builtin_trap();
}

// A bottle summary's bytes into the lines of its sample log.
inline void RunBottleLog(const std::string& bytes) {
  MemoryDesk& desk = Desk();
  auto state = std::make_unique<SampleLogState>();
  const BottleSummary summary = ReadBottleSummary(bytes);
  const auto lines = BottleLogLines(*state, FuzzSettings().CastNumber, desk.dialogs, summary,
                                    "D:\\1711SR\\1711002.btl");
  ExpectFewMessages(desk.dialogs);
  std::string log;
  if (lines)
    for (const std::string& line : *lines) log += line + "\r\n";
  ExpectNoInfinity(bytes, log);
}

// The whole sample log through the file system, as the backup builds it. The first byte chooses
// the file the rest becomes: odd, a marker file beside a good header; even, a bottle summary.
inline void RunSampleLogFiles(const std::string& bytes) {
  FuzzShip& ship = Ship();
  const bool marker = !bytes.empty() && (static_cast<unsigned char>(bytes[0]) % 2 == 1);
  const std::string content = bytes.empty() ? bytes : bytes.substr(1);
  auto state = std::make_unique<SampleLogState>();
  if (marker) {
    ship.Put("d/1711SR/1711001.hdr", kGoodHeader);
    ship.Put("d/1711SR/1711001.mrk", content);
    BuildSampleLog(*state, SampleLogSettingsOf(ship.state.settings), ship.host, "1711001", true);
    ExpectFewMessages(ship.dialogs);
    return;
  }
  ship.Put("d/1711SR/1711002.btl", content);
  ship.Remove("q/CODES/LOGS/1711002.log");  // only this input's log is checked
  BuildLogFromBottleFile(*state, SampleLogSettingsOf(ship.state.settings), ship.host,
                         "D:\\1711SR\\1711002.btl", "1711002");
  ExpectFewMessages(ship.dialogs);
  ExpectNoInfinity(content, ship.dir.Read("q/CODES/LOGS/1711002.log"));
}

// The first byte chooses the file the rest becomes: even, the navigation file beside a header;
// odd, the cruise event file. Then the "CTD AT DEPTH" row is composed and the rest split at its
// commas.
inline void RunEventRow(const std::string& bytes) {
  FuzzShip& ship = Ship();
  const bool navigation = bytes.empty() || (static_cast<unsigned char>(bytes[0]) % 2 == 0);
  const std::string content = bytes.empty() ? bytes : bytes.substr(1);
  ship.Put("d/1711SR/1711001.hdr", kGoodHeader);
  if (navigation) {
    ship.Remove("q/CODES/events/1711CTDATDEPTH.csv");
    ship.Put("d/1711SR/1711001.nav", content);
  } else {
    ship.Put("q/CODES/events/1711CTDATDEPTH.csv", content);
  }
  auto state = std::make_unique<SampleLogState>();
  std::vector<std::string> headerLines =
      Lines(reinterpret_cast<const uint8_t*>(kGoodHeader), sizeof kGoodHeader - 1, 151);
  (void)ReadHeaderFile(ship.dialogs, headerLines, static_cast<int>(headerLines.size()) - 1,
                       state->sampleTable[0]);
  std::string row;
  ComposeCtdAtDepthEvent(*state, SampleLogSettingsOf(ship.state.settings), ship.host, row,
                         headerLines);
  SplitTable table;
  SplitInitials(content, table, static_cast<int>(content.size() % 3), ship.dialogs);
  ExpectFewMessages(ship.dialogs);
}

// Date texts cut from Sea-Bird file lines.
inline void RunDateText(const std::string& text) {
  FixedClock clock({2026, 12, 12, 14, 30, 5});
  std::string stamp, timeText;
  DayTimeStamp(text, stamp, timeText, clock);
  if (auto when = ParseDateText(text)) {
    if (DayOfYear(*when) < 1 || DayOfYear(*when) > 366) __builtin_trap();
  }
  double value = LeadingNumber(text);
  FormatNumber(value, "00.0000");
  FormatNumber(value, "##.####");
  NumberToText(value);
}

// The pending list as a run reads it beside the settings file: damaged or read, never both;
// what was read is written back and reads the same.
inline void RunPendingList(const std::string& bytes) {
  FuzzShip& ship = Ship();
  const std::string path = "C:\\tidevault\\tidevault-pending.txt";
  ship.Put("c/tidevault/tidevault-pending.txt", bytes);
  const PendingListRead read = ReadPendingList(ship.files, path);
  if (read.state == PendingListRead::State::Damaged) {
    if (!read.items.empty() || read.problem.empty()) __builtin_trap();
    return;
  }
  if (!WritePendingList(ship.files, path, read.items)) return;
  const PendingListRead again = ReadPendingList(ship.files, path);
  if (again.state != PendingListRead::State::Read || again.items.size() != read.items.size())
    __builtin_trap();
}

// A cast's checksum manifest in the cruise CTD\ directory, as Check Cruise reads it.
inline void RunManifest(const std::string& bytes) {
  FuzzShip& ship = Ship();
  ship.Put("q/CODES/CTD/1711001.sha256", bytes);
  const ManifestRead read = ReadManifest(ship.files, "Q:\\CODES\\CTD\\1711001.sha256");
  for (const ManifestEntry& entry : read.manifest.entries) {
    if (entry.name.find_first_of("/\\") != std::string::npos || entry.sha256.size() != 64)
      __builtin_trap();
    read.manifest.Find(entry.name);
  }
}

// 7-Zip's listing (7za l -slt) of an archive, and the comparison with a cast's file.
inline void RunArchiveListing(const std::string& bytes) {
  const std::vector<ArchiveEntry> entries = ParseArchiveListing(bytes);
  ListingMismatch(entries, "1711001.hex", FileDigest{1234, 0x89abcdef, ""});
  ListingMismatch(entries, "", FileDigest{});
  ArchiverErrorLine(bytes);
}

}  // namespace tv::fuzz
