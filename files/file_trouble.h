#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Why a game file could not be used, in the same words whatever system holds it and
// whichever tool tells the player. A text of several lines comes apart at '\n' alone,
// with no margin: the dialogue that shows it lays its lines out.

namespace kestrane::files {

/// The reasons a file could not be used, as the player reads them.
inline constexpr std::string_view kNoSuchFile = "no such file";
inline constexpr std::string_view kIsDirectory = "it is a directory";
inline constexpr std::string_view kNotOrdinary = "it is not an ordinary file";
inline constexpr std::string_view kPermissionDenied = "permission denied";
inline constexpr std::string_view kDirectoryNotWritable = "the directory is not writable";
inline constexpr std::string_view kReadOnlyDisk = "the disk is read-only";
/// A file that no one may write by its mode (POSIX) or its attribute (Windows): never
/// changed nor replaced, whoever runs Kestrane, root included.
inline constexpr std::string_view kMarkedReadOnly = "it is marked read-only";
inline constexpr std::string_view kDiskFull = "the disk is full";
inline constexpr std::string_view kIoError = "input/output error";
inline constexpr std::string_view kAlreadyThere = "it is already there";
/// Another program holds the file open and shares it with no one (the game, running).
inline constexpr std::string_view kInUse = "it is being used by another program";
/// The file ended before the bytes a tool read from it: it was cut short meanwhile.
inline constexpr std::string_view kEndedWhileRead = "it ended while being read";

/// The reason for a file that holds fewer bytes than a tool needs: "it is too short (575 bytes)".
std::string too_short(std::uint64_t size);

/// Said below the reason when a game file is simply missing: the usual cause is a
/// start in another directory.
inline constexpr std::string_view kStartInGameDirectory =
    "Kestrane works on the files of the directory it is started in:\nstart it in the game's directory (kestrane --find "
    "looks for it).";

/// Said last by every refusal, in every tool: the game's files are as they were.
inline constexpr std::string_view kNothingChanged = "Nothing was changed.";

/// The words of a refusal: `plain`, then kNothingChanged on a line of its own.
std::string nothing_changed(std::string_view plain);

/// What a tool wanted of the file it could not use.
enum class Use {
  kRead,     ///< to read it: a pristine copy, a design to load
  kChange,   ///< to change it in place: FLIGHT.OVL, VGA.PAC, a pilot file
  kReplace,  ///< to replace it whole: a restore
  kSave,     ///< to write it anew: a design
};

/// The player's word on file `name` that could not be used for `use`, because `why`:
/// "FLIGHT.OVL cannot be opened for changes: permission denied." When the file is simply
/// missing, kStartInGameDirectory follows on the next lines.
std::string cannot(Use use, std::string_view name, std::string_view why);

/// The first line of cannot(): the file and the reason alone, for a line of a report.
std::string cannot_line(Use use, std::string_view name, std::string_view why);

/// What kept a game file from being used: the file, for what, and why.
struct Trouble {
  std::string name;
  Use use = Use::kRead;
  std::string why;
  /// The file is there and opens, but holds fewer bytes than were asked for.
  bool too_short = false;
  /// As the player reads it: cannot().
  std::string text() const { return cannot(use, name, why); }
  /// Its first line, for a report: cannot_line().
  std::string line() const { return cannot_line(use, name, why); }
  bool operator==(const Trouble&) const = default;
};

}  // namespace kestrane::files
