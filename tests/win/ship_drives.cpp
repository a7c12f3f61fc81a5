/*
 * Test helpers that lay out the ship's drives with the archiver, list the archives a command left
 * and have that archiver test one. ArchiveTestsGood launches C:\tidevault\7za.exe, which
 * LayOutDrives writes, so the layout comes first.
 */
#include "ship_drives.h"

#include <filesystem>

#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace tv::win::test {

void LayOutDrives(const tv::test::TempDir& temp) {
  tv::test::LayOutShipDrives(temp);
  temp.Write("c/tidevault/7za.exe", tv::test::ReadFileBytes(TIDEVAULT_7ZA_EXE));
}

std::vector<std::string> ArchivesOf(const tv::test::TempDir& temp, const std::string& directory,
                                    const std::string& base) {
  std::vector<std::string> archives;
  std::error_code error;
  // Passing error means a missing directory gives an empty list instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(temp / directory, error)) {
    std::string name = entry.path().filename().string();
    // rfind from position 0 is a prefix test. The dot keeps base 1711002 from matching
    // 17110020.7z.
    if (name.rfind(base + ".", 0) == 0) archives.push_back(directory + "/" + name);
  }
  return archives;
}

bool ArchiveTestsGood(const tv::test::TempDir& temp, const std::string& relative) {
  FileSystem files(temp.Drives());
  ProcessLauncher launcher(files);
  auto sevenZip = launcher.Launch({"C:\\tidevault\\7za.exe", "t", temp / relative});
  // A failed launch, a run past 30 seconds or a nonzero exit each give false.
  return sevenZip && sevenZip->WaitFor(30000) && sevenZip->ExitCode() == 0;
}

}  // namespace tv::win::test
