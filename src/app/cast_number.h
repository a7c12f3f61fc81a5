#pragma once

#include <string>

namespace tv {

// The cast number's rules in one place. Each way of backing up moves the number on its own way;
// the differences are kept because the field, the settings file and the names of later casts'
// files show them.

// The cast number as the cast's file names carry it: widened to three digits with leading
// zeros ("1" gives "001"); a longer number, or one with a letter ("012B"), is left as it is.
std::string WidenedCastNumber(std::string cast);

// The cast number Create or Update cfg hands to the settings writer: one "0" in front of a
// number of one or two characters ("7" gives "07"). The writer widens it to three digits.
std::string CastNumberForCfg(const std::string& field);

// The next cast after a complete automatic run: the number plus one as the number-to-text
// conversion writes it, with its leading blank; below 10 that blank becomes a "0" ("001"
// gives "02"), from 10 on it stays (" 10") until the next start-up trims and widens it.
std::string CastNumberAfterAutomaticRun(const std::string& cast);

// The next cast after Zip Backup: the number in the field plus one, without blanks, with one
// "0" in front when it has one digit ("5" gives "06", "12" gives "13").
std::string CastNumberAfterZipBackup(const std::string& field);

// The next cast of Batch Backup, after an archived cast and after a missing one: the number plus
// one without blanks and without widening ("009" gives "10", "001" gives "2"), as the field
// shows it while the batch goes on; the working value is widened afterwards.
std::string CastNumberAfterBatchStep(const std::string& cast);

}  // namespace tv
