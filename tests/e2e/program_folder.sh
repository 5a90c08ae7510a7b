# The program in a folder of its own, for the window tests (sourced). Uses the script's $bin (the
# folder of tavimo32.exe).

# program_folder FOLDER [RECORD...]: makes FOLDER and puts in it tavimo32.exe and a data file of
# the records given (each the four quoted fields of a line, in UTF-8), then empty ones up to ten,
# in Shift-JIS with CR LF.
program_folder() {
  local folder=$1 record
  shift
  mkdir "$folder"
  cp "$bin/tavimo32.exe" "$folder/"
  {
    for record; do printf '%s\r\n' "$record"; done
    for _ in $(seq $((10 - $#))); do printf '"","","",""\r\n'; done
  } | iconv -f UTF-8 -t CP932 >"$folder/tavimo.dat"
}
