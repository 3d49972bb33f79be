#!/usr/bin/env bash
# The desktop run: the stand-in server and the client in a real window on a virtual X display
# (Xvfb), driven by real pointer clicks (xdotool), checked on pictures of the virtual screen and
# on the scene lines the client prints. The steps are read from tools/desktop-run.steps.
#
#   tools/desktop-run.sh [BUILD_DIR]        (default build; the client and the stand-in built)
#
# Environment: DOVA_DESKTOP_SECONDS (bound of the whole run, default 200), DOVA_DESKTOP_OUT
# (pictures and logs, default BUILD_DIR/desktop-run), DOVA_DESKTOP_STEPS (the step file).
#
# Steps, one a line (a line starting with "#" is a comment), coordinates in window pixels from the top left of
# the 1334 x 750 window:
#   wait-scene NAME [SECONDS]   until the client prints "dova: scene NAME" (default 20 s)
#   wait-line TEXT [SECONDS]    until a line of the client's output contains TEXT
#   click X Y                   moves the pointer there and clicks the left button
#   pixel X Y #RRGGBB [SECONDS] the virtual screen shows that colour there (within 12 a channel),
#                               looked at again for 5 s (or SECONDS)
#   shot NAME                   keeps a picture of the virtual screen as NAME.xwd
#   sleep SECONDS               lets the client run (for animations; prefer the waits)
#   type TEXT                   types TEXT on the keyboard; "{code}" in it is the last text-message
#                               code the stand-in printed ("verify code NNNN"), waited for 10 s
#   restart                     ends the client and starts it again as a fresh device
#   play-round PICK TEXT SECONDS  (TEXT one word) plays the viewer's turns by real clicks until a line of the
#                               client's output contains TEXT: at each turn the client announces
#                               its hand tiles' window pixels ("dova: turn N x,y ..."), the step
#                               double-clicks tile PICK of them (a number from 1, or "last")
#   play-round PICK TEXT SECONDS peng   the same, and each claim offer with a pung button
#                               ("dova: offer N peng x,y ...") is answered by a click on it; the
#                               step fails when no pung was answered so, or none was made
#   play-round PICK TEXT SECONDS - TURNS   the same without claims (or "peng TURNS" with them),
#                               ending after TURNS turns played by clicks when TEXT has not come
#                               before
#
# The stand-in runs the scenario DOVA_DESKTOP_SCENARIO (default tools/desktop-run.scenario.json
# when it exists: quick robots, so a round played by clicks ends soon, and a scripted wall that
# offers the viewer a pung within the first turns).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${DOVA_DESKTOP_OUT:-$build/desktop-run}
# Absolute, since the client ignores relative XDG folders (it would use the user's own).
out=$(realpath -m "$out")
steps_file=${DOVA_DESKTOP_STEPS:-tools/desktop-run.steps}
scenario=${DOVA_DESKTOP_SCENARIO:-tools/desktop-run.scenario.json}
bound=${DOVA_DESKTOP_SECONDS:-200}
client=$build/app/dova
server=$build/devserver/dova-devserver

