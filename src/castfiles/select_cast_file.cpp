#include "castfiles/select_cast_file.h"

#include "text/text_ops.h"

namespace tv {

std::optional<std::string> CastNumberFromFileName(const std::string& fileName) {
  // The name is taken to end in a three-letter extension: ...1711005.hex gives 005.
  const int n = static_cast<int>(fileName.size());
  if (n - 6 < 1) return std::nullopt;
  std::string cast = Mid(fileName, n - 6, 3);
  // A suffix letter moves the cast number one place to the left: ...1711005A.hex gives 005A.
  // "A" and "B" count in upper case only, "C" and "P" in either case.
  const std::string upper = Upper(cast);
  if (Contains(cast, "A") || Contains(cast, "B") || Contains(upper, "C") || Contains(upper, "P")) {
    if (n - 7 < 1) return std::nullopt;
    cast = Mid(fileName, n - 7, 4);
  }
  return cast;
}

std::optional<std::string> SelectCastFile(const Settings& settings, Host& host) {
  const std::string& cast = settings.CastNumber;
  bool select = host.dialogs.AskYesNo(
      "Missing " + cast + " data files! Do you want to select the hex file to use?",
      cast + " hex file not found!");
  if (!select) return std::nullopt;

  auto chosen = host.dialogs.OpenFile(
      {"all Files (*.*)|*.*", settings.DataDir, "Select CTD Data Files to Archive"});
  if (!chosen || chosen->empty()) return std::nullopt;
  return CastNumberFromFileName(*chosen);
}

}  // namespace tv
