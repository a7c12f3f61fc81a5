#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tv {

// What a directory looked like when it was listed: the same directory (device and inode), and
// its size, link count, modification and change times. Adding, removing or renaming an entry
// changes the modification time, so while the stamp stays the same the names stay the same.
struct DirectoryStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::uint64_t links = 0;
  std::int64_t modifiedNs = 0;  // since the epoch
  std::int64_t changedNs = 0;
  bool operator==(const DirectoryStamp&) const = default;
};

// The names of the directories that names are looked up in without regard to case, so that
// 1711001.MRK asked for the deck unit's 1711001.mrk costs a look at the directory's stamp
// rather than a listing of a data directory that grows by seven files a cast. A directory's
// names are answered from here only while its stamp is the one they were learnt with; the file
// system drops a directory's names itself whenever it changes the directory.
class DirectoryNames {
 public:
  // Among the names learnt for directory under this stamp, the first in name order that equals
  // name without regard to (ASCII) case; empty when none does. Nothing when the directory's
  // names are not known under this stamp: it must be listed.
  std::optional<std::string> Find(const std::string& directory, const DirectoryStamp& stamp,
                                  std::string_view name) const;

  // Keeps a listing of the directory taken under stamp. A provisional one (taken just after a
  // change, in a lookup scope) is dropped when the last scope closes.
  void Learn(const std::string& directory, const DirectoryStamp& stamp,
             const std::vector<std::string>& names, bool provisional = false);

  // Drops what is known of the directory ("/a/b" and "/a/b/" are the same directory).
  void Forget(const std::string& directory);

  // A lookup scope covers one operation of the program (one cast's sample log): while one is
  // open, a listing taken just after a change is kept as well, and the program's own changes
  // are applied to the kept names instead of dropping them, so that a directory the operation
  // writes into is listed once, not for every lookup. A change another program makes in such a
  // directory while the scope is open can go unseen until it closes: a scope is for the few
  // milliseconds of one operation.
  void OpenScope();
  void CloseScope();
  bool InScope() const;

  // The program's own change in directory: name is there now (exists) or not, and the
  // directory's stamp is now stamp. Applied to the kept names in a scope; otherwise, or when
  // the directory's names are not kept, the directory is dropped.
  void Note(const std::string& directory, const DirectoryStamp& stamp, const std::string& name,
            bool exists);

  // A program that walks many directories keeps no more than this many.
  static constexpr std::size_t kMostDirectories = 64;

 private:
  // The names that fold to one lower-case name: the first of them in name order, and whether
  // there may be others. Names that differ only in case are rare, so the others are not kept:
  // when the first goes while others may remain, the directory is listed again.
  struct Folded {
    std::string first;
    bool more = false;
  };
  struct Known {
    DirectoryStamp stamp;
    std::unordered_map<std::string, Folded> byFolded;
    bool provisional = false;
  };
  // One name more, from a listing or the program's own change.
  static void Add(std::unordered_map<std::string, Folded>& byFolded, const std::string& name);

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Known> directories_;
  int scopes_ = 0;
};

// The name with A-Z turned into a-z, the only letters whose case the lookup ignores.
std::string FoldCase(std::string_view name);

}  // namespace tv
