// Names matched without regard to case while a directory's names are kept between lookups: every
// lookup must give what a fresh listing of the directory would give.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/directory_names.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

// Long enough for a directory's last change to count as settled, so that its names are kept.
void LetTheDirectorySettle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void Rename(const TempDir& dir, const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename((dir / from).c_str(), (dir / to).c_str()), 0) << from;
}

// Each case looks a name up (so the directory's names are learnt), changes the directory behind
// the program's back, as the deck unit or another program does, and looks up again.
TEST(DirectoryNamesTest, ChangesMadeByOthersAfterALookupAreSeen) {
  struct Case {
    const char* what;
    bool settle;  // false: the change follows a change in the same moment
    std::string before;
    std::function<void(const TempDir&)> change;
    std::string after, expected;  // expected below d/
  } cases[] = {
      {"a new file", true, "D:\\1711SR\\1711001.MRK",
       [](const TempDir& d) { d.Write("d/1711SR/1711002.mrk", "m"); }, "D:\\1711SR\\1711002.MRK",
       "1711SR/1711002.mrk"},
      {"a new file right after another", false, "D:\\1711SR\\1711001.MRK",
       [](const TempDir& d) { d.Write("d/1711SR/1711002.mrk", "m"); }, "D:\\1711SR\\1711002.MRK",
       "1711SR/1711002.mrk"},
      {"a removed file", true, "D:\\1711SR\\1711001.MRK",
       [](const TempDir& d) { ::unlink((d / "d/1711SR/1711001.mrk").c_str()); },
       "D:\\1711SR\\1711001.MRK", "1711SR/1711001.MRK"},
      {"a file renamed in another case", true, "D:\\1711SR\\1711001.MRK",
       [](const TempDir& d) { Rename(d, "d/1711SR/1711001.mrk", "d/1711SR/1711001.Mrk"); },
       "D:\\1711SR\\1711001.MRK", "1711SR/1711001.Mrk"},
      {"a new name first in name order", true, "D:\\1711SR\\1711001.MRK",
       [](const TempDir& d) { d.Write("d/1711SR/1711001.MRk", "m"); }, "D:\\1711SR\\1711001.MRK",
       "1711SR/1711001.MRk"},
      {"a directory renamed in another case", true, "D:\\1711sr\\1711001.MRK",
       [](const TempDir& d) { Rename(d, "d/1711SR", "d/1711Sr"); }, "D:\\1711sr\\1711001.MRK",
       "1711Sr/1711001.mrk"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FileSystem files(dir.Drives());
    dir.Write("d/1711SR/readme.txt", "");
    dir.Write("d/1711SR/1711001.mrk", "m");
    if (c.settle) LetTheDirectorySettle();
    files.HostPath(c.before);
    files.HostPath(c.before);  // answered from the kept names, if they were kept
    c.change(dir);
    EXPECT_EQ(files.HostPath(c.after), dir / ("d/" + c.expected)) << c.what;
  }
}

// A logs directory changed by the program through files, and looked at through other, a
// file system of its own.
class ProgramsOwnChanges : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write("q/LOGS/readme.txt", ""); }

  TempDir dir;
  FileSystem files{dir.Drives()};
  FileSystem other{dir.Drives()};
};

// The program's own changes, through the same FileSystem and through another one.
TEST_F(ProgramsOwnChanges, AreSeen) {
  dir.Write("d/1711001.hdr", "header");
  LetTheDirectorySettle();
  ASSERT_FALSE(files.Exists("Q:\\LOGS\\1711001.LOG"));
  ASSERT_FALSE(other.Exists("Q:\\LOGS\\1711001.LOG"));

  auto writer = files.OpenForOutput("Q:\\LOGS\\1711001.log.tmp");
  ASSERT_TRUE(writer && writer->WriteLine("row") && writer->Close());
  ASSERT_TRUE(files.ReplaceFile("Q:\\LOGS\\1711001.log.tmp", "Q:\\LOGS\\1711001.log"));
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.LOG"), "1711001.log");
  EXPECT_EQ(other.FindFile("Q:\\LOGS\\1711001.LOG"), "1711001.log");
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.LOG.TMP"), "");

  LetTheDirectorySettle();
  ASSERT_TRUE(files.RenameFile("Q:\\LOGS\\1711001.LOG", "Q:\\LOGS\\1711001.Old"));
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.LOG"), "");
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.OLD"), "1711001.Old");

  LetTheDirectorySettle();
  ASSERT_TRUE(files.CopyFile("D:\\1711001.HDR", "Q:\\LOGS\\1711001.hdr"));
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.HDR"), "1711001.hdr");
  EXPECT_EQ(dir.Read("q/LOGS/1711001.hdr"), "header");

  LetTheDirectorySettle();
  ASSERT_TRUE(files.RemoveFile("Q:\\LOGS\\1711001.HDR"));
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.HDR"), "");
  EXPECT_EQ(other.FindFile("Q:\\LOGS\\1711001.HDR"), "");
}

