/*
 * Searches folders for flight files and turns what it finds into printable lines and an exit
 * status. find_games picks the places, hands them to search, and writes its lines and messages
 * from the result. One Walker serves all the places of a search, so they share the time and entry
 * limits, the folders already seen and the games found. A folder is read and sorted first, then
 * recorded, then descended into, which gives the result its stable order.
 */
#include "shell/find.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "files/editions.h"
#include "files/file_names.h"

namespace kestrane {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The files that make a folder a game directory, in the order its edition names them.
constexpr std::array<std::string_view, 2> kFlightFiles = {"FLIGHT.OVL", "BFLIGHT.OVL"};

bool is_flight_file(std::string_view name) {
  return std::any_of(kFlightFiles.begin(), kFlightFiles.end(),
                     [name](std::string_view f) { return files::same_name(name, f); });
}

// `last` takes the place of `between` before the final part: A, B and C with ", " and " and " give
// "A, B and C". A single part stands alone.
std::string joined(const std::vector<std::string>& parts, std::string_view between, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? last : between;
    text += parts[i];
  }
  return text;
}

// Good for one search: the clock starts in the constructor, result() moves the finds out, and the
// limits are held by reference, so they must outlive the walker.
class Walker {
 public:
  explicit Walker(const SearchLimits& limits) : limits_(limits), deadline_(Clock::now() + limits.time) {}

  void place(const fs::path& folder) {
    // The same folder named by two places (a link, or a case-blind disk's DOS and dos) is searched once.
    std::optional<FolderId> id = folder_id(folder);
    // Only places are checked here, not folders met on the way down. A place inside an earlier one
    // is thus walked again to its own full depth, and games_ drops the games met twice.
    if (!id || !places_.insert(*id).second) return;
    walk(folder, 0);
  }

  Search result() { return {std::move(found_), cut_}; }

 private:
  bool over() {
    // The first limit reached stays the reason, and from then on over() stays true, so every level
    // of the recursion unwinds.
    if (cut_ == Cut::kNone && entries_ >= limits_.entries) cut_ = Cut::kEntries;
    if (cut_ == Cut::kNone && Clock::now() >= deadline_) cut_ = Cut::kTime;
    return cut_ != Cut::kNone;
  }

  void walk(const fs::path& dir, int depth) {
    std::unordered_map<std::string, fs::directory_entry> entries;
    std::vector<std::string> names;
    std::error_code ec;
    // An error while reading ends the loop quietly, and the entries read before it are still used.
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
      // A folder cut short here is not recorded, even if one of its flight files was already read.
      if (over()) return;
      ++entries_;
      // A name no line can show is not shown, nor is what lies below it.
      std::optional<std::string> name = utf8_of(it->path().filename());
      if (!name || has_control(*name)) continue;
      names.push_back(*name);
      entries.emplace(std::move(*name), *it);
    }
    files::sort_names(names);

    std::vector<std::pair<std::string, std::uint64_t>> flight;
    for (const std::string& name : names) {
      const fs::directory_entry& e = entries.at(name);
      if (!is_flight_file(name) || !e.is_regular_file(ec)) continue;
      const std::uintmax_t size = e.file_size(ec);
      if (!ec) flight.emplace_back(name, size);
    }
    if (!flight.empty()) record(dir, edition_of(flight));

    // A place has depth 0, so with a limit of 4 the folders at depths 0 to 4 are read and those at
    // 4 are not descended into.
    if (depth >= limits_.depth) return;
    for (const std::string& name : names) {
      if (over()) return;
      const fs::directory_entry& e = entries.at(name);
      if (name.starts_with('.') || !e.is_directory(ec)) continue;
      // Below a place no link is followed: it could lead anywhere on the disk, or round in a ring.
      if (folder_kind(e.path()) != FolderKind::kFolder) continue;
      walk(e.path(), depth + 1);
    }
  }

  void record(const fs::path& dir, std::string edition) {
    std::optional<std::string> shown = utf8_of(dir);
    if (!shown || has_control(*shown)) return;
    std::optional<FolderId> id = folder_id(dir);
    if (id && !games_.insert(*id).second) return;
    found_.push_back({std::move(*shown), std::move(edition)});
  }

  const SearchLimits& limits_;
  const Clock::time_point deadline_;
  std::size_t entries_ = 0;
  Cut cut_ = Cut::kNone;
  std::set<FolderId> places_, games_;
  std::vector<GameDirectory> found_;
};

