# Writes a text file of the zip (README.txt, LICENSE.txt, THIRD-PARTY-NOTICES.txt) as Notepad reads
# it on every Windows: UTF-8 with a byte order mark and CR LF line ends. Called at build time:
#   cmake -DIN=docs/windows-readme.txt -DOUT=.../README.txt -P this file
file(READ "${IN}" text)
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUT}" "${bom}${text}")