// In a lookup scope the names of a directory the program has just written into are kept and
// follow the program's own changes: every answer must still be what a fresh listing would give.
TEST_F(ProgramsOwnChanges, AreSeenInALookupScope) {
  dir.Write("q/LOGS/A.log", "upper");
  dir.Write("q/LOGS/a.log", "lower");
  {
    const FileSystem::LookupScope scope(files);
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\A.LOG"), "A.log");  // the first in name order
    EXPECT_FALSE(files.Exists("Q:\\LOGS\\1711001.LOG"));

    auto writer = files.OpenForOutput("Q:\\LOGS\\1711001.Log.tmp");
    ASSERT_TRUE(writer && writer->WriteLine("row") && writer->Close());
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.LOG.TMP"), "1711001.Log.tmp");
    ASSERT_TRUE(files.ReplaceFile("Q:\\LOGS\\1711001.Log.tmp", "Q:\\LOGS\\1711001.Log"));
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.LOG"), "1711001.Log");
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711001.LOG.TMP"), "");

    // Removing one of two names that differ only in case leaves the other to be found.
    ASSERT_TRUE(files.RemoveFile("Q:\\LOGS\\A.log"));
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\A.LOG"), "a.log");
    ASSERT_TRUE(files.CopyFile("Q:\\LOGS\\A.LOG", "Q:\\LOGS\\b.log"));
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\B.LOG"), "b.log");
    EXPECT_EQ(dir.Read("q/LOGS/b.log"), "lower");
    ASSERT_TRUE(files.RenameFile("Q:\\LOGS\\B.LOG", "Q:\\LOGS\\C.log"));
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\B.LOG"), "");
    EXPECT_EQ(files.FindFile("Q:\\LOGS\\c.LOG"), "C.log");
    EXPECT_EQ(other.FindFile("Q:\\LOGS\\1711001.LOG"), "1711001.Log");
  }
  // Once the scope has closed, another program's file made right after is seen at once.
  dir.Write("q/LOGS/1711002.log", "row");
  EXPECT_EQ(files.FindFile("Q:\\LOGS\\1711002.LOG"), "1711002.log");
}

// The rule for names is the same whether the directory is listed or its names are kept: the
// exact name first, else the first in name order that differs only in case.
TEST(DirectoryNamesTest, KeptNamesFollowTheSameRuleAsAListing) {
  TempDir dir;
  FileSystem files(dir.Drives());
  for (const char* name : {"cast.hex", "Cast.hex", "CAST.HEX", "other.txt", "Sub/file.txt",
                           "Sub/case.txt", "Sub/CASE.TXT"})
    dir.Write(std::string("d/") + name, name);
  LetTheDirectorySettle();
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"D:\\cast.hex", "d/cast.hex"},
      {"D:\\Cast.hex", "d/Cast.hex"},
      {"D:\\CAST.HEX", "d/CAST.HEX"},
      {"D:\\cast.HEX", "d/CAST.HEX"},
      {"D:\\OTHER.TXT", "d/other.txt"},
      {"D:\\missing.TXT", "d/missing.TXT"},
      // Missing higher up: matched from the deepest directory that is there as given.
      {"D:\\sub\\FILE.TXT", "d/Sub/file.txt"},
      {"D:\\sub\\new.TXT", "d/Sub/new.TXT"},
      {"D:\\missing\\OTHER.TXT", "d/missing/OTHER.TXT"},
      // Below a file, whether named as it is or in another case, nothing can be there.
      {"D:\\other.txt\\CAST.HEX", "d/other.txt/CAST.HEX"},
      {"D:\\OTHER.TXT\\CAST.HEX", "d/other.txt/CAST.HEX"},
      {"D:\\Sub\\case.txt\\x", "d/Sub/case.txt/x"},
  };
  for (int round = 1; round <= 2; ++round)
    for (const Case& c : cases) EXPECT_EQ(files.HostPath(c.path), dir / c.expected) << c.path;
}

