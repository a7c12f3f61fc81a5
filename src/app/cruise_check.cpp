#include "app/cruise_check.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "app/cruise_check_digests.h"
#include "castfiles/archive_check.h"
#include "castfiles/archiver.h"
#include "castfiles/cast_manifest.h"
#include "castfiles/cruise_copy.h"
#include "platform/wildcard.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// Pump redraws the progress at most this often; a cast that ends redraws it at once.
constexpr auto kProgressEvery = std::chrono::milliseconds(200);

// "a, b, c and 2 more": a cell stays readable however much is wrong.
std::string Joined(const std::vector<std::string>& parts, std::size_t most = 3) {
  std::string text;
  for (std::size_t i = 0; i < parts.size() && i < most; ++i) text += (i ? ", " : "") + parts[i];
  if (parts.size() > most) text += " and " + std::to_string(parts.size() - most) + " more";
  return text;
}

CheckCell Cell(CheckState state, std::string detail, std::string gap = "") {
  return {state, std::move(detail), std::move(gap)};
}

struct SourceFile {
  std::string name;
  std::optional<FileDigest> digest;
};

// One cast on its way through the check.
struct CastWork {
  // The cast's index into report_.rows.
  std::size_t row = 0;
  std::string base;
  std::vector<SourceFile> sources;  // BaseName*.* and BaseName.* of the data directory
  // The archive checks queued for the cast and not yet ended; with filesDone, whichever of the
  // files and the archives finishes last calls CastEnded, so it runs once.
  int archivesLeft = 0;
  bool filesDone = false;
  bool flashIsLocal = false;   // the flash drive path is the local zip path
  bool cruiseIsLocal = false;  // the cruise CTD\ directory is the local zip path

  // Lower-case comparison: "1711001.HEX" is found for "1711001.hex"; nullptr when the cast has no
  // such file.
  const SourceFile* Source(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (const auto& source : sources)
      if (Lower(source.name) == wanted) return &source;
    return nullptr;
  }
};

struct ArchiveJob {
  // Shared: after Run's loop moves to the next cast, each queued or running archive job keeps its
  // cast alive.
  std::shared_ptr<CastWork> cast;
  int column = 0;
  std::unique_ptr<ArchiveCheck> check;
};

// The copies of a cast in one cruise directory, as the check found them.
struct CopiesFound {
  CheckCell cell;
  std::vector<ManifestEntry> identical;             // as named there, with their digests
  std::map<std::string, std::string> digestsThere;  // lower-case name: SHA-256 of the copy
  std::vector<std::string> present;                 // names there
};

class CruiseChecker {
 public:
  CruiseChecker(Host& host, const Settings& settings, unsigned parallel, CastQaCheck qa)
      : host_(host), s_(settings), parallel_(parallel), qa_(qa) {
    // 0 means one per hardware thread, and at least 1, since hardware_concurrency may return 0.
    if (parallel_ == 0) parallel_ = std::max(1u, std::thread::hardware_concurrency());
    pool_ = std::make_unique<DigestPool>(parallel_);
  }

