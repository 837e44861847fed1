# What the scripts that drive the Windows executable under Wine share: a private X server, a
# fresh prefix, the loader double listed as COM1, and an upgrade driven through the window as a
# person would. Sourced after the caller has set kScript (its name for messages), root, build
# (the native build with the double and the picture tools) and artifacts (where pictures go).
# A caller may define WindowShown LABEL PICTURE GEOMETRY to look at the window before "Upgrade".

readonly kTitle='^Zarv M640 Firmware Upgrade Utility$'
readonly kImageName='M640-ZARV-PH-Z103-0-V4_8_0.bin'
readonly kImageSize=4409453
readonly kCode=7
# The window's client size and its buttons (left, top, width, height), from its description.
readonly kClientWidth=392 kClientHeight=378
readonly -a kUpgrade=(0 297 184 41) kQuit=(207 297 184 41)
# Bounds for a loaded machine, not timings.
readonly kStepLimit=120 kUpgradeLimit=600
xvfb=""
double=""
app=""

# Ends what the session started; on failure keeps the logs.
finish() {
    local status=$?
    for pid in $app $double $xvfb; do
        kill "$pid" 2>/dev/null || true
    done
    if [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [[ $status -ne 0 ]]; then
        cp "$scratch"/*.log "$scratch"/*.txt "$artifacts"/ 2>/dev/null || true
        echo "$kScript: FAILED; logs in $artifacts" >&2
    fi
    rm -rf "$scratch"
}
# The scratch folder ($scratch) and the clean-up at exit.
StartSession() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/m640-wine-XXXXXX")
    mkdir -p "$artifacts"
    trap finish EXIT
    trap 'exit 143' INT TERM
}

fail() {
    echo "$kScript: $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then
        "$build/bin/window-shot" "$(RootWindow)" "$artifacts/failure.png" >/dev/null || true
    fi
    exit 1
}

# --- the private X server: the first display number that no other server holds ---------------
StartXvfb() {
    local number
    for number in $(seq 150 199); do
        [[ -e "/tmp/.X$number-lock" ]] && continue
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb=$!
        local _
        for _ in $(seq 100); do
            if ! kill -0 "$xvfb" 2>/dev/null; then
                break # another server took the number first
            fi
            if xwininfo -root -display ":$number" >/dev/null 2>&1; then
                export DISPLAY=":$number"
                return 0
            fi
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
        xvfb=""
    done
    echo "check-windows: no display number free for Xvfb" >&2
    exit 1
}

# The root window's id, in decimal as xdotool prints ids.
RootWindow() {
    printf '%d\n' "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
}

# Polls a command until it succeeds or LIMIT seconds pass.
WaitFor() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    while ((SECONDS < deadline)); do
        if "$@"; then
            return 0
        fi
        sleep 0.2
    done
    "$@"
}

# Visible top-level windows whose name matches PATTERN, one id a line.
Visible() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null || true
}

MainWindowShown() {
    main=$(Visible "$kTitle" | head -n 1)
    [[ -n "$main" ]]
}

# A visible window other than the root and the main one: the utility's message box.
BoxShown() {
    box=$(Visible '' | grep -vx -e "$main" -e "$rootWindow" | head -n 1 || true)
    [[ -n "$box" ]]
}

# Enter while looking at the box: without a window manager the keyboard follows the pointer.
AnswerBox() {
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 4)) sleep 0.3 key Return
}

BoxGone() {
    ! Visible '' | grep -qx "$box"
}

# Keeps the window's picture once it has stopped changing; its size, place and shape go to
# $scratch/shot.txt.
Painted() {
    "$build/bin/window-shot" --settle "$kStepLimit" "$1" "$2" >"$scratch/shot.txt"
}

Running() {
    kill -0 "$app" 2>/dev/null
}

Ended() {
    ! Running
}

DoubleEnded() {
    ! kill -0 "$double" 2>/dev/null
}

# Clicks the centre of a button given as (left top width height) in client coordinates. The
# skinned frame's sides and bottom are equally thick; the caption takes the rest at the top.
ClickButton() {
    local -a button=("$@")
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local border=$(((WIDTH - kClientWidth) / 2))
    local clientLeft=$((X + border))
    local clientTop=$((Y + HEIGHT - kClientHeight - border))
    xdotool mousemove $((clientLeft + button[0] + button[2] / 2)) \
        $((clientTop + button[1] + button[3] / 2)) click 1
}

# Drives one upgrade: LABEL names the pictures; the utility is started by the remaining words.
DriveUpgrade() {
    local label=$1
    shift
    (cd "$scratch/work" && exec "$@") >"$scratch/$label-app.log" 2>&1 &
    app=$!
    WaitFor "$kStepLimit" MainWindowShown || fail "$label: the main window did not appear"
    Painted "$main" "$artifacts/$label-window.png" || fail "$label: the window never settled"
    read -r geometry _ rectangles _ <"$scratch/shot.txt"
    echo "$label: window $geometry, bounding shape of $rectangles rectangles"
    ((rectangles > 1)) || fail "$label: the window is not shaped by its skin"
    if declare -F WindowShown >/dev/null; then
        WindowShown "$label" "$artifacts/$label-window.png" "$geometry"
    fi

    ClickButton "${kUpgrade[@]}"
    WaitFor "$kUpgradeLimit" BoxShown || fail "$label: no message box after the upgrade"
    Painted "$rootWindow" "$artifacts/$label-final-box.png" || true
    AnswerBox
    WaitFor "$kStepLimit" BoxGone || fail "$label: the message box stayed after Enter"
    Running || fail "$label: answering the box ended the utility"

    ClickButton "${kQuit[@]}"
    WaitFor "$kStepLimit" Ended || fail "$label: \"Quit\" did not end the utility"
    local status=0
    wait "$app" || status=$?
    app=""
    ((status == 0)) || fail "$label: the utility ended with status $status"
}

# Starts the double on DIR/comN, with any further options of its own; waits for its link.
StartDouble() {
    local label=$1 dir=$2 port=$3
    shift 3
    "$build/bin/loader-double" "$@" --dir "$dir" --port "$port" --code "$kCode" --keepalive 1:0 \
        --expect "$scratch/work/$kImageName" --transcript "$scratch/$label-transcript.txt" \
        --stamps "$scratch/$label-stamps.txt" --host-timeout $((kUpgradeLimit * 1000)) \
        >"$scratch/$label-double.log" 2>&1 &
    double=$!
    WaitFor 10 test -L "$dir/com$port" || fail "$label: the loader double did not appear"
}

# Waits for the double's verdict; prints its report and the median turnaround.
DoubleVerdict() {
    local label=$1 status=0
    # The utility has ended: a session it left unfinished is ended rather than waited out.
    WaitFor 2 DoubleEnded || kill -INT "$double" 2>/dev/null || true
    wait "$double" || status=$?
    double=""
    sed "s/^/$label: loader double: /" "$scratch/$label-double.log"
    ((status == 0)) || fail "$label: the double did not receive a complete, correct upgrade"
    cp "$scratch/$label-stamps.txt" "$artifacts/"
    median[$label]=$(sed -n 's/.*median \([-0-9]*\) us over \([0-9]*\).*/\1 us over \2 blocks/p' \
        "$scratch/$label-double.log")
}

# A fresh prefix, quiet: no Mono or Gecko prompts, no debug output; shortcuts stay in the prefix
# (the menu builder would copy them into the desktop's menus outside it).
FreshPrefix() {
    export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    local start=$SECONDS
    DISPLAY="" wineboot --init >"$scratch/wineboot.log" 2>&1
    wineserver -w
    echo "wine: fresh prefix in $((SECONDS - start)) s ($(wine --version 2>/dev/null))"
}

# --- the double as COM1 ---------------------------------------------------------------------
# Wine lists a port under SERIALCOMM, and links dosdevices/comN to its device, when
# Software\Wine\Ports names it as the server starts; a link made by hand lets the port open but
# leaves it out of the list. COM1 sorts before any port Wine finds on the machine (a /dev/ttyS0
# moves to COM2), so the utility's search reaches the double first.
# Each double has a terminal of its own, so the entry is written anew for each.
ListDoubleAsCom1() {
    local label=$1
    local terminal
    terminal=$(readlink "$scratch/ports/com1")
    # A server still ending after the last run's `wineserver -k` refuses the write: wait for it,
    # and once more after a refusal.
    local attempt
    for attempt in 1 2 3; do
        wineserver -w
        wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$terminal" /f >/dev/null 2>&1 && break
        ((attempt < 3)) || fail "$label: cannot write the port's registry entry"
        wineserver -k >/dev/null 2>&1 || true
    done
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    wine reg query 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' 2>/dev/null | tr -d '\r' >"$scratch/serialcomm.txt"
    grep -q 'REG_SZ *COM1$' "$scratch/serialcomm.txt" || fail "$label: COM1 is not listed under SERIALCOMM"
    [[ "$(readlink "$WINEPREFIX/dosdevices/com1")" == "$terminal" ]] ||
        fail "$label: dosdevices/com1 does not lead to the double's $terminal"
    echo "$label: dosdevices/com1 -> $terminal, listed under SERIALCOMM" \
        "($(grep -c REG_SZ "$scratch/serialcomm.txt") ports listed)"
}
