# Read by ctest before it lists the Windows build's tests: one Wine server kept up for the
# listing and all the tests, in the prefix their environment names (the windows test
# presets'), going a minute after the last test; one kept up by an earlier run is as good.
# A prefix not there yet is made first, by a server of its own that is let go. Wine's own
# processes start here, on no output that anyone waits on: they would hold it open as long
# as the server lives.
execute_process(
  COMMAND sh -c [[
    exec </dev/null >/dev/null 2>&1
    [ -e "${WINEPREFIX:-$HOME/.wine}/system.reg" ] || { wineboot --init; wineserver -w; }
    wineserver -p60 || true
    wineboot --init
  ]]
  TIMEOUT 120)
