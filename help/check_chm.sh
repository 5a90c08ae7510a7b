#!/usr/bin/env bash
# Checks the built help document: the file is there, is a compiled HTML help
# (ITSF) file, holds every topic with its contents and index, is marked as
# Japanese, and its pages are Shift_JIS (code page 932) text that decodes.
# The pages are .html inside the document (xchm shows an .htm page as its source),
# and nothing in it still points to an .htm name.
#   usage: check_chm.sh path/to/tavimo.chm
set -euo pipefail

chm=${1:?usage: check_chm.sh path/to/tavimo.chm}
fail() { echo "check_chm.sh: $*" >&2; exit 1; }

[ -f "$chm" ] || fail "$chm does not exist"
[ -s "$chm" ] || fail "$chm is empty"
[ "$(head -c 4 "$chm")" = "ITSF" ] || fail "$chm does not start with ITSF"
command -v chmls >/dev/null || fail "chmls not found (Debian package fp-utils-3.2.2)"
command -v iconv >/dev/null || fail "iconv not found"

pages=(index.html chart.html rows.html dates.html buttons.html birthday.html error.html)
files=("${pages[@]}" style.css tavimo.hhc tavimo.hhk)

listing=$(chmls -n -p list "$chm" 2>/dev/null) || fail "chmls cannot list $chm"
for f in "${files[@]}"; do
  grep -qxF "/$f" <<<"$listing" || fail "/$f is not in $chm"
done

system=$(chmls printsystem "$chm" 2>/dev/null | tr -d '\000' | iconv -f CP932 -t UTF-8) \
  || fail "cannot read the #SYSTEM data of $chm"
grep -qE 'LCID from HHP file *: *1041' <<<"$system" || fail "$chm is not marked Japanese (LCID 1041)"
grep -qE 'Default topic from \[options\] *:index\.html' <<<"$system" || fail "default topic is not index.html"
grep -qF 'Tavimo ヘルプ' <<<"$system" || fail "title is not Tavimo ヘルプ"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One expected phrase per page, as the user reads it.
declare -A phrase=(
  [index.html]='Tavimo ヘルプ'
  [chart.html]='23日'
  [rows.html]='スポーツ　好調日'
  [dates.html]='昭和'
  [buttons.html]='終了しますか'
  [birthday.html]='選択したデータを消去しますか?'
  [error.html]='記録メディアがライトプロテクトされている等エラー、終了します。'
  [tavimo.hhc]='グラフの見かた'
  [tavimo.hhk]='誕生日データ'
)
for f in "${!phrase[@]}"; do
  chmls extract "$chm" "/$f" "$work/$f" >/dev/null 2>&1 || fail "cannot extract /$f"
  [ -s "$work/$f" ] || fail "/$f is empty"
  if iconv -f UTF-8 -t UTF-8 "$work/$f" >/dev/null 2>&1; then
    fail "/$f is still UTF-8, not Shift_JIS"
  fi
  iconv -f CP932 -t UTF-8 "$work/$f" >"$work/$f.utf8" 2>/dev/null || fail "/$f does not decode from CP932"
  grep -qF -- "${phrase[$f]}" "$work/$f.utf8" || fail "/$f lacks \"${phrase[$f]}\""
  if grep -qE '\.htm([^l]|$)' "$work/$f.utf8"; then
    fail "/$f still refers to an .htm page: $(grep -oE '[^"]*\.htm([^l]|$)' "$work/$f.utf8" | head -1)"
  fi
  case $f in
    *.html) grep -qiF 'charset=Shift_JIS' "$work/$f.utf8" || fail "/$f does not declare charset=Shift_JIS" ;;
  esac
done

# All fifteen category rows, spelt exactly as on the screen.
rows=(
  'スポーツ　好調日' 'ゲーム  　好調日' 'ギャンブル好調日' '読書 学習 好調日'
  '持久持続力好調日' '体力活動　好調日' '知的 創造 好調日' '休養 休息 充電日'
  '風邪 体調 注意日' 'ポカ不手際注意日' 'ミス 過失 注意日' '運転 事故 注意日'
  '過運動無理注意日' '事故 ケガ 注意日' '病気 ケガ 注意日'
)
for r in "${rows[@]}"; do
  grep -qF -- ">$r<" "$work/rows.html.utf8" || fail "rows.html lacks the row \"$r\""
done

echo "check_chm.sh: $chm is fine (${#files[@]} files checked)"
