# Sourced by the test scripts that run as root and need an unprivileged user. ensure_user NAME
# [USERADD_OPTION...]: makes the user NAME when missing. Tests run side by side, and on a fresh
# machine several make users at once: useradd refuses at once while another holds its lock
# ("cannot lock /etc/passwd"), and one such race left a user made twice, under two numbers. So the
# tests make their users one at a time, under an flock on /etc/.pwd.lock (as testUser() in
# test_user.h does), and a refusal is tried again for a while before it counts.
ensure_user() {
  local name=$1 lock status=1
  shift
  exec {lock}>>/etc/.pwd.lock
  flock "$lock"
  for _ in $(seq 100); do
    if id "$name" >/dev/null 2>&1 || useradd "$@" "$name" >/dev/null 2>&1; then
      status=0
      break
    fi
    sleep 0.1
  done
  exec {lock}>&-
  [ "$status" = 0 ] || echo "cannot make the user $name" >&2
  return "$status"
}
