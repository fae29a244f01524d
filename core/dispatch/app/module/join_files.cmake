# Writes OUTPUT as the files of INPUTS ("|" between them) one after the
# other, each ending in a line feed.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(_text "")
foreach(_input IN LISTS INPUTS)
  file(READ ${_input} _part)
  string(APPEND _text "${_part}")
  if(NOT _part MATCHES "\n$")
    string(APPEND _text "\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${_text}")
