# cmake -DFROM=page.1 -DTO=page.txt -P man_text.cmake: a manual page rendered as plain text
# (no overstrikes, no colours) with Windows's line ends, for the Windows package.
execute_process(COMMAND groff -man -Tutf8 -P-cbou "${FROM}" OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "groff could not render ${FROM}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TO}" "${text}")