// A listing that fails (here: no file descriptor left) must not be kept as a directory without
// the name: the next lookup lists again.
TEST(DirectoryNamesTest, AFailedListingIsNotKept) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711SR/1711001.mrk", "m");
  LetTheDirectorySettle();

  rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  const int lowestFree = dup(0);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  rlimit none = limit;
  none.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  const std::string whileFailing = files.HostPath("D:\\1711SR\\1711001.MRK");
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

  EXPECT_EQ(whileFailing, dir / "d/1711SR/1711001.MRK");  // no listing, so no match
  EXPECT_EQ(files.HostPath("D:\\1711SR\\1711001.MRK"), dir / "d/1711SR/1711001.mrk");
}

TEST(DirectoryNamesTest, AnswersOnlyUnderTheStampItLearntWith) {
  DirectoryNames names;
  const DirectoryStamp stamp{1, 2, 4096, 2, 1000, 1000};
  DirectoryStamp later = stamp;
  later.modifiedNs = later.changedNs = 2000;
  names.Learn("/data/1711SR/", stamp, {"b.TXT", "B.txt", "a.txt"});

  EXPECT_EQ(names.Find("/data/1711SR", stamp, "b.txt"), "B.txt");  // first in name order
  EXPECT_EQ(names.Find("/data/1711SR", stamp, "c.txt"), "");
  EXPECT_EQ(names.Find("/data/1711SR", later, "b.txt"), std::nullopt);
  EXPECT_EQ(names.Find("/data/other", stamp, "b.txt"), std::nullopt);
  names.Forget("/data/1711SR/");
  EXPECT_EQ(names.Find("/data/1711SR", stamp, "b.txt"), std::nullopt);
}

// In a scope the program's own changes are applied to the kept names; where the kept names can
// no longer say which name comes first, the directory must be listed again.
TEST(DirectoryNamesTest, OwnChangesKeepTheFirstNameInNameOrder) {
  DirectoryNames names;
  const DirectoryStamp stamp{1, 2, 4096, 2, 1000, 1000};
  names.Learn("/logs", stamp, {"b.TXT", "B.txt", "a.txt"});
  names.OpenScope();
  names.Note("/logs", stamp, "b.TXT", false);  // not the first: the first stays
  EXPECT_EQ(names.Find("/logs", stamp, "B.TXT"), "B.txt");
  names.Note("/logs", stamp, "A.txt", true);  // a new first
  EXPECT_EQ(names.Find("/logs", stamp, "a.txt"), "A.txt");
  names.Note("/logs", stamp, "c.txt", true);
  names.Note("/logs", stamp, "c.txt", false);  // the only one of its kind
  EXPECT_EQ(names.Find("/logs", stamp, "C.TXT"), "");
  names.Note("/logs", stamp, "B.txt", false);  // the first of several: which one follows?
  EXPECT_EQ(names.Find("/logs", stamp, "a.txt"), std::nullopt);
  names.CloseScope();
}

// A directory longer than one read of its entries is read whole, and a scan that stops at its
// first file still finds one.
TEST(DirectoryNamesTest, ALargeDirectoryIsReadWhole) {
  TempDir dir;
  FileSystem files(dir.Drives());
  constexpr int kFiles = 600;
  for (int i = 0; i < kFiles; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "d/1711SR/1711%03d.with-a-longer-name.mrk", i);
    dir.Write(name, "m");
  }
  LetTheDirectorySettle();
  for (int round = 1; round <= 2; ++round) {
    for (int i = 0; i < kFiles; i += 37) {
      char name[64];
      std::snprintf(name, sizeof name, "1711%03d.WITH-A-LONGER-NAME.MRK", i);
      EXPECT_EQ(files.FindFile(std::string("D:\\1711SR\\") + name), FoldCase(name).c_str());
    }
  }
  EXPECT_EQ(files.MatchFiles("D:\\1711SR\\*.MRK").size(), static_cast<std::size_t>(kFiles));
  EXPECT_TRUE(files.HoldsAnyFile("D:\\1711SR\\"));
}

}  // namespace
}  // namespace tv
