#include "castfiles/cruise_copy.h"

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

// What went into the print file, and what the cast lacked.
struct PrintLines {
  bool failed = false;  // an input could not be read (reported): the print file is not written
  std::string problem;  // the message shown, for the result's detail
  // "Cant Find " + the first input the cast lacks (shown when the design shows it)
  std::string missing;
  std::string written;  // ".hdr and .bl": what went in
};

// The print file's lines: the header, bottle-fire and navigation lines one after another, as
// far as the inputs go: a missing ".hdr" or ".bl" is shown ("Cant Find " + its path) and
// ends the lines there, a missing ".nav" ends them without a message. A failed write ends them
// too; the writer knows it.
PrintLines WritePrintLines(Host& host, TextWriter& out, const std::string& source) {
  PrintLines lines;
  for (const char* extension : {".hdr", ".bl", ".nav"}) {
    const Appended result = AppendLines(host.files, source + extension, out);
    if (result == Appended::WriteFailed) break;  // reported once the file is closed
    if (result == Appended::ReadFailed) {
      lines.failed = true;
      lines.problem = "Cant read " + source + extension;
      host.dialogs.Report(lines.problem);
      return lines;
    }
    if (result == Appended::Missing) {
      lines.missing = "Cant Find " + source + extension;
      if (std::string(extension) != ".nav") host.dialogs.Report(lines.missing);
      break;
    }
    lines.written += (lines.written.empty() ? "" : " and ") + std::string(extension);
  }
  return lines;
}

TargetResult WritePrintFile(Host& host, const std::string& printFile, const std::string& source) {
  TargetResult result{"Print file", printFile, false, ""};
  PrintLines lines;
  const WriteResult written = host.files.WriteWhole(printFile, [&](TextWriter& out) {
    lines = WritePrintLines(host, out, source);
    return !lines.failed;
  });
  if (!written) {
    if (!lines.failed) {
      lines.problem = "Cant write to " + printFile;
      host.dialogs.Report(lines.problem);
    }
    // The message box keeps its words; the notice's line adds the host's reason.
    result.detail = lines.problem + WithHostReason(written.reason);
    return result;
  }
  result.ok = true;
  if (lines.missing.empty()) {
    result.detail = "written (.hdr, .bl and .nav)";
    return result;
  }
  // Written with what the cast has: an input it lacks is a warning, not a failure.
  result.warning = true;
  result.detail = lines.missing + "; written with " +
                  (lines.written.empty() ? "no lines" : "the " + lines.written + " lines only");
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
  std::string failed, lacking;
  for (const char* extension : kMrkCopyExtensions) {
    if (!host.files.Exists(source + extension)) {  // not every cast has every file
      lacking += (lacking.empty() ? "" : ", ") + std::string(extension);
      continue;
    }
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
  if (!result.ok) {
    result.detail = failed;
    return result;
  }
  result.detail = CopiedText(copied, lacking);
  result.warning = !lacking.empty();
  return result;
}

}  // namespace

std::string CopiedText(int copied, const std::string& lacking) {
  std::string text = std::to_string(copied) + (copied == 1 ? " file" : " files") + " copied";
  if (!lacking.empty()) text += "; the cast has no " + lacking;
  return text;
}

bool CruisePathPresent(const FileSystem& files, const std::string& cruiseDataPath) {
  return files.HoldsAnyFile(cruiseDataPath);
}

CruiseCopy CopyCastToCruiseDir(const Settings& settings, Host& host,
                               const std::string& cruiseDesignation,
                               const std::string& castNumber) {
  const std::string base = cruiseDesignation + castNumber;
  const std::string source = settings.DataDir + base;
  const std::string printFile = source + ".prn";
  const std::string mrkDir = settings.CruiseDataPath + "MRK\\";
  CruiseCopy copy;

  if (host.files.Exists(printFile) && !host.dialogs.AskYesNo(printFile + " exists! Overwrite? Y/N",
                                                             "Overwrite .prn file? Yes or No")) {
    // The designed message, and its return: nothing is copied. Not a failure: the
    // operator's word, and the archives hold every file of the cast.
    host.dialogs.Report("Cant write to " + printFile);
    copy.copies = {"Cruise MRK\\ copies", mrkDir, true,
                   "not made: the earlier print file was kept at the operator's word (the "
                   "archives hold every file)",
                   true};
    copy.printFile = {"Print file", printFile, true,
                      "kept as it was, at the operator's word (No to \"Overwrite?\")", true};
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
