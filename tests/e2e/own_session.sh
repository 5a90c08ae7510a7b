# Sourced by the scripts that need a D-Bus session of their own, so that the accessibility bus it
# starts (and the speech server Orca starts) are theirs too, and go with it. The bus starts those
# with its own environment, and the accessibility bus puts its socket in $XDG_RUNTIME_DIR/at-spi
# (in ~/.cache/at-spi without one, where the buses of two such tests at once would take each
# other's place): a runtime folder of its own, set first.
# Usage, before anything else starts: own_session MARK "$0" "$@"
#   runs the script again inside the session (MARK, a variable's name, tells it it is there), and
#   ends with its status; inside the session it returns at once.
own_session() {
  local mark=$1
  shift
  [ -n "${!mark:-}" ] && return 0
  export "$mark=1"
  local runtime status=0
  runtime=$(mktemp -d)
  XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
}
