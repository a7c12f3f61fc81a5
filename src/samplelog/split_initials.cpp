#include "samplelog/event_row.h"
#include "text/text_ops.h"

namespace tv {

void SplitInitials(const std::string& text, SplitTable& table, int rowIndex, Dialogs& dialogs) {
  const std::string trimmed = Trim(text);
  if (trimmed.size() <= 2 || rowIndex < 0) return;
  if (table.size() <= static_cast<std::size_t>(rowIndex)) table.resize(rowIndex + 1);
  // A fresh row: fields left from an earlier, longer text must not run into this one.
  SplitRow& fields = table[rowIndex];
  fields = SplitRow{};
  std::size_t field = 0;
  for (char c : trimmed) {
    if (c != ',') {
      fields[field] += c;
      continue;
    }
    if (field + 1 >= fields.size()) {
      dialogs.Report("Cannot have commas in the initials box");
      return;
    }
    fields[field] = Trim(fields[field]);
    ++field;
  }
}

}  // namespace tv
