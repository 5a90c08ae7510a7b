# The window's chart against tavimo-chart's, for the real-window scripts (sourced, after x11.sh).
# Uses the script's $work (its folder), $wid (the main window) and fail (its way to give up).

# same_chart SCREENSHOT EXPECTED: the drawing surface (below the controls) and the greeting band
# are the same pixels in both pictures.
same_chart() {
  local a="$work/a.png" b="$work/b.png" n
  for region in 640x392+0+129 336x25+0+104; do
    convert "$1" -crop "$region" +repage "$a"
    convert "$2" -crop "$region" +repage "$b"
    n=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
    [ "$n" = "0" ] || { echo "e2e: $n pixels differ in $region"; return 1; }
  done
}

# expect_chart NAME EXPECTED: waits until the window shows the expected chart (the program draws
# as soon as it takes the key or click), and gives up naming NAME when it does not.
expect_chart() {
  for _ in $(seq 30); do
    import -window "$wid" "$work/$1-shot.png"
    same_chart "$work/$1-shot.png" "$2" >/dev/null && return 0
    sleep 0.2
  done
  same_chart "$work/$1-shot.png" "$2" || fail "$1: the window's chart is not tavimo-chart's"
}