std::string seconds(std::chrono::milliseconds time) {
  const auto ms = time.count();
  // Cut to tenths, not rounded: 1500 ms gives 1 and 500 / 100 = 5, so "1.5 seconds", and 1599 ms
  // gives the same.
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " seconds";
}

}  // namespace

Search search(std::span<const fs::path> places, const SearchLimits& limits) {
  Walker walker(limits);
  for (const fs::path& place : places) walker.place(place);
  return walker.result();
}

std::string edition_of(std::span<const std::pair<std::string, std::uint64_t>> flight_files) {
  std::vector<std::string> words;
  // Going through the fixed names keeps the words in that order whatever the order of the input.
  // Of names that differ only in case, the first given counts.
  for (std::string_view flight : kFlightFiles) {
    auto file = std::find_if(flight_files.begin(), flight_files.end(),
                             [flight](const auto& f) { return files::same_name(f.first, flight); });
    if (file == flight_files.end()) continue;
    if (const files::EditionFile* row = files::identify(file->first, file->second))
      words.emplace_back(row->words);
    else
      words.push_back(std::string(flight) + " of an unknown size (" + std::to_string(file->second) + " bytes)");
  }
  return joined(words, " + ", " + ");
}

std::string shell_quote(System system, std::string_view path) {
  std::string quoted;
  if (system == System::kPosix) {
    // Nothing is special inside single quotes but the quote itself, which is closed, given
    // escaped, and opened again.
    quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  // A Windows program splits its command line by its C library's rules, where backslashes
  // are themselves except before a quote: those that end the path are doubled, so that
  // the closing quote stays one.
  quoted = "\"" + std::string(path);
  const std::size_t kept = path.find_last_not_of('\\');
  quoted.append(kept == std::string_view::npos ? path.size() : path.size() - kept - 1, '\\');
  return quoted + "\"";
}

std::string find_line(System system, const GameDirectory& dir) {
  return dir.path + "\t" + dir.edition + "\tkestrane -C " + shell_quote(system, dir.path);
}

int find_games(const FindRequest& request, std::string* out, std::string* err) {
  SearchPlaces where;
  if (request.only) {
    where.places.push_back(*request.only);
    where.looked_in.push_back(utf8_of(*request.only).value_or("the directory given"));
  } else {
    where = search_places(request.system, request.env);
  }
  const Search s = search(where.places, request.limits);
  for (const GameDirectory& dir : s.found) *out += find_line(request.system, dir) + "\n";
  // A cut is told even when games were found, and does not change the status.
  if (s.cut == Cut::kTime)
    *err +=
        "kestrane: the search stopped after " + seconds(request.limits.time) + "; some folders were not searched.\n";
  if (s.cut == Cut::kEntries)
    *err += "kestrane: the search stopped after " + std::to_string(request.limits.entries) +
            " folder entries; some folders were not searched.\n";
  if (!s.found.empty()) return 0;
  if (where.looked_in.empty())
    *err += "kestrane: no game directory found: " +
            (where.unset.size() == 1 ? where.unset[0] + " names no folder"
                                     : "none of " + joined(where.unset, ", ", " and ") + " names a folder") +
            " to look in.\n";
  else
    *err += "kestrane: no game directory (one holding FLIGHT.OVL or BFLIGHT.OVL) found in, or up to " +
            std::to_string(request.limits.depth) + " levels below: " + joined(where.looked_in, ", ", ", ") + ".\n";
  return 1;
}

}  // namespace kestrane
