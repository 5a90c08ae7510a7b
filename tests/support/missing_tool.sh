# Sourced by the test scripts. missing_tool NAME WHAT: the test named NAME cannot run, because WHAT
# (a tool, a library, a helper that was not built) is missing. Where tools/setup --test has put
# every package the tests need, that is a failure (exit 1): the tool is there and the test failed
# to find it, or the build missed it. Elsewhere the test is skipped (exit 77, CTest's skip).
missing_tool() {
  local setup
  setup="$(dirname "${BASH_SOURCE[0]}")/../../tools/setup"
  if "$setup" --check --test >/dev/null 2>&1; then
    echo "$1: FAILED: $2, though tools/setup --test has installed every package the tests need"
    exit 1
  fi
  echo "$1: skipped, $2 (tools/setup --test installs it)"
  exit 77
}
