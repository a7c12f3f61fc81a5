/*
 * Tests the drive-mapped file system the program uses for its files. Each test builds its own
 * temporary tree whose drive letters map to subdirectories, then checks the results through the
 * FileSystem calls and through direct reads of the host files. The calls are exercised one by one:
 * drive parsing, finding and listing names regardless of case, ".." staying below a drive's root,
 * text reading and writing, copies, renames, replaces, digests and wildcard matching. One test
 * injects a chosen failure through a FaultPlan.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include "platform/fault_plan.h"
#include "platform/wildcard.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

TEST(DriveMapTest, MapsListedLettersAndSendsOthersToMnt) {
  // Entries are separated by ';' and read as letter=directory. The malformed "bad" and "=x" sit
  // among them, yet the valid letters are still mapped. The trailing slash after /data/ctd is
  // dropped, the letter is matched in either case, and an unlisted letter X falls back to /mnt/x.
  DriveMap map = DriveMap::Parse("C=/srv/ship/c;d=/data/ctd/;Q=/mnt/q;bad;=x");
  EXPECT_EQ(map.Root('C'), "/srv/ship/c");
  EXPECT_EQ(map.Root('c'), "/srv/ship/c");
  EXPECT_EQ(map.Root('D'), "/data/ctd");
  EXPECT_EQ(map.Root('X'), "/mnt/x");
}

TEST(DirectoryQueryTest, FindsNormalFilesAndCountsOnlyDirectoriesWithAFile) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711SR/readme.txt", "");
  dir.Write("d/1711SR/1711001.hex", "x");
  dir.MakeDir("d/empty");
  dir.MakeDir("d/onlysub/sub");
  dir.MakeDir("d/1711SR/1711002.hex");  // a directory with a file's name is no file

  EXPECT_EQ(files.FindFile("D:\\1711SR\\1711001.HEX"), "1711001.hex");
  EXPECT_EQ(files.FindFile("D:\\1711SR\\1711009.hex"), "");
  EXPECT_EQ(files.FindFile("D:\\1711SR\\1711002.hex"), "");
  // A path ending in a backslash asks for a file in the directory. Of readme.txt and 1711001.hex
  // the answer is 1711001.hex, the first in name order, and the directory was named in another
  // case.
  EXPECT_EQ(files.FindFile("D:\\1711sr\\"), "1711001.hex");
  EXPECT_EQ(files.FindFile("D:\\empty\\"), "");
  // A directory holding only a subdirectory counts as holding no file.
  EXPECT_EQ(files.FindFile("D:\\onlysub\\"), "");
  EXPECT_EQ(files.FindFile("D:\\missing\\"), "");
  EXPECT_EQ(files.FindFile(""), "");
  EXPECT_TRUE(files.IsDirectory("D:\\EMPTY\\"));
  EXPECT_FALSE(files.IsDirectory("D:\\missing\\"));
}

// As on a real drive, ".." never leads above the directory a letter stands for: a settings line
// "Q:\..\..\escape\" once put the cruise backup two folders above the share.
TEST(DotDotTest, NeverClimbsAboveTheDrivesRoot) {
  struct Case {
    const char* path;
    std::string lands;  // below the directory of Q:
  };
  for (const Case& c :
       {Case{"Q:\\..\\..\\escape\\1711001.hex", "escape/1711001.hex"},
        Case{"Q:\\CODES\\..\\..\\..\\x.hex", "x.hex"},
        Case{"Q:\\.\\codes\\2017\\..\\2017\\.\\y.hex", "CODES/2017/y.hex"},
        Case{"Q:\\missing\\..\\codes\\z.hex", "CODES/z.hex"}, Case{"Q:..\\w.hex", "w.hex"}}) {
    TempDir dir;
    DriveMap drives = dir.Drives();
    // Q: now stands for mnt/q inside the temporary tree, so the top-level "escape" directory lies
    // two levels above Q's root. A copy that climbed past the root would land there, which the
    // last check of each case rules out.
    drives.Set('Q', dir.MakeDir("mnt/q"));
    FileSystem files(drives);
    dir.Write("d/1711001.hex", "cast");
    dir.MakeDir("mnt/q/CODES/2017");
    dir.MakeDir("mnt/q/escape");
    dir.MakeDir("escape");

    // The target's CODES is named "codes" or "CODES" by the cases and found either way;
    // "Q:..\w.hex" has no backslash after the colon and still stays at the root.
    ASSERT_TRUE(files.CopyFile("D:\\1711001.hex", c.path)) << c.path;
    EXPECT_EQ(dir.Read("mnt/q/" + c.lands), "cast") << c.path;
    EXPECT_TRUE(files.Exists(c.path)) << c.path;
    EXPECT_FALSE(dir.Exists("escape/1711001.hex")) << c.path;
  }
}

// The cruise share that is not mounted: its mount point may hold the cruise's empty folders.
TEST(HoldsAnyFileTest, TellsAFileBelowFromEmptyFolders) {
  struct Case {
    std::vector<std::string> files, folders;
    bool holds;
  };
  const std::string cruise = "q/CODES/2017/1711/";
  std::string deep = cruise;
  // The loop runs kHoldsAnyFileDepth + 1 times, so deep ends one directory level further down than
  // kHoldsAnyFileDepth counts. A file there is expected not to count, as the fifth case checks.
  for (int level = 0; level <= FileSystem::kHoldsAnyFileDepth; ++level) deep += "x/";
  for (const Case& c : {Case{{}, {cruise + "MRK", cruise + "LOGS", cruise + "CTD"}, false},
                        Case{{cruise + "LOGS/readme.txt"}, {cruise + "MRK", cruise + "CTD"}, true},
                        Case{{cruise + "1711001.zip"}, {}, true},
                        Case{{cruise + "CTD/a/b/c/1711001.hex"}, {cruise + "MRK"}, true},
                        Case{{deep + "too-deep.txt"}, {}, false}, Case{{}, {}, false}}) {
    TempDir dir;
    FileSystem files(dir.Drives());
    dir.MakeDir("q");
    for (const auto& folder : c.folders) dir.MakeDir(folder);
    for (const auto& file : c.files) dir.Write(file, "x");
    // Every case puts a file in the cruise directory's parent. The cases expecting false therefore
    // show that a file beside the cruise directory is not counted for it.
    dir.Write("q/CODES/beside-the-cruise.txt", "x");

    const std::string names = c.files.empty() ? "no file" : c.files.front();
    EXPECT_EQ(files.HoldsAnyFile("Q:\\codes\\2017\\1711\\"), c.holds) << names;
    // The same answer is expected with and without the trailing backslash.
    EXPECT_EQ(files.HoldsAnyFile("Q:\\codes\\2017\\1711"), c.holds) << names;
  }
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711001.hex", "x");
  EXPECT_FALSE(files.HoldsAnyFile("D:\\1711001.hex"));  // a file is no directory
  EXPECT_TRUE(files.HoldsAnyFile("D:\\"));
}

TEST(MakeDirectoryTest, MakesOneDirectoryOrSaysWhyNot) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.MakeDir("k/1711SR");
  // A plain file named MRK stands where the first failure case below asks for a directory.
  dir.Write("k/1711SR/MRK", "a file where a directory should be");
  std::string reason;

  // The parent is named "1711sr" and matched to the existing 1711SR, while the new CTD keeps the
  // case it was given.
  EXPECT_TRUE(files.MakeDirectory("K:\\1711sr\\CTD\\", &reason)) << reason;
  EXPECT_TRUE(files.IsDirectory("K:\\1711SR\\CTD\\"));  // made below the parent as it is named
  // A directory already there under another case counts as made and leaves the reason empty.
  EXPECT_TRUE(files.MakeDirectory("K:\\1711SR\\ctd", &reason)) << "already there";
  EXPECT_TRUE(reason.empty());

  struct Case {
    std::string path;
    std::string why;
  };
  for (const Case& c : {Case{"K:\\1711SR\\MRK\\", "a file has the name"},
                        Case{"K:\\gone\\CTD\\", "the parent is missing"}}) {
    reason.clear();
    EXPECT_FALSE(files.MakeDirectory(c.path, &reason)) << c.why;
    EXPECT_FALSE(reason.empty()) << c.why;  // the system's own words
  }
  EXPECT_FALSE(files.MakeDirectory("K:\\gone\\CTD\\"));  // the reason is optional
}

TEST(TextFileTest, ReadsEveryLineEndAndKeepsBytes) {
  TempDir dir;
  FileSystem files(dir.Drives());
  // "\xE9" and "00" are joined as two literals because a hex escape would otherwise swallow the
  // following hex digits. In "four\r\r\n" the lone CR ends "four" and the CRLF then ends an empty
  // line, giving the "" expected below.
  dir.Write("d/mixed.txt", std::string("one\r\ntwo\nthree\rfour\r\r\nSigma-\xE9") + "00\r\n");
  auto reader = files.OpenForInput("D:\\MIXED.TXT");
  ASSERT_TRUE(reader);
  std::vector<std::string> lines;
  std::string line;
  while (reader->ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "",
                                             std::string("Sigma-\xE9") + "00"}));
  // After the last line, ReadLine returns false. AtEnd true together with Failed false tells a
  // clean end from a read error.
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_FALSE(reader->Failed());
}

TEST(TextFileTest, ReadsLinesLongerThanABlockAndLineEndsAcrossBlocks) {
  TempDir dir;
  FileSystem files(dir.Drives());
  // Files are read in blocks of 64 KiB: here a CR ends one block and its LF starts the next,
  // then comes a line longer than a block, and the file ends without a line end.
  const std::string first(65535, 'a');
  // With 64 KiB blocks, the 65535 'a' bytes put the CR at the last byte of the first block and its
  // LF at the first byte of the next. The long line then ends with a lone CR, and "last" has no
  // line end.
  const std::string longLine(200000, 'b');
  dir.Write("d/long.txt", first + "\r\n" + longLine + "\rlast");
  auto reader = files.OpenForInput("D:\\long.txt");
  ASSERT_TRUE(reader);
  std::vector<std::string> lines;
  std::string line;
  while (reader->ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{first, longLine, "last"}));
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_FALSE(reader->Failed());
}

TEST(TextFileTest, WritesCrLfAndAppends) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.MakeDir("d/out");
  {
    auto writer = files.OpenForOutput("D:\\out\\Log.txt");
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->WriteLine("a,b"));
    EXPECT_TRUE(writer->WriteLine(""));
    EXPECT_TRUE(writer->Close());
  }
  {
    // The file is reached through a name in another case. This writer is never closed explicitly,
    // yet "c" must be in the file once the block ends, as the read below checks.
    auto writer = files.OpenForAppend("d:\\OUT\\log.TXT");
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->WriteLine("c"));
  }
  EXPECT_EQ(dir.Read("d/out/Log.txt"), "a,b\r\n\r\nc\r\n");
  {
    // Opening for output under another case empties the existing Log.txt and keeps its stored
    // name.
    auto writer = files.OpenForOutput("D:\\out\\log.txt");  // output empties
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->Close());
  }
  EXPECT_EQ(dir.Read("d/out/Log.txt"), "");
  // Each open that cannot succeed gives no reader or writer: a missing directory, a missing file,
  // and a directory opened as a file.
  EXPECT_FALSE(files.OpenForOutput("D:\\no such dir\\x.txt"));
  EXPECT_FALSE(files.OpenForInput("D:\\out\\missing.txt"));
  EXPECT_FALSE(files.OpenForInput("D:\\out\\"));
}

TEST(CopyTest, ReplacesTheTargetAndLeavesNothingBehindOnFailure) {
  TempDir dir;
  FileSystem files(dir.Drives());
  // The payload is 3 MiB whose byte value is i*7 mod 256, so any truncated, shifted or partly
  // stale copy would compare unequal.
  std::string payload(3 << 20, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  dir.Write("d/1711001.hex", payload);
  dir.Write("q/MRK/1711001.hex", "old");

  EXPECT_TRUE(files.CopyFile("D:\\1711001.HEX", "Q:\\mrk\\1711001.hex"));
  EXPECT_EQ(dir.Read("q/MRK/1711001.hex"), payload);
  EXPECT_FALSE(files.CopyFile("D:\\missing.hex", "Q:\\MRK\\missing.hex"));
  EXPECT_FALSE(dir.Exists("q/MRK/missing.hex"));
  // The target directory NOMRK does not exist, so the copy fails.
  EXPECT_FALSE(files.CopyFile("D:\\1711001.hex", "Q:\\NOMRK\\1711001.hex"));
  // The host's own reason stays with the failure until the next copy.
  EXPECT_FALSE(files.LastFailure().empty());
  EXPECT_TRUE(files.CopyFile("D:\\1711001.hex", "Q:\\MRK\\1711001.hex"));
  // A successful copy clears the failure reason kept from the last failed copy.
  EXPECT_EQ(files.LastFailure(), "");
}

TEST(RenameTest, NeverReplacesAnExistingTarget) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1117001.hdr", "reversed");
  dir.Write("d/1117001.nav", "nav");
  dir.Write("d/1711001.NAV", "other cast");

  EXPECT_TRUE(files.RenameFile("D:\\1117001.hdr", "D:\\1711001.hdr"));
  EXPECT_EQ(dir.Read("d/1711001.hdr"), "reversed");
  EXPECT_FALSE(dir.Exists("d/1117001.hdr"));
  // The target exists as 1711001.NAV, which differs only in case, so the rename is refused and
  // both files keep their contents.
  EXPECT_FALSE(files.RenameFile("D:\\1117001.nav", "D:\\1711001.nav"));  // exists as .NAV
  EXPECT_EQ(dir.Read("d/1711001.NAV"), "other cast");
  EXPECT_EQ(dir.Read("d/1117001.nav"), "nav");
  EXPECT_FALSE(files.RenameFile("D:\\missing.bl", "D:\\1711001.bl"));
}

TEST(ReplaceTest, MovesACompletedFileOverItsFinalName) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("c/tidevault/tidevault.cfg", "old");
  dir.Write("c/tidevault/~tidevault.cfg.tvpart", "new");
  // ReplaceFile, unlike RenameFile, moves the source over an existing target. The target here is
  // named in another case.
  EXPECT_TRUE(
      files.ReplaceFile("C:\\tidevault\\~tidevault.cfg.tvpart", "c:\\TIDEVAULT\\tidevault.cfg"));
  EXPECT_EQ(dir.Read("c/tidevault/tidevault.cfg"), "new");
  EXPECT_FALSE(dir.Exists("c/tidevault/~tidevault.cfg.tvpart"));
  EXPECT_TRUE(files.RemoveFile("C:\\tidevault\\tidevault.cfg"));
  EXPECT_FALSE(dir.Exists("c/tidevault/tidevault.cfg"));
}

TEST(FaultPlanTest, FailsExactlyTheChosenOperation) {
  TempDir dir;
  FaultPlan faults;
  FileSystem files(dir.Drives(), &faults);
  dir.Write("d/a.txt", "1\r\n2\r\n");
  // Operations are counted from 1, so the third one, the first read, is the one that fails.
  // Failed() reports it as the operation word and the path as given. The copy afterwards still
  // succeeds because only that one operation was chosen.
  faults.FailOperation(3);  // query, open, then the first read
  EXPECT_TRUE(files.Exists("D:\\a.txt"));
  auto reader = files.OpenForInput("D:\\a.txt");
  ASSERT_TRUE(reader);
  std::string line;
  EXPECT_FALSE(reader->ReadLine(line));
  EXPECT_TRUE(reader->Failed());
  EXPECT_EQ(faults.Failed(), "read D:\\a.txt");
  EXPECT_TRUE(files.CopyFile("D:\\a.txt", "D:\\b.txt"));
  EXPECT_EQ(faults.Count(), 4);
}

TEST(WildcardTest, MatchesAsTheArchiverDoesWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "1711001.*" takes "1711001." with an empty extension, but "*.*" needs a point, so "readme"
  // fails. "a*b*c" against "aXbYbZc" needs the first star to reach past the first b, and '~' is an
  // ordinary character.
  for (const Case& c : {Case{"1711001.*", "1711001.hex", true},
                        {"1711001.*", "1711001.HEX", true},
                        {"1711001.*", "1711001b.hex", false},
                        {"1711001*.*", "1711001b.hex", true},
                        {"1711001*.*", "1711001", false},
                        {"1711001.*", "1711001.", true},
                        {"?711001.hex", "1711001.hex", true},
                        {"*", "", true},
                        {"*.*", "readme", false},
                        {"a*b*c", "aXbYbZc", true},
                        {"a*b*c", "aXbYbZ", false},
                        {"~1711001.*", "1711001.hex", false}}) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

// The cast's files as the archiver takes them: normal files only, in name order.
TEST(MatchFilesTest, ListsTheNormalFilesThePatternTakes) {
  TempDir dir;
  for (const char* name :
       {"1711001.hex", "1711001.HDR", "1711001b.hex", "1711002.hex", "~1711001.prn.tvpart"})
    dir.Write(std::string("d/1711SR/") + name, "x");
  dir.MakeDir("d/1711SR/1711001.dir");
  FileSystem files(dir.Drives());

  // Results are the stored names in byte order, so "1711001.HDR" precedes "1711001.hex". The
  // directory 1711001.dir and the '~' partial file are left out.
  EXPECT_EQ(files.MatchFiles("D:\\1711sr\\1711001.*"),
            (std::vector<std::string>{"1711001.HDR", "1711001.hex"}));
  EXPECT_EQ(files.MatchFiles("D:\\1711SR\\1711001*.*"),
            (std::vector<std::string>{"1711001.HDR", "1711001.hex", "1711001b.hex"}));
  // A missing directory gives an empty list rather than an error.
  EXPECT_TRUE(files.MatchFiles("D:\\gone\\1711001.*").empty());
}

TEST(DigestTest, GivesTheSizeAndCrc32OfAFile) {
  TempDir dir;
  dir.Write("d/abc.txt", "abc");
  dir.Write("d/empty.txt", "");
  dir.Write("d/large.bin", std::string(3 << 20, 'x'));  // more than one block
  FileSystem files(dir.Drives());

  const auto abc = files.Digest("D:\\abc.txt");
  ASSERT_TRUE(abc);
  EXPECT_EQ(abc->size, 3u);
  EXPECT_EQ(abc->crc32, 0x352441C2u);
  const auto empty = files.Digest("D:\\empty.txt");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size, 0u);
  // The empty file is expected to give a size of 0 and a crc32 of 0.
  EXPECT_EQ(empty->crc32, 0u);
  EXPECT_EQ(files.Digest("D:\\large.bin")->size, 3u << 20);
  EXPECT_FALSE(files.Digest("D:\\missing.txt"));
}

// A copy that takes the digest of what it copies gives the digest a read of the copy gives,
// for an empty file, a small one and one of several blocks; a failed copy leaves no copy.
TEST(DigestTest, ACopyTakesTheDigestOfTheBytesItCopied) {
  TempDir dir;
  // The << binds tighter than |, so the length is 3145728 + 5 bytes, leaving a short final piece
  // after whole MiB. The byte pattern mixes i*13 with i/7 so that the data does not repeat at a
  // short period.
  std::string large(3 << 20 | 5, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13 + i / 7);
  dir.Write("d/empty.txt", "");
  dir.Write("d/abc.txt", "abc");
  dir.Write("d/large.bin", large);
  dir.MakeDir("q");
  FileSystem files(dir.Drives());

  for (const char* name : {"empty.txt", "abc.txt", "large.bin"}) {
    SCOPED_TRACE(name);
    FileDigest copied;
    ASSERT_TRUE(
        files.CopyFile(std::string("D:\\") + name, std::string("Q:\\") + name, &copied, true));
    const auto read = files.Digest(std::string("Q:\\") + name, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(copied.size, read->size);
    EXPECT_EQ(copied.crc32, read->crc32);
    EXPECT_EQ(copied.sha256, read->sha256);
    EXPECT_EQ(dir.Read(std::string("q/") + name), dir.Read(std::string("d/") + name));
  }
  FileDigest none;
  // A failed copy is expected to leave no target file behind, even when a digest was asked for.
  EXPECT_FALSE(files.CopyFile("D:\\missing.txt", "Q:\\missing.txt", &none, true));
  EXPECT_FALSE(dir.Exists("q/missing.txt"));
}

}  // namespace
}  // namespace tv
