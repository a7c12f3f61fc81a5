#include "win/report_file.h"

#include "platform/file_system.h"
#include "win/win_text.h"

namespace tv::win {

std::wstring WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  // The path is this machine's own: no drive of the map stands in for another.
  FileSystem files{DriveMap{}};
  const WriteResult written = files.WriteWhole(FromWide(path), bytes);
  if (written) return {};
  return written.reason.empty() ? L"it could not be written" : ToWide(written.reason);
}

}  // namespace tv::win
