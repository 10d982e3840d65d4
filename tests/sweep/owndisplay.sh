#!/usr/bin/env bash
# Runs a command on a virtual display of its own (Xvfb with openbox, as the test command's shared
# display): keys, focus and activation cannot cross to another program's display, so the command
# may run beside the GUI tests that take turns on the shared one. Ends the display with the
# command and exits with its status.
set -uo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ]; then
    echo "Xvfb did not start." >&2
    exit 2
fi
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
openbox=$!
# Named for a command that holds the window manager still for a while (a busy desktop); one that
# ended before it let it go again leaves it stopped, and a stopped one would not end.
export QPL_WINDOW_MANAGER_PID=$openbox
trap 'kill -CONT "$openbox" 2>/dev/null; kill "$openbox" "$xvfb" 2>/dev/null; wait "$openbox" "$xvfb" 2>/dev/null' EXIT
# The window manager takes over the display a moment after it started.
sleep 1
"$@"
