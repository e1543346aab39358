/*
 * Runs a tool on a console fed with given keys, under the write and flush faults asked for, and
 * gathers its writes, transcript and screen.
 */
#include "testing/run_tool.h"

#include "console/input.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane::testing {

ToolRun run_tool(std::string_view keys, const std::function<void(Console&)>& tool, Faults faults) {
  ToolRun r;
  TestConsole t(keys);
  {
    WriteLog log;
    files::fail_writes_after_for_testing(faults.writes_allowed);
    files::fail_flushes_for_testing(faults.flushes_fail);
    try {
      tool(t.con());
    } catch (const InputEnded&) {
      // InputEnded is a result here, not a failure: what the tool did before it is still gathered.
      r.waiting = true;
    }
    r.writes = log.writes();
  }
  r.all_read = t.all_read();
  r.log = t.transcript();
  r.screen = t.screen();
  return r;
}

}  // namespace kestrane::testing
