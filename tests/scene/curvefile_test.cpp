// Curve files: what a good file gives, every kind of bad file against its message (and the
// curve left as it was), and the round trip from a curve to its text and back.
#include "scene/curvefile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using scene::TCurve;

// One small file mixes CR LF and LF line ends, a comment, a blank line and uneven blanks around
// "=", and all of them must read alike. The second parse passes no set of given names, so that
// argument can be left out.
TEST(CurveFile, ReadsTheFieldsItGivesAndKeepsTheDefaults) {
  TCurve curve;
  std::string error;
  std::set<std::string> given;
  ASSERT_TRUE(
      scene::ParseCurve("spacecurve 1\r\n# a comment\n\n  x =  LN(t) \ntitle=Log\n"
                        "note = A log. \ttitle[cs] = Logaritmus\nt1 = 1\n",
                        "a.curve", curve, error, &given))
      << error;
  // The blanks around the value are dropped, but its capitals stay: the text is stored as typed,
  // not evaluated or normalised.
  EXPECT_EQ(curve.sketch.x, "LN(t)");
  EXPECT_EQ(curve.sketch.t1, "1");
  // Compared with a freshly made sketch rather than a literal, so the check holds even if the
  // default for y changes.
  EXPECT_EQ(curve.sketch.y, scene::TSketch{}.y);
  EXPECT_EQ(curve.title, "Log");
  EXPECT_EQ(curve.note, "A log. \ttitle[cs] = Logaritmus");  // one field a line
  // Only names the file spells out are listed: y has a value too, but from the defaults, so it is
  // absent.
  EXPECT_EQ(given, (std::set<std::string>{"x", "title", "note", "t1"}));
  ASSERT_TRUE(scene::ParseCurve("spacecurve 1\ntitle[cs] = Logaritmus\n", "a", curve, error));
  EXPECT_EQ(scene::Translated(curve, "title", "cs"), "Logaritmus");
  EXPECT_EQ(scene::Translated(curve, "title", "de"), "");
}

