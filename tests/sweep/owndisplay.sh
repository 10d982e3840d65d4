#!/usr/bin/env bash
# Runs a command on a virtual display of its own (Xvfb with openbox, as the test command's shared
# display): keys, focus and activation cannot cross to another program's display, so the command
# may run beside the GUI tests that take turns on the shared one. Ends the display with the
# command and exits with its status.
#   QPL_SCREEN=<width>x<height>  the display's size (1280x1024 when not given)
#   QPL_PANEL_TOP=<px>, QPL_PANEL_BOTTOM=<px>  a desktop panel's strip at the top or bottom:
#       the window manager keeps it free of windows and leaves it out of the work area, as a
#       laptop's desktop does
set -uo pipefail
screen=${QPL_SCREEN:-1280x1024}
top=${QPL_PANEL_TOP:-0}
bottom=${QPL_PANEL_BOTTOM:-0}
folder=$(mktemp -d)
fifo="$folder/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r number <"$fifo"
if [ -z "$number" ]; then
    echo "Xvfb did not start." >&2
    kill "$xvfb" 2>/dev/null
    rm -rf "$folder"
    exit 2
fi
export DISPLAY=":$number"
config=()
if [ "$top" != 0 ] || [ "$bottom" != 0 ]; then
    # openbox's own configuration with the panel's strip as its margins, which it takes out of
    # the work area it tells the programs (_NET_WORKAREA).
    system=/etc/xdg/openbox/rc.xml
    if [ ! -r "$system" ] || ! grep -q '<margins>' "$system"; then
        echo "No openbox configuration with margins at $system." >&2
        kill "$xvfb" 2>/dev/null
        rm -rf "$folder"
        exit 2
    fi
    sed -e "/<margins>/,/<\/margins>/{s|<top>[0-9]*</top>|<top>$top</top>|;s|<bottom>[0-9]*</bottom>|<bottom>$bottom</bottom>|}" \
        "$system" >"$folder/rc.xml"
    config=(--config-file "$folder/rc.xml")
fi
openbox "${config[@]}" >/dev/null 2>&1 &
openbox=$!
# Named for a command that holds the window manager still for a while (a busy desktop); one that
# ended before it let it go again leaves it stopped, and a stopped one would not end.
export QPL_WINDOW_MANAGER_PID=$openbox
trap 'kill -CONT "$openbox" 2>/dev/null; kill "$openbox" "$xvfb" 2>/dev/null; wait "$openbox" "$xvfb" 2>/dev/null; rm -rf "$folder"' EXIT
# The window manager takes over the display a moment after it started.
sleep 1
"$@"
