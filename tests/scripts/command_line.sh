#!/usr/bin/env bash
# Bad command lines and unusable places: each gets one line naming what is wrong and the
# exit status in the table; good ones that only answer (--help, --version) exit 0.
set -uo pipefail
velbrin=$1 kltool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'wait 50\nquit\n' > run.script
mkdir scripts.d
touch plain-file
status=0

# expect STATUS MESSAGE COMMAND...: the command ends with STATUS and, when MESSAGE is not
# empty, says it on stderr in exactly one line.
expect() {
  local want=$1 message=$2
  shift 2
  "$@" > out 2> err
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL ($got, expected $want): $*"; cat err; status=1; return
  fi
  if [ -n "$message" ]; then
    if ! grep -q -- "$message" err || [ "$(wc -l < err)" -ne 1 ]; then
      echo "FAIL (message): $*"; echo "  expected one line with: $message"; sed 's/^/  got: /' err; status=1
    fi
  fi
}

run=(--config-dir "$dir/config" --data-dir "$dir/data")
#      status  message                                          command line
expect 2 "--headless needs --script FILE"                       "$velbrin" --headless "${run[@]}"
expect 1 "cannot run script scripts.d: it is a directory"       "$velbrin" --headless --script scripts.d "${run[@]}"
expect 1 "cannot open script missing.script"                    "$velbrin" --headless --script missing.script "${run[@]}"
expect 2 "--script needs --headless"                            "$velbrin" --script run.script "${run[@]}"
expect 2 "--audio-out needs --headless"                         "$velbrin" --audio-out out.wav "${run[@]}"
expect 1 "cannot write the sound output to no/such/out.wav"     "$velbrin" --headless --script run.script --audio-out no/such/out.wav "${run[@]}"
expect 2 "--zoom takes a whole number from 1 to 16, not '2.5'"  "$velbrin" --zoom 2.5 "${run[@]}"
expect 2 "--zoom takes a whole number from 1 to 16, not '3x'"   "$velbrin" --zoom=3x "${run[@]}"
expect 2 "--zoom takes a whole number from 1 to 16, not '17'"   "$velbrin" --zoom 17 "${run[@]}"
expect 2 "--zoom needs a value"                                 "$velbrin" --zoom
expect 2 "--language takes one of en de fr es it pt_BR nl pl ru, not 'xx'" "$velbrin" --language xx "${run[@]}"
expect 2 "--screen takes WxH, each 96 to 4096, not '100x'"      "$velbrin" --screen 100x "${run[@]}"
expect 2 "--config-dir needs a directory"                       "$velbrin" --config-dir "" --headless --script run.script
expect 2 "--data-dir needs a directory"                         "$velbrin" --data-dir= --headless --script run.script
expect 2 "unknown option --colour (try --help)"                 "$velbrin" --colour
expect 2 "unexpected argument 'extra' (try --help)"             "$velbrin" extra
expect 1 "cannot create the settings directory plain-file/sub"  "$velbrin" --headless --script run.script --config-dir plain-file/sub
expect 0 ""                                                     "$velbrin" --help
expect 0 ""                                                     "$velbrin" --version
expect 0 ""                                                     "$velbrin" --zoom=4 --headless --script run.script "${run[@]}"

