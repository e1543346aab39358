# cmake -DFROM=text -DTO=copy -P dos_text.cmake: a copy of a text file with Windows's line
# ends (CR LF), for the Windows package, where Notepad of old showed bare LFs as one line.
file(READ "${FROM}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TO}" "${text}")