# Each line carries the seconds since the run began, so a slow step shows in the log.
say() { echo "desktop-run: [$((SECONDS - ${start_time:-$SECONDS}))s] $*"; }
fail() {
    echo "desktop-run: FAILED: $*" >&2
    if [[ -f "$out/dova.log" ]]; then
        echo "desktop-run: the client's last lines:" >&2
        tail -n 25 "$out/dova.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool xwd od; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/packages.txt: xvfb, xdotool, x11-apps)"
done
[[ -x "$client" && -x "$server" ]] || fail "build $client and $server first"
[[ -f "$steps_file" ]] || fail "no step file $steps_file"

rm -rf "$out"
mkdir -p "$out/home"
# Absolute, or the client takes its XDG folders for unset and uses the real home's.
out=$(cd "$out" && pwd)
start_time=$SECONDS
pids=()
# Ends what was started, the last started first (the client before its display), each given
# three seconds to finish (the client writes its last picture) before it is killed.
cleanup() {
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

remaining() { echo $((bound - (SECONDS - start_time))); }
# until CONDITION... within SECONDS (and within the bound of the run); false on time-out.
within() {
    local seconds=$1; shift
    local left; left=$(remaining)
    ((seconds > left)) && seconds=$left
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The virtual display: Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1334x750x24 -nolisten tcp -noreset 3>"$out/display" \
    >"$out/xvfb.log" 2>&1 &
pids+=($!)
within 10 test -s "$out/display" || fail "Xvfb did not start (see $out/xvfb.log)"
export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
unset WAYLAND_DISPLAY
say "virtual display $DISPLAY"

# The stand-in on free loopback ports with a player store of its own (a fresh server, as the
# client is a fresh device); it prints its gate address.
scenario_args=()
[[ -f "$scenario" ]] && scenario_args=(--scenario "$scenario")
"$server" --gate-port 0 --connector-port 0 --data "$out/players.sqlite" "${scenario_args[@]}" >"$out/devserver.log" 2>&1 &
pids+=($!)
within 10 grep -q '^gate http://127.0.0.1:' "$out/devserver.log" ||
    fail "the stand-in did not start (see $out/devserver.log)"
gate=$(sed -n 's/^gate \(http:[^ ]*\)$/\1/p' "$out/devserver.log" | head -n1)
say "stand-in at $gate"

# The client as a fresh device (its own data folders), in a window, sound off.
start_client() {
    rm -rf "$out/home" && mkdir -p "$out/home"
    XDG_DATA_HOME="$out/home/data" XDG_CONFIG_HOME="$out/home/config" \
        XDG_CACHE_HOME="$out/home/cache" SDL_AUDIODRIVER=dummy DOVA_ANNOUNCE_HAND=1 \
        "$client" --gate "$gate" --seconds "$(remaining)" --screenshot "$out/shots" \
        --shot-on board.dealt,board.declared,board.finished \
        >"$out/dova.log" 2>&1 &
    client_pid=$!
    pids+=("$client_pid")
}
start_client

window=
# By the client's process id, else by its title.
find_window() {
    window=$(xdotool search --onlyvisible --pid "$client_pid" 2>/dev/null | head -n1)
    [[ -n "$window" ]] || window=$(xdotool search --onlyvisible --name '^dova$' 2>/dev/null | head -n1)
    [[ -n "$window" ]]
}
within 20 find_window || fail "no window of the client appeared"
say "client window $window"

# The last text-message code the stand-in printed.
last_code() { sed -n 's/^dova-devserver: verify code \([0-9]\{4\}\) for .*$/\1/p' "$out/devserver.log" | tail -n1; }
code_sent() { [[ -n "$(last_code)" ]]; }

client_alive() { kill -0 "$client_pid" 2>/dev/null || fail "the client ended early"; }

# Moves the pointer to a screen pixel. "mousemove --sync" waits until the pointer has moved, and
# when it stands there already it waits its whole limit (15 s): so only a real move is synced.
# (The drawn tile rests at one place turn after turn, so a click there often repeats the last.)
move_to() {  # x y
    local X= Y= SCREEN= WINDOW=
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    [[ "$X" == "$1" && "$Y" == "$2" ]] && return 0
    xdotool mousemove --sync "$1" "$2"
}

# The window's top left on the virtual screen.
origin() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$window") || fail "the window is gone"
    eval "$geometry"
    win_x=$X win_y=$Y
}

# Reads big-endian 32-bit header fields of an xwd file.
u32() { od -An -j "$2" -N4 -tu1 "$1" | awk '{ print ($1 * 16777216) + ($2 * 65536) + ($3 * 256) + $4 }'; }

shot() {  # file
    xwd -root -silent -out "$1" || fail "cannot take a picture of the virtual screen"
}

pixel_of() {  # file x y -> RRGGBB
    local file=$1 x=$2 y=$3
    local header bpp bpl colors order
    header=$(u32 "$file" 0); bpp=$(u32 "$file" 44); bpl=$(u32 "$file" 48)
    colors=$(u32 "$file" 76); order=$(u32 "$file" 28)
    ((bpp == 32)) || fail "the virtual screen has $bpp bits a pixel, not 32"
    local offset=$((header + colors * 12 + y * bpl + x * 4))
    local b; b=($(od -An -j "$offset" -N4 -tu1 "$file"))
    if ((order == 0)); then  # least significant byte first: blue, green, red
        printf '%02X%02X%02X' "${b[2]}" "${b[1]}" "${b[0]}"
    else
        printf '%02X%02X%02X' "${b[1]}" "${b[2]}" "${b[3]}"
    fi
}

close_to() {  # RRGGBB RRGGBB
    local i a b
    for i in 0 2 4; do
        a=$((16#${1:i:2})) b=$((16#${2:i:2}))
        (( (a > b ? a - b : b - a) <= 12 )) || return 1
    done
}

scene_reached() { grep -q "^dova: scene $1\$" "$out/dova.log"; }
line_seen() { grep -qF -- "$1" "$out/dova.log"; }

# Double-clicks the chosen tile of each new turn the client announces, until TEXT is printed.
play_round() {  # PICK TEXT SECONDS [peng|-] [TURNS]
    local pick=$1 text=$2 seconds=${3:-60} claim=${4:-} most=${5:-0} handled=0 turns=0 offered=0 pungs=0 after_pung=0 fewest=14
    local left; left=$(remaining)
    ((seconds > left)) && seconds=$left
    local deadline=$((SECONDS + seconds))
    while ! line_seen "$text"; do
        ((most > 0 && turns >= most)) && break
        ((SECONDS <= deadline)) || fail "no line with \"$text\" within $seconds s ($turns turns played)"
        client_alive
        local last; last=$(grep -a '^dova: turn ' "$out/dova.log" | tail -n1)
        local words; read -r -a words <<<"$last"
        local number=${words[2]:-0}
        if ((number > handled && ${#words[@]} > 3)); then
            handled=$number
            local tiles=("${words[@]:3}") chosen
            # A hand of 14 - 3 x melds tiles: fewer than 14 once a claim was made.
            ((${#tiles[@]} < fewest)) && fewest=${#tiles[@]}
            if [[ "$pick" == last ]]; then chosen=${tiles[-1]}; else chosen=${tiles[$((pick - 1))]:-${tiles[-1]}}; fi
            local x=${chosen%,*} y=${chosen#*,}
            if ((x > 0 && y > 0 && x < 1334 && y < 750)); then
                say "turn $number: double click at $x,$y"
                # The first two turns after the first pung are kept as pictures: the discard
                # after the claim and the next drawn tile.
                if ((pungs > 0 && after_pung < 2)); then shot "$out/after-pung-$((++after_pung)).xwd"; fi
                # Each click only while the round still runs: a click that lands as the result
                # window opens would press its buttons, which sit where the hand's tiles were.
                origin
                move_to $((win_x + x)) $((win_y + y)) || fail "xdotool cannot move to $x,$y"
                line_seen "$text" && break
                xdotool click 1 || fail "xdotool cannot click at $x,$y"
                sleep 0.25
                line_seen "$text" && break
                xdotool click 1 || fail "xdotool cannot click at $x,$y"
                ((++turns))
            fi
        fi
        if [[ "$claim" == peng ]]; then
            local offer; offer=$(grep -a '^dova: offer ' "$out/dova.log" | tail -n1)
            local parts; read -r -a parts <<<"$offer"
            local id=${parts[2]:-0} i
            if ((id > offered)); then
                offered=$id
                for ((i = 3; i + 1 < ${#parts[@]}; i += 2)); do
                    [[ "${parts[$i]}" == peng ]] || continue
                    local at=${parts[$((i + 1))]}
                    say "offer $id: pung at $at"
                    origin
                    { move_to $((win_x + ${at%,*})) $((win_y + ${at#*,})) && xdotool click 1; } ||
                        fail "xdotool cannot click the pung at $at"
                    ((++pungs))
                done
            fi
        fi
        sleep 0.2
    done
    [[ "$claim" == peng ]] && ((pungs == 0)) && fail "no pung was offered and answered in the round"
    [[ "$claim" == peng ]] && ((fewest >= 14)) &&
        fail "$pungs pung offers were clicked, but the hand never held a meld"
    local answered=""
    [[ "$claim" == peng ]] && answered=", $pungs pungs answered"
    say "round played: $turns turns by clicks$answered"
}

shots=0
restarts=0
run_step() {
    local verb=$1; shift
    case "$verb" in
        wait-scene)
            within "${2:-20}" scene_reached "$1" || fail "the scene $1 did not come within ${2:-20} s"
            ;;
        wait-line)
            within "${2:-20}" line_seen "$1" || fail "no line with \"$1\" within ${2:-20} s"
            ;;
        click)
            client_alive
            origin
            { move_to $((win_x + $1)) $((win_y + $2)) && xdotool click 1; } ||
                fail "xdotool cannot click at $1,$2"
            ;;
        pixel)
            client_alive
            origin
            local want=${3#\#} got file="$out/pixel-$((++shots)).xwd"
            want=${want^^}
            # The frame may still be fading in: look again for a few seconds (or as many as given).
            local deadline=$((SECONDS + ${4:-5}))
            while true; do
                shot "$file"
                got=$(pixel_of "$file" $((win_x + $1)) $((win_y + $2)))
                close_to "$got" "$want" && break
                ((SECONDS < deadline)) || fail "at $1,$2 the screen shows #$got, not #$want (picture $file)"
                sleep 0.2
            done
            ;;
        shot)
            shot "$out/$1.xwd"
            ;;
        sleep)
            sleep "$1"
            ;;
        type)
            client_alive
            local text="$*"
            if [[ "$text" == *"{code}"* ]]; then
                within 10 code_sent || fail "the stand-in printed no verify code"
                text=${text//\{code\}/$(last_code)}
            fi
            xdotool type --delay 50 -- "$text" || fail "xdotool cannot type"
            ;;
        restart)
            local old=$client_pid
            kill "$old" 2>/dev/null
            for _ in $(seq 30); do kill -0 "$old" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$old" 2>/dev/null
            wait "$old" 2>/dev/null
            # The ended client's log and pictures stay beside the new ones.
            ((++restarts))
            mv "$out/dova.log" "$out/dova-$restarts.log"
            [[ -d "$out/shots" ]] && mv "$out/shots" "$out/shots-$restarts"
            start_client
            within 20 find_window || fail "no window of the restarted client appeared"
            ;;
        play-round)
            play_round "$@"
            ;;
        *)
            fail "unknown step: $verb $*"
            ;;
    esac
}

line_number=0
while IFS= read -r line || [[ -n "$line" ]]; do
    ((++line_number))
    read -r -a words <<<"$line"
    [[ "${words[0]:-#}" == \#* ]] && continue
    ((${#words[@]})) || continue
    (($(remaining) > 0)) || fail "the run took longer than $bound s"
    say "step $line_number: ${words[*]}"
    run_step "${words[@]}"
done <"$steps_file"

say "passed in $((SECONDS - start_time)) s; pictures in $out"
