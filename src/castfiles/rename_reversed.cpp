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
  // The ".hex" file keeps its reversed name. A missing file is skipped, and so is one whose
  // proper name is already taken: the file under that name belongs to another cast.
  for (const char* extension : {".dat", ".nav", ".bl", ".con", ".xmlcon", ".mrk", ".hdr"}) {
    host.files.RenameFile(from + extension, to + extension);
  }
  return true;
}

}  // namespace tv
