/*
 * Drives one archive target through a chain of stages, each ended by a 7za process or an
 * ArchiveCopy, and picks the next stage when one ends. Start either tests an earlier archive under
 * the name or goes to BeginFresh, which writes with 7za, copies the cast's made archive, or waits
 * for it. After a write, the file's digest decides whether a twin's check is enough or a test and
 * a listing must run. Complete flushes and MoveIntoPlace gives the final name. The targets of one
 * cast coordinate only through the shared CastSources: the per-format made map, archivesInCheck
 * and verifiedArchives, which Fail and LeaveCheck restore so no sibling waits forever.
 */
#include "castfiles/verified_archive.h"

#include <algorithm>

#include "castfiles/archive_contents.h"
#include "castfiles/move_aside.h"
#include "platform/last_failure.h"
#include "platform/partial_name.h"
#include "platform/wildcard.h"

namespace tv {

namespace {

// The text after the last backslash or slash, or the whole path when it has neither:
// C:\TEMP\1711001.zip gives 1711001.zip.
std::string FileNameOf(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// From the last dot on, with ASCII capitals lowered: 1711001.ZIP gives .zip, and a name with no
// dot gives an empty string.
std::string LowerExtension(const std::string& name) {
  const auto point = name.find_last_of('.');
  if (point == std::string::npos) return "";
  std::string extension = name.substr(point);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension;
}

// The host path of a file pattern: its directory resolved like any path, its wildcard file
// part kept as it is (D:\1711SR\1711001.* gives .../d/1711SR/1711001.*).
std::string HostPattern(const FileSystem& files, const std::string& pattern) {
  const PatternParts parts = SplitPattern(pattern);
  // A bare pattern such as 1711001.* has no directory to resolve and is passed on as written.
  if (parts.directory.empty()) return pattern;
  std::string directory = files.HostPath(parts.directory);
  // A separator is added when the host path lacks one, so the wildcard joins as a file name; an
  // empty host path gives "/" followed by the wildcard.
  if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) directory += '/';
  return directory + parts.wildcard;
}

}  // namespace

ArchiveRequest ArchiveRequestFor(std::string label, std::string program, const std::string& named,
                                 std::shared_ptr<CastSources> sources) {
  ArchiveRequest request{std::move(label), std::move(program), named, "7z", std::move(sources)};
  // Only the file name is searched, so a dot in a directory (C:\v1.2\1711001) never counts as an
  // extension.
  const std::string extension = LowerExtension(FileNameOf(named));
  // C:\TEMP\1711001.ZIP becomes zip with its name unchanged, C:\TEMP\1711001 gains .7z, and
  // C:\TEMP\1711001.tar keeps its name with the 7z format.
  if (extension == ".zip") {
    request.format = "zip";
  } else if (extension.empty()) {
    request.archive += ".7z";
  }
  return request;
}

VerifiedArchive::VerifiedArchive(Host& host, ArchiveRequest request)
    : host_(host), request_(std::move(request)) {}

VerifiedArchive::~VerifiedArchive() {
  // A started archive that has not ended is abandoned, so its process is killed and its temporary
  // file removed; one never started is left untouched.
  if (!Ended() && stage_ != Stage::NotStarted) Abandon();
}

std::string VerifiedArchive::Temporary() const {
  return PartialName(request_.archive);
}

std::string VerifiedArchive::CommandText() const {
  // For display only: the launched command differs, using the temporary file, -t, -ssc- and host
  // paths.
  return request_.program + " a " + request_.archive + " " + request_.sources->PatternText();
}

bool VerifiedArchive::Launch(const std::vector<std::string>& arguments, Stage next) {
  std::vector<std::string> argv{request_.program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  process_ = host_.launcher.Launch(argv, true);
  // Only a started process is recorded; on a failed start the stage stays as it was and Fail ends
  // the archive.
  if (process_) commands_.push_back(arguments);
  if (!process_) {
    Fail("Cant start " + request_.program + " to write " + request_.archive);
    return false;
  }
  Enter(next);
  return true;
}

void VerifiedArchive::Start() {
  FileSystem& files = host_.files;
  // The checks run before anything is touched on disk, so a missing source or a folder under the
  // name fails without removing a stale temporary file.
  if (request_.sources->names.empty()) {
    Fail("no file matches " + request_.sources->PatternText());
    return;
  }
  if (files.IsDirectory(request_.archive)) {
    Fail("a folder has the archive's name");
    return;
  }
  // A temporary file left by a run that was cut short is this program's own.
  if (files.Exists(Temporary())) files.RemoveFile(Temporary());
  if (files.Exists(request_.archive)) {
    Launch({"t", "-t" + request_.format, files.HostPath(request_.archive)}, Stage::CheckingEarlier);
    return;
  }
  BeginFresh();
}

CastSources::MadeArchive& VerifiedArchive::Made() const {
  return request_.sources->made[request_.format];
}

void VerifiedArchive::BeginFresh() {
  using State = CastSources::MadeArchive::State;
  auto& made = request_.sources->made;
  const auto found = made.find(request_.format);
  // The made map is keyed by format, so zip and 7z targets each have their own first archive. With
  // three zip targets, the first finds no entry and writes; the others see an entry that is
  // neither Ready nor Failed and wait, and Poll calls this again until it turns Ready (they copy)
  // or Failed (the first to see it resets it and writes).
  if (found == made.end() || found->second.state == State::Failed) {
    // The first of the cast's archives (or the next, after that one failed) is written by 7za.
    made[request_.format] = {};
    makesTheCopies_ = true;
    LaunchWrite();
  } else if (found->second.state == State::Ready) {
    StartCopy(found->second);
  } else if (stage_ != Stage::WaitingForArchive) {
    Enter(Stage::WaitingForArchive);
  }
}

void VerifiedArchive::StartCopy(const CastSources::MadeArchive& made) {
  // The copy goes to the temporary name and is checked against the made archive's digest.
  copy_ = std::make_unique<ArchiveCopy>(host_.files, made.path, made.digest, Temporary());
  Enter(Stage::Copying);
}

void VerifiedArchive::AfterCopyPolled() {
  const bool ended = copy_->Poll();
  const ArchiveCopy::Stage copyStage = copy_->CurrentStage();
  // Both stages reach the record even when the copy passes its reading-back point within one poll.
  if (stage_ == Stage::Copying &&
      (copyStage == ArchiveCopy::Stage::ReadingBack || copyStage == ArchiveCopy::Stage::Done))
    Enter(Stage::ReadingBack);
  if (!ended) return;
  if (copyStage == ArchiveCopy::Stage::Failed) return Fail(copy_->Failure());
  // Flushed before it was read back: it only moves into place.
  MoveIntoPlace();
}

void VerifiedArchive::AfterEarlierChecked() {
  FileSystem& files = host_.files;
  // A test that passed keeps the earlier archive's entries; one that failed leaves the name free.
  // Either way this target writes its own archive, never a copy, since LaunchWrite is called
  // directly.
  if (stage_ == Stage::CheckingEarlier) {
    if (process_->ExitCode() == 0) {
      // 7za adds to the earlier archive, as it always did, but in the copy.
      if (!files.CopyFile(request_.archive, Temporary())) {
        Fail("Cant copy the earlier archive to " + Temporary());
        return;
      }
      addsToEarlier_ = true;
    } else {
      // A damaged earlier archive (cut off by a power loss) is kept aside, never deleted.
      movedAside_ = MoveAside(files, request_.archive);
      if (movedAside_.empty()) {
        Fail("the earlier archive is damaged and could not be moved aside");
        return;
      }
    }
  }
  LaunchWrite();
}

void VerifiedArchive::LaunchWrite() {
  FileSystem& files = host_.files;
  // -t forces the format and -ssc- turns on 7-Zip's case-insensitive mode; each source pattern
  // follows as a host path.
  std::vector<std::string> arguments{"a", "-t" + request_.format, "-ssc-",
                                     files.HostPath(Temporary())};
  for (const auto& pattern : request_.sources->patterns)
    arguments.push_back(HostPattern(files, pattern));
  Launch(arguments, Stage::Writing);
}

namespace {

bool Holds(const std::vector<FileDigest>& digests, const std::optional<FileDigest>& digest) {
  // An absent digest matches nothing, so an unreadable written file is never taken as a twin.
  return digest && std::find(digests.begin(), digests.end(), *digest) != digests.end();
}

}  // namespace

void VerifiedArchive::AfterWriting() {
  if (process_->ExitCode() != 0) return Fail(ArchiverSaid("7za could not write it"));
  process_.reset();
  written_ = host_.files.Digest(Temporary(), true);
  // The twin check runs at once, so an archive equal to one already verified completes without any
  // 7za test.
  Enter(Stage::WaitingForTwin);
  AfterTwinChecked();
}

void VerifiedArchive::AfterTwinChecked() {
  const CastSources& sources = *request_.sources;
  // Twins: the first to finish writing is in neither list and starts its check, adding its digest;
  // the second finds it in archivesInCheck and waits; once the first passes, the second completes.
  // If the first fails, LeaveCheck removes the digest and the waiting one checks itself.
  if (Holds(sources.verifiedArchives, written_)) return Complete();
  if (Holds(sources.archivesInCheck, written_)) return;  // still waiting
  StartCheck();
}

void VerifiedArchive::StartCheck() {
  // Without a digest nothing is registered, so no other archive can wait on this check.
  if (written_) {
    request_.sources->archivesInCheck.push_back(*written_);
    inCheck_ = true;
  }
  Launch({"t", "-t" + request_.format, host_.files.HostPath(Temporary())}, Stage::Testing);
}

void VerifiedArchive::LeaveCheck() {
  // inCheck_ makes the erase happen once, so it removes only the single entry this archive added.
  if (!inCheck_) return;
  inCheck_ = false;
  auto& checking = request_.sources->archivesInCheck;
  checking.erase(std::find(checking.begin(), checking.end(), *written_));
}

void VerifiedArchive::AfterTesting() {
  if (process_->ExitCode() != 0) return Fail(ArchiverSaid("7za t found it damaged"));
  Launch({"l", "-slt", "-t" + request_.format, host_.files.HostPath(Temporary())}, Stage::Listing);
}

void VerifiedArchive::AfterListing() {
  if (process_->ExitCode() != 0) return Fail(ArchiverSaid("7za could not list it"));
  const std::vector<ArchiveEntry> entries = ParseArchiveListing(process_->Output());
  CastSources& sources = *request_.sources;
  // The sources are read after the listing, so each must still match its listed entry; the first
  // unreadable or mismatching source fails the archive.
  sources.Digest(host_.files);
  for (std::size_t i = 0; i < sources.names.size(); ++i) {
    const std::string& name = sources.names[i];
    const auto& digest = sources.digests[i];
    if (!digest) return Fail("Cant read " + sources.directory + name);
    const std::string mismatch = ListingMismatch(entries, name, *digest);
    if (!mismatch.empty()) return Fail(mismatch);
  }
  process_.reset();
  // The digest taken as 7za ended is of the bytes just tested and listed.
  LeaveCheck();
  // Recorded here, a later twin with these bytes completes without a check.
  if (written_) sources.verifiedArchives.push_back(*written_);
  Complete();
}

void VerifiedArchive::Complete() {
  if (!host_.files.FlushFile(Temporary()))
    return Fail("Cant flush " + Temporary() + " to the disk");
  MoveIntoPlace();
}

void VerifiedArchive::MoveIntoPlace() {
  FileSystem& files = host_.files;
  // Only an archive that was added to replaces the one under its name. Any other never does:
  // a file there now was not seen at the start (a query that failed, or another program), and
  // what it holds is kept; the target fails and is tried again.
  files.ClearLastFailure();
  const bool moved = addsToEarlier_ ? files.ReplaceFile(Temporary(), request_.archive)
                                    : files.RenameFile(Temporary(), request_.archive);
  if (!moved) {
    std::string why = "Cant move " + Temporary() + " to " + request_.archive;
    if (!addsToEarlier_ && files.Exists(request_.archive))
      return Fail(why + ": a file of that name is there, left as it was");
    return Fail(why + WithHostReason(files.LastFailure()));
  }
  Enter(Stage::Verified);
  // Copies and archives added to an earlier one publish nothing; only the writer fills the made
  // entry.
  if (!makesTheCopies_) return;
  // The other targets copy it from its final name; without its digest they write their own.
  CastSources::MadeArchive& made = Made();
  made.state =
      written_ ? CastSources::MadeArchive::State::Ready : CastSources::MadeArchive::State::Failed;
  if (written_) {
    made.path = request_.archive;
    made.digest = *written_;
  }
}

bool VerifiedArchive::Poll() {
  if (stage_ == Stage::WaitingForTwin) AfterTwinChecked();
  if (stage_ == Stage::WaitingForArchive) BeginFresh();
  if (stage_ == Stage::Copying || stage_ == Stage::ReadingBack) AfterCopyPolled();
  // WaitFor(0) never blocks, so the loop handles each process that has already ended: a Writing
  // step that launches 7za t, already finished by the next check, is handled in the same poll. The
  // earlier checks run first, so WaitingForArchive turning into Copying is polled at once.
  while (!Ended() && process_ && process_->WaitFor(0)) {
    switch (stage_) {
      case Stage::CheckingEarlier:
        AfterEarlierChecked();
        break;
      case Stage::Writing:
        AfterWriting();
        break;
      case Stage::Testing:
        AfterTesting();
        break;
      case Stage::Listing:
        AfterListing();
        break;
      default:
        return Ended();
    }
  }
  return Ended();
}

void VerifiedArchive::Abandon() {
  if (Ended()) return;
  if (stage_ == Stage::NotStarted) {
    // The temporary name may be another archive's of the same file, still being written.
    failure_ = "abandoned before it was verified";
    Enter(Stage::Failed);
    return;
  }
  if (process_) process_->Kill();
  Fail("abandoned before it was verified");
}

void VerifiedArchive::Enter(Stage stage) {
  stage_ = stage;
  entered_.push_back(stage);
}

void VerifiedArchive::Fail(const std::string& why) {
  // The process is killed and the copy stopped before the temporary file is removed, so nothing is
  // still writing to it; the earlier archive is never touched here.
  if (process_) process_->Kill();
  process_.reset();
  if (copy_) copy_->Stop();
  LeaveCheck();
  // The targets waiting for this archive's bytes write their own.
  if (makesTheCopies_) Made().state = CastSources::MadeArchive::State::Failed;
  failure_ = why;
  Enter(Stage::Failed);
  if (host_.files.Exists(Temporary())) host_.files.RemoveFile(Temporary());
}

VerifiedArchive::Bytes VerifiedArchive::Progress() const {
  Bytes bytes;
  // A 4 MB file written by 7za shows 4 MB size and written while testing, and 4 MB read back once
  // listing or verified; with no digest all three are 0.
  if (copy_) return {copy_->Size(), copy_->Written(), copy_->ReadBack()};
  if (!written_) return bytes;
  bytes.size = written_->size;
  bytes.written = bytes.size;
  // 7za t read it all back.
  if (stage_ == Stage::Listing || stage_ == Stage::Verified) bytes.readBack = bytes.size;
  return bytes;
}

std::string VerifiedArchive::ArchiverSaid(const char* what) const {
  std::string text = what;
  // Called only while the ended process is held, giving "7za t found it damaged (exit code 2)"
  // plus 7za's error line when it printed one.
  text += " (exit code " + std::to_string(process_->ExitCode()) + ")";
  const std::string said = ArchiverErrorLine(process_->Output());
  if (!said.empty()) text += ": " + said;
  return text;
}

std::string VerifiedArchive::StateText() const {
  switch (stage_) {
    case Stage::NotStarted:
      return "waiting";
    case Stage::CheckingEarlier:
      return "testing the earlier archive";
    case Stage::Writing:
      return "writing";
    case Stage::WaitingForTwin:
      return "waiting for the check of an archive the same as it";
    case Stage::Testing:
      return "testing";
    case Stage::Listing:
      return "checking its files";
    case Stage::WaitingForArchive:
      return "waiting for the first archive to copy";
    case Stage::Copying:
      return "copying the verified archive";
    case Stage::ReadingBack:
      return "reading the copy back";
    case Stage::Verified: {
      // One source gives "verified (1 file)"; a copied archive adds ", copied from the verified
      // archive".
      const std::size_t count = request_.sources->names.size();
      return "verified (" + std::to_string(count) + (count == 1 ? " file)" : " files)") +
             (Copied() ? ", copied from the verified archive" : "");
    }
    case Stage::Failed:
      break;
  }
  return failure_;
}

}  // namespace tv
