/*
 * Turns the text of a table into columns t, x, y, z, or refuses it with one message naming the
 * row. Both entry points, one for text in memory and one for a file read in pieces, cut their
 * input at newlines and pass each row in order to one TTableReader, then call Finish once. The
 * reader settles the separator and the column count from the first rows and holds later rows to
 * them. Points gather in its own table, which reaches the caller only when Finish succeeds.
 */
#include "scene/pointtable.h"

#include "platform/files/fileread.h"
#include "platform/rtl/portablechars.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace scene {

namespace {

using L = long double;

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Cut at 40 bytes, since a single field can be as long as a whole row.
std::string Quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text.substr(0, 40)).append(text.size() > 40 ? "...\"" : "\"");
  return out;
}

// Reads rows one at a time; the first row that is wrong ends the reading.
class TTableReader {
 public:
  // Both are held by reference and must outlive the reader.
  TTableReader(const std::string& name, std::string& error) : name_(name), error_(error) {}

  // True means the row was taken or skipped; false means the error is written and no further row
  // may be passed.
  bool Row(std::string_view line) {
    // Blank rows and names count too, so the number in a message is the line in the file.
    ++line_;
    if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a BOM
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMostRowBytes)
      return Fail("a row longer than " + std::to_string(kMostRowBytes) + " characters");
    if (Trim(line).empty()) return true;
    // Chosen once, from the first row that is not blank, and before any call to Number, which
    // depends on it. Tabs win over semicolons and semicolons over commas: in "0,5;1;2;3" the comma
    // is a decimal one and the row has four values.
    if (!separator_)
      separator_ = line.find('\t') != std::string_view::npos  ? '\t'
                   : line.find(';') != std::string_view::npos ? ';'
                                                              : ',';
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
      const size_t end = line.find(separator_, start);
      // In the last field end is npos; the huge length is clamped by substr to the rest of the
      // row.
      fields.push_back(Trim(line.substr(start, end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    double values[4];
    const size_t n = fields.size();
    // The first row is names when none of it is a number.
    if (!seenRow_) {
      seenRow_ = true;
      bool any = false;
      // values[0] is only scratch here. One number among the fields makes the row data, so a name
      // beside it is then refused below.
      for (std::string_view f : fields) any |= Number(f, values[0]);
      if (!any) return true;
    }
    if (columns_ == 0) {
      // The first data row fixes the width for the rest; a row of names may have any width. This
      // also keeps n within the four values above.
      if (n != 3 && n != 4)
        return Fail("a row of " + std::to_string(n) +
                    " values: a table's columns are t, x, y, z or x, y, z");
      columns_ = n;
    } else if (n != columns_) {
      return Fail("a row of " + std::to_string(n) + " values where the first has " +
                  std::to_string(columns_));
    }
    for (size_t k = 0; k < n; ++k) {
      if (fields[k].empty()) return Fail("an empty value where a number should be");
      if (!Number(fields[k], values[k]))
        return Fail(range_ ? Quoted(fields[k]) + " is beyond the numbers a double holds"
                           : Quoted(fields[k]) + " where a number should be");
    }
    if (table_.x.size() == kMostPoints)
      return Fail("more than " + std::to_string(kMostPoints) + " points");
    const double* p = values + (n == 4 ? 1 : 0);
    double t = values[0];
    if (n == 3) {
      // The length along the chords so far.
      t = 0;
      if (!table_.t.empty()) {
        // Differences and squares are taken in long double, which where it is wider than double
        // keeps large coordinates from overflowing midway. Points (0,0,0), (3,4,0), (3,4,12) get t
        // = 0, 5, 17.
        const L dx = L{p[0]} - table_.x.back(), dy = L{p[1]} - table_.y.back(),
                dz = L{p[2]} - table_.z.back();
        t = static_cast<double>(table_.t.back() + std::sqrt(dx * dx + dy * dy + dz * dz));
        if (!std::isfinite(t)) return Fail("the length along the points is beyond a double");
        // Tested on the rounded sum, so a step too small to change t is refused as well: t must
        // strictly increase.
        if (!(t > table_.t.back()))
          return Fail(
              "the same point as the row before: t, the length along the points, "
              "does not grow");
      }
    } else if (!table_.t.empty() && !(t > table_.t.back())) {
      return Fail("t is " + std::string(fields[0]) + ", not more than the row before's: t " +
                  "must increase from row to row");
    }
    table_.t.push_back(t);
    table_.x.push_back(p[0]);
    table_.y.push_back(p[1]);
    table_.z.push_back(p[2]);
    return true;
  }

  bool Finish(TPointTable& table) {
    if (table_.x.size() < kFewestPoints) {
      line_ = std::max(line_, 1);
      return Fail("only " + std::to_string(table_.x.size()) +
                  " points: a curve through points needs at least " +
                  std::to_string(kFewestPoints));
    }
    table_.chords = columns_ == 3;
    // The reader's table is emptied by this, so Finish is the last call on a reader.
    table = std::move(table_);
    return true;
  }

 private:
  // A number as a spreadsheet writes it: a sign, digits, a decimal point (or a comma where the
  // values are not apart by commas), an exponent. Not "inf" nor "nan": no point lies there.
  bool Number(std::string_view field, double& value) {
    // Row reads this right after a failed call, to tell a number too large from text that is none.
    range_ = false;
    std::string text(field);
    // Only the first comma changes, and only without a point: "1,5" reads as 1.5, while "1,234,5"
    // keeps a comma and is refused.
    if (separator_ != ',' && text.find(',') != std::string::npos &&
        text.find('.') == std::string::npos)
      text[text.find(',')] = '.';
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading plus.
    if (first != last && *first == '+') ++first;
    if (first == last ||
        !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.'))
      return false;
#if defined(__cpp_lib_to_chars)
    const auto [end, why] = std::from_chars(first, last, value);
    // Only when the whole field was a number: "1e999" is out of range, "1e999x" is not a number.
    if (why == std::errc::result_out_of_range && end == last) {
      range_ = true;
      return false;
    }
    // The check of the first character lets "-inf" through; isfinite refuses it here.
    return why == std::errc{} && end == last && std::isfinite(value);
#else
    const char* end = first;
    bool range = false;
    const bool read = rtl::portable::ReadDecimalAt(first, last, value, end, range);
    if (range && end == last) {
      range_ = true;
      return false;
    }
    return read && end == last && std::isfinite(value);
#endif
  }

  bool Fail(const std::string& what) {
    error_ = name_ + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  const std::string& name_;
  std::string& error_;
  TPointTable table_;
  int line_ = 0;
  char separator_ = 0;
  bool seenRow_ = false, range_ = false;
  size_t columns_ = 0;
};

}  // namespace

bool ParsePointTable(std::string_view text, const std::string& name, TPointTable& table,
                     std::string& error) {
  TTableReader reader(name, error);
  // A newline at the very end starts no further row, and a last row without one is still read.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!reader.Row(text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return reader.Finish(table);
}

bool ReadPointTable(const std::string& path, TPointTable& table, std::string& error) {
  const auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    return false;
  };
  std::string why;
  const int fd = picture::OpenRegularFile(path, "a table of points", why);
  if (fd < 0) return fail(why);
  TTableReader reader(path, error);
  // What is kept between pieces is one row at most (a longer one is refused).
  std::string row;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, since close may change errno.
      const int why = errno;
      ::close(fd);
      return fail(std::strerror(why));
    }
    if (n == 0) break;
    std::string_view piece(buffer, static_cast<size_t>(n));
    // The first piece of a row may have come with the previous read and wait in `row`. Stopping at
    // the first bad row keeps its message.
    for (size_t end; ok && (end = piece.find('\n')) != std::string_view::npos;) {
      row.append(piece.substr(0, end));
      ok = reader.Row(row);
      row.clear();
      piece.remove_prefix(end + 1);
    }
    if (!ok) break;
    // A row that goes on past the limit is refused at once, without reading it to its end.
    row.append(piece.substr(0, std::min(piece.size(), kMostRowBytes + 1 - row.size())));
    // A round goes on only with kMostRowBytes or fewer in `row`, so the subtraction above cannot
    // wrap below zero.
    if (row.size() > kMostRowBytes) {
      ok = reader.Row(row);
      break;
    }
  }
  ::close(fd);
  if (!ok) return false;
  // The last row when the file does not end in a newline.
  if (!row.empty() && !reader.Row(row)) return false;
  return reader.Finish(table);
}

}  // namespace scene
