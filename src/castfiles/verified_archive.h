#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "castfiles/archive_copy.h"
#include "castfiles/cast_sources.h"
#include "platform/host.h"

namespace tv {

// What one archive of a cast is to be: where, in which format, from which files.
struct ArchiveRequest {
  std::string label;    // "Local zip", "Flash drive zip", "Cruise zip"
  std::string program;  // the archiver as the path names it (C:\tidevault\7za.exe)
  std::string archive;  // the final name: C:\TEMP\1711001.zip
  std::string format;   // "zip" or "7z", forced: 7za would guess it from the name
  std::shared_ptr<CastSources> sources;
};

// One archive written, tested and checked against its sources before it takes its final name.
// 7za writes a temporary file beside the archive ("~" + name + ".tvpart"), which starts as a
// copy of an earlier archive of the same name so that 7za's "a" still adds to it. Only when 7za
// ended with 0, "7za t" passes on the result and its listing holds every source with the
// source's size and CRC-32 is it flushed and moved over the final name. An earlier archive that
// "7za t" rejects is moved aside (".damaged") and never deleted; a failure leaves the earlier
// archive as it was and no temporary file.
//
// The cast is compressed once: of the cast's archives whose targets hold no earlier archive,
// the first is written by 7za and verified, and each of the others waits for it and is then
// given the same bytes (ArchiveCopy: copied into its temporary file, flushed, read back for the
// verified archive's size, CRC-32 and SHA-256) before it is moved over its own name. Should that
// first archive fail, the next one waiting is written by 7za in its place. An archive written by
// 7za that is the same, byte for byte, as one of the cast already checked is verified by that
// sameness, and one the same as an archive being checked waits for that check rather than
// repeating it. Nothing here waits: Poll() moves on when the archiver process of the current
// stage has ended, or by a few pieces of a copy.
class VerifiedArchive {
 public:
  enum class Stage {
    NotStarted,
    CheckingEarlier,
    Writing,
    WaitingForTwin,  // the same as an archive of the cast being checked: waits for its result
    Testing,
    Listing,
    WaitingForArchive,  // for the cast's archive that 7za writes, to be given its bytes
    Copying,
    ReadingBack,
    Verified,
    Failed
  };

  VerifiedArchive(Host& host, ArchiveRequest request);
  ~VerifiedArchive();
  VerifiedArchive(const VerifiedArchive&) = delete;
  VerifiedArchive& operator=(const VerifiedArchive&) = delete;

  // Launches the first archiver process; the sources' names must have been matched.
  void Start();
  // Moves on when the current process has ended; true once the archive is verified or failed.
  bool Poll();
  // The operator gave up waiting: the running process is ended, the temporary file removed.
  void Abandon();

  bool Ended() const { return stage_ == Stage::Verified || stage_ == Stage::Failed; }
  bool Verified() const { return stage_ == Stage::Verified; }
  Stage CurrentStage() const { return stage_; }
  const ArchiveRequest& Request() const { return request_; }
  // "writing", "testing", ... while running; "verified (7 files)" or the failure once ended.
  std::string StateText() const;
  const std::string& Failure() const { return failure_; }
  // Whether it got its bytes by a copy of the cast's verified archive.
  bool Copied() const { return copy_ != nullptr && Verified(); }
  // How far the bytes have come: the archive's size (0 while 7za writes it and the size is not
  // known), and how much of it has been written and read back (by 7za t, or the copy's read).
  struct Bytes {
    std::uint64_t size = 0;
    std::uint64_t written = 0;
    std::uint64_t readBack = 0;
  };
  Bytes Progress() const;
  // Where a damaged earlier archive was moved, or empty.
  const std::string& MovedAside() const { return movedAside_; }
  // The command line as an operator reads it: program + " a " + archive + " " + pattern.
  std::string CommandText() const;
  // The record of what it did, in order: every stage it entered (a stage can be entered and
  // left between two polls), and the arguments of every 7za command it started ("t", "a", "l").
  const std::vector<Stage>& StagesEntered() const { return entered_; }
  const std::vector<std::vector<std::string>>& CommandsStarted() const { return commands_; }

 private:
  bool Launch(const std::vector<std::string>& arguments, Stage next);
  void AfterEarlierChecked();
  void AfterWriting();
  void AfterTesting();
  void AfterListing();
  // Verified by a twin that passed, or tested itself once no twin is being checked.
  void AfterTwinChecked();
  // Writes the archive with 7za, or waits for the cast's archive to copy it, or copies it.
  void BeginFresh();
  void LaunchWrite();
  void StartCopy(const CastSources::MadeArchive& made);
  void AfterCopyPolled();
  // The cast's archive that 7za writes for every target without an earlier archive.
  CastSources::MadeArchive& Made() const;
  // Launches 7za t, the start of the check.
  void StartCheck();
  // Takes the archive's digest out of those being checked, once.
  void LeaveCheck();
  // Flushes the checked temporary file and moves it over the archive's name.
  void Complete();
  // Moves the flushed temporary file over the archive's name.
  void MoveIntoPlace();
  void Fail(const std::string& why);
  // Sets the stage and keeps it in the record.
  void Enter(Stage stage);
  std::string Temporary() const;
  std::string ArchiverSaid(const char* what) const;

  Host& host_;
  ArchiveRequest request_;
  Stage stage_ = Stage::NotStarted;
  std::unique_ptr<ProcessHandle> process_;
  std::string failure_;
  std::string movedAside_;
  // The written file's digest, taken as 7za ended; nothing when it could not be read.
  std::optional<FileDigest> written_;
  bool inCheck_ = false;
  // The temporary file began as a copy of the earlier archive under the name: it replaces it.
  bool addsToEarlier_ = false;
  // This archive is the one 7za writes for the cast's other targets to copy.
  bool makesTheCopies_ = false;
  std::unique_ptr<ArchiveCopy> copy_;
  std::vector<Stage> entered_;
  std::vector<std::vector<std::string>> commands_;
};

// The archive's format as 7za writes it when it is named without one: "zip" for ".zip", else
// "7z" with ".7z" added to the name (C:\TEMP\1711001 becomes C:\TEMP\1711001.7z).
ArchiveRequest ArchiveRequestFor(std::string label, std::string program, const std::string& named,
                                 std::shared_ptr<CastSources> sources);

}  // namespace tv
