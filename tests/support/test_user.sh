# Sourced by the test scripts that run as root and need an unprivileged user. ensure_user NAME
# [USERADD_OPTION...]: makes the user NAME when missing. Tests run side by side, and useradd
# refuses at once while another useradd holds /etc/passwd's lock ("cannot lock /etc/passwd"), so
# a refusal is tried again for a while before it counts.
ensure_user() {
  local name=$1
  shift
  for _ in $(seq 100); do
    id "$name" >/dev/null 2>&1 && return 0
    useradd "$@" "$name" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  id "$name" >/dev/null 2>&1 || { echo "cannot make the user $name" >&2; return 1; }
}
