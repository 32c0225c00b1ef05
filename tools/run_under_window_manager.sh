#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server on a free display, a 1366×768 screen
# whose lowest 40 pixels a task bar keeps, and a small window manager that frames every window with
# a title bar in a title font that is not the program's. Only there do a window's frame, its title
# bar and a restore from maximised show what a user sees.
# Usage: tools/run_under_window_manager.sh <command> [arguments...]
# Exit code: the command's; 77 (skipped) when the X server or the window manager is not installed
# outside CI; 1 when they are missing in CI, where the set-up installs them.
set -euo pipefail

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "run_under_window_manager.sh: Xvfb or openbox is missing; tools/setup.sh installs them" >&2
        exit 1
    fi
    echo "Skipped: the desktop run needs Xvfb and openbox (sudo apt-get install xvfb openbox)."
    exit 77
fi

# The title font of the window manager, told to the tests that measure the title bar.
title_family="DejaVu Sans"
title_points=11
export TAVROLIN_TITLE_FONT="$title_family,$title_points,bold"
# The task bar's room at the foot of the screen.
task_bar=40

desk=$(mktemp -d)
xvfb_pid=
wm_pid=
finish() {
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$desk"
}
trap finish EXIT

cat >"$desk/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <keepBorder>yes</keepBorder>
    <animateIconify>no</animateIconify>
    <font place="ActiveWindow"><name>$title_family</name><size>$title_points</size><weight>bold</weight><slant>normal</slant></font>
    <font place="InactiveWindow"><name>$title_family</name><size>$title_points</size><weight>bold</weight><slant>normal</slant></font>
  </theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>$task_bar</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF

# The server picks the first free display and tells its number.
Xvfb -displayfd 3 -screen 0 1366x768x24 -dpi 96 -nolisten tcp -noreset 3>"$desk/display" 2>"$desk/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$desk/display" ] && break
    sleep 0.1
done
if ! [ -s "$desk/display" ]; then
    echo "run_under_window_manager.sh: the X server did not start" >&2
    cat "$desk/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$desk/display")"

# The window manager tells when it has taken the screen.
openbox --config-file "$desk/rc.xml" --sm-disable --startup "touch $desk/managing" 2>"$desk/openbox.log" &
wm_pid=$!
for _ in $(seq 100); do
    [ -e "$desk/managing" ] && break
    sleep 0.1
done
if ! [ -e "$desk/managing" ]; then
    echo "run_under_window_manager.sh: the window manager did not start" >&2
    cat "$desk/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
# The desktop of its own has no message bus: a bus of the session that started the run belongs to
# another desktop, and what the platform plugin asks of it differs from machine to machine.
unset DBUS_SESSION_BUS_ADDRESS
# A desktop session's own folder, which Qt looks for on an X display.
mkdir -m 700 "$desk/runtime"
export XDG_RUNTIME_DIR="$desk/runtime"
status=0
"$@" || status=$?
exit "$status"
