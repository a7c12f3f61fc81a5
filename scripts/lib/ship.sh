# The sample ship that the scripts back the sample cruise up on, as drives in plain folders:
#   C:\tidevault\tidevault.cfg   the settings, cruise 1711 from cast 001, DEEP, AUTO
#   C:\TEMP\                     the local zip directory
#   D:\1711SR\                   the deck unit's data directory, holding sample-cruise/1711SR
#   K:\1711SR\                   the flash drive
#   Q:\CODES\2017\1711\          the cruise directory on the ship's network drive (MRK, LOGS)
# Every directory the program checks holds a readme.txt: it counts an empty directory as
# missing. Source this file; it defines functions only.

ship_sources="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/sample-cruise/1711SR"
ship_cruise_path=CODES/2017/1711

# ship_make C D K Q: lays the ship out with each drive in the folder given for it (the drives of
# a Wine prefix, say, where C: is its drive_c).
ship_make() {
  local c="$1" d="$2" k="$3" q="$4"
  local cruise="$q/$ship_cruise_path"
  mkdir -p "$c/tidevault" "$c/TEMP" "$d/1711SR" "$k/1711SR" "$cruise/MRK" "$cruise/LOGS"
  for dir in "$c/TEMP" "$k/1711SR" "$cruise/MRK" "$cruise/LOGS"; do
    printf 'Keeps this directory from being empty.\r\n' >"$dir/readme.txt"
  done
  cp -p "$ship_sources"/* "$d/1711SR/"
  printf '%s\r\n' 1711 'D:\1711SR\' 001 'K:\1711SR\' 'Q:\CODES\2017\1711\' 'C:\TEMP\' DEEP AUTO \
    >"$c/tidevault/tidevault.cfg"
}

# ship_make_in ROOT: the ship with its drives in ROOT/c, ROOT/d, ROOT/k and ROOT/q.
ship_make_in() { ship_make "$1/c" "$1/d" "$1/k" "$1/q"; }

# ship_drives ROOT: the TIDEVAULT_DRIVES value of a ship made by ship_make_in ROOT.
ship_drives() { echo "C=$1/c;D=$1/d;K=$1/k;Q=$1/q"; }

# ship_next_cast ROOT: the cast number the settings of a ship made by ship_make_in ROOT hold.
ship_next_cast() { sed -n 3p "$1/c/tidevault/tidevault.cfg" | tr -d '\r '; }
