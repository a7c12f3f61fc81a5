#include "castfiles/rename_reversed.h"

#include "castfiles/cast_lookup.h"

namespace tv {

bool RenameReversedFiles(const Settings& settings, Host& host) {
  const std::string reversed = ReversedDesignation(settings.CruiseDesignation);
  bool rename = host.dialogs.AskYesNo(
      reversed + " is the wrong cruise designation, files are misnamed! Rename? Y/N",
      "Cruise designation is backwards!", true);
  if (!rename) return false;

  const std::string from = settings.DataDir + reversed + settings.CastNumber;
  const std::string to = settings.DataDir + BaseName(settings);
  // Every file of the set, the raw ".hex" data included: left under its reversed name it would
  // be in no archive. A missing file is skipped, and so is one whose proper name is already
  // taken: the file under that name is not this program's to replace (the backup then takes
  // the file under its reversed name as well).
  std::string kept;
  const std::string reversedName = reversed + settings.CastNumber;
  for (const std::string& name : host.files.MatchFiles(from + ".*")) {
    // The proper name takes the extension in lower case, as the deck unit writes it.
    std::string extension = name.substr(reversedName.size());
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!host.files.RenameFile(settings.DataDir + name, to + extension))
      kept += (kept.empty() ? "" : ", ") + settings.DataDir + name;
  }
  if (!kept.empty())
    host.dialogs.Report("Not renamed (the proper name is taken or the rename failed): " + kept);
  return true;
}

}  // namespace tv
