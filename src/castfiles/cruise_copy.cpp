#include "castfiles/cruise_copy.h"

#include "platform/partial_name.h"

namespace tv {

namespace {

enum class Appended { All, Missing, ReadFailed, WriteFailed };

Appended AppendLines(FileSystem& files, const std::string& path, TextWriter& out) {
  auto in = files.OpenForInput(path);
  // A file that is there but cannot be opened is not a missing one.
  if (!in) return files.Exists(path) ? Appended::ReadFailed : Appended::Missing;
  std::string line;
  while (in->ReadLine(line)) {
    if (!out.WriteLine(line)) return Appended::WriteFailed;
  }
  return in->Failed() ? Appended::ReadFailed : Appended::All;
}

// The print file's lines: the header, bottle-fire and navigation lines one after another.
// Empty when they were all written, else the problem (already reported).
std::string WritePrintLines(Host& host, TextWriter& out, const std::string& printFile,
                            const std::string& source) {
  for (const char* extension : {".hdr", ".bl", ".nav"}) {
    const Appended result = AppendLines(host.files, source + extension, out);
    if (result == Appended::WriteFailed) break;  // reported below, once the file is closed
    std::string problem;
    if (result == Appended::ReadFailed) problem = "Cant read " + source + extension;
    if (result == Appended::Missing) {
      if (std::string(extension) == ".nav") break;
      problem = "Cant Find " + source + extension;
    }
    if (!problem.empty()) {
      host.dialogs.Report(problem);
      return problem;
    }
  }
  if (!out.Close() || out.Failed()) {
    const std::string problem = "Cant write to " + printFile;
    host.dialogs.Report(problem);
    return problem;
  }
  return "";
}

TargetResult WritePrintFile(Host& host, const std::string& printFile, const std::string& source) {
  TargetResult result{"Print file", printFile, false, ""};
  const std::string partial = PartialName(printFile);
  if (auto out = host.files.OpenForOutput(partial)) {
    result.detail = WritePrintLines(host, *out, printFile, source);
    out.reset();
    if (result.detail.empty() && !host.files.ReplaceFile(partial, printFile)) {
      result.detail = "Cant write to " + printFile;
      host.dialogs.Report(result.detail);
    }
  } else {
    result.detail = "Cant write to " + printFile;
    host.dialogs.Report(result.detail);
  }
  if (!result.detail.empty()) {
    // The message box keeps its words; the notice's line adds the host's reason.
    result.detail += WithHostReason(host.files.LastFailure());
    if (host.files.Exists(partial)) host.files.RemoveFile(partial);
    return result;
  }
  result.ok = true;
  result.detail = "written (.hdr, .bl and .nav)";
  return result;
}

TargetResult CopyIntoMrk(Host& host, const std::string& source, const std::string& mrkDir,
                         const std::string& base, std::map<std::string, FileDigest>& digests) {
  TargetResult result{"Cruise MRK\\ copies", mrkDir, false, ""};
  if (!host.files.IsDirectory(mrkDir)) {
    result.detail = "Cant Find " + mrkDir + ", cast files not copied to it";
    host.dialogs.Report(result.detail);
    return result;
  }
  int copied = 0;
  std::string failed;
  for (const char* extension : kMrkCopyExtensions) {
    if (!host.files.Exists(source + extension)) continue;  // not every cast has every file
    const std::string destination = mrkDir + base + extension;
    FileDigest digest;
    if (host.files.CopyFile(source + extension, destination, &digest)) {
      digests[source + extension] = digest;
      ++copied;
      continue;
    }
    const std::string problem = "Cant copy " + source + extension + " to " + destination;
    const std::string why = WithHostReason(host.files.LastFailure());
    host.dialogs.Report(problem);
    failed += (failed.empty() ? "" : "; ") + problem + why;
  }
  result.ok = failed.empty();
  result.detail =
      result.ok ? std::to_string(copied) + (copied == 1 ? " file" : " files") + " copied" : failed;
  return result;
}

}  // namespace

bool CruisePathPresent(const FileSystem& files, const std::string& cruiseDataPath) {
  return files.HoldsAnyFile(cruiseDataPath);
}

CruiseCopy CopyCastToCruiseDir(const Settings& settings, Host& host,
                               const std::string& /*zipDirectory*/,
                               const std::string& cruiseDesignation,
                               const std::string& castNumber) {
  const std::string base = cruiseDesignation + castNumber;
  const std::string source = settings.DataDir + base;
  const std::string printFile = source + ".prn";
  const std::string mrkDir = settings.CruiseDataPath + "MRK\\";
  CruiseCopy copy;

  if (host.files.Exists(printFile) && !host.dialogs.AskYesNo(printFile + " exists! Overwrite? Y/N",
                                                             "Overwrite .prn file? Yes or No")) {
    host.dialogs.Report("Cant write to " + printFile);
    copy.copies = {"Cruise MRK\\ copies", mrkDir, false,
                   "not made: the earlier print file was kept"};
    copy.printFile = {"Print file", printFile, false, "not overwritten (the earlier one was kept)"};
    return copy;
  }

  if (CruisePathPresent(host.files, settings.CruiseDataPath)) {
    copy.copies = CopyIntoMrk(host, source, mrkDir, base, copy.sourceDigests);
  } else {
    copy.copies = {"Cruise MRK\\ copies", mrkDir, false,
                   "Cant Find " + settings.CruiseDataPath + ", cast files not copied to " + mrkDir};
    host.dialogs.Report(copy.copies.detail);
  }
  copy.printFile = WritePrintFile(host, printFile, source);
  return copy;
}

TargetResult CopyCastIntoMrk(Host& host, const std::string& dataDir, const std::string& mrkDir,
                             const std::string& baseName) {
  std::map<std::string, FileDigest> digests;
  return CopyIntoMrk(host, dataDir + baseName, mrkDir, baseName, digests);
}

TargetResult WriteCastPrintFile(Host& host, const std::string& dataDir,
                                const std::string& baseName) {
  const std::string source = dataDir + baseName;
  return WritePrintFile(host, source + ".prn", source);
}

}  // namespace tv
