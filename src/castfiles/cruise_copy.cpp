#include "castfiles/cruise_copy.h"

namespace tv {

namespace {

enum class Appended { All, Missing, ReadFailed, WriteFailed };

Appended AppendLines(FileSystem& files, const std::string& path, TextWriter& out) {
  auto in = files.OpenForInput(path);
  if (!in) return Appended::Missing;
  std::string line;
  while (in->ReadLine(line)) {
    if (!out.WriteLine(line)) return Appended::WriteFailed;
  }
  return in->Failed() ? Appended::ReadFailed : Appended::All;
}

// Returns false after reporting a copy that failed.
bool CopyIntoCruiseDir(Host& host, const std::string& source, const std::string& destination) {
  if (!host.files.Exists(source)) return true;  // not every cast has every file
  if (host.files.CopyFile(source, destination)) return true;
  host.dialogs.Report("Cant copy " + source + " to " + destination);
  return false;
}

// The print file: the header, bottle-fire and navigation lines one after another.
bool WritePrintFile(Host& host, const std::string& printFile, const std::string& source) {
  auto out = host.files.OpenForOutput(printFile);
  if (!out) {
    host.dialogs.Report("Cant write to " + printFile);
    return false;
  }
  for (const char* extension : {".hdr", ".bl", ".nav"}) {
    Appended result = AppendLines(host.files, source + extension, *out);
    if (result == Appended::WriteFailed) break;
    if (result == Appended::ReadFailed) {
      out->Close();
      host.dialogs.Report("Cant read " + source + extension);
      return false;
    }
    if (result == Appended::Missing) {
      out->Close();  // the lines written so far stay
      if (std::string(extension) == ".nav") return true;
      host.dialogs.Report("Cant Find " + source + extension);
      return false;
    }
  }
  if (!out->Close() || out->Failed()) {
    host.dialogs.Report("Cant write to " + printFile);
    return false;
  }
  return true;
}

}  // namespace

bool CopyCastToCruiseDir(const Settings& settings, Host& host, const std::string& /*zipDirectory*/,
                         const std::string& cruiseDesignation, const std::string& castNumber) {
  const std::string source = settings.DataDir + cruiseDesignation + castNumber;
  const std::string printFile = source + ".prn";

  if (host.files.Exists(printFile) && !host.dialogs.AskYesNo(printFile + " exists! Overwrite? Y/N",
                                                             "Overwrite .prn file? Yes or No")) {
    host.dialogs.Report("Cant write to " + printFile);
    return false;
  }

  bool copied = true;
  const std::string mrkDir = settings.CruiseDataPath + "MRK\\";
  if (host.files.IsDirectory(settings.CruiseDataPath)) {
    const std::string destination = mrkDir + cruiseDesignation + castNumber;
    for (const char* extension : {".mrk", ".bl", ".hdr", ".nav", ".xmlcon", ".hex"}) {
      if (!CopyIntoCruiseDir(host, source + extension, destination + extension)) return false;
    }
  } else {
    host.dialogs.Report("Cant Find " + settings.CruiseDataPath + ", cast files not copied to " +
                        mrkDir);
    copied = false;
  }

  return WritePrintFile(host, printFile, source) && copied;
}

}  // namespace tv