# A settings directory it may not write in (root may write anywhere, so run as nobody).
mkdir locked && chmod 555 locked
as_other=()
[ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null && as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [ "$(id -u)" -ne 0 ] || [ ${#as_other[@]} -gt 0 ]; then
  chmod 755 "$dir" && chmod 644 run.script
  expect 1 "cannot write in the settings directory locked: Permission denied" \
    "${as_other[@]}" "$velbrin" --headless --script run.script --config-dir locked --data-dir "$dir/data-other"
  [ ! -e locked/settings.txt ] || { echo "FAIL: a settings file was made in a folder it may not write"; status=1; }
fi

# A settings directory another instance holds (its lock is an flock on instance.lock).
mkdir held
exec 9> held/instance.lock
flock -n 9 || { echo "FAIL: cannot take the lock for the test"; status=1; }
expect 1 "another Velbrin is running on the settings directory held" \
  "$velbrin" --headless --script run.script --config-dir held --data-dir "$dir/data"
exec 9>&-
# The same for the data directory, whatever the settings directory: two programs on one saved
# game would each write it, the last one winning.
mkdir held-data
exec 9> held-data/data.lock
flock -n 9 || { echo "FAIL: cannot take the lock for the test"; status=1; }
expect 1 "another Velbrin is running on the data directory held-data" \
  "$velbrin" --headless --script run.script --config-dir "$dir/config-other" --data-dir held-data
exec 9>&-

# A full file system (where a private mount can be made): each failed save (the settings and
# the game in progress, which are stored at the end) is said once, and the exit status says it.
mkdir full
if unshare -m true 2>/dev/null; then
  expect 1 "" \
    unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs full && mkdir full/config &&
      (head -c 65536 /dev/zero > full/filler 2>/dev/null; true) &&
      exec "$0" --headless --script run.script --config-dir full/config --data-dir full/data' "$velbrin"
  for said in "the settings could not be saved to full/config/settings.txt: No space left on device" \
              "the game could not be saved to full/data/ga-DATA.KDF: No space left on device"; do
    [ "$(grep -c -- "$said" err)" -eq 1 ] || { echo "FAIL: not said once: $said"; sed 's/^/  got: /' err; status=1; }
  done
  [ "$(wc -l < err)" -eq 2 ] || { echo "FAIL: a full disk says more than its two failed saves"; sed 's/^/  got: /' err; status=1; }
fi

# kltool: every subcommand answers --help with its usage; wrong values name the option.
for command in adpcm art jpeg palette pln reg s3m s3m-info scores sfx text unpack; do
  expect 0 "" "$kltool" "$command" --help
  grep -q "^usage: kltool $command" out || { echo "FAIL: kltool $command --help shows no usage"; status=1; }
done
[ ! -e ./--help ] || { echo "FAIL: kltool palette --help wrote a file named --help"; status=1; }
expect 0 "" "$kltool" --version
music=$(dirname "$velbrin")/velbrin-music.s3m
expect 2 "kltool s3m: --seconds takes seconds, more than 0 and at most 3600, not 'abc'" "$kltool" s3m "$music" --seconds abc --out o.wav
expect 2 "kltool s3m: --order takes an order position from 0 to 255, not '999'"        "$kltool" s3m "$music" --order 999 --out o.wav
expect 2 "kltool text: --zoom takes a whole number from 1 to 16, not '0'"               "$kltool" text --zoom 0 A 0 o.png
expect 2 "kltool sfx: --gap takes milliseconds from 0 to 60000, not '-5'"               "$kltool" sfx 4000 --gap=-5 --out o.wav
expect 2 "kltool reg: unknown option --verbose (try --help)"                           "$kltool" reg --verbose
expect 1 "kltool s3m: $velbrin is not an S3M module"                                   "$kltool" s3m "$velbrin" --out o.wav
printf 'RIFF\0\0\0\0WAVEfmt %040d' 0 > sound.wav
expect 1 "kltool s3m-info: sound.wav is not an S3M module"                             "$kltool" s3m-info sound.wav
expect 0 "" "$kltool" s3m "$music" --order=1 --seconds=0.5 --out=o.wav
# Only looking: reg and scores make no settings folder.
expect 0 "" "$kltool" reg --config-dir "$dir/not-made"
expect 0 "" "$kltool" scores --config-dir="$dir/not-made"
[ ! -e "$dir/not-made" ] || { echo "FAIL: kltool made the settings folder it only reads"; status=1; }

# Hostile files: a FIFO, a device or a huge file where a file is read. Only regular files are
# opened (without blocking: a FIFO would hold the start forever, and the instance lock with it),
# and each reader refuses past its ceiling. `timeout` turns a hang into a failure.
mkdir fifo-config fifo-data
mkfifo fifo-config/settings.txt fifo-data/ga-DATA.KDF fifo
expect 0 "settings file fifo-config/settings.txt cannot be read (it is not a regular file); kept as" \
  timeout 20 "$velbrin" --headless --script run.script --config-dir fifo-config --data-dir fifo-data
[ -p fifo-data/ga-DATA.KDF ] || [ -f fifo-data/ga-DATA.KDF ] || { echo "FAIL: the data file went"; status=1; }
mkdir zero-config && ln -s /dev/zero zero-config/settings.txt
expect 0 "settings file zero-config/settings.txt cannot be read (it is not a regular file); kept as" \
  timeout 20 "$velbrin" --headless --script run.script --config-dir zero-config --data-dir "$dir/data"
mkdir big-config && truncate -s 5M big-config/settings.txt && truncate -s 65M big.script big.bin
expect 0 "settings file big-config/settings.txt cannot be read (it is larger than 4 MiB); kept as" \
  timeout 20 "$velbrin" --headless --script run.script --config-dir big-config --data-dir "$dir/data"
expect 1 "cannot run script /dev/zero: it is not a regular file"   timeout 20 "$velbrin" --headless --script /dev/zero "${run[@]}"
expect 1 "cannot run script fifo: it is not a regular file"        timeout 20 "$velbrin" --headless --script fifo "${run[@]}"
expect 1 "cannot run script big.script: it is larger than 64 MiB"  timeout 20 "$velbrin" --headless --script big.script "${run[@]}"
for command in pln jpeg unpack adpcm; do
  expect 1 "kltool $command: cannot read /dev/zero: it is not a regular file" timeout 20 "$kltool" "$command" /dev/zero o.out
  expect 1 "kltool $command: cannot read fifo: it is not a regular file"      timeout 20 "$kltool" "$command" fifo o.out
  expect 1 "kltool $command: cannot read scripts.d: it is a directory"        timeout 20 "$kltool" "$command" scripts.d o.out
  expect 1 "kltool $command: cannot read big.bin: it is larger than 64 MiB"   timeout 20 "$kltool" "$command" big.bin o.out
done
expect 1 "kltool s3m: fifo is not an S3M module"                     timeout 20 "$kltool" s3m fifo --out o.wav
mkdir fifo-only && mkfifo fifo-only/settings.txt
expect 1 "settings file fifo-only/settings.txt cannot be read (it is not a regular file)" \
  timeout 20 "$kltool" reg --config-dir fifo-only
rm -f big.script big.bin

# A data folder longer than the store can name is a failed save, said; the game is never
# saved in another folder instead (the program's own, where the music is).
long=$dir/$(printf 'd%.0s' $(seq 300))
touch before-long
expect 1 "the game could not be saved to $long: the folder's name is longer than 259 characters" \
  "$velbrin" --headless --script run.script --config-dir "$dir/config" --data-dir "$long"
[ ! "$(dirname "$velbrin")/ga-DATA.KDF" -nt before-long ] || { echo "FAIL: the game was saved in the program's folder"; status=1; }

# Folder names are bytes: names that are not UTF-8 keep them, for the settings and the game.
expect 0 "" "$velbrin" --headless --script run.script --config-dir $'cfg\xff\xfe' --data-dir $'dat\xff\xfe'
[ -f $'cfg\xff\xfe/settings.txt' ] && [ -f $'dat\xff\xfe/ga-DATA.KDF' ] ||
  { echo "FAIL: not saved under the names given:"; ls; status=1; }
[ -s err ] && { echo "FAIL: a folder not in UTF-8 was complained of:"; cat err; status=1; }

# No HOME: the account's home folder from the password database, said. A relative XDG folder
# is ignored, said. (kltool reg only looks, so the real home folder is never written.)
account_home=$(getent passwd "$(id -u)" | cut -d: -f6)
for unset in "-u HOME" "HOME="; do
  expect 0 "the settings are kept in $account_home/.config/velbrin" \
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME $unset "$kltool" reg
  [ "$(head -1 out)" = "# $account_home/.config/velbrin/settings.txt" ] || { echo "FAIL ($unset): read $(head -1 out)"; status=1; }
done
expect 0 "XDG_CONFIG_HOME is not an absolute path ('rel') and is ignored" \
  env -u XDG_DATA_HOME HOME="$dir/home" XDG_CONFIG_HOME=rel "$kltool" reg
[ "$(head -1 out)" = "# $dir/home/.config/velbrin/settings.txt" ] || { echo "FAIL: relative XDG: read $(head -1 out)"; status=1; }
[ ! -e rel ] || { echo "FAIL: a relative XDG folder was made"; status=1; }

# No display at all: said, status 1 (SDL would run on without a window and without a word).
expect 1 "no display to open a window on; use --headless --script for a scripted run" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$velbrin" "${run[@]}"
# A display that cannot be reached (no server, or one that refused us): said, status 1, where
# SDL would fall back on a driver that draws nowhere and the game would run on unseen. (The
# runtime folder is an empty one of the test's, where no Wayland compositor listens either.
# SDL's D-Bus library keeps memory of its own to the end, which a sanitizer build's leak check
# would blame on the program.)
mkdir -m 700 runtime
expect 1 "cannot connect to the display (DISPLAY=:65000); use --headless --script for a scripted run" \
  timeout 60 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65000 XDG_RUNTIME_DIR="$dir/runtime" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$velbrin" "${run[@]}"

# Outputs that are the program's own files are refused before anything is written: the
# settings (with their high scores) and the script being replayed stay as they were.
mkdir own && printf 'wait 50\nquit\n' > own/run.script
own=(--headless --config-dir own/config --data-dir own/data)
expect 0 "" "$velbrin" "${own[@]}" --script own/run.script
cp own/config/settings.txt settings.before
expect 1 "--audio-out own/config/settings.txt is the settings file; it would be written over" \
  "$velbrin" "${own[@]}" --script own/run.script --audio-out own/config/settings.txt
expect 1 "--record own/config/settings.txt is the settings file; it would be written over" \
  "$velbrin" "${own[@]}" --script own/run.script --record own/config/settings.txt
expect 1 "--record own/run.script is the script being run; it would be written over" \
  "$velbrin" "${own[@]}" --script own/run.script --record own/run.script
expect 1 "--audio-out own/data/ga-DATA.KDF is a data file of the saved game; it would be written over" \
  "$velbrin" "${own[@]}" --script own/run.script --audio-out own/data/ga-DATA.KDF
expect 1 "--audio-out both.out is the recording (--record); it would be written over" \
  "$velbrin" "${own[@]}" --script own/run.script --audio-out both.out --record both.out
cmp -s settings.before own/config/settings.txt || { echo "FAIL: an output went over the settings"; status=1; }
[ "$(cat own/run.script)" = "$(printf 'wait 50\nquit')" ] || { echo "FAIL: an output went over the script"; status=1; }
printf 'wait 50\nshot own/config/settings.txt\nquit\n' > own/shot.script
expect 1 "own/shot.script:2: cannot write own/config/settings.txt: it is the settings file" \
  "$velbrin" "${own[@]}" --script own/shot.script
# (the run stopped at the shot had stored its running mark: the settings are whole, not a picture)
[ "$(head -1 own/config/settings.txt)" = "format 2" ] || { echo "FAIL: a shot went over the settings"; status=1; }

# An output that cannot be written whole: one line of ours (not libpng's) and status 1.
expect 1 "cannot write the sound output to /dev/full: No space left on device" \
  "$velbrin" "${own[@]}" --script own/run.script --audio-out /dev/full
expect 1 "cannot write the recording /dev/full: No space left on device; it ends here" \
  "$velbrin" "${own[@]}" --script own/run.script --record /dev/full
printf 'wait 50\nshot /dev/full\nquit\n' > own/full.script
expect 1 "own/full.script:2: cannot write /dev/full: No space left on device" "$velbrin" "${own[@]}" --script own/full.script
expect 1 "cannot write the sound output to /dev/full: No space left on device" "$kltool" sfx 4000 --out /dev/full
# An output replaced only once complete: a failed one leaves the old file as it was.
echo old > old.wav && chmod 444 old.wav
expect 0 "" "$velbrin" "${own[@]}" --script own/run.script --audio-out old.wav
[ "$(head -c 4 old.wav)" = RIFF ] || { echo "FAIL: the sound output was not moved into place"; status=1; }

[ "$status" -eq 0 ] && echo "bad command lines are named and refused"
exit "$status"
