#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <string>

#include "support/cast_layout.h"
#include "support/ship_drives.h"
#include "support/temp_dir.h"

namespace tv::gui::test {

// The ship's drives, settings and casts, laid out as for every other kind of test.
using tv::test::GeneratedDeckCast;
using tv::test::LayOutShipDrives;
using tv::test::PutCast;
using tv::test::WriteShipSettings;

// The archives in a directory whose names start with the cast's base name.
inline QStringList ArchivesOf(const std::string& directory, const QString& base) {
  return QDir(QString::fromStdString(directory)).entryList({base + ".*"}, QDir::Files);
}

// 7-Zip's own integrity test of an archive.
inline bool ArchiveTestsGood(const QString& path) {
  QProcess sevenZip;
  sevenZip.start("7za", {"t", path});
  return sevenZip.waitForFinished(30000) && sevenZip.exitStatus() == QProcess::NormalExit &&
         sevenZip.exitCode() == 0;
}

}  // namespace tv::gui::test
