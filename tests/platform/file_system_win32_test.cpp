// The Win32 backend: the operator's paths are the machine's own, the file system ignores case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

TEST(HostPathWin32Test, KeepsTheOperatorsPathsAndMapsOnlyGivenLetters) {
  FileSystem plain{DriveMap{}};
  EXPECT_EQ(plain.HostPath("D:\\1711SR\\1711001.hex"), "D:\\1711SR\\1711001.hex");
  EXPECT_EQ(plain.HostPath("c:/tidevault/7za.exe"), "c:\\tidevault\\7za.exe");
  EXPECT_EQ(plain.HostPath("D:\\1711SR\\"), "D:\\1711SR\\");

  DriveMap drives;
  drives.Set('Q', "E:\\copies\\q");
  FileSystem mapped(drives);
  EXPECT_EQ(mapped.HostPath("q:\\CODES\\a.log"), "E:\\copies\\q\\CODES\\a.log");
  EXPECT_EQ(mapped.HostPath("D:\\a.hex"), "D:\\a.hex");
  EXPECT_EQ(mapped.HostPath("Q:\\..\\..\\escape\\"), "E:\\copies\\q\\escape\\");
  EXPECT_EQ(mapped.HostPath("Q:\\"), "E:\\copies\\q\\");
  EXPECT_EQ(mapped.HostPath("Q:"), "E:\\copies\\q");
}

TEST(FileSystemWin32Test, FindsNamesAsStoredWhateverTheCaseAsked) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711SR/1711001.HEX", "x");
  dir.Write("q/CODES/LOGS/1711001.log", "line\r\n");
  EXPECT_EQ(files.FindFile("d:\\1711sr\\1711001.hex"), "1711001.HEX");
  EXPECT_EQ(files.FindFile("D:\\1711SR\\1711*.HEX"), "");  // wildcards name no file
  EXPECT_EQ(files.FindFile("D:\\1711SR\\1711001.HE?"), "");
  auto reader = files.OpenForInput("Q:\\codes\\logs\\1711001.LOG");
  ASSERT_TRUE(reader);
  std::string line;
  EXPECT_TRUE(reader->ReadLine(line));
  EXPECT_EQ(line, "line");
}

TEST(FileSystemWin32Test, AnAnsiNameIsTheSameBytesBackAndForth) {
  TempDir dir;
  FileSystem files(dir.Drives());
  const std::string name = "caf\xE9.txt";
  {
    auto writer = files.OpenForOutput("D:\\" + name);
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->WriteLine("ok"));
  }
  EXPECT_EQ(files.FindFile("D:\\"), name);
  EXPECT_TRUE(files.RenameFile("D:\\" + name, "D:\\na\xEFve.txt"));
  EXPECT_EQ(files.FindFile("D:\\NA\xCFVE.TXT").empty(), false);
}

TEST(FileSystemWin32Test, RenameRefusesAnExistingTargetOfAnyCase) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1117001.bl", "reversed");
  dir.Write("d/1711001.BL", "other cast");
  EXPECT_FALSE(files.RenameFile("D:\\1117001.bl", "D:\\1711001.bl"));
  EXPECT_EQ(dir.Read("d/1711001.BL"), "other cast");
  EXPECT_EQ(dir.Read("d/1117001.bl"), "reversed");
  EXPECT_TRUE(files.ReplaceFile("D:\\1117001.bl", "D:\\1711001.bl"));
  EXPECT_EQ(dir.Read("d/1711001.BL"), "reversed");
}

