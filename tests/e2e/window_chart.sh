# The window's chart against tavimo-chart's, for the window tests (sourced; expect_chart after
# x11.sh). Uses the script's $work (its folder), and expect_chart also $wid (the main window) and
# fail (its way to give up).

# chart_region SCALE X Y W H: the pixels of a window drawn at SCALE that lie wholly inside a
# rectangle of the form's own pixels, as a crop geometry (WxH+X+Y).
chart_region() {
  awk -v s="$1" -v x="$2" -v y="$3" -v w="$4" -v h="$5" '
    function up(v) { return (v == int(v)) ? v : int(v) + 1 }
    function down(v) { return int(v + 1e-9) }
    BEGIN {
      x0 = up(x * s); y0 = up(y * s)
      printf "%dx%d+%d+%d", down((x + w) * s) - x0, down((y + h) * s) - y0, x0, y0
    }'
}

# same_chart SCREENSHOT EXPECTED [SCALE]: the drawing surface below the controls (every row from
# y 129) and, left of the display boxes, the rows from y 104 that hold the greeting and the
# days-lived message are the same pixels in both pictures, both drawn at SCALE (1 when left out).
# Says where they differ when they do.
same_chart() {
  local scale=${3:-1} r n
  for r in "$(chart_region "$scale" 0 129 640 392)" "$(chart_region "$scale" 0 104 336 25)"; do
    convert "$1" -crop "$r" +repage "$work/a.png"
    convert "$2" -crop "$r" +repage "$work/b.png"
    n=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    [ "$n" = "0" ] || { echo "$n pixels differ in $r"; return 1; }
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
