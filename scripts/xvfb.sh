# Sourced by the scripts that need a virtual X display when there is none.
#
# start_xvfb FOLDER: starts Xvfb on a free display number, keeping its
# output in FOLDER/xvfb.log, and waits up to ten seconds for it to come up.
# Sets xvfb_pid as soon as Xvfb runs, so that the caller can stop it on any
# way out; once the display is up, sets and exports DISPLAY. Returns 1 when
# Xvfb ended or did not come up in time.
start_xvfb() {
    # Xvfb picks a free display number and writes it to the descriptor.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    _xvfb_tries=0
    while [ ! -s "$1/display" ]; do
        _xvfb_tries=$((_xvfb_tries + 1))
        if [ "$_xvfb_tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}
