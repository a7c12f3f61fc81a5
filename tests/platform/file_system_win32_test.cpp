// The Win32 backend: the operator's paths are the machine's own, the file system ignores case.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tv
