# gzip -9n INPUT > OUTPUT, for the man pages and the changelog (no name and no time stamp inside,
# so that the same text gives the same bytes).
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip ${INPUT}: ${rc}")
endif()
