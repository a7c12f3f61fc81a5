/*
 * Builds the cast number's text forms from the leading-number reader and the number-to-text
 * conversion: the widened form for file names, the settings form, and three different next numbers
 * for automatic runs, Zip Backup and Batch Backup.
 */
#include "app/cast_number.h"

#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// The number a text starts with, plus one, as the number-to-text conversion writes it: " 2".
std::string NumberAfter(const std::string& text) {
  return NumberToText(LeadingNumber(text) + 1);
}

}  // namespace

std::string WidenedCastNumber(std::string cast) {
  PadText(cast, 3, "L", "0");
  return cast;
}

std::string CastNumberForCfg(const std::string& field) {
  return field.size() <= 2 ? "0" + field : field;
}

std::string CastNumberAfterAutomaticRun(const std::string& cast) {
  const double next = LeadingNumber(cast) + 1;
  const std::string text = NumberToText(next);
  // "008" gives "09"; "009" gives " 10" with its blank kept, because only a result below 10 is
  // padded.
  return next < 10 ? "0" + Trim(text) : text;
}

std::string CastNumberAfterZipBackup(const std::string& field) {
  const std::string next = Trim(NumberAfter(field));
  return next.size() == 1 ? "0" + next : next;
}

std::string CastNumberAfterBatchStep(const std::string& cast) {
  return Trim(NumberAfter(cast));
}

}  // namespace tv
