# Sourced by the start-up scripts: makes the scratch folder $DIR, starts a
# private Xvfb for the programs to show their windows on and a private
# session bus (all gone at exit), and sets the environment every measured
# start shares.
DIR=$(mktemp -d)
XPID=
BUSPID=
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
  [ -n "$BUSPID" ] && kill "$BUSPID" 2>/dev/null
  rm -rf "$DIR"
}
trap cleanup EXIT
# A desktop session has a session bus, which Qt's accessibility support
# joins when the first text is set. Without one, libdbus would start a bus
# through dbus-launch at every start, a cost no learner's desktop has.
# A bus that does not start leaves the measure as it was, with a warning.
if command -v dbus-daemon >/dev/null &&
  { read -r BUS_ADDRESS && read -r BUSPID; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1); then
  export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
else
  BUSPID=
  echo "no private session bus: the starts may pay for launching one" >&2
fi
DISPLAY_NUMBER=$((200 + RANDOM % 300))
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >"$DIR/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break
  sleep 0.05
done
mkdir -m 700 "$DIR/runtime"
export DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$DIR/runtime"
unset LEXILARK_STATE_PROBE

# copy_program_folder BUILD_DIR: the program on a copy of its program folder
# ($DIR/Lexilark), so that the starts measured leave the build's alone.
copy_program_folder() {
  cp -rL "$1/Lexilark" "$DIR/Lexilark"
  rm -f "$DIR/Lexilark/lexilark.lock"
}
