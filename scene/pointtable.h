// A table of measured points, as a spreadsheet writes it: one point a row, its values in
// columns t, x, y, z, or x, y, z with t the length along the points so far (the chords'), the
// values apart by commas, semicolons or tabs (with semicolons or tabs, a decimal comma is read
// as a point), and a first row of names allowed. Blank rows are left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// Reading is bounded: a table of more points, or with a longer row, is refused where it
// passes the limit, so that a file of any size costs no more memory than this many points.
inline constexpr std::size_t kMostPoints = 250'000;
inline constexpr std::size_t kMostRowBytes = 1024;
// A curve through points needs this many of them.
inline constexpr std::size_t kFewestPoints = 4;

struct TPointTable {
  std::vector<double> t, x, y, z;
  bool chords = false;  // t was not given: it is the length along the chords
};

// Reads the text of a table; `name` is the file's, for the messages. False with one message
// in `error` ("NAME:LINE: what is wrong") and `table` as it was, when anything in it is wrong.
bool ParsePointTable(std::string_view text, const std::string& name, TPointTable& table,
                     std::string& error);
// Reads the table at `path` as ParsePointTable reads its text, a piece at a time.
bool ReadPointTable(const std::string& path, TPointTable& table, std::string& error);

}  // namespace scene
