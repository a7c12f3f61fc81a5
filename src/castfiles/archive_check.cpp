/*
 * Tests one archive and then lists it, each step a child process of 7za that Poll advances without
 * waiting. End is the only place an outcome is set, and it drops the process handle, so whatever
 * 7za said must be read before End. The destructor abandons a check that is still running.
 */
#include "castfiles/archive_check.h"

#include "text/text_ops.h"

namespace tv {

// format_ is built from archive_, which is declared before it and so is already set.
ArchiveCheck::ArchiveCheck(Host& host, std::string program, std::string archive)
    : host_(host),
      program_(std::move(program)),
      archive_(std::move(archive)),
      format_(EndsWithNoCase(archive_, ".7z") ? "7z" : "zip") {}

ArchiveCheck::~ArchiveCheck() {
  Abandon();
}

bool ArchiveCheck::Launch(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(host_.files.HostPath(archive_));
  process_ = host_.launcher.Launch(argv, true);
  if (process_) return true;
  // A process that cannot start ends the check as NotRun, and that also stops Poll's loop.
  End(Outcome::NotRun, "Cant start " + program_ + " to check " + archive_);
  return false;
}

void ArchiveCheck::Start() {
  Launch({"t", "-t" + format_});
}

bool ArchiveCheck::Poll() {
  // The loop lets a listing that has already ended be read in the same Poll that launched it.
  while (outcome_ == Outcome::Running && process_ && process_->WaitFor(0)) {
    if (!listing_) {
      if (process_->ExitCode() != 0) {
        End(Outcome::Damaged, ArchiverSaid("7za t found it damaged"));
        break;
      }
      listing_ = true;
      Launch({"l", "-slt", "-t" + format_});
      continue;
    }
    if (process_->ExitCode() != 0) {
      End(Outcome::Damaged, ArchiverSaid("7za could not list it"));
      break;
    }
    entries_ = ParseArchiveListing(process_->Output());
    End(Outcome::Listed, "");
  }
  return outcome_ != Outcome::Running;
}

void ArchiveCheck::Abandon() {
  if (outcome_ != Outcome::Running) return;
  if (process_) process_->Kill();
  End(Outcome::NotRun, "not checked: the check was stopped");
}

void ArchiveCheck::End(Outcome outcome, std::string failure) {
  process_.reset();
  outcome_ = outcome;
  failure_ = std::move(failure);
}

std::string ArchiveCheck::ArchiverSaid(const char* what) const {
  std::string text = what;
  text += " (exit code " + std::to_string(process_->ExitCode()) + ")";
  const std::string said = ArchiverErrorLine(process_->Output());
  if (!said.empty()) text += ": " + said;
  return text;
}

}  // namespace tv
