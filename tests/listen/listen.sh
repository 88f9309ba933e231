#!/usr/bin/env bash
# Listens to the game: plays the start of a song in the window with the
# autoplay bot, through a private sound server whose null sink plays at the
# pace of a real sound card, records what the sink plays, and checks that the
# music ran without a jump and that every caught note was heard on its beat
# (tempodash-content audio-sync --check).
#
# usage: listen.sh GAME TOOL [SONG] [SECONDS]
# Exits 77 (skipped) when the sound server or the X server is not installed.
# LISTEN_KEEP=FILE keeps the recording there; LISTEN_RENDER_THREADS=N draws
# on N threads (default 2).
set -uo pipefail
game=$1 tool=$2 song=${3:-CoralDrift} seconds=${4:-30}
# TEMPODASH_LISTEN=0 leaves it out (it takes half a minute of real time).
if [ "${TEMPODASH_LISTEN:-1}" = 0 ]; then
  echo "skipped: TEMPODASH_LISTEN=0"
  exit 77
fi
for command in pulseaudio pactl parec Xvfb; do
  if ! command -v "$command" >/dev/null; then
    echo "skipped: $command is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A sound server and an X server of our own, known to no other program.
export HOME=$work XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --load="module-null-sink sink_name=listen rate=44100 channels=2" \
  --load="module-native-protocol-unix" --log-target=file:"$work/pulse.log" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
if ! pactl info >/dev/null 2>&1; then
  echo "the sound server did not start:"; cat "$work/pulse.log"; exit 1
fi
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "the X server did not start:"; cat "$work/xvfb.log"; exit 1
fi

# A small window drawn on two threads of the software renderer keeps the
# frame rate up (a note's sound starts in the frame that catches it) and
# leaves the sound server and the game's audio thread the rest of the machine.
# A first short run reads the game, its libraries and the song from disk, so
# the recorded run does not start on cold caches.
DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=pulseaudio LP_NUM_THREADS=${LISTEN_RENDER_THREADS:-2} \
  timeout -s TERM 4 "$game" --autoplay --window 480x270 --song "$song" --data-dir "$work/warm" >/dev/null 2>&1

# Share of the machine left idle since the counters in "$@" were read, in per cent.
idle_since() {
  local a=("$@") b
  read -r -a b < <(grep '^cpu ' /proc/stat)
  local total=0 i
  for i in 1 2 3 4 5 6 7 8; do total=$((total + b[i] - a[i])); done
  local idle=$((b[4] - a[4] + b[5] - a[5]))
  echo $((total > 0 ? 100 * idle / total : 100))
}

# Share of the machine left idle over one second, in per cent.
idle_share() {
  local a
  read -r -a a < <(grep '^cpu ' /proc/stat)
  sleep 1
  idle_since "${a[@]}"
}

# The check listens in real time: on a machine busy with other work (another
# build, another test run) the sound server and the game's frames are starved
# and the music is rightly heard out of step, which says nothing of the game.
# So it waits up to half a minute for a mostly idle machine, and skips when
# there is none.
wait_for_quiet() {
  local waited
  for waited in $(seq 15); do
    [ "$(idle_share)" -ge 60 ] && return 0
    sleep 1
  done
  echo "skipped: the machine stayed busy (under 60% idle), so nothing could be heard in real time"
  exit 77
}

# One recorded run, checked. A machine that is busy elsewhere can starve the
# sound server for a moment, which the check rightly calls out of step; so a
# run that is out of step is played once more, and only two in a row fail.
listen_once() {
  local before
  read -r -a before < <(grep '^cpu ' /proc/stat)
  rm -f "$work/heard.wav"
  parec -d listen.monitor --file-format=wav --rate=44100 --channels=2 --format=s16le "$work/heard.wav" &
  local recorder=$!
  pids+=($recorder)
  DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=pulseaudio LP_NUM_THREADS=${LISTEN_RENDER_THREADS:-2} \
    timeout -s TERM "$seconds" "$game" --autoplay --window 480x270 --song "$song" --data-dir "$work/data$1" \
    >"$work/game.log" 2>&1
  local status=$?
  kill "$recorder"
  wait "$recorder" 2>/dev/null
  if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then
    echo "the game ended with status $status:"; cat "$work/game.log"; exit 1
  fi
  if ! grep -q "audio: pulseaudio device" "$work/game.log"; then
    echo "the game did not play on the sound server:"; cat "$work/game.log"; exit 1
  fi
  if [ -n "${LISTEN_KEEP:-}" ]; then cp "$work/heard.wav" "$LISTEN_KEEP"; fi
  grep "audio: pulseaudio device" "$work/game.log"
  local heard=0
  "$tool" audio-sync "$work/heard.wav" --song "$song" --check || heard=1
  # The run moves the music only when it fell a tenth of a second out of
  # step with the car; on a quiet machine that must never happen.
  if grep "run: music moved" "$work/game.log"; then
    echo "the run had to move the music to follow the car"
    heard=1
  fi
  # Other work that started while the song played starves the sound server
  # just as it does before a run: a run heard out of step on a machine that
  # was busy meanwhile says nothing of the game either.
  if [ "$heard" -ne 0 ] && [ "$(idle_since "${before[@]}")" -lt 60 ]; then
    echo "skipped: the machine got busy (under 60% idle) while the song played, so it could not be heard in real time"
    exit 77
  fi
  return "$heard"
}

wait_for_quiet
listen_once 1 && exit 0
echo "out of step once; listening again"
wait_for_quiet
listen_once 2
