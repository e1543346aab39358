#include "designs/design_report.h"

#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "designs/design_file.h"
#include "files/game_files.h"
#include "ships/craft_table.h"

namespace kestrane::designs {

void report_design_file(Report& report, const std::string& name) {
  // The name goes to the terminal too: never its control bytes.
  const std::string shown = shown_name(name);
  files::GameFile design;
  files::Trouble trouble;
  if (!files::open_checked(name, files::Use::kRead, ships::kCraftTableSize, &design, &trouble,
                           files::Spelling::kExact)) {
    // The loader refuses a design that ends inside its craft table: a fact of the design, not a failure.
    if (trouble.too_short)
      report.fact(shown, trouble.why);
    else
      report.trouble(files::cannot_line(trouble.use, shown, trouble.why));
    return;
  }
  std::string err;
  const std::optional<std::string> description = read_description(design, &err);
  if (!description) {
    report.trouble(files::cannot_line(files::Use::kRead, shown, err));
    return;
  }
  // Bytes beyond ASCII are the PC's own characters, shown as the listing's screen shows them.
  std::string text;
  for (unsigned char ch : *description) text += ch < 0x80 ? std::string(1, static_cast<char>(ch)) : cp437_utf8(ch);
  report.fact(shown + " description", text.empty() ? "(no description)" : text);
}

void report_designs(Report& report) {
  report.section("designs");
  for (const std::string& name : files::list(kDesignExtension)) report_design_file(report, name);
}

}  // namespace kestrane::designs