  CruiseCheckReport Run() {
    FileSystem& files = host_.files;
    report_.cruise = s_.CruiseDesignation;
    report_.at = host_.clock.Now();
    // With no data directory the report holds a note, nothingToCheck and no rows.
    if (!files.Exists(s_.DataDir)) {
      report_.notes.push_back("Data directory " + s_.DataDir + " not found");
      report_.nothingToCheck = true;
      return report_;
    }
    const std::vector<std::string> bases = CastNames();
    if (bases.empty()) {
      report_.notes.push_back("no cast (.hex or .dat) in " + s_.DataDir);
      report_.nothingToCheck = true;
      return report_;
    }
    // Without the cruise share, each cell that needs it is Missing with one reason, and nothing
    // there is read.
    cruisePresent_ = CruisePathPresent(files, s_.CruiseDataPath);
    if (!cruisePresent_) report_.notes.push_back("Cant Find " + s_.CruiseDataPath);
    for (const auto& base : bases) {
      CastCheckRow row;
      row.baseName = base;
      // Every row exists before any cast is checked, so a stopped run still reports every cast,
      // with the rest not checked.
      for (auto& cell : row.cells) cell = Cell(CheckState::NotChecked, "not checked");
      report_.rows.push_back(std::move(row));
    }

    start_ = std::chrono::steady_clock::now();
    progress_.title = Title();
    for (std::size_t i = 0; i < bases.size() && !stopped_; ++i) {
      // The files of the next casts are read while this one's are compared.
      for (; readAhead_ < bases.size() && readAhead_ <= i + parallel_; ++readAhead_)
        ReadAhead(bases[readAhead_]);
      auto cast = std::make_shared<CastWork>();
      cast->row = i;
      cast->base = bases[i];
      // One progress target for each cast under way; shown_ holds its cast at the same index.
      progress_.targets.push_back({cast->base, s_.DataDir + cast->base, true, "checking"});
      shown_.push_back(cast.get());
      CheckFiles(*cast);
      QueueArchives(cast);
      cast->filesDone = true;
      // A cast with no archive to check ends here; otherwise the last ArchiveEnded ends it.
      if (cast->archivesLeft == 0) CastEnded(*cast);
      while (!stopped_ && queued_.size() >= parallel_) Pump(true);
    }
    while (!stopped_ && (!queued_.empty() || !running_.empty())) Pump(true);
    // Checks still running after a stop are abandoned; queued ones were never started.
    for (auto& job : running_) job.check->Abandon();
    // The track rule compares neighbouring casts, so it runs once every cast's QA is in, over all
    // rows in cast order.
    std::vector<CastQa*> track;
    for (auto& row : report_.rows) track.push_back(&row.qa);
    CheckTrack(bases, track);
    host_.dialogs.EndProgress();
    return report_;
  }

 private:
  // Every base name with a ".hex" or ".dat" file, each once, sorted; the directory's names
  // are kept, sorted without regard to case, for the casts' own files.
  std::vector<std::string> CastNames() {
    // Keyed by the lower-case base, so "1711001.HEX" and "1711001.dat" give one cast; emplace
    // keeps the case of the first name listed, and the map sorts the bases.
    std::map<std::string, std::string> bases;
    for (auto& name : host_.files.MatchFiles(s_.DataDir + "*")) {
      const std::string lower = Lower(name);
      if ((EndsWith(lower, ".hex") || EndsWith(lower, ".dat")) && lower.size() > 4)
        bases.emplace(lower.substr(0, lower.size() - 4), name.substr(0, name.size() - 4));
      // Every name is kept, not only the casts' raw files, for Matching.
      dataNames_.emplace_back(lower, name);
    }
    std::sort(dataNames_.begin(), dataNames_.end());
    std::vector<std::string> names;
    for (auto& [lower, base] : bases) names.push_back(base);
    return names;
  }

  // The files of the data directory that a pattern of the cast takes.
  std::vector<std::string> Matching(const std::string& base, const std::string& pattern) const {
    std::vector<std::string> names;
    const std::string lower = Lower(base);
    // Sorted by lower-case name, so the names starting with the base are together: the scan starts
    // at the first of them and stops at the first that does not start with it.
    auto at = std::lower_bound(dataNames_.begin(), dataNames_.end(),
                               std::make_pair(lower, std::string()));
    for (; at != dataNames_.end() && at->first.compare(0, lower.size(), lower) == 0; ++at)
      if (WildcardMatch(pattern, at->second)) names.push_back(at->second);
    return names;
  }

  // The cast's files in the data directory: BaseName*.* and BaseName.*.
  std::vector<std::string> SourceNames(const std::string& base) const {
    // The two patterns, without repeats: "1711001.hex" fits both but is listed once, while
    // "1711001a.hex" fits only the first.
    std::vector<std::string> names = Matching(base, base + "*.*");
    for (auto& name : Matching(base, base + ".*"))
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
  }

