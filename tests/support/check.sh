# Sourced by the test scripts. `check WHAT EXPECTED ACTUAL` says ok or FAILED under the script's
# name ($check_name) and counts the failures in $failures, so a script reports every check.
failures=0
check() {
  if [ "$2" = "$3" ]; then
    echo "$check_name: ok: $1: [$3]"
  else
    echo "$check_name: FAILED: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}
