// The POSIX backend: drive letters mapped to directories, names matched without regard to case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

TEST(HostPathTest, MapsDrivesTurnsBackslashesAndMatchesCase) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711SR/1711001.HEX", "x");
  dir.MakeDir("q/CODES/2017/1711/LOGS");

  struct Case {
    std::string path, expected;
  } cases[] = {
      {"D:\\1711SR\\1711001.hex", dir / "d/1711SR/1711001.HEX"},  // case of an existing file
      {"d:\\1711sr\\1711001.hex", dir / "d/1711SR/1711001.HEX"},
      {"D:\\1711SR\\", dir / "d/1711SR/"},
      {"Q:\\codes\\2017\\1711\\logs\\1711001.Log", dir / "q/CODES/2017/1711/LOGS/1711001.Log"},
      {"D:\\1711SR\\New\\File.TXT", dir / "d/1711SR/New/File.TXT"},  // new names keep their case
      {dir / "d/1711SR/1711001.HEX", dir / "d/1711SR/1711001.HEX"},  // POSIX path passes through
      {"X:\\nowhere\\a.b", "/mnt/x/nowhere/a.b"},
      {"Q:\\..\\..\\escape\\", dir / "q/escape/"},  // ".." stops at the drive's root
      {"Q:\\codes\\..\\CODES\\2017\\.\\", dir / "q/CODES/2017/"},
  };
  for (const auto& c : cases) EXPECT_EQ(files.HostPath(c.path), c.expected) << c.path;
}

TEST(HostPathTest, PrefersTheExactNameWhenSeveralDifferOnlyInCase) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/cast.hex", "lower");
  dir.Write("d/CAST.HEX", "upper");
  EXPECT_EQ(files.HostPath("D:\\CAST.HEX"), dir / "d/CAST.HEX");
  EXPECT_EQ(files.HostPath("D:\\cast.hex"), dir / "d/cast.hex");
  EXPECT_EQ(files.HostPath("D:\\Cast.Hex"), dir / "d/CAST.HEX");  // first in name order
}

TEST(TextFileTest, AFullDiskFailsTheWriteOrTheClose) {
  FileSystem files(DriveMap{});
  auto writer = files.OpenForOutput("/dev/full");
  ASSERT_TRUE(writer);
  bool written = writer->WriteLine(std::string(100000, 'x'));
  bool closed = writer->Close();
  EXPECT_FALSE(written && closed);
}

TEST(CopyTest, FailsIntoADirectoryItCannotWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories anyway";
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711001.hex", "x");
  dir.MakeDir("q/MRK");
  chmod((dir / "q/MRK").c_str(), 0555);
  EXPECT_FALSE(files.CopyFile("D:\\1711001.hex", "Q:\\MRK\\other.hex"));
  chmod((dir / "q/MRK").c_str(), 0755);
  EXPECT_FALSE(dir.Exists("q/MRK/~other.hex.tvpart"));
}

// A full disk, as a partial name that leads to /dev/full gives it: the host's own words come
// back, the earlier file stays, and the link goes with the failed write.
TEST(WriteWhole, AFullDiskIsNamedInTheHostsWords) {
  TempDir dir;
  dir.Write("q/LOGS/1711001.Log", "earlier log\r\n");
  std::filesystem::create_symlink("/dev/full", dir / "q/LOGS/~1711001.Log.tvpart");
  FileSystem files(dir.Drives());

  const WriteResult written = files.WriteWhole("Q:\\LOGS\\1711001.Log", std::string(100000, 'x'));

  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.reason, std::strerror(ENOSPC));
  EXPECT_EQ(dir.Read("q/LOGS/1711001.Log"), "earlier log\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "q/LOGS/~1711001.Log.tvpart"));
}

}  // namespace
}  // namespace tv
