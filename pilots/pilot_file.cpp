/*
 * Puts a pilot file's rank and status bytes into words, stores patches and tells the user when
 * that fails, and recognises pilot files of another layout.
 */
#include "pilots/pilot_file.h"

#include "console/routines.h"
#include "files/editions.h"

namespace kestrane::pilots {

std::string rank_name(int rk) {
  // A byte from the file can lie past the table: 5 gives "General", but 6 gives "(unknown rank
  // 6)".
  if (rk >= 0 && rk < static_cast<int>(realrank.size())) return realrank[static_cast<std::size_t>(rk)];
  return "(unknown rank " + std::to_string(rk) + ")";
}

std::string status_name(int st) {
  if (st >= 0 && st < static_cast<int>(realstatus.size())) return realstatus[static_cast<std::size_t>(st)];
  return "(unknown status " + std::to_string(st) + ")";
}

bool store(Console& con, files::GameFile& fp, std::span<const Patch> patches) {
  std::string err;
  if (fp.write_patches(patches, nullptr, &err)) return true;
  con.textcolor(PcColor::kLightRed);
  con.cprintf("\n\n\r *** %s could not be changed: %s. ***", fp.name().c_str(), err.c_str());
  paused(con);
  return false;
}

std::string foreign_pilot(const std::string& name, std::uint64_t size) {
  const files::EditionFile* edition = files::identify(name, size);
  // A file that is not recognised is let through like a DOS one.
  if (!edition || edition->edition != files::Edition::kWindows) return "";
  return name + " is a pilot of the 1998 Windows edition, whose layout Kestrane does not change.";
}

}  // namespace kestrane::pilots