TEST(CurveFile, BadFilesSayWhereAndChangeNothing) {
  const struct {
    // A std::string, since one case holds a zero byte: its length of 20 is given by hand (13 for
    // the header line, 5 for "z = t", then the zero and the line break), where a plain literal
    // would end at the zero.
    std::string text;
    std::string message;
  } cases[] = {
      {"", "f.curve:1: not a curve file: the first line is not \"spacecurve 1\""},
      {"x = t\n", "f.curve:1: not a curve file: the first line is not \"spacecurve 1\""},
      {"spacecurve1\n", "f.curve:1: not a curve file: the first line is not \"spacecurve 1\""},
      {"spacecurve 0\n", "f.curve:1: not a curve file: the first line is not \"spacecurve 1\""},
      {"spacecurve 2\nx = t\n",
       "f.curve:1: written by a newer spacecurve (format 2; this one "
       "reads format 1)"},
      {"spacecurve 99999999999\n",
       "f.curve:1: not a curve file: the first line is not "
       "\"spacecurve 1\""},
      {"spacecurve 1\nx = t\ncolour = red\n", "f.curve:3: unknown name \"colour\""},
      {"spacecurve 1\n\nx t\n", "f.curve:3: a line without \"=\""},
      {"spacecurve 1\nx = t\nx = 2*t\n", "f.curve:3: \"x\" is given twice"},
      {"spacecurve 1\ntitle = A\xff\n", "f.curve:2: bytes that are not UTF-8"},
      {"spacecurve 1\nnote = \xc0\xaf\n", "f.curve:2: bytes that are not UTF-8"},  // overlong
      {"spacecurve 1\nz = t\x01\n", "f.curve:2: a control character (byte 1)"},
      {std::string("spacecurve 1\nz = t\0\n", 20), "f.curve:2: a control character (byte 0)"},
      {"spacecurve 1\nadaptive = \"o\\x6e \"\n",  // quoted: the blank is kept
       "f.curve:2: \"adaptive\" is on or off, not \"on \""},
      {"\x89PNG\r\n\x1a\n", "f.curve:1: not a curve file: it is not UTF-8 text"},
      {"ELF\x02\x01\x01", "f.curve:1: not a curve file: it holds control characters"},
      {"spacecurve 1\ntitle[x] = A\n", "f.curve:2: unknown name \"title[x]\""},
      {"spacecurve 1\nadaptive = yes\n", "f.curve:2: \"adaptive\" is on or off, not \"yes\""},
      {"spacecurve 1\nt0 = 2\nframe = 1\n", "f.curve:3: \"frame\" is on or off, not \"1\""},
      {"spacecurve 1\ncircle = On\n", "f.curve:2: \"circle\" is on or off, not \"On\""},
      {"spacecurve 1\ncolour-by = on\n", "f.curve:2: \"colour-by\" is off, t or depth, not \"on\""},
  };
  for (const auto& c : cases) {
    TCurve curve;
    // A title no case contains: a failing parse that handed back a fresh or half-read curve would
    // overwrite it.
    curve.title = "untouched";
    std::string error;
    EXPECT_FALSE(scene::ParseCurve(c.text, "f.curve", curve, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
    EXPECT_EQ(curve.title, "untouched");
  }
}

TEST(CurveFile, TextReadsBackTheSameCurve) {
  TCurve curve;
  curve.title = "Viviani's curve";
  curve.note = "A figure eight = on a sphere; # not a comment";
  curve.translations["title[cs]"] = "Vivianiho křivka";
  curve.sketch.x = "2*(1+cos(t))";
  curve.sketch.t2 = "12.57";
  curve.sketch.alpha = "45";
  curve.sketch.z = "é·t";  // Windows-1250 letters
  // Reused for every parse below without being cleared, so equality also shows that a successful
  // parse replaces what the previous one left, such as the title[cs] entry.
  TCurve back;
  std::string error;
  ASSERT_TRUE(scene::ParseCurve(scene::CurveText(curve), "r", back, error)) << error;
  EXPECT_EQ(back, curve);
  // Whatever a box or an option can hold: characters an expression cannot use (its plot says
  // so), line breaks, tabs and CRs, blanks at the ends, quotes, backslashes, bytes that are not
  // UTF-8.
  const std::string odd[] = {"cos(t)+\u03b1",
                             "\u221a(t)",
                             "Line one\nline two",
                             "a\r\nb\tc",
                             " t ",
                             "\"quoted\"",
                             "back\\slash \\n",
                             "\"",
                             std::string("a\0b", 3),
                             "\xff\xfe",
                             "#not a comment",
                             "\t",
                             "x = y",
                             "\x7f"};
  // The same text goes into a title, a note, an expression, a limit and a translation, as all of
  // them are kept as text. ParseCurve refuses raw bytes such as \xff or a zero, as the bad files
  // above show, so CurveText has to write them escaped for this to pass.
  for (const std::string& text : odd) {
    TCurve made;
    made.title = made.note = made.sketch.x = made.sketch.t1 = text;
    made.translations["note[cs]"] = text;
    ASSERT_TRUE(scene::ParseCurve(scene::CurveText(made), "r", back, error)) << error;
    EXPECT_EQ(back, made) << scene::CurveText(made);
  }
  // A note's line break stays readable on its line.
  TCurve twoLines;
  twoLines.note = "First line.\nSecond line.";
  // In the file the break is a backslash and an n inside quotes, so the value still takes a single
  // line.
  EXPECT_NE(scene::CurveText(twoLines).find("note = \"First line.\\nSecond line.\"\n"),
            std::string::npos);
  // A file of before, whose value only looks quoted, reads as it always did.
  ASSERT_TRUE(
      scene::ParseCurve("spacecurve 1\ntitle = \"a\" and \"b\"\nx = \"t\\q\"\n", "r", back, error));
  // Quotes at both ends are not enough to make a quoted value: a bare quote inside, or an unknown
  // escape such as \q, leaves the whole text as it stands, outer quotes and backslash included.
  EXPECT_EQ(back.title, "\"a\" and \"b\"");
  EXPECT_EQ(back.sketch.x, "\"t\\q\"");
  // The defaults too: every field is written.
  ASSERT_TRUE(scene::ParseCurve(scene::CurveText(TCurve{}), "r", back, error)) << error;
  EXPECT_EQ(back, TCurve{});
}

TEST(CurveFile, ReadingIsBoundedAndSaysWhatTheFileIs) {
  const std::string dir = ::testing::TempDir();
  TCurve curve;
  std::string error;
  EXPECT_FALSE(scene::ReadCurveFile(dir + "/no-such.curve", curve, error));
  EXPECT_EQ(error, dir + "/no-such.curve: No such file or directory");
  EXPECT_FALSE(scene::ReadCurveFile(dir, curve, error));
  EXPECT_EQ(error, dir + ": a folder, not a curve file");
  const std::string big = dir + "/big-" + std::to_string(::getpid()) + ".curve";
  {
    std::ofstream out(big);
    out << "spacecurve 1\n" << std::string(scene::kMaxCurveBytes, '#') << "\n";
  }
  EXPECT_FALSE(scene::ReadCurveFile(big, curve, error));
  EXPECT_EQ(error, big + ": too large for a curve file (more than 64 kB)");
  const std::string good = dir + "/good-" + std::to_string(::getpid()) + ".curve";
  {
    std::ofstream out(good);
    out << "spacecurve 1\nz = t/2\n";
  }
  ASSERT_TRUE(scene::ReadCurveFile(good, curve, error)) << error;
  EXPECT_EQ(curve.sketch.z, "t/2");
  std::remove(big.c_str());
  std::remove(good.c_str());
  EXPECT_FALSE(scene::ReadCurveFile("/dev/zero", curve, error));  // endless: refused unread
  EXPECT_EQ(error, "/dev/zero: not a regular file");
}

// What is written reads back: a curve whose file would be longer than reading takes is
// refused before it is written, with reading's message; one of the most that is read is both
// written and read.
TEST(CurveFile, WritingKeepsToTheLimitOfReading) {
  const std::string path =
      ::testing::TempDir() + "/long-note-" + std::to_string(::getpid()) + ".curve";
  TCurve curve;
  const size_t room = scene::kMaxCurveBytes - scene::CurveText(curve).size() - 8;  // "note = \n"
  for (const size_t extra : {size_t{0}, size_t{1}}) {
    SCOPED_TRACE(extra);
    curve.note = std::string(room + extra, 'n');
    std::string text, error;
    const bool fits = scene::CurveFileText(curve, text, error);
    ASSERT_EQ(fits, extra == 0);
    if (!fits) {
      EXPECT_EQ(error, "too large for a curve file (more than 64 kB)");
      continue;
    }
    ASSERT_EQ(text.size(), scene::kMaxCurveBytes);
    EXPECT_EQ(text, scene::CurveText(curve));
    {
      std::ofstream out(path, std::ios::binary);
      out << text;
    }
    TCurve back;
    ASSERT_TRUE(scene::ReadCurveFile(path, back, error)) << error;
    EXPECT_EQ(back, curve);
  }
  std::remove(path.c_str());
}

}  // namespace

namespace {

// Further curves go through a file with their limits and colours; a file of one curve says
// nothing of them, as it always has.
TEST(CurveFile, FurtherCurvesGoThroughAFileAndOneCurveIsAsItWas) {
  scene::TCurve one;
  for (const char* name : {"x.2 ", "colour.2 ", "t1.8 "})
    EXPECT_EQ(scene::CurveText(one).find(name), std::string::npos) << name;
  scene::TCurve two;
  two.sketch.curves[0].x = "cos(t)";
  two.sketch.curves[0].y = "sin(t)";
  two.sketch.curves[0].z = "t/2";
  two.sketch.curves[0].t2 = "6.28";
  two.sketch.curves[0].colour = "#12ab9f";
  two.sketch.curves[6].x = "1";
  two.sketch.curves[6].y = "t";
  two.sketch.curves[6].z = "0";
  const std::string text = scene::CurveText(two);
  EXPECT_NE(text.find("x.2 = cos(t)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("colour.2 = #12ab9f\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("t1.2"), std::string::npos) << text;  // not set: curve 1's
  scene::TCurve back;
  std::string error;
  ASSERT_TRUE(scene::ParseCurve(text, "f", back, error)) << error;
  EXPECT_EQ(back, two);
}

}  // namespace