// The files an archive of the cast must hold, chosen here by the program's own wildcard rules,
// as on the POSIX host: not by FindFirstFile's, whose "*.*" also takes names without a point,
// whose "1711001.*" takes "1711001", and whose "*.hex" also matches a long name by its short
// 8.3 name (1711001.hexa is 171100~1.HEX).
TEST(FileSystemWin32Test, MatchFilesChoosesByTheProgramsWildcardsNotTheHosts) {
  TempDir dir;
  FileSystem files(dir.Drives());
  for (const char* name : {"1711001.hex", "1711001.HDR", "1711001.bl", "1711001.hexa", "1711001",
                           "1711001a.hex", "1711002.hex", "readme.txt"}) {
    dir.Write(std::string("d/1711SR/") + name, "x");
  }
  dir.MakeDir("d/1711SR/1711001.old");  // a directory is never an archive's file
  dir.MakeDir("d/empty");
  using Names = std::vector<std::string>;
  struct Case {
    std::string pattern;
    Names expected;
  } cases[] = {
      {"D:\\1711SR\\1711001.*", {"1711001.HDR", "1711001.bl", "1711001.hex", "1711001.hexa"}},
      {"d:\\1711sr\\1711001*.*",
       {"1711001.HDR", "1711001.bl", "1711001.hex", "1711001.hexa", "1711001a.hex"}},
      {"D:\\1711SR\\*.HEX", {"1711001.hex", "1711001a.hex", "1711002.hex"}},
      {"D:\\1711SR\\*.*",
       {"1711001.HDR", "1711001.bl", "1711001.hex", "1711001.hexa", "1711001a.hex", "1711002.hex",
        "readme.txt"}},
      {"D:\\1711SR\\*",
       {"1711001", "1711001.HDR", "1711001.bl", "1711001.hex", "1711001.hexa", "1711001a.hex",
        "1711002.hex", "readme.txt"}},
      {"D:\\1711SR\\17110?1.hex", {"1711001.hex"}},
      {"D:\\1711SR\\1711001", {"1711001"}},
      {"D:\\1711SR\\*.", {}},
      {"D:/1711SR/1711001.b?", {"1711001.bl"}},
      {"D:\\empty\\*.*", {}},
      {"D:\\missing\\*.*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(files.MatchFiles(c.pattern), c.expected) << c.pattern;
}

TEST(FileSystemWin32Test, FlushesFilesAndDirectoriesThatExistAndSaysWhenOneIsMissing) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711SR/1711001.hex", "x");
  EXPECT_TRUE(files.FlushFile("D:\\1711SR\\1711001.hex"));
  EXPECT_FALSE(files.FlushFile("D:\\1711SR\\missing.hex"));
  EXPECT_FALSE(files.FlushFile("D:\\1711SR\\"));  // a directory is no file
  for (const char* directory : {"D:\\1711SR\\", "D:\\1711sr", "D:\\", "D:"}) {
    EXPECT_TRUE(files.FlushDirectory(directory)) << directory;
  }
  EXPECT_FALSE(files.FlushDirectory("D:\\missing\\"));
  EXPECT_FALSE(files.FlushDirectory("D:\\1711SR\\1711001.hex"));  // a file is no directory

  // Written, copied and moved files count as done only once flushed: with durability on,
  // every one of them still succeeds where it should.
  ASSERT_TRUE(files.Durable());
  auto writer = files.OpenForOutput("D:\\1711SR\\1711001.txt");
  ASSERT_TRUE(writer);
  EXPECT_TRUE(writer->WriteLine("line"));
  EXPECT_TRUE(writer->Close());
  EXPECT_TRUE(files.CopyFile("D:\\1711SR\\1711001.txt", "D:\\copy.txt"));
  EXPECT_FALSE(dir.Exists("d/~copy.txt.tvpart"));
  EXPECT_TRUE(files.RenameFile("D:\\copy.txt", "D:\\1711SR\\moved.txt"));
  EXPECT_TRUE(files.ReplaceFile("D:\\1711SR\\moved.txt", "D:\\1711SR\\1711001.txt"));
  EXPECT_EQ(dir.Read("d/1711SR/1711001.txt"), "line\r\n");

  // Switched off, nothing is flushed and nothing is asked of the disk.
  files.SetDurable(false);
  EXPECT_TRUE(files.FlushFile("D:\\1711SR\\missing.hex"));
  EXPECT_TRUE(files.FlushDirectory("D:\\missing\\"));
}

}  // namespace
}  // namespace tv