  // Queues the reads of a cast's sources and of its copies in CTD\ and MRK\ (those that
  // Copies() compares), each file to be read once by Digest().
  void ReadAhead(const std::string& base) {
    const std::vector<std::string> names = SourceNames(base);
    for (const auto& name : names) Ahead(s_.DataDir + name);
    if (!cruisePresent_) return;
    auto copies = [&](const std::string& dir, const auto& extensions) {
      for (const char* extension : extensions) {
        const std::string wanted = Lower(base + extension);
        // Only the copies of files the cast has in the data directory are read, the ones Copies
        // compares.
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& name) { return Lower(name) == wanted; }))
          continue;
        const std::string name = host_.files.FindFile(dir + base + extension);
        if (!name.empty()) Ahead(dir + name);
      }
    };
    copies(s_.CruiseDataPath + "CTD\\", kCtdCopyExtensions);
    copies(s_.CruiseDataPath + "MRK\\", kMrkCopyExtensions);
  }

  void Ahead(const std::string& path) {
    // Each path is queued once; Digest takes the entry out when it uses it.
    if (ahead_.count(path) != 0) return;
    ahead_[path] = pool_->Queue(host_.files.DigestLater(path, true));
  }

  // A file's digest: read ahead, or read now. The archive checks move on meanwhile.
  std::optional<FileDigest> Digest(const std::string& path) {
    const auto ahead = ahead_.find(path);
    // A file not read ahead is read on this thread, then Pump(false) moves the archive checks on
    // without sleeping.
    if (ahead == ahead_.end()) {
      auto digest = host_.files.Digest(path, true);
      Pump(false);
      return digest;
    }
    const DigestPool::Result result = ahead->second;
    ahead_.erase(ahead);
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) Pump(true);
    return result.get();
  }

  void CheckFiles(CastWork& cast) {
    const std::string& base = cast.base;
    for (const auto& name : SourceNames(base)) {
      // A stop during the reads leaves the cast's cells as they were, not checked.
      if (stopped_) return;
      cast.sources.push_back({name, Digest(s_.DataDir + name)});
    }

    CastCheckRow& row = report_.rows[cast.row];
    std::vector<CastFile> castFiles;
    // QA gets each size from the digest; a file that could not be read has none.
    for (const auto& source : cast.sources)
      castFiles.push_back(
          {source.name, source.digest ? std::optional(source.digest->size) : std::nullopt});
    if (qa_ == CastQaCheck::Made)
      row.qa = CheckCastQuality(host_.files, s_.DataDir, base, castFiles);
    Pump(false);

    const std::string ctdDir = s_.CruiseDataPath + "CTD\\";
    const std::string manifestPath = ManifestPath(ctdDir, base);
    ManifestRead manifest;
    if (cruisePresent_) manifest = ReadManifest(host_.files, manifestPath);
    // A manifest that is absent or unreadable passes no lines, so Copies does not explain a
    // differing copy by it.
    const Manifest* lines = manifest.read ? &manifest.manifest : nullptr;
    CopiesFound ctd = Copies(cast, ctdDir, kCtdCopyExtensions, "CTD", lines);
    // MRK copies are compared without a manifest.
    CopiesFound mrk = Copies(cast, s_.CruiseDataPath + "MRK\\", kMrkCopyExtensions, "MRK", nullptr);
    row.cells[kCheckCtdCopies] = ctd.cell;
    row.cells[kCheckMrkCopies] = mrk.cell;
    // ManifestCell comes after Copies: it reuses the CTD digests and the list of identical copies.
    row.cells[kCheckManifest] = ManifestCell(cast, manifestPath, manifest, ctd);

    const std::string printFile = s_.DataDir + base + ".prn";
    row.cells[kCheckPrintFile] =
        host_.files.Exists(printFile)
            ? Cell(CheckState::Ok, printFile)
            : Cell(CheckState::Missing, "no " + printFile, "print file missing");
    const std::string log = s_.CruiseDataPath + "LOGS\\" + base + ".Log";
    // The sample log is Missing when the cruise share is absent, too.
    row.cells[kCheckSampleLog] = cruisePresent_ && host_.files.Exists(log)
                                     ? Cell(CheckState::Ok, log)
                                     : Cell(CheckState::Missing, "no " + log, "sample log missing");
  }

  template <std::size_t N>
  CopiesFound Copies(const CastWork& cast, const std::string& dir,
                     const std::array<const char*, N>& extensions, const std::string& place,
                     const Manifest* manifest) {
    CopiesFound found;
    if (!cruisePresent_) {
      found.cell =
          Cell(CheckState::Missing, "Cant Find " + s_.CruiseDataPath, "cruise share missing");
      return found;
    }
    std::vector<std::string> differs, missing, unread, gaps;
    for (const char* extension : extensions) {
      const SourceFile* source = cast.Source(cast.base + extension);
      if (!source) continue;  // not every cast has every file
      const std::string name = host_.files.FindFile(dir + cast.base + extension);
      if (name.empty()) {
        missing.push_back(extension);
        gaps.push_back(place + " copy of " + extension + " missing");
        continue;
      }
      found.present.push_back(name);
      const auto copy = Digest(dir + name);
      // Either side unreadable leaves the file not checked; the message names the source when the
      // copy was read, else the copy.
      if (!copy || !source->digest) {
        unread.push_back("Cant read " + (copy ? s_.DataDir + source->name : dir + name));
        gaps.push_back(place + " copy of " + extension + " not checked");
        continue;
      }
      found.digestsThere[Lower(name)] = copy->sha256;
      if (copy->sha256 == source->digest->sha256) {
        found.identical.push_back({name, copy->sha256});
        continue;
      }
      std::string why = name + " differs from the source";
      // The manifest tells which side changed: an entry equal to the copy's digest means the
      // source changed; equal to the source's, the copy is damaged.
      const ManifestEntry* entry = manifest ? manifest->Find(name) : nullptr;
      if (entry && entry->sha256 == copy->sha256)
        why += " (the manifest has the copy's digest: the source changed after the backup)";
      if (entry && entry->sha256 == source->digest->sha256)
        why += " (the manifest has the source's digest: the copy is damaged)";
      differs.push_back(why);
      gaps.push_back(place + " copy of " + extension + " differs");
    }
    // The gap lists every file, not cut short as the detail is.
    const std::string gap = Joined(gaps, gaps.size());
    // Differs wins over NotChecked, which wins over Missing: a differing .hex and a missing copy
    // give Differs, and the gap names both.
    if (!differs.empty()) {
      found.cell = Cell(CheckState::Differs, Joined(differs), gap);
    } else if (!unread.empty()) {
      found.cell = Cell(CheckState::NotChecked, Joined(unread), gap);
    } else if (!missing.empty()) {
      found.cell = Cell(CheckState::Missing, "not in " + dir + ": " + Joined(missing, 7), gap);
    } else {
      // Counts identical copies only; a cast with none of the extensions gets "0 files identical
      // to the source".
      const std::size_t count = found.identical.size();
      found.cell = Cell(CheckState::Ok, std::to_string(count) + (count == 1 ? " file" : " files") +
                                            " identical to the source");
    }
    return found;
  }

  CheckCell ManifestCell(const CastWork& cast, const std::string& path, const ManifestRead& read,
                         const CopiesFound& ctd) {
    if (!cruisePresent_)
      return Cell(CheckState::Missing, "Cant Find " + s_.CruiseDataPath, "cruise share missing");
    // An absent manifest is written only when the CTD cell is Ok with at least one identical copy,
    // so every line holds a digest equal to its source's.
    if (!read.present) {
      if (ctd.cell.state != CheckState::Ok || ctd.identical.empty())
        return Cell(CheckState::Missing,
                    "not there; not written: the CTD copies are not all there "
                    "and identical to the source",
                    "manifest missing");
      const std::string failed = WriteManifest(host_.files, path, ctd.identical);
      if (!failed.empty())
        return Cell(CheckState::Missing, "not there; " + failed, "manifest missing");
      report_.manifestsWritten.push_back(path);
      return Cell(CheckState::Ok,
                  "written by this check (" + std::to_string(ctd.identical.size()) + " files)");
    }
    // A manifest there but unreadable counts as differing.
    if (!read.read) return Cell(CheckState::Differs, read.problem, "manifest unreadable");

    const std::string ctdDir = s_.CruiseDataPath + "CTD\\";
    std::vector<std::string> problems = read.manifest.problems;
    for (const auto& entry : read.manifest.entries) {
      std::string digest;
      // Digests Copies already computed are reused; any other file named is found and read here.
      const auto known = ctd.digestsThere.find(Lower(entry.name));
      if (known != ctd.digestsThere.end()) {
        digest = known->second;
      } else {
        const std::string name = host_.files.FindFile(ctdDir + entry.name);
        if (name.empty()) {
          problems.push_back("names " + entry.name + ", which is not in CTD\\");
          continue;
        }
        const auto there = Digest(ctdDir + name);
        if (!there) {
          problems.push_back("Cant read " + ctdDir + name);
          continue;
        }
        digest = there->sha256;
      }
      if (digest == entry.sha256) continue;
      const SourceFile* source = cast.Source(entry.name);
      // The source's digest: the copy is damaged, and its cell says so.
      if (source && source->digest && source->digest->sha256 == entry.sha256) continue;
      problems.push_back("its digest of " + entry.name +
                         " matches neither the copy nor the source");
    }
    // Every CTD copy found needs a line, differing and unread ones too.
    for (const auto& name : ctd.present)
      if (!read.manifest.Find(name)) problems.push_back("has no line for " + name);
    if (problems.empty())
      return Cell(CheckState::Ok,
                  std::to_string(read.manifest.entries.size()) + " files, each as its copy");
    // The gap names only the first problem.
    return Cell(CheckState::Differs, path + ": " + Joined(problems),
                "manifest differs (" + problems.front() + ")");
  }

  // The archive of a column: BaseName.zip, else (local and flash drive) BaseName.7z; empty when
  // there is none.
  std::string ArchiveIn(const std::string& dir, const std::string& base, bool sevenZToo) const {
    // A .zip is taken before a .7z.
    if (host_.files.Exists(dir + base + ".zip")) return dir + base + ".zip";
    if (sevenZToo && host_.files.Exists(dir + base + ".7z")) return dir + base + ".7z";
    return "";
  }

  void QueueArchives(const std::shared_ptr<CastWork>& cast) {
    if (stopped_) return;
    const ArchiveNames names = BuildArchiveNames(s_, cast->base);
    // An empty name means the same place as the local zip; CastEnded fills that column from the
    // local zip's cell.
    cast->flashIsLocal = names.FlashZipName.empty();
    cast->cruiseIsLocal = names.CruiseZipName.empty();
    struct Place {
      int column;
      std::string dir;
      bool sevenZToo;
      bool wanted;
    };
    // The cruise column looks for a .zip only.
    const Place places[] = {{kCheckLocalZip, s_.LocalZipPath, true, true},
                            {kCheckFlashZip, s_.FlashDrivePath, true, !cast->flashIsLocal},
                            {kCheckCruiseZip, names.CtdDir, false, !cast->cruiseIsLocal}};
    CastCheckRow& row = report_.rows[cast->row];
    for (const Place& place : places) {
      if (!place.wanted) continue;
      // The column's title in lower case, for the gap words, e.g. "... missing".
      const std::string label = Lower(kCheckColumnTitles[place.column]);
      if (place.column == kCheckCruiseZip && !cruisePresent_) {
        row.cells[place.column] =
            Cell(CheckState::Missing, "Cant Find " + s_.CruiseDataPath, "cruise share missing");
        continue;
      }
      const std::string archive = ArchiveIn(place.dir, cast->base, place.sevenZToo);
      if (archive.empty()) {
        row.cells[place.column] =
            Cell(CheckState::Missing,
                 "no " + place.dir + cast->base + (place.sevenZToo ? ".zip or .7z" : ".zip"),
                 label + " missing");
        continue;
      }
      // Counted before it is queued, so each ArchiveEnded's decrement has its increment.
      ++cast->archivesLeft;
      queued_.push_back({cast, place.column,
                         std::make_unique<ArchiveCheck>(host_, kNormalBackupArchiver, archive)});
    }
  }

  // Moves the archive checks on; with wait, sleeps a moment when there was nothing to do.
  void Pump(bool wait) {
    // Two archivers a core: while one starts or ends (loading 7-Zip, reading the archive's
    // directory), the other has the core.
    while (running_.size() < 2 * parallel_ && !queued_.empty() && !stopped_) {
      running_.push_back(std::move(queued_.front()));
      queued_.pop_front();
      running_.back().check->Start();
    }
    bool ended = false;
    // The index advances only past checks still running: an ended one is erased, and the next
    // slides into its place.
    for (std::size_t i = 0; i < running_.size();) {
      if (!running_[i].check->Poll()) {
        ++i;
        continue;
      }
      ArchiveJob job = std::move(running_[i]);
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      ArchiveEnded(job);
      ended = true;
    }
    // -1: no cast has just ended.
    if (std::chrono::steady_clock::now() - shownAt_ >= kProgressEvery) Show(-1);
    // Sleeps only when asked and when no check ended this round.
    if (wait && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  void ArchiveEnded(ArchiveJob& job) {
    CastWork& cast = *job.cast;
    const ArchiveCheck& check = *job.check;
    const std::string label = Lower(kCheckColumnTitles[job.column]);
    CheckCell& cell = report_.rows[cast.row].cells[job.column];
    // NotRun becomes NotChecked with the failure; Damaged becomes Differs with the archive's path.
    if (check.Result() == ArchiveCheck::Outcome::NotRun) {
      cell = Cell(CheckState::NotChecked, check.Failure(), label + " not checked");
    } else if (check.Result() == ArchiveCheck::Outcome::Damaged) {
      cell =
          Cell(CheckState::Differs, check.Archive() + ": " + check.Failure(), label + " damaged");
    } else {
      cell = ListingCell(cast, check, label);
    }
    // The cast ends when its last archive ends after its files are done.
    if (--cast.archivesLeft == 0 && cast.filesDone) CastEnded(cast);
  }

  // Every file of the cast in the listing with its size and CRC-32: for a .zip the files
  // BaseName.* (the automatic run's), for a .7z BaseName*.* (Zip Backup's, variants and all).
  CheckCell ListingCell(const CastWork& cast, const ArchiveCheck& check, const std::string& label) {
    const std::string archive = check.Archive();
    // The archive's own file name, lower-case (the whole path when there is no separator, since
    // npos + 1 is 0), is skipped among the sources, so an archive lying there is not looked for in
    // itself.
    const std::string own = Lower(archive.substr(archive.find_last_of("\\/") + 1));
    const bool sevenZ = EndsWith(own, ".7z");
    // With base "1711001", a .zip is checked for "1711001.*" and a .7z for "1711001*.*".
    const std::string pattern = cast.base + (sevenZ ? "*.*" : ".*");
    std::vector<std::string> mismatches, unread;
    std::string gap;
    std::size_t held = 0;
    for (const auto& source : cast.sources) {
      if (!WildcardMatch(pattern, source.name) || Lower(source.name) == own) continue;
      if (!source.digest) {
        unread.push_back("Cant read " + s_.DataDir + source.name);
        continue;
      }
      const ListingComparison compared =
          CompareWithListing(check.Entries(), source.name, *source.digest);
      if (compared.difference == ListingDifference::None) {
        ++held;
        continue;
      }
      mismatches.push_back(compared.text);
      // The gap names the first mismatching source only.
      if (gap.empty()) {
        const bool lacks = compared.difference == ListingDifference::Missing;
        gap = label + (lacks ? " lacks " : " holds another ") + source.name;
      }
    }
    // A mismatch wins over an unread source.
    if (!mismatches.empty())
      return Cell(CheckState::Differs, archive + ": " + Joined(mismatches), gap);
    if (!unread.empty())
      return Cell(CheckState::NotChecked, Joined(unread), label + " not checked");
    return Cell(CheckState::Ok, archive + ": " + std::to_string(held) +
                                    (held == 1 ? " file" : " files") + " as the sources");
  }

  void CastEnded(CastWork& cast) {
    CastCheckRow& row = report_.rows[cast.row];
    // The shared column copies the local zip's cell with the reason in front, and its gap is
    // cleared, so it adds none of its own.
    auto same = [&row](int column, const char* why) {
      row.cells[column] = row.cells[kCheckLocalZip];
      row.cells[column].detail = std::string(why) + ": " + row.cells[column].detail;
      row.cells[column].gap.clear();
    };
    if (cast.flashIsLocal) same(kCheckFlashZip, "the flash drive path is the local zip path");
    if (cast.cruiseIsLocal)
      same(kCheckCruiseZip, "the cruise CTD\\ directory is the local zip path");
    ++castsEnded_;
    progress_.title = Title();
    // The cast's progress target is marked "complete" or "GAPS", shown as just ended by its index,
    // then removed along with its shown_ entry.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      if (shown_[i] != &cast) continue;
      progress_.targets[i].running = false;
      progress_.targets[i].state = row.Complete() ? "complete" : "GAPS";
      Show(static_cast<int>(i));
      progress_.targets.erase(progress_.targets.begin() + static_cast<std::ptrdiff_t>(i));
      shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }

  std::string Title() const {
    return "Checking the cruise: " + std::to_string(castsEnded_) + " of " +
           std::to_string(report_.rows.size()) + " casts checked";
  }

  void Show(int justEnded) {
    // After a stop the dialog is not called again.
    if (stopped_) return;
    progress_.justEnded = justEnded;
    progress_.done = castsEnded_;
    progress_.total = static_cast<int>(report_.rows.size());
    const auto now = std::chrono::steady_clock::now();
    progress_.elapsedSeconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now - start_).count());
    shownAt_ = now;
    // ShowProgress returning false stops the run.
    if (!host_.dialogs.ShowProgress(progress_)) stopped_ = true;
  }

  Host& host_;
  const Settings& s_;
  unsigned parallel_;
  bool cruisePresent_ = false;
  // Sorted; Matching finds a cast's names in it by prefix.
  std::vector<std::pair<std::string, std::string>> dataNames_;  // lower-case name, name
  CruiseCheckReport report_;
  std::deque<ArchiveJob> queued_;
  std::vector<ArchiveJob> running_;
  WaitProgress progress_;
  // Parallel to progress_.targets.
  std::vector<const CastWork*> shown_;  // the cast of each progress target
  int castsEnded_ = 0;
  CastQaCheck qa_;
  bool stopped_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point shownAt_;
  std::unique_ptr<DigestPool> pool_;
  // Keyed by the path as built from the settings; an entry leaves when its digest is used.
  std::map<std::string, DigestPool::Result> ahead_;  // by the operator's path
  // The index of the next cast to read ahead.
  std::size_t readAhead_ = 0;                        // casts whose reads are queued
};

}  // namespace

// A fresh checker for each call, so nothing carries over between runs.
CruiseCheckReport CheckCruiseBackups(Host& host, const Settings& settings, unsigned parallel,
                                     CastQaCheck qa) {
  return CruiseChecker(host, settings, parallel, qa).Run();
}

}  // namespace tv
