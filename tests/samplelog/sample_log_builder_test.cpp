/*
 * Tests BuildSampleLog through BuilderRun, which lays a cast's marker, header and navigation
 * fixtures into the data directory, runs the builder and keeps its result. Each test then reads
 * the cruise's log back as lines split at CR LF. The checks cover the log's rows, the result's
 * sources, directory and outcome fields, the state's pending event row, and the messages the
 * scripted dialogs recorded. Answers to the "Overwrite?" question are queued with dialogs.Then
 * before Build. One test replays a build under a FaultPlan, failing each file operation on the
 * temporary log in turn.
 */
#include "samplelog/sample_log_builder.h"

#include <gtest/gtest.h>

#include "platform/fault_plan.h"
#include "samplelog_run.h"

namespace tv {
namespace {

using test::SampleLogRun;

// The first row expected when the cast has a navigation file; casts without one get the template
// row instead, as the B-named and header-only tests show.
const char kEventRow[] =
    "1711,,093.3,026.7,093.3,026.7,15-Jul-2019,12:50:00,32.8353,-117.2557,CTD,CTD AT DEPTH,JRW,"
    "15Jul2019,12:20:05,,005";
// The header row ends in twelve empty fields, made by appending twelve commas.
const std::string kHeaderRow =
    " 0,Jul 15 2019 12:20:05,32 50.12 N,117 15.34 W,Jul 15 2019 12:20:05,SALLY RIDE,SR,1711SR,"
    "093.3 026.7,005,JRW,CTD" +
    std::string(12, ',');
// Marker rows in the order a default deep-bottle-first build writes them, with pressures falling
// from about 501 to 10; the shallow-first test expects them reversed.
const std::string kMarker1 =
    " 1,Jul 15 2019 12:34:56,32.8353,-117.2557,501.234,8.1234,34.3012,26.6543,8.1240,34.3020,"
    "26.6550,3.456,0.1234,1.2345,2.3456,3.4567,4.5678,0.0123,0.9876,0.0567,,,,";
const std::string kMarker2 =
    " 2,Jul 15 2019 12:43:10,32.8354,-117.2558,200.118,10.5678,33.9012,25.9876,10.5690,33.9020,"
    "25.9880,4.567,0.2234,1.3345,2.4456,3.5567,4.6678,0.1123,0.8876,0.1567,,,,";
const std::string kMarker3 =
    " 3,Jul 15 2019 12:49:41,32.8356,-117.2560,10.052,15.4321,33.5012,24.7654,15.4330,33.5020,"
    "24.7660,5.678,0.3234,1.4345,2.5456,3.6567,4.7678,0.2123,0.7876,0.2567,,,,";

// Adds placement, build and log-reading helpers to SampleLogRun; the constructor's directory name
// lets tests spell the log directory in another letter case ("Logs", "logs").
struct BuilderRun : SampleLogRun {
  // The log directory holds its readme.txt, as on a ship (an empty one counts as missing).
  explicit BuilderRun(const std::string& logDirectory = "LOGS") {
    temp.Write(Cruise(logDirectory + "/readme.txt"), "");
  }

