#pragma once

#include "app/cruise_check_report.h"
#include "app/run_state.h"
#include "platform/host.h"

namespace tv {

// Check Cruise: for every cast of the data directory (every base name with a ".hex" or ".dat"
// file), whether each place of its backup holds it intact:
// - the local, flash drive and cruise zips (BaseName.zip, or the BaseName.7z of Zip Backup for
//   the first two): "7za t" passes and the listing holds every file of the cast with the
//   file's size and CRC-32. A .zip must hold BaseName.* (what the automatic run archives), a
//   .7z BaseName*.* (what Zip Backup and Batch Backup archive);
// - the cruise CTD\ and MRK\ copies: there and identical to the source (SHA-256), with what the
//   manifest says where there is one;
// - the print file, the sample log, and the manifest (well-formed, a line for every CTD\ copy,
//   each line the copy's digest).
// Each source and copy is read once; archives are checked by up to `parallel` 7za processes at
// once (0: one per core). Progress goes to the dialogs, one line per cast; the operator may
// stop it there. Nothing is written but the missing manifests of casts whose CTD\ copies are
// all identical to their sources.
// The QA of each cast is made unless left out (the benchmarks time the check without it).
enum class CastQaCheck { Made, LeftOut };
CruiseCheckReport CheckCruiseBackups(Host& host, const Settings& settings, unsigned parallel = 0,
                                     CastQaCheck qa = CastQaCheck::Made);

}  // namespace tv