  // The cast's files in the data directory, from the fixtures, under the given names.
  void Place(const std::string& fixture, const std::string& name) {
    // Reads the fixture from disk on each call, so every placement starts from the fixture's own
    // bytes.
    temp.Write(Data(name), Fixture("samplelog/" + fixture));
  }
  // Copies the same 1711005 fixtures under the given cast's names, so a cast such as "1711005B"
  // has identical contents.
  void PlaceCast(const std::string& cast = "1711005") {
    Place("1711005.mrk", cast + ".mrk");
    Place("1711005.hdr", cast + ".hdr");
    Place("1711005.nav", cast + ".nav");
  }
  // Keep stores the result and, when the result carries a cast number, takes it as
  // settings.CastNumber for later builds.
  void Build(const std::string& castName = "1711005", bool deepBottleFirst = true) {
    Keep(BuildSampleLog(state, settings, host, castName, deepBottleFirst));
  }
  // Reads the log under LOGS as written; tests that use another directory spelling or extension
  // call Lines directly.
  std::vector<std::string> Log(const std::string& name = "1711005.Log") const {
    return Lines(Cruise("LOGS/" + name));
  }
};

// The default path: an event row from the navigation file, the header row, then the three markers
// deepest first.
TEST(BuildSampleLog, WritesEventRowHeaderRowAndMarkerRows) {
  BuilderRun run;
  run.PlaceCast();
  run.Build();
  EXPECT_EQ(run.Log(),
            (std::vector<std::string>{kEventRow, kHeaderRow, kMarker1, kMarker2, kMarker3}));
  EXPECT_EQ(run.result.sources, (SampleSources{SampleRows::Marker, true}));
  EXPECT_EQ(run.result.LogDir, "K:\\1711SR\\LOGS\\");
  EXPECT_EQ(run.state.PendingEventRow, "");
  // The builder writes into ~<name>.tvpart and moves it into place, so a successful build leaves
  // no part file behind.
  EXPECT_FALSE(run.temp.Exists(run.Cruise("LOGS/~1711005.Log.tvpart")));
  EXPECT_TRUE(run.dialogs.messages.empty());
}

// deepBottleFirst=false reverses only the marker rows; the event and header rows still come first.
TEST(BuildSampleLog, WritesSampleRowsShallowFirstOnRequest) {
  BuilderRun run;
  run.PlaceCast();
  run.Build("1711005", false);
  EXPECT_EQ(run.Log(),
            (std::vector<std::string>{kEventRow, kHeaderRow, kMarker3, kMarker2, kMarker1}));
}

// The files carry a B and upper-case extensions, while Build is still given the plain name
// "1711005".
TEST(BuildSampleLog, FindsMarkerAndHeaderFilesNamedWithB) {
  BuilderRun run;
  run.Place("1711005.mrk", "1711005B.MRK");
  run.Place("1711005.hdr", "1711005B.HDR");
  run.Build();
  EXPECT_EQ(run.result.sources, (SampleSources{SampleRows::Marker, true}));
  // No navigation file: the template row heads the log.
  EXPECT_EQ(run.Log(), (std::vector<std::string>{"  1507OC,,,,,,,,,,CTD,CTD AT DEPTH,,,,",
                                                 kHeaderRow, kMarker1, kMarker2, kMarker3}));
}

// The cast name is given in lower case with a trailing b, and the log lands as 1711005.LOG in a
// directory spelled "Logs".
TEST(BuildSampleLog, NamesTheLogOfACastEndingInBWithoutTheB) {
  // The upper-cased path still finds the directories as they are written.
  BuilderRun run("Logs");
  run.PlaceCast("1711005B");
  run.Build("1711005b");
  // Five lines: event row, header row and three markers.
  EXPECT_EQ(run.Lines(run.Cruise("Logs/1711005.LOG")).size(), 5u);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

// Both a marker file and a .BTL file are present, and a second directory that differs from LOGS
// only in case sits beside it; the marker rows still win and the log still lands in LOGS.
TEST(BuildSampleLog, PrefersTheMarkerFileToTheBottleFile) {
  BuilderRun run;
  run.PlaceCast();
  run.temp.MakeDir(run.Cruise("logs"));
  run.temp.Write(run.Data("1711005.BTL"), SampleLogRun::Fixture("seabird/bottletest.btl"));
  run.Build();
  EXPECT_EQ(run.result.sources, (SampleSources{SampleRows::Marker, true}));
  EXPECT_EQ(run.Log()[2], kMarker1);
  // The cast number stays 005 after Keep, which changes it only when the result carries a cast
  // number.
  EXPECT_EQ(run.settings.CastNumber, "005");
}

// With a bottle file and no marker file, the log is written in lower-case .log and its first row
// comes from the bottle summary, not from the settings.
TEST(BuildSampleLog, HandsABottleOnlyCastToTheBottleSummaryLog) {
  BuilderRun run;
  run.Place("1711005.hdr", "1711005.hdr");
  run.temp.Write(run.Data("1711005.btl"),
                 SampleLogRun::Fixture("seabird/km1312_s51_c01_ctd059.btl"));
  run.Build();
  EXPECT_EQ(run.result.sources, (SampleSources{SampleRows::Bottle, true}));
  EXPECT_FALSE(run.temp.Exists(run.Cruise("LOGS/1711099.log")));
  const auto log = run.Lines(run.Cruise("LOGS/1711005.log"));
  ASSERT_EQ(log.size(), 26u);
  EXPECT_EQ(log[0].substr(0, 14), "OC1507b,005,50");
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(BuildSampleLog, WritesTheHeaderRowWhenThereIsOnlyAHeader) {
  BuilderRun run;
  run.Place("1711005.hdr", "1711005.hdr");
  // A leftover cell planted in the sample table; the log must not pick it up when the cast has no
  // sample rows.
  run.state.sampleTable[3][1] = "left from the cast before";
  run.Build();
  EXPECT_EQ(run.result.sources, (SampleSources{SampleRows::None, true}));
  EXPECT_EQ(run.Log(),
            (std::vector<std::string>{"  1507OC,,,,,,,,,,CTD,CTD AT DEPTH,,,,", kHeaderRow}));
}

// Without a header the build stops with one message; sources still reports the marker file, marked
// false, and no log is created.
TEST(BuildSampleLog, StopsWithoutAHeaderFile) {
  BuilderRun run;
  run.Place("1711005.mrk", "1711005.mrk");
  run.Build();
  EXPECT_EQ(run.dialogs.Texts(), (std::vector<std::string>{"Unable to find file 1711005.HDR"}));
  EXPECT_EQ(run.result.sources, (SampleSources{SampleRows::Marker, false}));
  EXPECT_FALSE(run.temp.Exists(run.Cruise("LOGS/1711005.Log")));
}

TEST(BuildSampleLog, StopsOnAHeaderProblem) {
  BuilderRun run;
  run.PlaceCast();
  // This header replaces the fixture placed by PlaceCast and carries a station entry the builder
  // rejects.
  run.temp.Write(run.Data("1711005.hdr"),
                 test::CrLf({"* Sea-Bird SBE 9 Data File:", "** Station: 93", "** Cast: 005"}));
  run.temp.Write(run.Cruise("LOGS/1711005.Log"), "earlier log\r\n");
  run.Build();
  EXPECT_EQ(run.dialogs.Texts(),
            (std::vector<std::string>{"HDR Station = 93, please correct and rerun Tidevault..."}));
  // The earlier log keeps its bytes because the build stops before touching it.
  EXPECT_EQ(run.temp.Read(run.Cruise("LOGS/1711005.Log")), "earlier log\r\n");
}

// One critical Yes/No question precedes the overwrite; Problems() must stay empty because the
// question is expected.
TEST(BuildSampleLog, OverwritesAnExistingLogOnYes) {
  BuilderRun run;
  run.PlaceCast();
  run.temp.Write(run.Cruise("LOGS/1711005.Log"), "earlier log\r\n");
  run.dialogs.Then(tv::Answer::Yes);
  run.Build();
  ASSERT_EQ(run.dialogs.messages.size(), 1u);
  const auto& question = run.dialogs.messages[0];
  EXPECT_EQ(question.text, "K:\\1711SR\\LOGS\\1711005.Log exists! Overwrite? Y/N");
  EXPECT_EQ(question.title, "File already exists?  Overwrite it? Y/N");
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_TRUE(question.critical);
  EXPECT_EQ(run.Log(),
            (std::vector<std::string>{kEventRow, kHeaderRow, kMarker1, kMarker2, kMarker3}));
  EXPECT_TRUE(run.dialogs.Problems().empty());
}

// A first run with no failures records which operations name the part file; each later run fails
// one of them and expects the old log intact, no part file, and the write-failure message last.
TEST(BuildSampleLog, AnOverwriteThatFailsKeepsTheOldLog) {
  // Which operations touch the new log, from a run where nothing fails.
  std::vector<int> onNewLog;
  {
    BuilderRun run;
    run.PlaceCast();
    run.temp.Write(run.Cruise("LOGS/1711005.Log"), "earlier log\r\n");
    FaultPlan faults;
    FileSystem files{run.temp.Drives(), &faults};
    Host host{files, run.launcher, run.clock, run.dialogs.Then(tv::Answer::Yes)};
    BuildSampleLog(run.state, run.settings, host, "1711005", true);
    // Each operation index is recorded as i + 1, the numbering that FailOperation receives below.
    for (std::size_t i = 0; i < faults.Operations().size(); ++i)
      if (faults.Operations()[i].find("~1711005.Log.tvpart") != std::string::npos)
        onNewLog.push_back(static_cast<int>(i) + 1);
  }
  ASSERT_GE(onNewLog.size(), 4u);  // open, write, close, move into place
  for (int failing : onNewLog) {
    BuilderRun run;
    run.PlaceCast();
    run.temp.Write(run.Cruise("LOGS/1711005.Log"), "earlier log\r\n");
    FaultPlan faults;
    faults.FailOperation(failing);
    FileSystem files{run.temp.Drives(), &faults};
    Host host{files, run.launcher, run.clock, run.dialogs.Then(tv::Answer::Yes)};
    BuildSampleLog(run.state, run.settings, host, "1711005", true);
    EXPECT_EQ(run.temp.Read(run.Cruise("LOGS/1711005.Log")), "earlier log\r\n") << faults.Failed();
    EXPECT_FALSE(run.temp.Exists(run.Cruise("LOGS/~1711005.Log.tvpart"))) << faults.Failed();
    EXPECT_EQ(run.dialogs.Texts().back(),
              "Unable to write sample log K:\\1711SR\\LOGS\\1711005.Log")
        << faults.Failed();
  }
}

// On No, the new rows are appended after the earlier log's line without an event row, and that row
// is held in PendingEventRow for a log started from empty.
TEST(BuildSampleLog, AppendsToAnExistingLogOnNo) {
  BuilderRun run;
  run.PlaceCast();
  run.temp.Write(run.Cruise("LOGS/1711005.Log"), "earlier log\r\n");
  run.dialogs.Then(tv::Answer::No);
  run.Build();
  EXPECT_EQ(run.Log(),
            (std::vector<std::string>{"earlier log", kHeaderRow, kMarker1, kMarker2, kMarker3}));
  // Marker 1's event row waits for a log written from empty.
  EXPECT_EQ(run.state.PendingEventRow.substr(0, 5), "1711,");
  EXPECT_TRUE(run.dialogs.Problems().empty());
}

// What the builder says it did to the log, for each case a run can meet: a new log, each
// answer to "exists! Overwrite?", a bottle-summary log replaced without a question, a cast
// without a header file (the designed message; no log, and nothing failed), and a write
// that failed.
TEST(BuildSampleLog, SaysWhatWasDoneToTheLog) {
  // One expected outcome: the files placed, an earlier log or nullptr, the answers queued, and the
  // result's written, done and lacking fields with the dialog texts.
  struct Case {
    const char* name;
    std::vector<std::string> files;  // the cast's files from the fixtures
    const char* earlier;             // the cast's log before the build, or nullptr
    std::vector<Answer> answers;
    bool written;
    std::string done, lacking;
    std::vector<std::string> messages;
  } cases[] = {
      {"a new log", {"mrk", "hdr", "nav"}, nullptr, {}, true, "written", "", {}},
      {"an earlier log, Yes",
       {"mrk", "hdr", "nav"},
       "earlier log\r\n",
       {Answer::Yes},
       true,
       "written over the earlier log, at the operator's word",
       "",
       {"K:\\1711SR\\LOGS\\1711005.Log exists! Overwrite? Y/N"}},
      {"an earlier log, No",
       {"mrk", "hdr", "nav"},
       "earlier log\r\n",
       {Answer::No},
       true,
       "appended to, at the operator's word (No to \"Overwrite?\")",
       "",
       {"K:\\1711SR\\LOGS\\1711005.Log exists! Overwrite? Y/N"}},
      {"a bottle-summary log of the cast replaced",
       {"btl", "hdr"},
       "earlier log\r\n",
       {},
       true,
       "written over the earlier log of the cast",
       "",
       {}},
      {"no header file",
       {"mrk", "nav"},
       "earlier log\r\n",
       {},
       false,
       "",
       "Unable to find file 1711005.HDR",
       {"Unable to find file 1711005.HDR"}},
      {"the log directory cannot be written",
       {"mrk", "hdr", "nav"},
       nullptr,
       {},
       false,
       "",
       "",
       {"Unable to write sample log K:\\1711SR\\LOGS\\1711005.Log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuilderRun run;
    for (const auto& kind : c.files) {
      if (kind == "btl")
        run.temp.Write(run.Data("1711005.btl"),
                       SampleLogRun::Fixture("seabird/km1312_s51_c01_ctd059.btl"));
      else
        run.Place("1711005." + kind, "1711005." + kind);
    }
    // A bottle-summary cast's log is named with lower-case .log, so the earlier log is placed and
    // read under that name.
    const bool bottle = c.files[0] == "btl";
    const std::string logName = bottle ? "LOGS/1711005.log" : "LOGS/1711005.Log";
    if (c.earlier) run.temp.Write(run.Cruise(logName), c.earlier);
    // A directory at the part file's path makes opening the new log fail, so no write can succeed.
    if (std::string(c.name) == "the log directory cannot be written")
      run.temp.MakeDir(run.Cruise("LOGS/~1711005.Log.tvpart"));  // in the way of the new log
    for (Answer answer : c.answers) run.dialogs.Then(answer);

    run.Build();

    EXPECT_EQ(run.result.written, c.written);
    EXPECT_EQ(run.result.done, c.done);
    EXPECT_EQ(run.result.lacking, c.lacking);
    EXPECT_EQ(run.dialogs.Texts(), c.messages);
    EXPECT_TRUE(run.dialogs.Problems().empty());
    const std::string log =
        run.temp.Exists(run.Cruise(logName)) ? run.temp.Read(run.Cruise(logName)) : "";
    // When nothing was written, an earlier log must be left byte for byte.
    if (!c.written && c.earlier) {
      EXPECT_EQ(log, c.earlier);
    }
    // An appended log starts with the earlier bytes and is longer than them.
    if (c.done.rfind("appended", 0) == 0) {
      EXPECT_EQ(log.rfind(c.earlier, 0), 0u);
      EXPECT_GT(log.size(), std::string(c.earlier).size());
    }
    // An overwritten log no longer contains the earlier text anywhere.
    if (c.done.rfind("written", 0) == 0) {
      EXPECT_EQ(log.find("earlier log"), std::string::npos);
    }
  }
}

// A second build in the same run, with a cast of two markers, must not carry over the third marker
// row of the first cast.
TEST(BuildSampleLog, LeavesNoRowsOfTheCastBefore) {
  BuilderRun run;
  run.PlaceCast();
  run.Build();
  // The next cast has two markers where this one had three.
  run.settings.CastNumber = "006";
  run.Place("1711006.mrk", "1711006.mrk");
  // The 1711005 header fixture serves as cast 1711006's header.
  run.Place("1711005.hdr", "1711006.hdr");
  run.Build("1711006");
  const auto log = run.Log("1711006.Log");
  ASSERT_EQ(log.size(), 4u);
  // Rows 2 and 3 are the new cast's two markers; the log has four lines in all.
  EXPECT_EQ(log[2].substr(0, 24), " 1,Jul 16 2019 03:10:00,");
  EXPECT_EQ(log[3].substr(0, 24), " 2,Jul 16 2019 03:15:30,");
}

// 26 markers are generated and built shallow first; 2 leading rows plus 24 markers give 26 lines,
// and the reversal puts marker 24 first and marker 1 last.
TEST(BuildSampleLog, ListsOnlyTheFirstTwentyFourMarkers) {
  BuilderRun run;
  run.Place("1711005.hdr", "1711005.hdr");
  // The marker file: a first line, a column line naming t090C, then a mark line and a value line
  // for each marker.
  std::string marks = "marks\r\n     t090C\r\n";
  for (int marker = 1; marker <= 26; ++marker) {
    char mark[80];
    std::snprintf(mark, sizeof mark, "* mark number %2d, scan %d, time is Jul 15 2019 12:%02d:00",
                  marker, marker * 100, marker);
    marks += std::string(mark) + "\r\n  " + std::to_string(marker) + ".5\r\n";
  }
  run.temp.Write(run.Data("1711005.MRK"), marks);
  run.Build("1711005", false);
  const auto log = run.Log();
  ASSERT_EQ(log.size(), 26u);
  EXPECT_EQ(log[2].substr(0, 3), "24,");
  EXPECT_EQ(log[25].substr(0, 3), " 1,");
  EXPECT_EQ(run.dialogs.Texts(),
            (std::vector<std::string>{
                "More than 24 markers... Markers 25-26 left out of the sample log"}));
}

// A deck unit's long status output pushes the operator's "**" lines past line 151 of the header.
TEST(BuildSampleLog, ReadsTheHeaderRowFromALongHeader) {
  BuilderRun run;
  run.PlaceCast();
  std::string header = SampleLogRun::Fixture("samplelog/1711005.hdr");
  std::string status;
  // 160 status lines moved ahead of "** Ship" push the operator's lines far down the header.
  for (int i = 0; i < 160; ++i) status += "* status " + std::to_string(i) + " = ok\r\n";
  // find assumes the fixture contains "** Ship"; the header row must still equal kHeaderRow.
  header.insert(header.find("** Ship"), status);
  run.temp.Write(run.Data("1711005.hdr"), header);
  run.Build();
  EXPECT_EQ(run.Log()[1], kHeaderRow);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

// The cruise share that is not mounted leaves its mount point, perhaps with the cruise's empty
// folders: no log goes there.
TEST(BuildSampleLog, ReportsAMissingOrEmptyLogDirectory) {
  // A cruise path on Q: that is absent, or present with empty folders whose LOGS lacks the readme,
  // must both give the same message.
  struct Case {
    const char* cruisePath;
    std::vector<std::string> folders;  // below the temp directory
  };
  for (const Case& c :
       {Case{"Q:\\1711SR\\", {}},
        Case{"Q:\\CODES\\2017\\1711\\",
             {"q/CODES/2017/1711/MRK", "q/CODES/2017/1711/LOGS", "q/CODES/2017/1711/CTD"}}}) {
    BuilderRun run;
    run.PlaceCast();
    for (const auto& folder : c.folders) run.temp.MakeDir(folder);
    run.settings.CruiseDataPath = c.cruisePath;
    run.Build();
    EXPECT_EQ(run.dialogs.Texts(),
              (std::vector<std::string>{"Cant Find log directory " + std::string(c.cruisePath) +
                                        "LOGS\\, sample log not written"}));
    // The builder must not create the cruise directory when it is missing.
    EXPECT_FALSE(run.temp.Exists("q/1711SR"));
    EXPECT_FALSE(run.temp.Exists("q/CODES/2017/1711/LOGS/1711005.Log"));
  }
}

TEST(BuildSampleLog, FindsTheLogDirectoryInAnyLetterCase) {
  BuilderRun run("logs");
  run.PlaceCast();
  // The cruise path is in lower case and the log directory is "logs"; the log is still found and
  // written.
  run.settings.CruiseDataPath = "K:\\1711sr\\";
  run.Build();
  EXPECT_EQ(run.Lines(run.Cruise("logs/1711005.Log")).size(), 5u);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

}  // namespace
}  // namespace tv
